/*
 * Builds a seated rider on a bike and reports on it while it is ridden. Pasang finds the bike's
 * nodes, places the figure on the seat, then creates three layers: pose anchors on the bike, rig
 * targets under the figure, and constraints that bend the bones to those targets. The animation
 * controller receives both anchors and targets, which is how a riding state reaches the skeleton.
 * Dari finds that controller again from the bike, and JarakGenggam uses it to measure how far the
 * palms are from the grips. RiderReport logs that distance with speed and lean about once a
 * second.
 */
#include "game/pose/RiderRig.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "game/avatar/RiderTemplate.h"
#include "game/catalogue/MotorModManager.h"
#include "game/pose/BikerAnimationController.h"
#include "game/pose/BikerAnimationTargets.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/pose/BikerRigReferences.h"
#include "game/pose/BikerRigSystem.h"
#include "game/catalogue/FitmentPart.h"
#include "game/pose/SistemPoseMotor.h"
#include "game/pose/TitikGenggam.h"
#include "game/pose/ZupLenganTurun.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"
#include "platform/anim/RigBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace zup::game {

namespace {

// Position and rotation are in world space and are applied after parenting, so the new node keeps
// that pose relative to its parent and follows it from then on.
Transform* node(Transform& parent, const std::string& name, const Vector3& worldPos,
                const Quaternion& worldRot = Quaternion::identity()) {
    GameObject* go = GameObject::create(name, &parent);
    go->transform().setPositionAndRotation(worldPos, worldRot);
    return &go->transform();
}

/// Where the wrist goes so the grip point inside the palm lands on the grip.
Vector3 wristFor(const Vector3& grip, const Quaternion& rot, const Transform& hand) {
    // The palm offset is turned by the wrist's target rotation before it is subtracted. With no
    // rotation, a grip at height 1.0 and an offset of 0.1 up the hand, the wrist goes to 0.9.
    return grip - rot * TitikGenggam::HitungGrip(hand, 0.6f);
}

}  // namespace

// Replaces the pose lists of both systems, so entries set earlier are lost. Each hint pose carries
// the same poseName as its riding pose; rename them together.
void RiderRig::IsiPreset(BikerPoseSystem& poses, BikerRigSystem& hints) {
    using P = BikerPoseSystem::BikerPose;
    // Flat out behind the bars, legs stretched back.
    P superman;
    superman.poseName = "Superman";
    superman.hotkey = KeyCode::Alpha7;
    // Each row names one state's flag, position and rotation members, so idle and normal speed get
    // identical offsets and the pose does not change between them.
    for (auto [flag, pos, rot] : {std::tuple{&P::overrideHipIdle, &P::hipIdlePosOffset, &P::hipIdleRotOffset},
                                  {&P::overrideHipNormalSpeed, &P::hipNormalSpeedPosOffset, &P::hipNormalSpeedRotOffset}}) {
        superman.*flag = true;
        superman.*pos = {0, 0.12f, -0.12f};
        superman.*rot = {35, 0, 0};
    }
    superman.overrideSpineIdle = superman.overrideSpineNormalSpeed = true;
    superman.spineIdleRotOffset = superman.spineNormalSpeedRotOffset = {30, 0, 0};
    // The same member-pointer loop covers both legs, idle and in motion: feet 0.45 up and 0.75
    // back, pitched 70 degrees.
    for (auto [flag, pos, rot] : {std::tuple{&P::overrideLeftLegIdle, &P::leftLegIdlePosOffset, &P::leftLegIdleRotOffset},
                                  {&P::overrideLeftLegInMotion, &P::leftLegInMotionPosOffset, &P::leftLegInMotionRotOffset},
                                  {&P::overrideRightLegIdle, &P::rightLegIdlePosOffset, &P::rightLegIdleRotOffset},
                                  {&P::overrideRightLegInMotion, &P::rightLegInMotionPosOffset, &P::rightLegInMotionRotOffset}}) {
        superman.*flag = true;
        superman.*pos = {0, 0.45f, -0.75f};
        superman.*rot = {70, 0, 0};
    }
    superman.overrideHead = true;
    superman.headPosOffset = {0, 0.4f, 0};
    // Sitting up, relaxed.
    P santai;
    santai.poseName = "Santai";
    santai.hotkey = KeyCode::Alpha8;
    santai.overrideSpineIdle = santai.overrideSpineNormalSpeed = true;
    // Negative pitch leans the torso back, the opposite sign to the two forward-leaning presets.
    santai.spineIdleRotOffset = santai.spineNormalSpeedRotOffset = {-22, 0, 0};
    santai.overrideHipNormalSpeed = santai.overrideHipIdle = true;
    // Only the rotation is set here; the hip position offsets keep their defaults although the
    // override flags are on.
    santai.hipNormalSpeedRotOffset = santai.hipIdleRotOffset = {-12, 0, 0};
    // Low behind the screen.
    P nunduk;
    nunduk.poseName = "Nunduk";
    nunduk.hotkey = KeyCode::Alpha9;
    nunduk.overrideSpineIdle = nunduk.overrideSpineNormalSpeed = true;
    nunduk.spineIdleRotOffset = nunduk.spineNormalSpeedRotOffset = {18, 0, 0};
    nunduk.overrideHead = true;
    nunduk.headPosOffset = {0, -0.4f, 0};
    poses.poses = {superman, santai, nunduk};
    // Knees and elbows bend with them.
    BikerRigSystem::RigHintPose h0, h1, h2;
    h0.poseName = "Superman";
    h0.overrideLeftLegHint = h0.overrideRightLegHint = true;
    h0.leftLegHintPosOffset = h0.rightLegHintPosOffset = {0, -0.3f, -0.4f};
    h1.poseName = "Santai";
    h1.overrideLeftLegHint = h1.overrideRightLegHint = true;
    // Left is negative x, so the mirrored signs push both knee hints outward by 0.15.
    h1.leftLegHintPosOffset = {-0.15f, 0, 0};
    h1.rightLegHintPosOffset = {0.15f, 0, 0};
    h2.poseName = "Nunduk";
    h2.overrideLeftHandHint = h2.overrideRightHandHint = true;
    h2.leftHandHintPosOffset = {-0.1f, -0.05f, 0};
    h2.rightHandHintPosOffset = {0.1f, -0.05f, 0};
    hints.poses = {h0, h1, h2};
}

