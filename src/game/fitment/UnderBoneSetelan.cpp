/*
 * Turns a player's small adjustments of underbone, bracket and gear lever into the pose of the
 * fitted parts. A record comes from the live preview, from data received for a remote bike, or
 * from storage, and Terapkan applies it to a base pose remembered on the part object. Because
 * placing starts from that base, it can be repeated after any change without adding up. Received
 * data replaces the bike's earlier records and then places its parts again.
 */
#include "game/fitment/UnderBoneSetelan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/PaddockSetelan.h"
#include "game/fitment/SetelanPerNama.h"
#include "game/fitment/UnderBoneSocket.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// The one preview of the game: the bike root, the side and the record shown there.
struct Pratinjau {
    Ref<Transform> motor;
    std::string sisi;
    UnderBoneSetelan::Isi isi;
};

Pratinjau& pra() {
    static Pratinjau p;
    return p;
}

}  // namespace

const std::array<std::string, 3> UnderBoneSetelan::Sisi = {"U", "B", "P"};

bool UnderBoneSetelan::Isi::Bawaan() const {
    // Around a scale of 1 the tolerance is 0.000001, so 1.0000005 still counts as default while
    // 1.00001 does not. The other values must be exactly zero.
    const float batas = std::max(0.000001f * std::max(std::fabs(skala), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
    return samping == 0 && tengah == 0 && naik == 0 && maju == 0 && putar == 0 && miring == 0 && belok == 0 &&
           std::fabs(1.0f - skala) < batas;
}

bool UnderBoneSetelan::Tipe(MotorPartType t) {
    return t == T::Under_Bone || t == T::Breket_UnderBone || t == T::Persneling;
}

std::string UnderBoneSetelan::SisiDari(MotorPartType t) {
    if (t == T::Breket_UnderBone) return "B";
    if (t == T::Persneling) return "P";
    return "U";
}

std::string UnderBoneSetelan::Kunci(std::string_view motorId, std::string_view sisi) {
    return "UBSET_" + std::string(motorId) + "_" + std::string(sisi);
}

std::string UnderBoneSetelan::F(float v) { return NumberFormat::format(v, "0.#####", Culture::invariant()); }

bool UnderBoneSetelan::P(std::string_view t, float& v) {
    auto f = NumberParse::parseFloat(t, Culture::invariant(), NumberStyle::Float, NonFinite::Refuse);
    if (!f) return false;
    v = *f;
    return true;
}

std::string UnderBoneSetelan::Tulis(const Isi& s) {
    std::string out = "1";
    // The order must match the one Baca reads. The centre goes last, where Baca treats it as
    // optional; a default record is written as "1|0|0|0|0|0|0|1|0".
    for (float v : {s.samping, s.naik, s.maju, s.putar, s.miring, s.belok, s.skala, s.tengah}) out += "|" + F(v);
    return out;
}

bool UnderBoneSetelan::Baca(std::string_view teks, Isi& s) {
    s = Isi{};
    if (teks.empty()) return false;
    const auto p = PecahTeks(teks, '|');
    // Eight fields are the leading "1" and seven numbers; a ninth holds the centre.
    if (p.size() < 8 || p[0] != "1") return false;
    // Parsed into a separate record so that a failure halfway leaves s at its defaults instead of
    // half filled.
    Isi r;
    float* f[] = {&r.samping, &r.naik, &r.maju, &r.putar, &r.miring, &r.belok, &r.skala};
    for (int i = 0; i < 7; ++i)
        if (!P(p[static_cast<size_t>(i) + 1], *f[i])) return false;
    r.samping = std::clamp(r.samping, -0.15f, 0.15f);
    r.naik = std::clamp(r.naik, -0.15f, 0.15f);
    r.maju = std::clamp(r.maju, -0.15f, 0.15f);
    r.putar = std::clamp(r.putar, -60.0f, 60.0f);
    r.miring = std::clamp(r.miring, -45.0f, 45.0f);
    r.belok = std::clamp(r.belok, -45.0f, 45.0f);
    // Values out of range are pulled to the limit, not refused: a stored scale of 2 becomes 1.5.
    r.skala = std::clamp(r.skala, 0.5f, 1.5f);
    // A centre that does not read (a non-finite one included) stays 0, as the stand's last field does.
    float tengah = 0;
    if (p.size() > 8 && P(p[8], tengah)) r.tengah = std::clamp(tengah, -0.15f, 0.15f);
    s = r;
    return true;
}

bool UnderBoneSetelan::BacaTersimpan(std::string_view motorId, std::string_view sisi, Isi& s) {
    return SetelanPerNama<UnderBoneSetelan>::BacaTersimpan(motorId, sisi, s);
}

void UnderBoneSetelan::Simpan(std::string_view motorId, std::string_view sisi, const Isi& s) {
    SetelanPerNama<UnderBoneSetelan>::Simpan(motorId, sisi, s);
}

// Replaces whatever preview was set before and only stores it; the part moves the next time
// Terapkan runs for that bike.
void UnderBoneSetelan::SetPratinjau(Transform* motor, std::string_view sisi, const Isi& s) {
    pra().motor = motor;
    pra().sisi = std::string(sisi);
    pra().isi = s;
}

void UnderBoneSetelan::HapusPratinjau() {
    pra().motor.reset();
    pra().sisi.clear();
    pra().isi = Isi{};
}

UnderBoneSetelan::Isi UnderBoneSetelan::Ambil(const MotorModManager* mm, std::string_view sisi) {
    if (!mm) return Isi{};
    const Pratinjau& p = pra();
    // The preview must be checked first, or the panel's unsaved values would be hidden by the
    // stored ones. It counts for one bike and one side; the other sides go on to the sources
    // below.
    if (p.motor && p.motor.get() == &mm->transform() && p.sisi == sisi) return p.isi;
    // A remote bike shows only what its owner sent.
    if (auto* j = mm->gameObject().getComponent<UnderBoneSetelanJaringan>()) return j->Ambil(sisi);
    Isi s;
    // A bike that is neither local nor has received data gets the defaults, so this player's
    // stored settings do not show on it.
    if (PaddockSetelan::MotorLokal(&mm->gameObject())) BacaTersimpan(mm->motorIDString, sisi, s);
    return s;
}

void UnderBoneSetelan::Terapkan(MotorModManager* mm, ModSlot* slot) {
    if (!mm || !slot || !Tipe(slot->partType) || !slot->currentObject || !slot->mountPoint) return;
    GameObject& part = *slot->currentObject;
    Transform& t = part.transform();
    Transform& m = *slot->mountPoint;
    Transform& akar = mm->transform();
    MirrorPartLink* link = slot->mirrorLink.get();
    const bool kembar = link && link->MirrorPart;
    auto* dasar = part.getComponent<UnderBoneDasar>();
    // The base is taken once per part object, before the first move. Taking it again later would
    // include the earlier adjustment and make the part drift with every call.
    if (!dasar) {
        dasar = part.addComponent<UnderBoneDasar>();
        if (!dasar) return;
        dasar->pos = t.localPosition();
        dasar->rot = t.localRotation();
        dasar->skala = t.localScale();
        dasar->tengahCermin = kembar ? link->CenterOffset : 0.0f;
    }
    const Isi s = Ambil(mm, SisiDari(slot->partType));

    // The side sign: a positive sideways move, tilt or turn means the same outward sense on
    // either side of the bike.
    float c = 1;
    // A twin link without a plane is measured against the bike root instead.
    Transform* bidang = kembar && link->Plane ? link->Plane.get() : &akar;
    const Vector3 sumbu = kembar ? MirrorPartLink::AxisVector(link->Axis) : Vector3{1, 0, 0};
    const bool pasangan = slot->mirrorKiriKanan && kembar;
    if (pasangan) {
        // Uses the base position, not the current one, so the sign cannot flip while the part is
        // being moved. With the centre at 0 and a base at -0.1 along the axis, c is -1 and a
        // samping of 0.02 moves the part by -0.02.
        const Vector3 p = bidang->inverseTransformPoint(m.transformPoint(dasar->pos));
        if (dasar->tengahCermin > Vector3::dot(p, sumbu)) c = -1;
    } else if (slot->partType == T::Persneling && akar.inverseTransformPoint(m.position()).x < 0) {
        // Without a mirrored pair, a gear lever takes its side from the mount's position relative
        // to the bike root.
        c = -1;
    }

    // The offset is built in root axes, taken to world space and then into the mount's space,
    // because the part's local position is measured there. The centre is not multiplied by c, so
    // it shifts in the same direction on either side.
    const Vector3 geser = m.inverseTransformVector(akar.transformVector({s.tengah + s.samping * c, s.naik, s.maju}));
    t.setLocalPosition(dasar->pos + geser);
    // Turns about the vertical and lengthwise axes reverse in a mirror and take the sign; a turn
    // about the sideways axis looks the same on both sides and does not.
    const Quaternion q = Quaternion::euler(s.putar, s.belok * c, s.miring * c);
    const Quaternion ke = Quaternion::inverse(m.rotation()) * akar.rotation();
    // ke carries root axes into the mount's, so wrapping q in it turns the part about the bike's
    // axes however the mount is rotated. With default settings q is the identity and the base
    // rotation comes back.
    t.setLocalRotation(ke * q * Quaternion::inverse(ke) * dasar->rot);
    t.setLocalScale(dasar->skala * s.skala);

    if (pasangan) {
        // The mirror centre has to move along with the part. With aligned axes, centre 0, base
        // 0.1, tengah 0.02 and samping 0.01, the part goes to 0.13 and its reflection about 0.02
        // to -0.09, a half spread of 0.11 around the new centre.
        const Vector3 u = bidang->inverseTransformVector(akar.transformVector({s.tengah, 0, 0}));
        link->SetCenterOffset(Vector3::dot(u, sumbu) + dasar->tengahCermin);
    }
    // Runs last because the followers need the underbone's final pose.
    if (slot->partType == T::Under_Bone) UnderBoneSocket::Segarkan(mm);
}

void UnderBoneSetelan::TerapkanMotor(MotorModManager* mm) {
    if (!mm) return;
    // Slots may be appended while placing (a follower's first look); walk by index.
    for (size_t i = 0; i < mm->modSlots.size(); ++i)
        if (Tipe(mm->modSlots[i].partType)) Terapkan(mm, &mm->modSlots[i]);
}

std::optional<std::string> UnderBoneSetelan::DataJaringan(std::string_view motorId) {
    return SetelanPerNama<UnderBoneSetelan>::Kumpulkan(motorId, Sisi);
}

void UnderBoneSetelan::TerimaJaringan(GameObject* motor, std::string_view data) {
    if (!motor) return;
    auto* j = motor->getComponent<UnderBoneSetelanJaringan>();
    if (!j) j = motor->addComponent<UnderBoneSetelanJaringan>();
    if (!j) return;
    // The component must hold the new records before the parts are placed, since Ambil reads them
    // from it. Its mere presence also keeps Ambil from falling back to storage, even when no entry
    // could be read.
    j->IsiDari(data);
    Log::info("[UnderBoneSetelan] " + motor->name() + ": " + std::to_string(j->Jumlah()) +
              " setelan under bone diterima: " + std::string(data.substr(0, 240)));
    TerapkanMotor(motor->getComponent<MotorModManager>());
}

void UnderBoneSetelanJaringan::IsiDari(std::string_view data) { SetelanPerNama<UnderBoneSetelan>::IsiDari(_isi, data); }

UnderBoneSetelan::Isi UnderBoneSetelanJaringan::Ambil(std::string_view sisi) const {
    if (sisi.empty()) return {};
    auto it = _isi.find(sisi);
    // A side the owner did not send shows the defaults, so its part returns to the base pose.
    return it == _isi.end() ? UnderBoneSetelan::Isi{} : it->second;
}

}  // namespace zup::game
