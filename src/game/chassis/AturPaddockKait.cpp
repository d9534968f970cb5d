/*
 * Supplies a replaceable set of function hooks for paddock stand settings, with defaults that keep
 * each record as one line of text in the preference store. The hooks live in one shared object
 * that reset() refills. Saving passes a record through tulis() and reading passes it back through
 * baca(), both under the key from kunci(), so the two must agree on field order and count.
 */
#include "game/chassis/AturPaddockKait.h"

#include <cmath>
#include <sstream>

#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"

namespace zup::game {
namespace {

AturPaddockKait bawaanKait() {
    // setPratinjau and hapusPratinjau get no default here and stay empty; calling an empty
    // std::function throws, so callers must test them first.
    AturPaddockKait k;
    k.bawaan = [](const std::string&, const std::string&, float miring) {
        AturPaddockKait::Isi isi;
        isi.miring = miring;
        return isi;
    };
    k.bacaTersimpan = [](const std::string& id, const std::string& stand) -> std::optional<AturPaddockKait::Isi> {
        const PreferenceStore& p = PreferenceStore::shared();
        const std::string key = AturPaddockKait::kunci(id, stand);
        if (!p.hasKey(key)) return std::nullopt;
        return AturPaddockKait::baca(p.getString(key));
    };
    k.simpan = [](const std::string& id, const std::string& stand, const AturPaddockKait::Isi& isi) {
        PreferenceStore::shared().setString(AturPaddockKait::kunci(id, stand), AturPaddockKait::tulis(isi));
        ZupSimpanPrefs::Minta();
    };
    // Gives copies of one stand the same name, and so the same stored settings: " Stand (Clone)"
    // loses the suffix, then the outer spaces, and becomes "Stand". A "(Clone)" that is not at the
    // very end stays. A null stand or a blank name gives an empty string.
    k.namaPaddock = [](const GameObject* stand) -> std::string {
        if (!stand) return {};
        std::string n = stand->name();
        const std::string salinan = "(Clone)";
        if (const auto p = n.rfind(salinan); p != std::string::npos && p + salinan.size() == n.size()) n.erase(p);
        const auto a = n.find_first_not_of(' ');
        if (a == std::string::npos) return {};
        return n.substr(a, n.find_last_not_of(' ') - a + 1);
    };
    k.palet = &AturPaddockKait::paletBawaan;
    return k;
}

}  // namespace

AturPaddockKait& AturPaddockKait::shared() {
    static AturPaddockKait k = bawaanKait();
    return k;
}

// Assigns into the existing object, so references taken from shared() stay valid.
void AturPaddockKait::reset() { shared() = bawaanKait(); }

std::string AturPaddockKait::kunci(const std::string& motorId, const std::string& stand) {
    return "PADDOCKSET_" + motorId + "_" + stand;
}

// Twelve numbers joined by '|' in the invariant culture, so a record reads back the same under any
// device language. A default record becomes 0|0|0|0|1|0|0|1|1|1|1|1.
std::string AturPaddockKait::tulis(const Isi& i) {
    const Culture& c = Culture::invariant();
    std::string out;
    for (float v : {i.geserX, i.geserZ, i.naik, i.putarY, i.skala, i.miring, i.adaWarna ? 1.0f : 0.0f, i.warna.r,
                    i.warna.g, i.warna.b, i.warna.a, i.rapat}) {
        if (!out.empty()) out += '|';
        out += NumberFormat::format(v, "R", c);
    }
    return out;
}

std::optional<AturPaddockKait::Isi> AturPaddockKait::baca(const std::string& teks) {
    std::vector<float> v;
    std::stringstream ss(teks);
    std::string bagian;
    while (std::getline(ss, bagian, '|')) {
        auto f = NumberParse::parseFloat(bagian, Culture::invariant(), NumberStyle::Float);
        if (!f) return std::nullopt;
        v.push_back(*f);
    }
    // Adding a field means changing this count, the order here and the list in tulis() together;
    // records stored with another count are then treated as not stored. Empty text also ends here.
    if (v.size() != 12) return std::nullopt;
    Isi i;
    i.geserX = v[0];
    i.geserZ = v[1];
    i.naik = v[2];
    i.putarY = v[3];
    i.skala = v[4];
    i.miring = v[5];
    i.adaWarna = v[6] != 0;
    i.warna = Color{v[7], v[8], v[9], v[10]};
    i.rapat = v[11];
    return i;
}

std::vector<Color> AturPaddockKait::paletBawaan() {
    // Dividing by 255.0f keeps the fraction that integer division would lose: 230 becomes about
    // 0.902.
    auto c = [](int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
    return {c(255, 255, 255), c(20, 20, 22),   c(230, 40, 40),  c(255, 140, 0),  c(255, 210, 0),
            c(60, 180, 75),   c(0, 170, 200),  c(40, 90, 220),  c(140, 70, 200), c(240, 90, 170),
            c(150, 150, 155), c(200, 170, 110), c(110, 70, 40)};
}

}  // namespace zup::game