/// Seats hinge at their front end: the rider sits over the seat's mount, not its hinge.
static Transform* SeatCentre(Transform* jok) {
    // Null passes straight through, so the caller's single check also covers a bike with no seat
    // node.
    if (!jok) return nullptr;
    for (std::size_t i = 0; i < jok->childCount(); ++i)
        if (Transform* c = jok->getChild(i); c->gameObject().name().starts_with("Mount_Jok")) return c;
    // A seat without such a mount child serves as its own centre.
    return jok;
}

// Works in a fixed order: bike nodes, figure, anchors, rig targets and constraints, then the
// components that use them. Later steps read positions from earlier ones, so moving a block can
// change the pose.
bool RiderRig::Pasang(GameObject& root) {
    Transform& r = root.transform();
    auto* bike = root.getComponent<RodalajuBikeController>();
    // The rider sits on the model, so it rides the model's suspension pose with the seat.
    Transform* lean = r.findDeep("BikeModel");
    Transform* seat = SeatCentre(r.findDeep("Jok"));
    Transform* bar = r.findDeep("Front_Steering");
    Transform* steering = r.findDeep("BikeSteering");
    Transform* gripL = r.findDeep("Grip_Kiri");
    Transform* gripR = r.findDeep("Grip_Kanan");
    // Checked before anything is created, so a bike that lacks one of these nodes is left as it
    // was.
    if (!bike || !lean || !seat || !bar || !steering || !gripL || !gripR) {
        Log::warning("[Rider] bike " + root.name() + " has no model, seat, bar or grips: no rider");
        return false;
    }
    // Grips are parts on the bar: the grip offsets find them by their mark.
    for (Transform* g : {gripL, gripR})
        if (!g->gameObject().getComponent<FitmentPart>()) g->gameObject().addComponent<FitmentPart>();

    GameObject* rider = GameObject::create(NAMA, lean);
    const Vector3 hips = seat->position() + Vector3{0, 0.07f, -0.02f};
    // The figure's root goes 0.97 below the hip point, then into the model's local space. With the
    // seat at height 0.80 the hips are at 0.87 and the root at -0.10.
    rider->transform().setLocalPositionAndRotation(lean->inverseTransformPoint(hips - Vector3{0, 0.97f, 0}), Quaternion::identity());
    // The rider model of the look feature, so the seated rider wears the player's look.
    if (!RiderTemplate::BangunDi(*rider)) {
        Log::error("[Rider] rider figure data not found");
        return false;
    }
    if (auto* animator = rider->getComponent<Animator>()) animator->setEnabled(false);
    Transform& f = rider->transform();
    auto bone = [&](const char* name) { return f.findDeep(std::string("mixamorig:") + name); };
    Transform *hipBone = bone("Hips"), *spine = bone("Spine"), *spineTip = bone("Spine2"), *head = bone("Head");
    Transform *handL = bone("LeftHand"), *handR = bone("RightHand"), *footL = bone("LeftFoot"), *footR = bone("RightFoot");
    // Every bone used below is tested here, because the code after this dereferences them without
    // further checks.
    if (!hipBone || !spine || !spineTip || !head || !handL || !handR || !footL || !footR) {
        Log::error("[Rider] rider figure is not humanoid");
        return false;
    }

    // Pose anchors: data per bike, from its seat, pegs and grips.
    GameObject* holder = GameObject::create("BikerAnimationTargets", lean);
    // The holder hangs under the bike model, so these anchors tilt and move with it.
    auto* at = holder->addComponent<BikerAnimationTargets>();
    Transform& h = holder->transform();
    const Quaternion hipRot = Quaternion::euler(20, 0, 0), spineRot = Quaternion::euler(38, 0, 0);
    // Hip pitch grows with speed: 5 degrees in reverse, 12 idle, 20 at normal speed, 28 at high
    // speed. The spine follows the same order with 15, 28, 38 and 50.
    at->hipIdleTarget = node(h, "hipIdleTarget", hips, Quaternion::euler(12, 0, 0));
    at->hipNormalSpeedTarget = node(h, "hipNormalSpeedTarget", hips, hipRot);
    at->hipHighSpeedTarget = node(h, "hipHighSpeedTarget", hips + Vector3{0, -0.02f, 0.03f}, Quaternion::euler(28, 0, 0));
    at->hipInAirTarget = node(h, "hipInAirTarget", hips + Vector3{0, 0.05f, 0}, hipRot);
    at->hipReverseTarget = node(h, "hipReverseTarget", hips, Quaternion::euler(5, 0, 0));
    // Spine anchors share the hip position and differ only in pitch; the spine constraints further
    // down take rotation alone.
    at->spineIdleTarget = node(h, "spineIdleTarget", hips, Quaternion::euler(28, 0, 0));
    at->spineNormalSpeedTarget = node(h, "spineNormalSpeedTarget", hips, spineRot);
    at->spineHighSpeedTarget = node(h, "spineHighSpeedTarget", hips, Quaternion::euler(50, 0, 0));
    at->spineReverseTarget = node(h, "spineReverseTarget", hips, Quaternion::euler(15, 0, 0));
    // Foot height and reach come from the seat, not from a peg node: a seat at height 0.80 puts
    // the pegs at 0.32, and 0.22 ahead of it.
    const float pegY = seat->position().y - 0.48f, pegZ = seat->position().z + 0.22f;
    // At idle the left foot goes out to 0.3 and 0.05 lower, while the right foot's idle anchor
    // equals its in-motion one. The x values are world coordinates, not offsets from the seat, so
    // the bike must stand at x 0 and face along z when this runs.
    at->leftlegIdleTarget = node(h, "leftlegIdleTarget", {-0.3f, pegY - 0.05f, pegZ + 0.05f});
    at->leftlegInMotionTarget = node(h, "leftlegInMotionTarget", {-0.17f, pegY, pegZ});
    at->leftlegReverseTarget = node(h, "leftlegReverseTarget", {-0.3f, pegY - 0.05f, pegZ});
    at->rightlegIdleTarget = node(h, "rightlegIdleTarget", {0.17f, pegY, pegZ});
    at->rightlegInMotionTarget = node(h, "rightlegInMotionTarget", {0.17f, pegY, pegZ});
    at->rightlegReverseTarget = node(h, "rightlegReverseTarget", {0.3f, pegY - 0.05f, pegZ});
    // Hands ride the steering, so they follow the bar as it turns.
    GameObject* hands = GameObject::create("AnchorTangan", steering);
    const Quaternion rotL = Quaternion::euler(0, 90, 0), rotR = Quaternion::euler(0, -90, 0);
    at->leftHandTarget = node(hands->transform(), "leftHandTarget", wristFor(gripL->position(), rotL, *handL), rotL);
    at->rightHandTarget = node(hands->transform(), "rightHandTarget", wristFor(gripR->position(), rotR, *handR), rotR);
    // Reverse anchors start as copies of the riding ones, so those must exist first. They are
    // separate nodes and can be moved on their own.
    at->leftHandReverseTarget = node(hands->transform(), "leftHandReverseTarget", at->leftHandTarget->position(), rotL);
    at->rightHandReverseTarget = node(hands->transform(), "rightHandReverseTarget", at->rightHandTarget->position(), rotR);

    // The rig: constraints and their targets under the figure.
    GameObject* rigObject = GameObject::create("Rig", &f);
    auto* rig = rigObject->addComponent<Rig>();
    auto* builder = rider->getComponent<RigBuilder>();
    // Reuses a builder the figure already carries, so the new layer joins its existing ones.
    if (!builder) builder = rider->addComponent<RigBuilder>();
    builder->addLayer(rig);
    Transform& rt = rigObject->transform();
    auto* refs = rider->addComponent<BikerRigReferences>();
    // Targets start exactly on their bones. With maintainOffset off a bone takes its target's pose
    // directly, so this start keeps the figure from jumping before the targets are first moved.
    refs->hipTarget = node(rt, "hipTarget", hipBone->position(), hipBone->rotation());
    refs->spineRootTarget = node(rt, "spineRootTarget", spine->position(), spine->rotation());
    refs->spineTipTarget = node(rt, "spineTipTarget", spineTip->position(), spineTip->rotation());
    auto* hipC = GameObject::create("HipRig", &rt)->addComponent<MultiParentConstraint>();
    hipC->constrainedObject = hipBone;
    hipC->sourceObjects.push_back({refs->hipTarget.get(), 1});
    hipC->maintainOffset = false;
    auto* spineRootC = GameObject::create("SpineRootRig", &rt)->addComponent<MultiRotationConstraint>();
    spineRootC->constrainedObject = spine;
    spineRootC->sourceObjects.push_back({refs->spineRootTarget.get(), 1});
    spineRootC->maintainOffset = false;
    auto* spineTipC = GameObject::create("SpineTipRig", &rt)->addComponent<MultiRotationConstraint>();
    spineTipC->constrainedObject = spineTip;
    spineTipC->sourceObjects.push_back({refs->spineTipTarget.get(), 1});
    spineTipC->maintainOffset = false;
    refs->hipRig = hipC;
    refs->spineRootRig = spineRootC;
    refs->spineTipRig = spineTipC;
    // Makes one limb: the solver is set up from the end bone, then gets a target to reach and a
    // hint for the bend direction. Both new nodes are also written to the caller's references,
    // through which the controller gets them later.
    auto limb = [&](const char* name, Transform& tip, const Vector3& target, const Quaternion& rot, const Vector3& hint,
                    Ref<Transform>& targetRef, Ref<Transform>& hintRef) {
        auto* ik = GameObject::create(name, &rt)->addComponent<TwoBoneIKConstraint>();
        ik->setupFromTip(tip);
        targetRef = node(rt, std::string(name) + "_target", target, rot);
        hintRef = node(rt, std::string(name) + "_hint", hint);
        ik->target = targetRef.get();
        ik->hint = hintRef.get();
        return ik;
    };
    // Elbow hints sit 0.42 out to each side and 0.25 above the hips, so the arms bend outward. As
    // with the feet, x is a world coordinate.
    refs->LeftHandRig = limb("LeftHandRig", *handL, at->leftHandTarget->position(), rotL, {-0.42f, hips.y + 0.25f, hips.z + 0.05f},
                             refs->leftHandTarget, refs->leftHandHint);
    refs->RightHandRig = limb("RightHandRig", *handR, at->rightHandTarget->position(), rotR, {0.42f, hips.y + 0.25f, hips.z + 0.05f},
                              refs->rightHandTarget, refs->rightHandHint);
    // The leg starts at the in-motion anchor, and its hint lies 0.6 ahead of the hips so the knee
    // bends forward.
    refs->LeftLegRig = limb("LeftLegRig", *footL, at->leftlegInMotionTarget->position(), Quaternion::identity(),
                            {-0.2f, hips.y - 0.2f, hips.z + 0.6f}, refs->leftLegTarget, refs->leftLegHint);
    refs->RightLegRig = limb("RightLegRig", *footR, at->rightlegInMotionTarget->position(), Quaternion::identity(),
                             {0.2f, hips.y - 0.2f, hips.z + 0.6f}, refs->rightLegTarget, refs->rightLegHint);
    // Leg targets are made with no rotation of their own, so their rotation gets zero weight: the
    // target places the foot but does not turn it.
    for (auto* ik : {refs->LeftLegRig.get(), refs->RightLegRig.get()}) ik->targetRotationWeight = 0;
    // The look target lives in the figure's space: the head space of the riding animation.
    refs->headLookAtTarget = node(f, "headLookAtTarget", head->position() + Vector3{0, 0, 2});
    auto* aim = GameObject::create("HeadRig", &rt)->addComponent<MultiAimConstraint>();
    aim->constrainedObject = head;
    aim->sourceObjects.push_back({refs->headLookAtTarget.get(), 1});
    aim->aimAxis = Vector3::forward();
    aim->worldUpType = AimWorldUp::SceneUp;
    aim->minLimit = -70;
    aim->maxLimit = 70;
    refs->headRig = aim;

    // Hands the controller both sides of the rig: fields ending in _rig are the targets that the
    // constraints follow, the others are the anchors for each riding state. A new anchor has to be
    // copied here as well to reach it.
    auto* bac = rider->addComponent<BikerAnimationController>();
    bac->bikeController = bike;
    bac->hipTarget_rig = refs->hipTarget;
    bac->spineRootTarget_rig = refs->spineRootTarget;
    bac->spineTipTarget_rig = refs->spineTipTarget;
    bac->rightLegTarget_rig = refs->rightLegTarget;
    bac->leftLegTarget_rig = refs->leftLegTarget;
    bac->rightLegHint_rig = refs->rightLegHint;
    bac->leftLegHint_rig = refs->leftLegHint;
    bac->rightHandTarget_rig = refs->rightHandTarget;
    bac->leftHandTarget_rig = refs->leftHandTarget;
    bac->headLookAtTarget_rig = refs->headLookAtTarget;
    // This is Front_Steering, while the hand anchors hang under BikeSteering; the two nodes are
    // not interchangeable here.
    bac->handlebarReference = bar;
    bac->hipIdleTarget = at->hipIdleTarget;
    bac->hipNormalSpeedTarget = at->hipNormalSpeedTarget;
    bac->hipHighSpeedTarget = at->hipHighSpeedTarget;
    bac->hipInAirTarget = at->hipInAirTarget;
    bac->hipReverseTarget = at->hipReverseTarget;
    bac->spineIdleTarget = at->spineIdleTarget;
    bac->spineNormalSpeedTarget = at->spineNormalSpeedTarget;
    bac->spineHighSpeedTarget = at->spineHighSpeedTarget;
    bac->spineReverseTarget = at->spineReverseTarget;
    bac->leftlegIdleTarget = at->leftlegIdleTarget;
    bac->leftlegInMotionTarget = at->leftlegInMotionTarget;
    bac->leftlegReverseTarget = at->leftlegReverseTarget;
    bac->rightlegIdleTarget = at->rightlegIdleTarget;
    bac->rightlegInMotionTarget = at->rightlegInMotionTarget;
    bac->rightlegReverseTarget = at->rightlegReverseTarget;
    bac->leftHandTarget = at->leftHandTarget;
    bac->rightHandTarget = at->rightHandTarget;
    bac->leftHandReverseTarget = at->leftHandReverseTarget;
    bac->rightHandReverseTarget = at->rightHandReverseTarget;
    auto* poseSystem = rider->addComponent<BikerPoseSystem>();
    poseSystem->animController = bac;
    poseSystem->animTargets = at;
    poseSystem->verboseLog = true;
    IsiPreset(*poseSystem, *rider->addComponent<BikerRigSystem>());
    // The library's poses take the presets over when the library is switched on.
    rider->addComponent<SistemPoseMotor>()->animTargets = at;
    auto* report = rider->addComponent<RiderReport>();
    report->animasi = bac;
    // Without a manager the id stays empty and the report prints the bike object's name instead.
    if (auto* mm = root.getComponent<MotorModManager>()) report->motorId = mm->motorIDString;
    // Runs last, so each step sees the finished rig. A step registered after this call does not
    // reach this rider.
    for (const auto& step : ModelDibuat) step(*rider);
    return true;
}

