/*
 * Turns the selected riding preset into offsets on the rider's anchors. start() finds the
 * references, records each anchor's rest transform and registers the rider as Local; the selection
 * calls then change just activePoseIndex, and blend(), run from lateUpdate(), moves the preset
 * weights towards it and rebuilds the anchors from rest. While an enabled successor is set,
 * selection calls are handed to it instead. The Local pointer, its list of candidates and the
 * extra base offsets are static, so instances share them.
 */
#include "game/pose/BikerPoseSystem.h"

#include <algorithm>
#include <cmath>

#include "game/pose/BikerAnimationController.h"
#include "game/pose/BikerAnimationTargets.h"
#include "game/pose/PustakaPose.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {

using P = BikerPoseSystem::BikerPose;

/// One anchor group of a preset: its flag, offsets and where they go.
struct Group {
    bool P::*flag;
    Vector3 P::*pos;  // null: rotation only
    Vector3 P::*rot;
    Ref<Transform> BikerAnimationTargets::*anchor;
};

// blend() walks this table to apply anchor offsets; the head and the reverse-step legs have no row
// because they go to the controller's fields. A new row also needs its anchor in the list that
// start() records: blend() adds to the current local transform, so an anchor that is not reset
// first would drift further each frame.
const Group kGroups[] = {
    {&P::overrideHipIdle, &P::hipIdlePosOffset, &P::hipIdleRotOffset, &BikerAnimationTargets::hipIdleTarget},
    {&P::overrideHipNormalSpeed, &P::hipNormalSpeedPosOffset, &P::hipNormalSpeedRotOffset, &BikerAnimationTargets::hipNormalSpeedTarget},
    {&P::overrideHipHighSpeed, &P::hipHighSpeedPosOffset, &P::hipHighSpeedRotOffset, &BikerAnimationTargets::hipHighSpeedTarget},
    {&P::overrideHipInAir, &P::hipInAirPosOffset, &P::hipInAirRotOffset, &BikerAnimationTargets::hipInAirTarget},
    {&P::overrideHipReverse, &P::hipReversePosOffset, &P::hipReverseRotOffset, &BikerAnimationTargets::hipReverseTarget},
    {&P::overrideSpineIdle, nullptr, &P::spineIdleRotOffset, &BikerAnimationTargets::spineIdleTarget},
    {&P::overrideSpineNormalSpeed, nullptr, &P::spineNormalSpeedRotOffset, &BikerAnimationTargets::spineNormalSpeedTarget},
    {&P::overrideSpineHighSpeed, nullptr, &P::spineHighSpeedRotOffset, &BikerAnimationTargets::spineHighSpeedTarget},
    {&P::overrideSpineReverse, nullptr, &P::spineReverseRotOffset, &BikerAnimationTargets::spineReverseTarget},
    {&P::overrideLeftLegIdle, &P::leftLegIdlePosOffset, &P::leftLegIdleRotOffset, &BikerAnimationTargets::leftlegIdleTarget},
    {&P::overrideLeftLegInMotion, &P::leftLegInMotionPosOffset, &P::leftLegInMotionRotOffset, &BikerAnimationTargets::leftlegInMotionTarget},
    {&P::overrideRightLegIdle, &P::rightLegIdlePosOffset, &P::rightLegIdleRotOffset, &BikerAnimationTargets::rightlegIdleTarget},
    {&P::overrideRightLegInMotion, &P::rightLegInMotionPosOffset, &P::rightLegInMotionRotOffset, &BikerAnimationTargets::rightlegInMotionTarget},
    {&P::overrideLeftHand, &P::leftHandPosOffset, &P::leftHandRotOffset, &BikerAnimationTargets::leftHandTarget},
    {&P::overrideLeftHandReverse, &P::leftHandReversePosOffset, &P::leftHandReverseRotOffset, &BikerAnimationTargets::leftHandReverseTarget},
    {&P::overrideRightHand, &P::rightHandPosOffset, &P::rightHandRotOffset, &BikerAnimationTargets::rightHandTarget},
    {&P::overrideRightHandReverse, &P::rightHandReversePosOffset, &P::rightHandReverseRotOffset, &BikerAnimationTargets::rightHandReverseTarget},
};

