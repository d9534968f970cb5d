// The bike file's "speedo" section: the dash component and its template settings.
//   "speedo": { "objek": "BikeModel" (where the dash sits; the root when absent),
//               "asliAda": true, "gayaBawaan": 9, "jarumPoros": [u, v], "angkaKotak": [l, t, r, b],
//               "jarumWarna": [r, g, b, a], "maskJendela": "Speedo/JendelaSpeedo",
//               "materialLatar": "Speedo/LatarSpeedo", "podBuat": true, "podBentuk": 1, ... }
#include "game/lights/SpeedoInstall.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/catalogue/BikeTemplates.h"
#include "game/engine/EngineBike.h"
#include "game/hud/widgets/SpeedometerUI.h"
#include "game/lights/SpeedoGayaLain.h"
#include "game/lights/SpeedoLCDBar.h"
#include "game/lights/ZupAturSpeedo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/SpriteLoader.h"

namespace zup::game {

namespace {

using Pembaca = std::function<bool(const JsonValue&, SpeedoLCDBar&)>;

// Refuses anything that is not a number, and infinities and NaN as well. out is written last, so a
// refused value leaves the old setting standing. The finiteness test also matters later: NaN <= 0
// is false, so a NaN would slip past the podUkuran check in bacaSpeedo.
bool angka(const JsonValue& v, float& out) {
    const auto f = v.asFloat();
    if (!f || !std::isfinite(*f)) return false;
    out = *f;
    return true;
}

// N finite numbers of a list into out; nothing written unless all are good.
template <size_t N>
bool deret(const JsonValue& v, std::array<float, N>& out) {
    // N is taken from the caller's array, so the count must match exactly: three or five numbers
    // for angkaKotak are refused, not padded or cut.
    if (!v.isArray() || v.size() != N) return false;
    std::array<float, N> tmp{};
    for (size_t i = 0; i < N; ++i)
        if (!angka(v.at(i), tmp[i])) return false;
    out = tmp;
    return true;
}

// Returns a reader bound to one bool field through its member pointer, so the same code serves
// each flag row in daftar. The reader answers false for a value that is no bool and leaves the
// field alone; the readers below keep the same contract.
Pembaca bendera(bool SpeedoLCDBar::*f) {
    return [f](const JsonValue& v, SpeedoLCDBar& s) {
        const auto b = v.asBool();
        if (b) s.*f = *b;
        return b.has_value();
    };
}
Pembaca bulat(int SpeedoLCDBar::*f) {
    return [f](const JsonValue& v, SpeedoLCDBar& s) {
        const auto n = v.asInt64();
        // The range is tested on the 64-bit value before the cast, so narrowing to int cannot
        // change it: 1000000 is taken, 1000001 is refused.
        if (!n || *n < -1000000 || *n > 1000000) return false;
        s.*f = static_cast<int>(*n);
        return true;
    };
}
Pembaca pecahan(float SpeedoLCDBar::*f) {
    return [f](const JsonValue& v, SpeedoLCDBar& s) { return angka(v, s.*f); };
}
Pembaca titik(Vector2 SpeedoLCDBar::*f) {
    return [f](const JsonValue& v, SpeedoLCDBar& s) {
        std::array<float, 2> a{};
        if (!deret(v, a)) return false;
        s.*f = {a[0], a[1]};
        return true;
    };
}
Pembaca titik3(Vector3 SpeedoLCDBar::*f) {
    return [f](const JsonValue& v, SpeedoLCDBar& s) {
        std::array<float, 3> a{};
        if (!deret(v, a)) return false;
        s.*f = {a[0], a[1], a[2]};
        return true;
    };
}
// Differs from warna below only in the target type. The numbers land in list order and are not
// compared with one another or held to a range.
Pembaca kotak(Vector4 SpeedoLCDBar::*f) {
    return [f](const JsonValue& v, SpeedoLCDBar& s) {
        std::array<float, 4> a{};
        if (!deret(v, a)) return false;
        s.*f = {a[0], a[1], a[2], a[3]};
        return true;
    };
}
Pembaca warna(Color SpeedoLCDBar::*f) {
    return [f](const JsonValue& v, SpeedoLCDBar& s) {
        std::array<float, 4> a{};
        if (!deret(v, a)) return false;
        s.*f = {a[0], a[1], a[2], a[3]};
        return true;
    };
}
Pembaca teks(std::string SpeedoLCDBar::*f) {
    return [f](const JsonValue& v, SpeedoLCDBar& s) {
        const auto t = v.asString();
        if (t) s.*f = std::string(*t);
        return t.has_value();
    };
}

// Pairs a key with the reader for its field. The list is built on the first call and shared
// afterwards. A new plain field needs one row here; poseRot, the mask and the materials are
// handled in bacaSpeedo because they need a conversion or a resource lookup.
const std::vector<std::pair<const char*, Pembaca>>& daftar() {
    using S = SpeedoLCDBar;
    static const std::vector<std::pair<const char*, Pembaca>> d = {
        {"asliAda", bendera(&S::asliAda)},
        {"gayaBawaan", bulat(&S::gayaBawaan)},
        {"jarumAda", bendera(&S::jarumAda)},
        {"jarumPoros", titik(&S::jarumPoros)},
        {"jarumNol", titik(&S::jarumNol)},
        {"jarumMaks", titik(&S::jarumMaks)},
        {"jarumNilaiMaks", pecahan(&S::jarumNilaiMaks)},
        {"jarumWarna", warna(&S::jarumWarna)},
        {"jarumRpmAda", bendera(&S::jarumRpmAda)},
        {"rpmPoros", titik(&S::rpmPoros)},
        {"rpmNol", titik(&S::rpmNol)},
        {"rpmMaks", titik(&S::rpmMaks)},
        {"rpmNilaiMaks", pecahan(&S::rpmNilaiMaks)},
        {"angkaAda", bendera(&S::angkaAda)},
        {"angkaKotak", kotak(&S::angkaKotak)},
        {"angkaLatar", warna(&S::angkaLatar)},
        {"angkaWarna", warna(&S::angkaWarna)},
        {"namaKaca", teks(&S::namaKaca)},
        {"isiKaca", pecahan(&S::isiKaca)},
        {"geserKeDalam", pecahan(&S::geserKeDalam)},
        {"balikAtasBawah", bendera(&S::balikAtasBawah)},
        {"poseSiap", bendera(&S::poseSiap)},
        {"posePos", titik3(&S::posePos)},
        {"poseUkuran", titik(&S::poseUkuran)},
        {"layarHitamLebih", pecahan(&S::layarHitamLebih)},
        {"latarMundur", pecahan(&S::latarMundur)},
        {"isiKotak", kotak(&S::isiKotak)},
        {"latarBesar", pecahan(&S::latarBesar)},
        {"skalaMaks", pecahan(&S::skalaMaks)},
        {"jumlahSegmen", bulat(&S::jumlahSegmen)},
        {"pengaliKecepatan", pecahan(&S::pengaliKecepatan)},
        {"warnaLayar", warna(&S::warnaLayar)},
        {"warnaMati", warna(&S::warnaMati)},
        {"warnaNyala", warna(&S::warnaNyala)},
        {"warnaOranye", warna(&S::warnaOranye)},
        {"warnaMerah", warna(&S::warnaMerah)},
        {"warnaHijau", warna(&S::warnaHijau)},
        {"warnaBiru", warna(&S::warnaBiru)},
        {"desainAsli", teks(&S::desainAsli)},
        {"sembunyikanKaca", bendera(&S::sembunyikanKaca)},
        {"warnaLatarAsli", warna(&S::warnaLatarAsli)},
        {"podBuat", bendera(&S::podBuat)},
        {"podInduk", teks(&S::podInduk)},
        {"podPos", titik3(&S::podPos)},
        {"podEuler", titik3(&S::podEuler)},
        {"podUkuran", titik(&S::podUkuran)},
        {"podBentuk", bulat(&S::podBentuk)},
        {"podTebal", pecahan(&S::podTebal)},
    };
    return d;
}

// Applies the section straight onto the component. Values are written as they are read, so when a
// later key fails the earlier ones have already been set. Failures use the comma operator: error
// is assigned first, then false becomes the returned value.
bool bacaSpeedo(GameObject& root, const JsonValue& bagian, std::string& error) {
    if (!bagian.isObject()) return error = "must be an object", false;
    Transform* tempat = &root.transform();
    if (const JsonValue* o = bagian.find("objek")) {
        const auto path = o->asString();
        if (!path) return error = "'objek' must be a path", false;
        // An empty path means the root, the same as leaving 'objek' out.
        tempat = path->empty() ? tempat : root.transform().find(std::string(*path));
        if (!tempat) return error = "no object at '" + std::string(*path) + "'", false;
    }
    // A dash already on the object is reused, so the section adjusts it instead of adding a second
    // one, and settings it leaves out keep their present values.
    SpeedoLCDBar* s = tempat->gameObject().getComponent<SpeedoLCDBar>();
    if (!s) s = tempat->gameObject().addComponent<SpeedoLCDBar>();
    if (!s) return error = "the dash could not be added", false;
    // The loop asks for known keys, so a misspelt key in the section is passed over without an
    // error. An integer outside bulat's range gives the same message as a value of the wrong type.
    for (const auto& [kunci, baca] : daftar()) {
        const JsonValue* v = bagian.find(kunci);
        if (v && !baca(*v, *s)) return error = std::string("'") + kunci + "' has the wrong kind of value", false;
    }
    // Read apart from the table because the file gives three angles while the field holds a
    // quaternion.
    if (const JsonValue* v = bagian.find("poseRot")) {
        std::array<float, 3> e{};
        if (!deret(*v, e)) return error = "'poseRot' must be three angles", false;
        s->poseRot = Quaternion::euler(e[0], e[1], e[2]);
    }
    if (const JsonValue* v = bagian.find("maskJendela")) {
        const auto path = v->asString();
        if (!path) return error = "'maskJendela' must be a picture path", false;
        s->maskJendela = SpriteLoader::load(std::string(*path));
        if (!s->maskJendela) return error = "no picture at '" + std::string(*path) + "'", false;
    }
    // Member pointers let one loop load the three materials. The field is assigned before it is
    // tested, so a failed lookup leaves it empty.
    const std::pair<const char*, std::shared_ptr<Material> SpeedoLCDBar::*> bahan[] = {
        {"materialLatar", &SpeedoLCDBar::materialLatar},
        {"podMaterial", &SpeedoLCDBar::podMaterial},
        {"podMaterialBingkai", &SpeedoLCDBar::podMaterialBingkai}};
    for (const auto& [kunci, f] : bahan)
        if (const JsonValue* v = bagian.find(kunci)) {
            const auto path = v->asString();
            if (!path) return error = std::string("'") + kunci + "' must be a material path", false;
            s->*f = RenderResources::material(std::string(*path));
            if (!(s->*f)) return error = "no material at '" + std::string(*path) + "'", false;
        }
    // Runs after the table and on the resulting value, so it also covers a size the section did
    // not mention. [0.2, 0] is refused although both numbers are readable.
    if (s->podUkuran.x <= 0 || s->podUkuran.y <= 0) return error = "'podUkuran' must be a positive size", false;
    return true;
}

}  // namespace

void installSpeedo() {
    BikeTemplates::TambahBagian("speedo", bacaSpeedo);
    SpeedoGayaLain::Pasang();
    ZupAturSpeedo::PasangOtomatis();
    // Every km/h a player reads (result card, speed test, dyno) is the riding speedometer's unit.
    EngineBike::speedometerMultiplier = []() -> std::optional<float> {
        // The widget is looked up on each call, not captured once, so the answer follows whichever
        // speedometer is current.
        const SpeedometerUI* s = SpeedometerUI::Instance.get();
        // An empty result tells the caller there is no riding unit to apply, which differs from a
        // multiplier of 1.
        if (!s || s->matchDebugSpeed) return std::nullopt;
        return s->speedMultiplier;
    };
}

}  // namespace zup::game
