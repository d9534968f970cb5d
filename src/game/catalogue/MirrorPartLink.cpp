/*
 * Builds a reflected twin of a part and keeps it in step with its source. Buat creates a link
 * object under the plane with the copy below it; Configure gives that link the reflection, and
 * Sinkron, run again each late update, writes the source's unreflected pose to the copy. Pieces
 * are paired by their index in a shared walk order, which also lets FindOriginal lead from a twin
 * piece back to its source.
 */
#include "game/catalogue/MirrorPartLink.h"

#include <cmath>
#include <vector>

#include "game/catalogue/FitmentPart.h"
#include "platform/core/Core.h"
#include "platform/render/scene/MeshFilter.h"

namespace zup::game {
namespace {

// Pieces of a tree in a fixed walk order, so original and copy pair up by index.
void kumpul(Transform& t, std::vector<Transform*>& out) {
    out.push_back(&t);
    for (size_t i = 0; i < t.childCount(); ++i) kumpul(*t.getChild(i), out);
}

}  // namespace

Vector3 MirrorPartLink::AxisVector(MirrorAxis axis) {
    switch (axis) {
        case MirrorAxis::Y:
            return {0, 1, 0};
        case MirrorAxis::Z:
            return {0, 0, 1};
        default:
            return {1, 0, 0};
    }
}

void MirrorPartLink::SetCenterOffset(float c) {
    // No re-sync is needed after a move: the twin's local pose is measured against the plane, not
    // the offset.
    if (std::fabs(c - CenterOffset) < 1e-5f) return;
    CenterOffset = c;
    transform().setLocalPosition(AxisVector(Axis) * (2.0f * c));
}

void MirrorPartLink::Configure(Transform* plane, GameObject* sumber, MirrorAxis axis, float centerOffset) {
    Plane = plane;
    Sumber = sumber;
    Axis = axis;
    CenterOffset = centerOffset;
    if (plane) {
        transform().setParent(plane, false);
        // A point at p along the axis lands at 2c - p: with c = 0.1, a point at 0.3 appears at
        // -0.1, and the midpoint is c.
        transform().setLocalPosition(AxisVector(axis) * (2.0f * centerOffset));
        transform().setLocalRotation(Quaternion::identity());
        Vector3 s{1, 1, 1};
        if (axis == MirrorAxis::X) s.x = -1;
        if (axis == MirrorAxis::Y) s.y = -1;
        if (axis == MirrorAxis::Z) s.z = -1;
        transform().setLocalScale(s);
    }
    Sinkron();
}

void MirrorPartLink::Sinkron() {
    GameObject* asal = Sumber.get();
    GameObject* kembar = MirrorPart.get();
    Transform* plane = Plane.get();
    // Without a plane Configure only stores its values, because the sync stops here.
    if (!asal || !kembar || !plane) return;
    // The twin's root sits where the original sits, in the plane's space.
    Transform& a = asal->transform();
    Transform& k = kembar->transform();
    k.setLocalPosition(plane->inverseTransformPoint(a.position()));
    // The pose is written as if the link were the plane itself; the link's offset and -1 scale
    // then do the reflecting.
    k.setLocalRotation(Quaternion::inverse(plane->rotation()) * a.rotation());
    const Vector3 sa = a.lossyScale(), sp = plane->lossyScale();
    // World scale 2 under a plane scaled 0.5 gives 4; a zero plane axis keeps the world scale
    // instead of dividing by zero.
    k.setLocalScale({sp.x != 0 ? sa.x / sp.x : sa.x, sp.y != 0 ? sa.y / sp.y : sa.y, sp.z != 0 ? sa.z / sp.z : sa.z});
    std::vector<Transform*> da, dk;
    kumpul(a, da);
    kumpul(k, dk);
    const size_t n = std::min(da.size(), dk.size());
    // Starts at 1 because the roots were posed above. Pairing holds only while both trees keep the
    // same child order; pieces beyond the shorter list are left alone.
    for (size_t i = 1; i < n; ++i) {
        dk[i]->setLocalPositionAndRotation(da[i]->localPosition(), da[i]->localRotation());
        dk[i]->setLocalScale(da[i]->localScale());
        if (!aktifSendiri && dk[i]->gameObject().activeSelf() != da[i]->gameObject().activeSelf())
            dk[i]->gameObject().setActive(da[i]->gameObject().activeSelf());
        auto* fa = da[i]->gameObject().getComponent<MeshFilter>();
        auto* fk = dk[i]->gameObject().getComponent<MeshFilter>();
        if (fa && fk && fk->sharedMesh != fa->sharedMesh) fk->sharedMesh = fa->sharedMesh;
    }
}

void MirrorPartLink::lateUpdate() { Sinkron(); }

GameObject* MirrorPartLink::FindOriginal(GameObject* hit) {
    if (!hit) return nullptr;
    MirrorPartLink* link = hit->getComponentInParent<MirrorPartLink>(true);
    if (!link || !link->MirrorPart || !link->Sumber) return nullptr;
    std::vector<Transform*> da, dk;
    kumpul(link->Sumber->transform(), da);
    kumpul(link->MirrorPart->transform(), dk);
    // Climbs towards the link, so a twin piece with no counterpart at its index resolves to its
    // nearest paired ancestor.
    for (Transform* t = &hit->transform(); t && t != &link->transform(); t = t->parent()) {
        for (size_t i = 0; i < dk.size() && i < da.size(); ++i)
            if (dk[i] == t) return &da[i]->gameObject();
    }
    return nullptr;
}

FitmentPart* MirrorPartLink::FindOriginalFitment(GameObject* hit) {
    GameObject* asal = FindOriginal(hit);
    return asal ? asal->getComponentInParent<FitmentPart>(true) : nullptr;
}

MirrorPartLink* MirrorPartLink::Buat(GameObject& part, Transform& plane, MirrorAxis axis, float centerOffset,
                                     const std::string& nama) {
    GameObject* akar = GameObject::create(nama, &plane);
    auto* link = akar->addComponent<MirrorPartLink>();
    GameObject* kembar = instantiate(part, &akar->transform());
    kembar->setName(part.name() + "_Mirror");
    // Must be set before Configure, whose sync returns early without a twin.
    link->MirrorPart = kembar;
    if (saatDiikat) saatDiikat(*kembar);
    link->Configure(&plane, &part, axis, centerOffset);
    return link;
}

}  // namespace zup::game
