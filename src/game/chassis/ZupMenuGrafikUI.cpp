/*
 * Builds the warning banner as a fresh canvas and attaches this component to it as its countdown.
 * Peringatan records and logs the request, removes any banner still up, and hands the duration to
 * the new instance, whose update destroys the object when time runs out.
 */
#include "game/chassis/ZupMenuGrafikUI.h"

#include <algorithm>

#include "game/shell/ShellUi.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

void ZupMenuGrafikUI::Peringatan(const std::string& teks, float detik) {
    if (teks.empty()) return;
    terakhir_ = teks;
    lamaTerakhir_ = detik;
    Log::info("[Peringatan] " + std::to_string(static_cast<int>(detik)) + " dtk: " + teks);
    // The canvas is found by name, so the old one must be gone at once, before another with the
    // same name is created.
    if (GameObject* lama = GameObject::find("ZupPeringatan")) destroyImmediate(lama);
    Canvas* kanvas = ui::kanvas("ZupPeringatan", 32000);
    const int baris = 1 + static_cast<int>(std::count(teks.begin(), teks.end(), '\n'));
    // One line gives 0.13 of the screen height and three give 0.23; from nine lines on, the cap of
    // 0.5 applies. Only explicit line breaks count, not wrapped ones.
    const float tinggi = std::min(0.08f + 0.05f * static_cast<float>(baris), 0.5f);
    ui::gambar(kanvas->transform(), "Latar", {0.2f, 0.82f - tinggi}, {0.8f, 0.82f}, Color{0.05f, 0.05f, 0.07f, 0.88f});
    Text* t = ui::teks(kanvas->transform(), "Teks", {0.22f, 0.82f - tinggi}, {0.78f, 0.82f}, teks, 30, Color::white());
    t->setRichText(true);
    t->setWordWrapping(true);
    auto* self = kanvas->gameObject().addComponent<ZupMenuGrafikUI>();
    self->sisa_ = detik;
}

void ZupMenuGrafikUI::update() {
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    sisa_ -= Time::unscaledDeltaTime();
    if (sisa_ <= 0) destroy(&gameObject());
}

}  // namespace zup::game
