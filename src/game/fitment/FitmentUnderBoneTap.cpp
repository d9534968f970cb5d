/*
 * Adds temporary trigger boxes to visible meshes of three part types when no collider covers them,
 * so the editor can pick them. Pastikan first removes the boxes of the previous call, then runs
 * Tambal on each matching slot's object and on its mirrored twin. _tambahan records the added
 * boxes: Lepas destroys through it, and KetutupCollider uses it to tell them from real colliders.
 */
#include "game/fitment/FitmentUnderBoneTap.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

bool milikSendiri(const ColliderComponent* c) {
    return std::any_of(FitmentUnderBoneTap::_tambahan.begin(), FitmentUnderBoneTap::_tambahan.end(),
                       [c](const Ref<BoxCollider>& b) { return b.get() == c; });
}

}  // namespace

bool FitmentUnderBoneTap::TipeIni(MotorPartType t) {
    return t == MotorPartType::Under_Bone || t == MotorPartType::Breket_UnderBone || t == MotorPartType::Persneling;
}

// Nearest transform with a FitmentPart, counting both t and akar; null when there is none up to
// akar.
Transform* FitmentUnderBoneTap::Grup(Transform* t, Transform* akar) {
    for (Transform* c = t; c; c = c->parent()) {
        if (c->gameObject().getComponent<FitmentPart>()) return c;
        if (c == akar) break;
    }
    return nullptr;
}

// Looks only upward, so a collider on a child or sibling does not count as cover. Boxes added here
// are ignored, because one on a parent mesh would otherwise leave its child meshes without their
// own.
bool FitmentUnderBoneTap::KetutupCollider(Transform* t, Transform* batas) {
    for (Transform* c = t; c; c = c->parent()) {
        for (ColliderComponent* k : c->gameObject().getComponents<ColliderComponent>())
            if (k && k->enabled() && !milikSendiri(k)) return true;
        if (c == batas) break;
    }
    return false;
}

int FitmentUnderBoneTap::Tambal(Transform* akar) {
    if (!akar) return 0;
    int n = 0;
    for (MeshFilter* mf : akar->gameObject().getComponentsInChildren<MeshFilter>(false)) {
        if (!mf || !mf->sharedMesh) continue;
        MeshRenderer* r = mf->gameObject().getComponent<MeshRenderer>();
        if (!r || !r->enabled) continue;
        Transform* batas = Grup(&mf->transform(), akar);
        if (!batas) batas = akar;
        if (KetutupCollider(&mf->transform(), batas)) continue;
        const Bounds& b = mf->sharedMesh->bounds();
        const Vector3 s = mf->transform().lossyScale(), ukuran = b.size();
        // Keeps flat meshes at least 0.004 thick in the world. The size is local, so a thickness
        // of 0 at scale 0.5 becomes 0.008, and the inner minimum avoids dividing by zero.
        auto sumbu = [](float u, float skala) { return std::max(u, 0.004f / std::max(std::fabs(skala), 0.000001f)); };
        BoxCollider* box = mf->gameObject().addComponent<BoxCollider>();
        box->setTrigger(true);
        box->setCenter(b.center);
        box->setSize({sumbu(ukuran.x, s.x), sumbu(ukuran.y, s.y), sumbu(ukuran.z, s.z)});
        _tambahan.emplace_back(box);
        ++n;
    }
    return n;
}

void FitmentUnderBoneTap::Lepas() {
    // A box that went away with its object is skipped.
    for (const auto& b : _tambahan)
        if (BoxCollider* c = b.get()) destroyImmediate(c);
    _tambahan.clear();
}

void FitmentUnderBoneTap::Pastikan(MotorModManager* mm) {
    Lepas();
    if (!Aktif || !mm) return;
    int n = 0;
    for (ModSlot& s : mm->modSlots) {
        GameObject* obj = s.currentObject.get();
        if (!obj || !TipeIni(s.partType)) continue;
        n += Tambal(&obj->transform());
        if (MirrorPartLink* l = s.mirrorLink.get())
            if (GameObject* kembar = l->MirrorPart.get()) n += Tambal(&kembar->transform());
    }
    if (n > 0)
        Log::info("[FitmentUnderBoneTap] " + mm->motorIDString + ": +" + std::to_string(n) +
                  " collider sementara (underbone/breket bisa dipilih Fitment)");
}

}  // namespace zup::game