// Nearest owner first: the object itself, then its parents, then its children.
template <class T> T* cariDekat(const Component& c) {
    if (T* t = c.getComponent<T>()) return t;
    if (T* t = c.getComponentInParent<T>(true)) return t;
    return c.getComponentInChildren<T>(true);
}

// Climbs from the transform itself to the root and returns the first view met, or null when the
// chain has none.
BikeNetView* viewOf(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (BikeNetView* v = BikeNetView::of(p->gameObject())) return v;
    return nullptr;
}

}  // namespace

Event<BikerPoseSystem*>& BikerPoseSystem::OnLocalRegistered() {
    // A function-local static is built on the first call, so code that subscribes during static
    // initialisation still finds a live event.
    static Event<BikerPoseSystem*> e;
    return e;
}

Event<BikerPoseSystem*>& BikerPoseSystem::OnLocalUnregistered() {
    static Event<BikerPoseSystem*> e;
    return e;
}

// ---------------------------------------------------------------- extra base offsets

void BikerPoseSystem::SetExtraBase(Transform* anchor, const Vector3& offset) {
    if (!anchor) return;
    // An offset shorter than 0.0001 removes the entry instead of storing it, which lets
    // AdaExtraBase() turn false again. For example (0.00005, 0, 0) has a squared length of 2.5e-9,
    // below 1e-8, and is erased.
    if (offset.sqrMagnitude() < 1e-8f) extra_.erase(anchor);
    else extra_[anchor] = offset;
}

void BikerPoseSystem::ClearExtraBase(Transform* anchor) {
    if (anchor) extra_.erase(anchor);
}

// On a miss the caller's offset is left untouched; ExtraBase() relies on that to return its
// freshly constructed vector.
bool BikerPoseSystem::AmbilExtraBase(const Transform* anchor, Vector3& offset) {
    auto it = extra_.find(anchor);
    if (it == extra_.end()) return false;
    offset = it->second;
    return true;
}

Vector3 BikerPoseSystem::ExtraBase(const Transform* anchor) {
    Vector3 v;
    AmbilExtraBase(anchor, v);
    return v;
}

// ---------------------------------------------------------------- set-up and the local instance

bool BikerPoseSystem::findReferences() {
    // References that are already set are kept; the search just fills the empty ones.
    if (!animController) animController = cariDekat<BikerAnimationController>(*this);
    if (!animTargets) animTargets = cariDekat<BikerAnimationTargets>(*this);
    Transform* bikeRoot = animController ? &animController->transform().root() : &transform().root();
    // The bike controller's transform is a tighter bound than the hierarchy root, so it wins when
    // there is one. Targets found outside that subtree are swapped for ones inside it; if the
    // subtree has none, the earlier find stays.
    if (animController && animController->bikeController) bikeRoot = &animController->bikeController->transform();
    if (!animTargets || !(animTargets->transform().isChildOf(*bikeRoot) || &animTargets->transform() == bikeRoot))
        if (auto* t = bikeRoot->gameObject().getComponentInChildren<BikerAnimationTargets>(true)) animTargets = t;
    return animController && animTargets;
}

void BikerPoseSystem::PastikanSiap() {
    if (!started_) start();
}