BikerAnimationController* RiderRig::Dari(GameObject& bike) {
    return bike.getComponentInChildren<BikerAnimationController>(true);
}

// Returns -1 if the rider, its TitikGenggam component or either grip is missing, so callers must
// test the sign before using the result as a length.
float RiderRig::JarakGenggam(GameObject& bike) {
    BikerAnimationController* bac = Dari(bike);
    TitikGenggam* tg = bac ? bac->getComponent<TitikGenggam>() : nullptr;
    Transform* gl = bike.transform().findDeep("Grip_Kiri");
    Transform* gr = bike.transform().findDeep("Grip_Kanan");
    if (!tg || !gl || !gr) return -1;
    tg->PosisiGenggam(true);  // runs the set-up
    // Tested only after the set-up call above, which has to run before the hand can be looked up.
    if (!tg->TanganKiri()) return -1;
    // A grip is a cylinder along its own up axis (unit height 2, diameter 1 before scaling).
    auto gap = [&](Transform& grip, bool kiri) {
        const Vector3 p = tg->PosisiGenggam(kiri);
        const Vector3 s = grip.lossyScale();
        const Vector3 axis = grip.up();
        // Projects the palm onto the grip's axis and clamps it to the grip's length. The mesh is 2
        // high, so half its length equals s.y.
        const float t = Mathf::clamp(Vector3::dot(p - grip.position(), axis), -s.y, s.y);
        // Subtracts the radius, half the x scale, and reads 0 when the palm is inside. With scale
        // 0.04, 0.06, 0.04, a palm 0.05 from the axis at mid-length gives 0.05 - 0.02 = 0.03.
        return std::max(0.0f, Vector3::distance(p, grip.position() + axis * t) - 0.5f * s.x);
    };
    // The worse hand decides, so one good grip cannot hide a bad one.
    return std::max(gap(*gl, true), gap(*gr, false));
}

