/*
 * Stores and looks up how each rim is turned: a flip flag and an angle, kept per bike, side and
 * rim id. One bike's settings are a single text such as "F,rimA,1,90;R,rimB,0,22.5", which Urai
 * reads into a Daftar and Tulis writes back; the same text is saved in the preferences and sent
 * over the network. Ambil picks the source: the live preview, then received network data, then the
 * saved text for the local bike. Reading and saving share one scratch list.
 */
#include "game/chassis/VelgOrientasi.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/fitment/PaddockSetelan.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"

namespace zup::game {
namespace {

// A single preview for the whole game, valid while motor points at a bike. It covers both sides
// regardless of rim id.
struct Pratinjau {
    Ref<Transform> motor;
    VelgOrientasi::Isi depan, belakang;
};

Pratinjau& pra() {
    static Pratinjau p;
    return p;
}

// Empty pieces are kept, so "a,,b" gives three fields and later ones do not shift; an empty text
// gives one empty piece.
std::vector<std::string> pecah(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

// Must have the same form as the key Urai builds, side, bar, rim id, or lookups find nothing.
std::string kunciEntri(bool depan, const std::string& velgId) { return std::string(VelgOrientasi::Sisi(depan)) + "|" + velgId; }

}  // namespace

// Overwrites in place, so a key appears once and keeps its position in the written text.
void VelgOrientasi::Daftar::set(const std::string& kunci, const Isi& isi) {
    for (auto& [k, v] : urutan_)
        if (k == kunci) {
            v = isi;
            return;
        }
    urutan_.emplace_back(kunci, isi);
}

void VelgOrientasi::Daftar::hapus(const std::string& kunci) {
    urutan_.erase(std::remove_if(urutan_.begin(), urutan_.end(), [&](const auto& e) { return e.first == kunci; }),
                  urutan_.end());
}

// Points into the list, so the result must be copied before the list is changed or refilled.
const VelgOrientasi::Isi* VelgOrientasi::Daftar::cari(const std::string& kunci) const {
    for (const auto& [k, v] : urutan_)
        if (k == kunci) return &v;
    return nullptr;
}

// Scratch space shared by BacaTersimpan and Simpan. Each refills it through Urai first, so nothing
// in it may be relied on between calls.
VelgOrientasi::Daftar& VelgOrientasi::tmp() {
    static Daftar d;
    return d;
}

std::string VelgOrientasi::TeksPutar(float putar) { return NumberFormat::format(putar, "0.#", Culture::invariant()); }

// Skips a malformed entry and keeps the rest: it needs four fields, side F or R, a rim id and a
// readable number. For a repeated key the last entry wins.
void VelgOrientasi::Urai(const std::string& teks, Daftar& hasil) {
    hasil.clear();
    if (teks.empty()) return;
    for (const std::string& potong : pecah(teks, ';')) {
        const std::vector<std::string> f = pecah(potong, ',');
        if (f.size() < 4 || (f[0] != "F" && f[0] != "R") || f[1].empty()) continue;
        const auto p = NumberParse::parseFloat(f[3], Culture::invariant(), NumberStyle::Float);
        if (!p) continue;
        // Wraps the angle into one turn: -90 becomes -90 + 360 = 270, and 450 becomes 450 - 360 =
        // 90. An infinite value turns into NaN here and is dropped by the finite check below.
        float putar = *p - 360.0f * std::floor(*p / 360.0f);
        putar = std::clamp(putar, 0.0f, 360.0f);
        if (!std::isfinite(putar)) continue;
        hasil.set(f[0] + "|" + f[1], Isi{f[2] == "1", putar});
    }
}

// Default orientations are left out, so a list with nothing but defaults gives an empty text.
std::string VelgOrientasi::Tulis(const Daftar& daftar) {
    std::string out;
    for (const auto& [k, v] : daftar.entri()) {
        if (v.Bawaan()) continue;
        const size_t bar = k.find('|');
        if (bar == std::string::npos) continue;
        if (!out.empty()) out += ';';
        out += k.substr(0, bar) + "," + k.substr(bar + 1) + "," + (v.balik ? "1" : "0") + "," + TeksPutar(v.putar);
    }
    return out;
}

VelgOrientasi::Isi VelgOrientasi::BacaTersimpan(const std::string& motorId, bool depan, const std::string& velgId) {
    if (motorId.empty() || velgId.empty()) return {};
    const PreferenceStore& p = PreferenceStore::shared();
    const std::string k = Kunci(motorId);
    if (!p.hasKey(k)) return {};
    Daftar& d = tmp();
    Urai(p.getString(k), d);
    const Isi* isi = d.cari(kunciEntri(depan, velgId));
    return isi ? *isi : Isi{};
}

// Reads the whole text, changes one entry and writes it all back, so the bike's other rims keep
// theirs. A default value removes the entry, and when none remain the key itself is deleted.
void VelgOrientasi::Simpan(const std::string& motorId, bool depan, const std::string& velgId, const Isi& isi) {
    if (motorId.empty() || velgId.empty()) return;
    PreferenceStore& p = PreferenceStore::shared();
    const std::string k = Kunci(motorId);
    Daftar& d = tmp();
    Urai(p.getString(k), d);
    if (isi.Bawaan()) d.hapus(kunciEntri(depan, velgId));
    else d.set(kunciEntri(depan, velgId), isi);
    const std::string teks = Tulis(d);
    if (teks.empty()) p.deleteKey(k);
    else p.setString(k, teks);
    ZupSimpanPrefs::Minta();
}

void VelgOrientasi::SetPratinjau(Transform* motor, const Isi& depan, const Isi& belakang) {
    Pratinjau& p = pra();
    p.motor = motor;
    p.depan = depan;
    p.belakang = belakang;
}

// Clearing the bike is enough; the two stored orientations are ignored without it.
void VelgOrientasi::HapusPratinjau() { pra().motor = nullptr; }

bool VelgOrientasi::AdaPratinjau(const Transform* motor) { return motor && pra().motor.get() == motor; }

VelgOrientasi::Isi VelgOrientasi::Ambil(const MotorModManager* mm, bool depan, const std::string& velgId) {
    if (!mm || velgId.empty()) return {};
    const Pratinjau& p = pra();
    if (p.motor && p.motor.get() == &mm->transform()) return depan ? p.depan : p.belakang;
    // A bike with network data never falls through to the preferences, even for a rim the data
    // does not list; that rim gets the default.
    if (const auto* j = mm->getComponent<VelgOrientasiJaringan>()) return j->Ambil(depan, velgId);
    if (PaddockSetelan::MotorLokal(&mm->gameObject())) return BacaTersimpan(mm->motorIDString, depan, velgId);
    return {};
}

std::string VelgOrientasi::DataJaringan(const std::string& motorId) {
    if (motorId.empty()) return {};
    return PreferenceStore::shared().getString(Kunci(motorId));
}

void VelgOrientasi::TerimaJaringan(GameObject& motor, const std::string& teks) {
    auto* j = motor.getComponent<VelgOrientasiJaringan>();
    if (!j) j = motor.addComponent<VelgOrientasiJaringan>();
    if (!j) return;
    // The new entries go in before the wheels are lined up, so a line-up that asks Ambil already
    // sees them.
    j->IsiDari(teks);
    if (auto* mm = motor.getComponent<MotorModManager>()) mm->RapikanRoda();
}

VelgOrientasi::Isi VelgOrientasiJaringan::Ambil(bool depan, const std::string& velgId) const {
    const VelgOrientasi::Isi* isi = _isi.cari(kunciEntri(depan, velgId));
    return isi ? *isi : VelgOrientasi::Isi{};
}

}  // namespace zup::game