void BikerPoseSystem::start() {
    // PastikanSiap() may have run the set-up ahead of the engine's own call. Without this guard
    // the second run would drop the active pose and register the rider again.
    if (started_) return;
    started_ = true;
    activePoseIndex = -1;
    for (BikerPose& p : poses) p.blendProgress = 0;
    findReferences();
    const std::string nama = gameObject().name();
    if (!animController) {
        Log::error("[BikerPoseSystem] [" + nama + "] BikerAnimationController ga ketemu! Disable.");
        // Returning before registerLocal() means a rider lacking either reference never becomes
        // Local or a candidate.
        setEnabled(false);
        return;
    }
    if (!animTargets) {
        Log::error("[BikerPoseSystem] [" + nama + "] BikerAnimationTargets ga ketemu! Disable.");
        setEnabled(false);
        return;
    }
    const BikerAnimationTargets& at = *animTargets;
    _tHipIdle = at.hipIdleTarget;
    _tHipNormalSpeed = at.hipNormalSpeedTarget;
    _tHipHighSpeed = at.hipHighSpeedTarget;
    _tHipInAir = at.hipInAirTarget;
    _tHipReverse = at.hipReverseTarget;
    _tSpineIdle = at.spineIdleTarget;
    _tSpineNormalSpeed = at.spineNormalSpeedTarget;
    _tSpineHighSpeed = at.spineHighSpeedTarget;
    _tSpineReverse = at.spineReverseTarget;
    _tLeftLegIdle = at.leftlegIdleTarget;
    _tLeftLegInMotion = at.leftlegInMotionTarget;
    _tRightLegIdle = at.rightlegIdleTarget;
    _tRightLegInMotion = at.rightlegInMotionTarget;
    _tLeftHand = at.leftHandTarget;
    _tLeftHandReverse = at.leftHandReverseTarget;
    _tRightHand = at.rightHandTarget;
    _tRightHandReverse = at.rightHandReverseTarget;
    for (const Ref<Transform>* r : {&_tHipIdle, &_tHipNormalSpeed, &_tHipHighSpeed, &_tHipInAir, &_tHipReverse, &_tSpineIdle,
                                    &_tSpineNormalSpeed, &_tSpineHighSpeed, &_tSpineReverse, &_tLeftLegIdle, &_tLeftLegInMotion,
                                    &_tRightLegIdle, &_tRightLegInMotion, &_tLeftHand, &_tLeftHandReverse, &_tRightHand,
                                    &_tRightHandReverse}) {
        Transform* t = r->get();
        if (!t) continue;
        // Two groups may point at the same transform, which is then recorded once. The values read
        // here are the base that blend() and KembalikanKeAsli() write back, so they must be taken
        // before an offset has moved the anchor.
        const bool seen = std::any_of(anchors_.begin(), anchors_.end(), [t](const Anchor& a) { return a.t.get() == t; });
        if (!seen) anchors_.push_back({t, t->localPosition(), t->localRotation()});
    }
    registerLocal();
}

// A copy is remote only with a view that has a non-zero id and belongs to someone else. A bike
// with no view, or with id 0, therefore counts as the player's own.
bool BikerPoseSystem::isRemoteCopy() const {
    const BikeNetView* v = viewOf(transform());
    return v && v->viewId() != 0 && !v->isMine();
}

void BikerPoseSystem::registerLocal() {
    if (bukanPemain) return;
    if (isRemoteCopy()) {
        Log::info("[BikerPoseSystem] [" + gameObject().name() + "] Motor REMOTE — skip Local registration.");
        return;
    }
    if (verboseLog && local_)
        Log::info("[BikerPoseSystem] Local " + local_->gameObject().name() + " → " + gameObject().name());
    // The latest rider to register takes over as Local. The pointer is set before the event fires,
    // so a handler that calls Local() already gets the new instance.
    local_ = this;
    // Erasing before the push keeps one entry per rider and moves it to the end, so the list runs
    // from oldest to newest registration, the order onDestroy() depends on.
    std::erase_if(calonLocal_, [this](const Ref<BikerPoseSystem>& r) { return r.get() == this; });
    calonLocal_.push_back(this);
    Log::info("[BikerPoseSystem] [" + gameObject().name() + "] Local registered");
    OnLocalRegistered()(this);
}

void BikerPoseSystem::onDestroy() {
    std::erase_if(calonLocal_, [this](const Ref<BikerPoseSystem>& r) { return r.get() == this || !r; });
    if (local_.get() != this) return;
    // Raised while Local() still returns this instance; the pointer is cleared afterwards so that
    // it stays null if no candidate below qualifies.
    OnLocalUnregistered()(this);
    local_ = nullptr;
    // Walks from newest to oldest; with three entries i takes 2, 1, 0. Erasing at i shifts only
    // entries already visited, so the walk skips none. Candidates that are gone or about to be
    // destroyed are dropped, while disabled ones are passed over but stay listed for a later
    // hand-over.
    for (size_t i = calonLocal_.size(); i-- > 0;) {
        BikerPoseSystem* c = calonLocal_[i].get();
        if (!c || c->isDestroyPending()) {
            calonLocal_.erase(calonLocal_.begin() + static_cast<long>(i));
            continue;
        }
        if (c->isActiveAndEnabled() && !c->bukanPemain) {
            local_ = c;
            OnLocalRegistered()(c);
            return;
        }
    }
}

