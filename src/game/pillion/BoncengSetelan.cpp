/*
 * Turns a placement record into a short comma text in the preference store and back, and into a
 * rotation for the model. Simpan clamps, then writes through Teks; Baca reads through Urai, which
 * clamps again, so a stored text edited or damaged outside still yields values in range. A missing
 * key means neutral, and both directions rely on that. No state is held here besides the store.
 */
#include "game/pillion/BoncengSetelan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/shell/ZupSimpanPrefs.h"
#include "platform/math/Vector3.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

// Turns below 0.05 degrees would print as 0 in the one-decimal text. Scale is measured from 1, the
// other fields from 0.
bool BoncengSetelan::Isi::Bawaan() const {
    return std::fabs(maju) < 0.0005f && std::fabs(naik) < 0.0005f && std::fabs(samping) < 0.0005f &&
           std::fabs(skala - 1) < 0.005f && std::fabs(jok) < 0.05f && std::fabs(putar) < 0.05f &&
           std::fabs(miring) < 0.05f && std::fabs(condong) < 0.05f;
}

bool BoncengSetelan::Isi::AdaPutar() const {
    return std::fabs(putar) > 0.01f || std::fabs(miring) > 0.01f || std::fabs(condong) > 0.01f;
}

const Culture& BoncengSetelan::Inv() { return Culture::invariant(); }

std::string BoncengSetelan::Kunci(const std::string& motorId, MotorPartType tipe, bool ganjel) {
    return motorId + (ganjel ? "_BoncengAtur_" : "_BoncengAturBiasa_") + std::string(NamaTipe(tipe));
}

// The field order must match the indexes in Urai. The invariant culture keeps the decimal sign a
// point, since a decimal comma would split a number in two. Shift 0.05, scale 1.2 and turn 90 give
// "0.05,0,0,1.2,0,90,0,0".
std::string BoncengSetelan::Teks(const Isi& i) {
    auto f = [](float v, const char* pola) { return NumberFormat::format(v, pola, Inv()); };
    return f(i.maju, "0.####") + "," + f(i.naik, "0.####") + "," + f(i.samping, "0.####") + "," +
           f(i.skala, "0.####") + "," + f(i.jok, "0.##") + "," + f(i.putar, "0.#") + "," + f(i.miring, "0.#") + "," +
           f(i.condong, "0.#");
}

bool BoncengSetelan::Urai(const std::string& teks, Isi& hasil) {
    // Set first, so every failing return leaves the caller a neutral record.
    hasil = Polos();
    if (teks.empty()) return false;
    std::vector<std::string_view> potong;
    size_t awal = 0;
    const std::string_view s = teks;
    while (true) {
        const size_t k = s.find(',', awal);
        potong.push_back(s.substr(awal, k == std::string_view::npos ? std::string_view::npos : k - awal));
        if (k == std::string_view::npos) break;
        awal = k + 1;
    }
    if (potong.size() < 5) return false;
    // Absent trailing fields stay 0: "0.1,0,0,1,5" loads with no turns.
    float v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < potong.size() && i < 8; ++i) {
        const auto n = NumberParse::parseFloat(StringUtil::trim(potong[i]), Inv(), NumberStyle::Float, NonFinite::Refuse);
        if (!n || !std::isfinite(*n)) return false;
        v[i] = *n;
    }
    Isi isi{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    hasil = Jepit(isi);
    return true;
}

BoncengSetelan::Isi BoncengSetelan::Jepit(const Isi& i) {
    // The finite test comes first because std::clamp passes NaN through.
    auto j = [](float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; };
    Isi o;
    o.maju = j(i.maju, -0.25f, 0.25f);
    o.naik = j(i.naik, -0.1f, 0.25f);
    o.samping = j(i.samping, -0.2f, 0.2f);
    // Scale falls back to 1, its neutral value, as 0 lies outside its range.
    o.skala = std::isfinite(i.skala) ? std::clamp(i.skala, 0.5f, 1.6f) : 1.0f;
    o.jok = j(i.jok, -20, 30);
    o.putar = j(i.putar, -180, 180);
    o.miring = j(i.miring, -45, 45);
    o.condong = j(i.condong, -30, 30);
    return o;
}

BoncengSetelan::Isi BoncengSetelan::Baca(const std::string& motorId, MotorPartType tipe, bool ganjel) {
    if (motorId.empty()) return Polos();
    const PreferenceStore& p = PreferenceStore::shared();
    const std::string k = Kunci(motorId, tipe, ganjel);
    if (!p.hasKey(k)) return Polos();
    Isi isi;
    Urai(p.getString(k), isi);
    return isi;
}

void BoncengSetelan::Simpan(const std::string& motorId, MotorPartType tipe, bool ganjel, Isi& isi) {
    if (motorId.empty()) return;
    isi = Jepit(isi);
    PreferenceStore& p = PreferenceStore::shared();
    const std::string k = Kunci(motorId, tipe, ganjel);
    // Tested after clamping; deleting also removes an older record that would otherwise be read
    // back.
    if (isi.Bawaan()) {
        p.deleteKey(k);
    } else {
        p.setString(k, Teks(isi));
    }
    ZupSimpanPrefs::Minta();
}

Quaternion BoncengSetelan::Putaran(const Isi& i) {
    if (!i.AdaPutar()) return Quaternion::identity();
    return Quaternion::angleAxis(i.putar, Vector3::up()) * Quaternion::angleAxis(i.miring, Vector3::forward()) *
           Quaternion::angleAxis(i.condong, Vector3::right());
}

}  // namespace zup::game
