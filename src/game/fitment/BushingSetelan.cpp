/*
 * Stores, reads, shares and applies the player's adjustments of the bushings. A record travels as
 * text through Tulis and Baca, while Ambil picks which record a bike shows and Terapkan puts it on
 * the part. The preview is one static record for the whole program; received records live in a
 * component on the bike. Changing a record moves nothing by itself: the fitting code has to run
 * again, as TerimaJaringan does.
 */
#include "game/fitment/BushingSetelan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/Boshing.h"
#include "game/fitment/BushingDepan.h"
#include "game/fitment/PaddockSetelan.h"
#include "game/fitment/SetelanPerNama.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"

namespace zup::game {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The one preview of the game: the bike root, the side and the record shown there.
struct Pratinjau {
    Ref<Transform> motor;
    std::string sisi;
    BushingSetelan::Isi isi;
};

Pratinjau& pra() {
    static Pratinjau p;
    return p;
}

}  // namespace

const std::array<std::string, 2> BushingSetelan::Sisi = {"D", "B"};

bool BushingSetelan::Isi::Bawaan() const {
    // Only the scale has a tolerance, so 1.0000005 still counts as 1, while a shift or turn must
    // be exactly 0.
    const bool skalaSatu = std::fabs(skala - 1.0f) < 1e-6f * std::max(1.0f, std::fabs(skala));
    return keluar == 0 && naik == 0 && maju == 0 && putar == 0 && miring == 0 && belok == 0 && skalaSatu &&
           pengunci == 0 && !lepasArm;
}

std::string BushingSetelan::SisiDari(MotorPartType t) { return t == MotorPartType::BushingDepan ? DEPAN : BELAKANG; }

std::string BushingSetelan::Kunci(std::string_view motorId, std::string_view sisi) {
    return "BUSHSET_" + std::string(motorId) + "_" + std::string(sisi);
}

// At most five decimals are written, so shifts in metres keep steps of 0.01 mm; the invariant
// culture keeps the decimal sign a point on every device.
std::string BushingSetelan::F(float v) { return NumberFormat::format(v, "0.#####", Culture::invariant()); }

bool BushingSetelan::P(std::string_view t, float& v) {
    // Not-a-number and the infinities do not read: they would pass every clamp into the pose.
    auto f = NumberParse::parseFloat(t, Culture::invariant(), NumberStyle::Float, NonFinite::Refuse);
    if (!f) return false;
    v = *f;
    return true;
}

std::string BushingSetelan::Tulis(const Isi& s) {
    // The leading 1 is the format mark that Baca demands. A default record becomes
    // "1|0|0|0|0|0|0|1|0|0".
    std::string out = "1";
    for (float v : {s.keluar, s.naik, s.maju, s.putar, s.miring, s.belok, s.skala}) out += "|" + F(v);
    out += "|" + std::to_string(s.pengunci);
    out += s.lepasArm ? "|1" : "|0";
    return out;
}

bool BushingSetelan::Baca(std::string_view teks, Isi& s) {
    s = Isi{};
    if (teks.empty()) return false;
    const auto p = PecahTeks(teks, '|');
    // The mark and seven numbers are required; the lock and arm fields may be absent and then keep
    // their defaults.
    if (p.size() < 8 || p[0] != "1") return false;
    // Values are gathered in a separate record, so a bad number halfway leaves s at its defaults
    // instead of half filled.
    Isi r;
    float* f[] = {&r.keluar, &r.naik, &r.maju, &r.putar, &r.miring, &r.belok, &r.skala};
    for (int i = 0; i < 7; ++i)
        if (!P(p[static_cast<size_t>(i) + 1], *f[i])) return false;
    // Values out of range are pulled to the limit, not refused: a shift of 0.2 becomes 0.05. This
    // also bounds text that came from another player.
    r.keluar = std::clamp(r.keluar, -0.05f, 0.05f);
    r.naik = std::clamp(r.naik, -0.05f, 0.05f);
    r.maju = std::clamp(r.maju, -0.05f, 0.05f);
    r.putar = std::clamp(r.putar, -180.0f, 180.0f);
    r.miring = std::clamp(r.miring, -45.0f, 45.0f);
    r.belok = std::clamp(r.belok, -45.0f, 45.0f);
    r.skala = std::clamp(r.skala, 0.5f, 2.0f);
    if (p.size() > 8)
        if (auto n = NumberParse::parseInt32(trim(p[8]))) r.pengunci = std::clamp(*n, 0, 4);
    r.lepasArm = p.size() > 9 && p[9] == "1";
    s = r;
    return true;
}

bool BushingSetelan::BacaTersimpan(std::string_view motorId, std::string_view sisi, Isi& s) {
    return SetelanPerNama<BushingSetelan>::BacaTersimpan(motorId, sisi, s);
}

void BushingSetelan::Simpan(std::string_view motorId, std::string_view sisi, const Isi& s) {
    SetelanPerNama<BushingSetelan>::Simpan(motorId, sisi, s);
}