// ---------------------------------------------------------------- operations

PenerusPose* BikerPoseSystem::successor() const {
    return Diteruskan() ? dynamic_cast<PenerusPose*>(penerus.get()) : nullptr;
}

// Evaluated on each call, so disabling the successor gives control back to this layer with no
// further step. The cast rejects a behaviour that does not implement PenerusPose.
bool BikerPoseSystem::Diteruskan() const {
    Behaviour* p = penerus.get();
    return p && p->isActiveAndEnabled() && dynamic_cast<PenerusPose*>(p);
}

void BikerPoseSystem::TogglePose(int index) {
    // Forwarded ahead of the range check, because the successor takes the number as a code of its
    // own and the size of this preset list says nothing about it.
    if (PenerusPose* s = successor()) {
        s->ToggleKode(index);
        return;
    }
    const int n = static_cast<int>(poses.size());
    if (index < 0 || index >= n) {
        Log::warning("[BikerPoseSystem] TogglePose(" + std::to_string(index) + ") out of range. Total poses: " + std::to_string(n));
        return;
    }
    // Choosing the active preset again switches it off: with 2 active, index 2 gives -1, while
    // index 0 gives 0.
    activePoseIndex = activePoseIndex == index ? -1 : index;
    broadcast();
}

// The name is looked up in this layer's presets even when a successor is in charge; the index
// found is then passed on as its code. With duplicate names the first one wins.
void BikerPoseSystem::TogglePoseByName(const std::string& poseName) {
    for (size_t i = 0; i < poses.size(); ++i) {
        if (poses[i].poseName == poseName) {
            TogglePose(static_cast<int>(i));
            return;
        }
    }
    Log::warning("[BikerPoseSystem] Pose '" + poseName + "' ga ketemu!");
}

void BikerPoseSystem::SetActivePose(int index) {
    if (PenerusPose* s = successor()) {
        // With a successor any negative index clears the pose. In this layer -1 does so, and lower
        // or too high values are ignored without a log line.
        if (index < 0) s->ClearPose();
        else s->PilihKode(index);
        return;
    }
    if (index < -1 || index >= static_cast<int>(poses.size())) return;
    activePoseIndex = index;
    broadcast();
}

void BikerPoseSystem::ClearPose() {
    if (PenerusPose* s = successor()) {
        s->ClearPose();
        return;
    }
    activePoseIndex = -1;
    broadcast();
}

void BikerPoseSystem::SetActivePoseFromRemote(int code) {
    if (PenerusPose* s = successor()) {
        s->TerimaDariRemote(code);
        return;
    }
    // With three presets the accepted codes are -1 to 2; another code leaves the current pose as
    // it is.
    if (code < -1 || code >= static_cast<int>(poses.size())) return;
    activePoseIndex = code;
}

void BikerPoseSystem::TerimaDariHub(GameObject& bike, int code) {
    if (auto* bps = bike.getComponentInChildren<BikerPoseSystem>(true)) bps->SetActivePoseFromRemote(code);
}

// Sends activePoseIndex as it stands, so callers must set it first. A remote copy sends nothing,
// which leaves the owner's device as the source of the code.
void BikerPoseSystem::broadcast() {
    if (isRemoteCopy()) return;
    // CariHub is an empty function until something assigns it, and calling an empty std::function
    // throws.
    PoseHub* hub = CariHub ? CariHub(transform()) : nullptr;
    if (hub) hub->SyncBikerPoseToNetwork(activePoseIndex);
    if (verboseLog) Log::info("[BikerPoseSystem] pose " + std::to_string(activePoseIndex) + (hub ? " sent" : " kept local"));
}

