#include "game/pose/BikerPoseSystem.h"

#include "game/pose/BikerAnimationTargets.h"
#include "platform/core/GameObject.h"

namespace zup::game {

void BikerPoseSystem::SetExtraBase(Transform* anchor, const Vector3& offset) {
    if (!anchor) return;
    if (offset.sqrMagnitude() < 1e-8f) extra_.erase(anchor);
    else extra_[anchor] = offset;
}

void BikerPoseSystem::ClearExtraBase(Transform* anchor) { extra_.erase(anchor); }

Vector3 BikerPoseSystem::ExtraBase(const Transform* anchor) {
    auto it = extra_.find(anchor);
    return it == extra_.end() ? Vector3{} : it->second;
}

Vector3 BikerPoseSystem::BasePos(const Transform* anchor) const {
    for (const Anchor& a : anchors_)
        if (a.t.get() == anchor) return a.base;
    return anchor ? anchor->localPosition() : Vector3{};
}

void BikerPoseSystem::cache() {
    anchors_.clear();
    if (!targets) targets = getComponentInChildren<BikerAnimationTargets>(true);
    if (!targets) targets = getComponentInParent<BikerAnimationTargets>(true);
    if (!targets) return;
    for (Transform* t : targets->Semua()) {
        if (!t) continue;
        bool seen = false;
        for (const Anchor& a : anchors_) seen = seen || a.t.get() == t;
        if (!seen) anchors_.push_back({t, t->localPosition()});
    }
}

void BikerPoseSystem::start() { cache(); }

void BikerPoseSystem::update() {
    if (!targets) cache();
    for (const Anchor& a : anchors_) {
        Transform* t = a.t.get();
        if (t) t->setLocalPosition(a.base + ExtraBase(t));
    }
}

}  // namespace zup::game