void BushingSetelan::ArmDipilihPemain(MotorModManager* mm) {
    if (!mm) return;
    Isi s;
    // Nothing is written unless a stored record has the arm off. The other settings of that record
    // stay as they were.
    if (!BacaTersimpan(mm->motorIDString, BELAKANG, s) || !s.lepasArm) return;
    s.lepasArm = false;
    Simpan(mm->motorIDString, BELAKANG, s);
}

void BushingSetelan::SetPratinjau(Transform* motor, std::string_view sisi, const Isi& s) {
    pra().motor = motor;
    pra().sisi = std::string(sisi);
    pra().isi = s;
}

void BushingSetelan::HapusPratinjau() {
    // Ambil compares the motor first, so clearing it ends the preview even though the old record
    // stays in isi.
    pra().motor.reset();
    pra().sisi.clear();
}

BushingSetelan::Isi BushingSetelan::Ambil(const MotorModManager* mm, std::string_view sisi) {
    if (!mm) return Isi{};
    const Transform* akar = &mm->transform();
    const Pratinjau& p = pra();
    if (p.motor && p.motor.get() == akar && p.sisi == sisi) return p.isi;
    // Once a bike has the received component, that one decides: a side it lacks shows the defaults
    // and never falls through to the local store.
    if (auto* j = mm->gameObject().getComponent<BushingSetelanJaringan>()) return j->Ambil(sisi);
    Isi s;
    if (PaddockSetelan::MotorLokal(&mm->gameObject())) BacaTersimpan(mm->motorIDString, sisi, s);
    return s;
}

// The stored choice and the mode number differ: a stored 3 (none) gives mode 0, and a stored 4
// (axle only) gives mode 3. Choice 0 returns otomatis, which the front bushing passes as 0.
int BushingSetelan::ModePengunci(const Isi& s, int otomatis) {
    switch (s.pengunci) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
            return 0;
        case 4:
            return 3;
        default:
            return otomatis;
    }
}

std::optional<std::string> BushingSetelan::DataJaringan(std::string_view motorId) {
    return SetelanPerNama<BushingSetelan>::Kumpulkan(motorId, Sisi);
}

void BushingSetelan::TerimaJaringan(GameObject* motor, std::string_view data) {
    if (!motor) return;
    auto* j = motor->getComponent<BushingSetelanJaringan>();
    if (!j) j = motor->addComponent<BushingSetelanJaringan>();
    if (!j) return;
    // The records must be in the component before the two Atur calls below, because those read
    // them back through Ambil.
    j->IsiDari(data);
    Log::info("[BushingSetelan] " + motor->name() + ": " + std::to_string(j->Jumlah()) + " setelan bushing diterima: " +
              std::string(data.substr(0, 240)));
    if (auto* mm = motor->getComponent<MotorModManager>()) {
        Boshing::Atur(mm);
        BushingDepan::Atur(mm);
    }
}

float BushingSetelan::Aman(float v) { return std::fabs(v) > 1e-6f ? std::fabs(v) : 1.0f; }

void BushingSetelan::Terapkan(MotorModManager* mm, ModSlot* slot, std::string_view sisi) {
    if (!slot || !slot->currentObject || !slot->mountPoint) return;
    GameObject& part = *slot->currentObject;
    Transform& t = part.transform();
    auto* dasar = part.getComponent<BushingDasar>();
    // The base pose is taken once, before the first shift. Later calls start from it again, so
    // applying a record twice doesn't add up, and a default record brings the part back. A newly
    // created part without this component gets its own base.
    if (!dasar) {
        dasar = part.addComponent<BushingDasar>();
        if (!dasar) return;
        dasar->pos = t.localPosition();
        dasar->rot = t.localRotation();
        dasar->skala = t.localScale();
    }
    const Isi s = Ambil(mm, sisi);
    const Vector3 sm = slot->mountPoint->lossyScale();
    // The shift is in metres, so each axis is divided by the mount's world scale: 0.01 m on a
    // mount of scale 0.5 is 0.02 local units. Aman keeps a zero scale from dividing by zero.
    t.setLocalPosition(dasar->pos + Vector3{s.keluar / Aman(sm.x), s.naik / Aman(sm.y), s.maju / Aman(sm.z)});
    // With the setting's turn on the left it acts about the mount's axes, after the base rotation,
    // however the model itself is turned.
    t.setLocalRotation(Quaternion::euler(s.putar, s.belok, s.miring) * dasar->rot);
    t.setLocalScale(dasar->skala * s.skala);
}

void BushingSetelanJaringan::IsiDari(std::string_view data) { SetelanPerNama<BushingSetelan>::IsiDari(_isi, data); }

BushingSetelan::Isi BushingSetelanJaringan::Ambil(std::string_view sisi) const {
    if (sisi.empty()) return {};
    auto it = _isi.find(sisi);
    return it == _isi.end() ? BushingSetelan::Isi{} : it->second;
}

}  // namespace zup::game
