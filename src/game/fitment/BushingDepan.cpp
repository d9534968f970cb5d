/*
 * Gives a bike one slot for the front bushing and keeps its mount at the hub. Siapkan creates the
 * slot under the front wheel's parent; Atur then finds the two hub faces, puts the mount on one
 * and sets up the mirror link for the other, and applies the lock pieces, the player's record and
 * the paint. The two Setelah hooks run Atur again after a fitting change. Catalogue and chip calls
 * go to a single BushingKatalog shared by all bikes.
 */
#include "game/fitment/BushingDepan.h"

#include <cmath>

#include "game/catalogue/MirrorPartLink.h"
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
float BushingDepan::Bagi(float s) { return std::fabs(s) > 1e-6f ? 1.0f / s : 1.0f; }

BushingKatalog& BushingDepan::katalog() {
    static BushingKatalog k(DATABASE, MotorPartType::BushingDepan, "BushingDepan", LABEL, Aktif);
    return k;
}

void BushingDepan::Daftar() { katalog().Daftar(SaatSceneDimuat); }

void BushingDepan::SaatSceneDimuat(Scene, LoadSceneMode) {
    PastikanDatabase();
    PastikanChip();
}

void BushingDepan::Reset() { katalog().Reset(); }

void BushingDepan::PastikanDatabase() { katalog().PastikanDatabase(); }

void BushingDepan::PastikanChip() { katalog().PastikanChip(); }

// A bike that already has the slot is left alone, so repeated calls add no second mount. Without a
// front rim mount, wheel or wheel parent nothing is created, and a later call can try again.
void BushingDepan::Siapkan(MotorModManager* mm) {
    if (!Aktif || !mm) return;
    PastikanDatabase();
    if (mm->SlotDari(MotorPartType::BushingDepan)) return;
    const ModSlot* velg = mm->SlotDari(MotorPartType::VelgDepan);
    auto* c = mm->getComponent<RodalajuBikeController>();
    Transform* induk = c ? c->bikeReferences.FrontWheelParent.get() : nullptr;
    Transform* roda = c ? c->bikeReferences.FrontWheel.get() : nullptr;
    if (!velg || !velg->mountPoint || !induk || !roda) return;
    GameObject* mount = GameObject::create("Mount_BushingDepan", induk);
    // The mount's scale cancels its parent's, so one unit below it is one metre: a parent scale of
    // 0.5 gives the mount 2.
    mount->transform().setLocalScale(Bagi(induk->lossyScale()));
    ModSlot s;
    s.slotName = LABEL;
    s.partType = MotorPartType::BushingDepan;
    s.mountPoint = &mount->transform();
    s.cameraAngle = velg->cameraAngle;
    s.defaultPartID = TIDAK_PAKAI;
    s.bidangMirror = induk;
    s.mirrorKiriKanan = true;
    s.sumbuMirror = MirrorAxis::X;
    s.tulisanJanganKebalik = true;
    mm->TambahSlot(std::move(s));
    // Atur looks the slot up on the manager, so the slot has to be added first.
    Atur(mm);
}

void BushingDepan::Atur(MotorModManager* mm) {
    if (!Aktif || !mm) return;
    ModSlot* slot = mm->SlotDari(MotorPartType::BushingDepan);
    Transform* mount = slot ? slot->mountPoint.get() : nullptr;
    Transform* P = slot ? slot->bidangMirror.get() : nullptr;
    auto* c = mm->getComponent<RodalajuBikeController>();
    Transform* roda = c ? c->bikeReferences.FrontWheel.get() : nullptr;
    if (!mount || !P || !roda) return;
    const Vector3 w = P->inverseTransformPoint(roda->position());
    // Turns metres into the parent's local units: at a scale of 0.5 satuan is 2, and the 0.06 m
    // half distance becomes 0.12.
    const float satuan = Bagi(P->lossyScale().x);
    const float h = 0.06f * satuan;
    float a = w.x - h, b = w.x + h;
    Vector3 m1, m2;
    if (BushingHub::MukaHub(mm, MotorPartType::VelgDepan, m1, m2)) {
        const float f1 = P->inverseTransformPoint(m1).x, f2 = P->inverseTransformPoint(m2).x;
        // At scale 1, faces at -0.005 and 0.005 are 0.01 apart, under the 0.02 limit, so the pair
        // goes to -0.06 and 0.06.
        if (std::fabs(f1 - f2) < 0.02f * satuan) {
            // Faces too close to hold a bushing between them: the pair goes either side of their middle.
            const float tengah = (f1 + f2) * 0.5f;
            a = tengah - h;
            b = tengah + h;
        } else {
            // The measured faces come in the order of the rim's own axis, which may run against
            // the parent's x, so they are sorted here.
            a = std::min(f1, f2);
            b = std::max(f1, f2);
        }
    }
    if (mount->parent() != P) mount->setParent(P, true);
    // The mount sits on the face with the smaller x. The half turn about y points its x away from
    // the hub, so a positive keluar moves the bushing outwards.
    mount->setLocalPositionAndRotation({a, w.y, w.z}, Quaternion::angleAxis(180, Vector3::up()));
    // Reflecting a in this midpoint gives b: with -0.06 and 0.08 the middle is 0.01, and -0.06
    // lands on 0.08.
    slot->offsetTengah = (a + b) * 0.5f;
    MirrorPartLink* link = slot->mirrorLink.get();
    if (link) link->Configure(P, slot->currentObject.get(), MirrorAxis::X, slot->offsetTengah);
    const BushingSetelan::Isi s = BushingSetelan::Ambil(mm, BushingSetelan::DEPAN);
    const int mode = BushingSetelan::ModePengunci(s, 0);
    BushingHub::Pengunci(slot->currentObject.get(), mode);
    if (link) BushingHub::Pengunci(link->MirrorPart.get(), mode);
    BushingSetelan::Terapkan(mm, slot, BushingSetelan::DEPAN);
    if (link) link->Sinkron();
    BushingHub::Cat(mm, slot);
    if (slot->currentObject && slot->currentPartID != TIDAK_PAKAI)
        Log::info("[BushingDepan] " + mm->motorIDString + " " + slot->currentPartID + ": " + BushingSetelan::F(a) +
                  " .. " + BushingSetelan::F(b) + ", pengunci mode " + std::to_string(mode) + ", kembar " +
                  (link && link->MirrorPart ? "ada" : "tidak ada"));
}

void BushingDepan::SetelahPasangPart(MotorModManager* mm, MotorPartType tipe) {
    using T = MotorPartType;
    if (!Aktif || !mm) return;
    if (tipe == T::VelgDepan || tipe == T::BanDepan || tipe == T::BushingDepan) Atur(mm);
}

void BushingDepan::SetelahRodaRapi(MotorModManager* mm) {
    if (Aktif && mm) Atur(mm);
}

}  // namespace zup::game