// Writes the bare recorded base, without the extra offsets that blend() adds. The controller's
// fields are zeroed here because blend(), which otherwise rewrites them, stops once this layer is
// disabled, and the last head and leg offsets would remain.
void BikerPoseSystem::KembalikanKeAsli() {
    for (const Anchor& a : anchors_)
        if (Transform* t = a.t.get()) t->setLocalPositionAndRotation(a.pos, a.rot);
    for (BikerPose& p : poses) p.blendProgress = 0;
    activePoseIndex = -1;
    if (BikerAnimationController* c = animController.get()) {
        c->poseHeadPositionOffset = {};
        c->poseHeadRotationOffset = {};
        c->poseLeftLegReversePosOffset = {};
        c->poseRightLegReversePosOffset = {};
    }
}

// ---------------------------------------------------------------- every frame

void BikerPoseSystem::update() {
    const Input& in = Input::shared();
    // Goes through TogglePose(), so a key press reaches the successor too and a second press
    // clears the pose.
    for (size_t i = 0; i < poses.size(); ++i)
        if (poses[i].hotkey != KeyCode::None && in.getKeyDown(poses[i].hotkey)) TogglePose(static_cast<int>(i));
}

void BikerPoseSystem::lateUpdate() { blend(Time::deltaTime()); }

void BikerPoseSystem::blend(float dt) {
    if (!animController || !animTargets) return;
    for (size_t i = 0; i < poses.size(); ++i) {
        BikerPose& p = poses[i];
        // With activePoseIndex at -1 no preset matches and all weights fall to 0. On a change the
        // old preset fades out while the new one fades in.
        const float goal = static_cast<int>(i) == activePoseIndex ? 1.0f : 0.0f;
        const float step = p.blendSpeed * dt;
        // Snapping within one step stops the weight from overshooting and swinging around its
        // goal. With blendSpeed 5 and dt 0.02 the step is 0.1, so a full fade takes about 0.2
        // seconds.
        if (std::fabs(goal - p.blendProgress) <= step) p.blendProgress = goal;
        else p.blendProgress += goal > p.blendProgress ? step : -step;
    }
    // Each frame starts again from the recorded base plus the extra offset; the additions below
    // would otherwise pile up.
    for (const Anchor& a : anchors_)
        if (Transform* t = a.t.get()) t->setLocalPositionAndRotation(a.pos + ExtraBase(t), a.rot);
    for (const Group& g : kGroups) {
        Transform* t = (animTargets.get()->*g.anchor).get();
        if (!t) continue;
        Vector3 pos, rot;
        // Weighted offsets are summed without normalising. A height offset of 0.1 at weight 0.4
        // and one of -0.05 at weight 0.6 give 0.04 - 0.03 = 0.01.
        for (const BikerPose& p : poses) {
            if (p.blendProgress < 0.001f || !(p.*g.flag)) continue;
            if (g.pos) pos += p.*g.pos * p.blendProgress;
            rot += p.*g.rot * p.blendProgress;
        }
        if (pos.sqrMagnitude() > 1e-6f) t->setLocalPosition(t->localPosition() + pos);
        // The Euler angles are summed first and applied as one rotation. Multiplying on the right
        // turns the anchor about its own axes, whereas the position offset above is in parent
        // space.
        if (rot.sqrMagnitude() > 1e-6f) t->setLocalRotation(t->localRotation() * Quaternion::euler(rot));
    }
    Vector3 headPos, headRot, legL, legR;
    for (const BikerPose& p : poses) {
        if (p.blendProgress < 0.001f) continue;
        if (p.overrideHead) {
            headPos += p.headPosOffset * p.blendProgress;
            headRot += p.headRotOffset * p.blendProgress;
        }
        if (p.overrideLeftLegReverse) legL += p.leftLegReversePosOffset * p.blendProgress;
        if (p.overrideRightLegReverse) legR += p.rightLegReversePosOffset * p.blendProgress;
    }
    BikerAnimationController& c = *animController;
    // Assigned even when the sums are zero, so the offsets of a pose that has faded out do not
    // linger in the controller.
    c.poseHeadPositionOffset = headPos;
    c.poseHeadRotationOffset = headRot;
    c.poseLeftLegReversePosOffset = legL;
    c.poseRightLegReversePosOffset = legR;
}

}  // namespace zup::game