void RiderReport::start() {
    if (!animasi) return;
    GameObject* bike = animasi->bikeController ? &animasi->bikeController->gameObject() : nullptr;
    // Only the bike tagged as the player's is reported; on others the component switches itself
    // off.
    if (!bike || !bike->compareTag("PlayerMotor")) {
        setEnabled(false);
        return;
    }
    // The first status line waits one second from here.
    next_ = Time::time() + 1;
}

void RiderReport::lateUpdate() {
    if (!animasi || !animasi->bikeController) return;
    GameObject& bike = animasi->bikeController->gameObject();
    // Logged once, on the first late update that has a controller and a bike.
    if (!ready_) {
        ready_ = true;
        Log::info("[Rider] rig ready " + (motorId.empty() ? bike.name() : motorId));
    }
    if (Time::time() < next_) return;
    // Adds to the due time instead of restarting from now, which keeps the beat steady. After a
    // stall it catches up one line per frame: due at 5 with the clock at 8.2, it logs on this
    // frame and the next three.
    next_ += 1;
    char line[160];
    // Speed is turned from m/s to km/h without its sign, so -5 prints as 18.0. A gap that cannot
    // be measured prints as -100.0 cm.
    std::snprintf(line, sizeof line, "[Rider] speed %.1f km/h lean %.1f tuck %.2f grip gap %.1f cm",
                  std::fabs(animasi->currentSpeed) * 3.6f, animasi->currentLeanAngle, animasi->tuckProgress,
                  RiderRig::JarakGenggam(bike) * 100);
    Log::info(line);
    // The arm line appears only when that component exists and its Dbg text is not empty.
    if (auto* arms = animasi->getComponent<ZupLenganTurun>(); arms && !arms->Dbg.empty()) Log::info("[Rider] lengan " + arms->Dbg);
}

}  // namespace zup::game
