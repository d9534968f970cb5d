/*
 * Gives a bike a bushing slot beside its arm and keeps the mount on the outer face of whatever
 * carries it. Siapkan creates the mount and the slot once. After that the part and wheel callbacks
 * lead to Atur, which works out the position afresh from the current arm and hub. BoshingTitik on
 * the mount links it to the arm's mount point and holds the wheel position that each placement
 * starts from.
 */
#include "game/fitment/Boshing.h"

#include <algorithm>

#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/BushingHub.h"
#include "game/fitment/BushingKatalog.h"
#include "game/fitment/BushingSetelan.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

namespace zup::game {
// Outer face positions by arm ID, as x in the local space of the arm's mount point. PasangX
// applies the scale, so the values are entered unscaled.
const std::map<std::string, float, std::less<>> Boshing::MukaLuar = {
    {"ArmVario", 0.00252f}, {"ArmCNC", -0.00057f},    {"ArmCNC01", 0.03364f},  {"ArmNBR", -0.00049f},
    {"ArmXmax", 0.00105f},  {"ArmPcx", -0.03791f},    {"ArmNmaxOld", 0.0236f}, {"HyperTech", 0.00992f}};

// Built on first use, so DATABASE, LABEL and the other arguments are read then and the one
// catalogue is shared by all calls.
BushingKatalog& Boshing::katalog() {
    static BushingKatalog k(DATABASE, MotorPartType::Boshing, "Boshing", LABEL, Aktif);
    return k;
}

void Boshing::Daftar() { katalog().Daftar(SaatSceneDimuat); }

void Boshing::SaatSceneDimuat(Scene, LoadSceneMode) {
    PastikanDatabase();
    PastikanChip();
}

void Boshing::Reset() { katalog().Reset(); }

void Boshing::PastikanDatabase() { katalog().PastikanDatabase(); }

void Boshing::PastikanChip() { katalog().PastikanChip(); }

void Boshing::Siapkan(MotorModManager* mm) {
    if (!Aktif || !mm) return;
    PastikanDatabase();
    if (mm->SlotDari(MotorPartType::Boshing)) return;
    const ModSlot* arm = mm->SlotDari(MotorPartType::Arm_Matic);
    auto* c = mm->getComponent<RodalajuBikeController>();
    Transform* asal = arm ? arm->mountPoint.get() : nullptr;
    Transform* roda = c ? c->bikeReferences.RearWheel.get() : nullptr;
    if (!asal || !roda) return;
    // The mount becomes a sibling of the arm's mount point with the same rotation and scale, not
    // its child. PasangX therefore has to convert positions into the parent's space.
    GameObject* mount = GameObject::create("Mount_Boshing", asal->parent());
    mount->transform().setLocalRotation(asal->localRotation());
    mount->transform().setLocalScale(asal->localScale());
    auto* titik = mount->addComponent<BoshingTitik>();
    titik->asal = asal;
    // Records the rear wheel's position once, in the arm mount's local space. Its y and z are used
    // by every later placement.
    titik->asLokal = asal->inverseTransformPoint(roda->position());
    AturX(&mount->transform(), arm->defaultPartID);
    ModSlot s;
    s.slotName = LABEL;
    s.partType = MotorPartType::Boshing;
    s.mountPoint = &mount->transform();
    s.cameraAngle = arm->cameraAngle;
    s.defaultPartID = TIDAK_PAKAI;
    mm->TambahSlot(std::move(s));
}

// Divides by the world scale without its sign: 0.01 m under a scale of 2 becomes 0.005. A scale
// near zero returns m unchanged, which avoids the division.
float Boshing::MeterKeLokal(Transform* a, float m) {
    if (!a) return m;
    const float s = a->lossyScale().x;
    return std::fabs(s) <= 1e-6f ? m : m / std::fabs(s);
}

// Only x is chosen by the caller; y and z come from the stored wheel position. The point is
// scaled, rotated and then moved, the order that takes a local point into the parent's space.
void Boshing::PasangX(Transform* t, float x) {
    auto* titik = t ? t->gameObject().getComponent<BoshingTitik>() : nullptr;
    Transform* asal = titik ? titik->asal.get() : nullptr;
    if (!asal) return;
    const Vector3 s = asal->localScale();
    const Vector3 lokal{x * s.x, titik->asLokal.y * s.y, titik->asLokal.z * s.z};
    t->setLocalPosition(asal->localPosition() + asal->localRotation() * lokal);
}

void Boshing::AturX(Transform* t, const std::string& armID) {
    auto* titik = t ? t->gameObject().getComponent<BoshingTitik>() : nullptr;
    if (!titik) return;
    auto it = armID.empty() ? MukaLuar.end() : MukaLuar.find(armID);
    // An unknown or empty arm ID falls back to 0.07 beyond the wheel's centre: a stored x of 0.01
    // gives 0.08.
    PasangX(t, it != MukaLuar.end() ? it->second : titik->asLokal.x + 0.07f);
}

// Depth first, with the start object included; the first match in child order wins.
Transform* Boshing::CariAnak(Transform* akar, const std::string& nama) {
    if (!akar) return nullptr;
    if (akar->gameObject().name() == nama) return akar;
    for (size_t i = 0; i < akar->childCount(); ++i)
        if (Transform* t = CariAnak(akar->getChild(i), nama)) return t;
    return nullptr;
}

// Picks the mount's x from the best source at hand: the fitted arm's socket, then the wheel hub's
// face, then the table. It stops early if the arm slot or the mount's link is absent.
void Boshing::Atur(MotorModManager* mm) {
    if (!Aktif || !mm) return;
    ModSlot* slot = mm->SlotDari(MotorPartType::Boshing);
    ModSlot* arm = mm->SlotDari(MotorPartType::Arm_Matic);
    Transform* mount = slot ? slot->mountPoint.get() : nullptr;
    auto* titik = mount ? mount->gameObject().getComponent<BoshingTitik>() : nullptr;
    Transform* asal = titik ? titik->asal.get() : nullptr;
    if (!arm || !asal) return;
    const BushingSetelan::Isi s = BushingSetelan::Ambil(mm, BushingSetelan::BELAKANG);
    GameObject* armObj = arm->currentObject.get();
    // The flags have opposite meanings, so equal values mean the arm is in the wrong state. It is
    // switched only then.
    if (armObj && armObj->activeSelf() == s.lepasArm) armObj->setActive(!s.lepasArm);
    const bool armPasang = armObj && !s.lepasArm;
    Transform* soket = armPasang ? CariAnak(&armObj->transform(), "Socket_Boshing") : nullptr;
    int otomatis = 2;
    const char* dari = "meja";
    Vector3 a, b;
    if (soket) {
        dari = "soket";
        PasangX(mount, asal->inverseTransformPoint(soket->position()).x + MeterKeLokal(asal, -0.0073f));
        otomatis = 1;
    } else if (BushingHub::MukaHub(mm, MotorPartType::VelgBelakang, a, b)) {
        // The two hub faces come in no assumed order; the larger local x is taken as the outer
        // one.
        const float x = std::max(asal->inverseTransformPoint(a).x, asal->inverseTransformPoint(b).x);
        PasangX(mount, x + MeterKeLokal(asal, -0.0022f));
        otomatis = 2;
        dari = "hub";
    } else {
        AturX(mount, arm->currentPartID);
        // Automatic mode 1 needs an arm that is fitted, not taken off, and listed in the table.
        // Otherwise it stays at 2, as for the hub.
        otomatis = armPasang && MukaLuar.count(arm->currentPartID) ? 1 : 2;
    }
    const int mode = BushingSetelan::ModePengunci(s, otomatis);
    BushingHub::Pengunci(slot->currentObject.get(), mode);
    BushingSetelan::Terapkan(mm, slot, BushingSetelan::BELAKANG);
    BushingHub::Cat(mm, slot);
    if (slot->currentObject && slot->currentPartID != TIDAK_PAKAI)
        Log::info("[Boshing] " + mm->motorIDString + " " + slot->currentPartID + ": di " + dari + " x=" +
                  BushingSetelan::F(mount->localPosition().x) + ", pengunci mode " + std::to_string(mode) + ", keluar " +
                  BushingSetelan::F(s.keluar) + " m, skala " + BushingSetelan::F(s.skala));
}

void Boshing::SetelahPasangPart(MotorModManager* mm, MotorPartType tipe, bool pemainGanti) {
    using T = MotorPartType;
    if (!Aktif || !mm) return;
    // A player's own choice of arm is handled apart, so that the settings are told about it before
    // Atur reads them. That happens only if motorGarasi is set and accepts this bike.
    if (tipe == T::Arm_Matic && pemainGanti) {
        if (motorGarasi && motorGarasi(*mm)) BushingSetelan::ArmDipilihPemain(mm);
        Atur(mm);
        return;
    }
    if (tipe == T::VelgBelakang || tipe == T::BanBelakang || tipe == T::Arm_Matic || tipe == T::Boshing) Atur(mm);
}

// Places the bushing again, since the hub face that Atur may measure depends on where the wheel
// now stands.
void Boshing::SetelahRodaRapi(MotorModManager* mm) {
    if (Aktif && mm) Atur(mm);
}

}  // namespace zup::game
