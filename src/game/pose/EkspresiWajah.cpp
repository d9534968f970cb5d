/*
 * Shows a facial expression for a while when an emoji is used. DariEmoji() has Pilih() turn the
 * image name or index into an expression name, then starts it on the faces under the character's
 * root; each face's update() counts the time down and clears the name.
 */
#include "game/pose/EkspresiWajah.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

namespace zup::game {

std::string EkspresiWajah::Pilih(std::string_view namaGambar, int index) {
    std::string n(namaGambar);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const auto ada = [&n](const char* kata) { return n.find(kata) != std::string::npos; };
    // The first match wins, so the order of these tests is part of the result: "Sad_Heart" gives
    // Eks_Cinta because "heart" is tested before "sad".
    if (ada("cry")) return "Eks_Nangis";
    if (ada("fear") || ada("scared")) return "Eks_Takut";
    if (ada("love") || ada("heart")) return "Eks_Cinta";
    if (ada("happy") || ada("laugh")) return "Eks_Ketawa";
    if (ada("sad")) return "Eks_Sedih";
    if (ada("shock") || ada("surprise")) return "Eks_Kaget";
    if (ada("smile")) return "Eks_Senyum";
    if (ada("angry") || ada("mad")) return "Eks_Marah";
    if (n == "emojipack_21") return "Eks_Ketawa";
    if (n == "emojipack_12") return "Eks_Kedip";
    if (n == "emojipack_11") return "Eks_Senyum";
    // The index decides only when the name matched nothing. Outside 0 to 10 the result is empty,
    // which DariEmoji() takes as nothing to play.
    switch (index) {
    case 0: return "Eks_Nangis";
    case 1:
    case 7: return "Eks_Takut";
    case 2:
    case 8: return "Eks_Ketawa";
    case 3: return "Eks_Cinta";
    case 4: return "Eks_Sedih";
    case 5: return "Eks_Kaget";
    case 6:
    case 10: return "Eks_Senyum";
    case 9: return "Eks_Kedip";
    default: return {};
    }
}

int EkspresiWajah::DariEmoji(Transform* t, int index, std::string_view namaGambar) {
    if (!FITUR_AKTIF || !t) return 0;
    const std::string eks = Pilih(namaGambar, index);
    if (eks.empty()) return 0;
    // Climbing to the root lets a transform anywhere in the hierarchy reach faces on other
    // branches.
    Transform* akar = t;
    while (akar->parent()) akar = akar->parent();
    int n = 0;
    for (EkspresiWajah* w : akar->gameObject().getComponentsInChildren<EkspresiWajah>(true)) {
        w->Mainkan(eks, LAMA_EMOJI);
        ++n;
    }
    Log::info("[EkspresiWajah] " + eks + " dari emoji " + std::to_string(index) + " (" + std::to_string(n) + " wajah)");
    return n;
}

// Replaces a running expression and restarts its time; nothing is queued.
void EkspresiWajah::Mainkan(const std::string& ekspresi, float lama) {
    ekspresi_ = ekspresi;
    sisa_ = lama;
}

void EkspresiWajah::update() {
    if (sisa_ <= 0) return;
    sisa_ -= Time::deltaTime();
    if (sisa_ <= 0) ekspresi_.clear();
}

}  // namespace zup::game
