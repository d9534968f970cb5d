// The bike model's pose: the parked lobby pose, the shown suspension, and the wheels' lift
// and radius.

#include <cmath>
#include <cstdio>
#include <string>

#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/RodalajuBikeControllerImpl.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideHooks.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup {

// Puts the lean, wheelie, steering and wheel nodes back to their stored poses, then clears the
// smoothed angles, velocities and suspension travel that go with them, so no old lean or pitch
// stays in the state after the nodes have been straightened. Nodes that are missing, or whose base
// pose was not recorded, are left as they are.
void RodalajuBikeController::ResetPoseLobi() {
    Impl& st = s();
    const BikeReferences& r = bikeReferences;
    if (r.LeanTransform) r.LeanTransform->setLocalRotation(Quaternion::identity());
    if (r.WheelieTransform) {
        r.WheelieTransform->setLocalRotation(Quaternion::identity());
        if (st.pitchPivotCached) r.WheelieTransform->setLocalPosition(st.wheelieBaseLocalPos);
    }
    if (st.stangBaseAda && r.BikeSteering) r.BikeSteering->setLocalRotation(st.stangBaseRot);
    if (r.FrontWheel) r.FrontWheel->setLocalPositionAndRotation(rodaParkir(true), st.rodaRotF);
    if (r.RearWheel) r.RearWheel->setLocalPositionAndRotation(rodaParkir(false), st.rodaRotR);
    KembalikanModelDasar(true);
    st.offF = st.offR = 0;
    st.virtAda = false;
    // Without a baseline, GerakSuspensi takes its next grounded reading as the new zero, so the
    // suspension starts again from no travel.
    st.patokanAdaF = st.patokanAdaR = false;
    st.suspF = st.suspR = st.suspVelF = st.suspVelR = 0;
    wheelieAngle_ = 0;
    st.wheelieAngVel = 0;
    st.leanSmoother = 0;
    st.leanVel = 0;
    st.steerSmoother = 0;
    currentLeanAngle = 0;
    steerAnalog_ = 0;
    stoppieAngle_ = 0;
    st.stoppieAngVel = 0;
    isDoingStoppie = false;
}

// Records the local poses that the other methods treat as the base. It takes whatever pose the
// nodes have at this moment, so it has to run before anything moves the wheels, the steering or
// the model.
void RodalajuBikeController::siapkanPoseLobi() {
    Impl& st = s();
    const BikeReferences& r = bikeReferences;
    if (r.FrontWheel) {
        st.rodaBaseF = r.FrontWheel->localPosition();
        st.rodaRotF = r.FrontWheel->localRotation();
    }
    if (r.RearWheel) {
        st.rodaBaseR = r.RearWheel->localPosition();
        st.rodaRotR = r.RearWheel->localRotation();
    }
    if (r.BikeSteering) {
        st.stangBaseRot = r.BikeSteering->localRotation();
        st.stangBaseAda = true;
    }
    // The model node is the parent of the rear wheel's parent. It is accepted only if it lies
    // below the lean node, is not the lean node itself, and also carries the front wheel's parent;
    // then moving it shifts both wheels together and leaves the lean alone. If a condition fails,
    // poseLobiSiap is not set here, and while it is false KunciAktif is false and the model node
    // is not moved.
    Transform* model = r.RearWheelParent ? r.RearWheelParent->parent() : nullptr;
    Transform* lean = r.LeanTransform.get();
    if (model && lean && model != lean && model->isChildOf(*lean) && r.FrontWheelParent &&
        r.FrontWheelParent->isChildOf(*model)) {
        st.modelPose = model;
        st.modelBasePos = model->localPosition();
        st.modelBaseRot = model->localRotation();
        st.poseLobiSiap = true;
    }
}

// Each feature needs its own switch on this bike, the global switch and a recorded model pose.
// Suspension and TanpaCeper also depend on this lock, so turning it off turns both of them off.
bool RodalajuBikeController::KunciAktif() const { return kunciPoseLobi && KunciPoseLobiGlobal && s().poseLobiSiap; }
bool RodalajuBikeController::SuspensiAktif() const { return suspensiBekerja && SuspensiBekerjaGlobal && KunciAktif(); }
bool RodalajuBikeController::TanpaCeperAktif() const {
    return tanpaCeperOtomatis && TanpaCeperOtomatisGlobal && KunciAktif();
}

// Local wheel position to show: the recorded base position while TanpaCeperAktif, otherwise the
// rest height from rodaDiam. In the first case the model node makes up the difference between the
// two.
Vector3 RodalajuBikeController::rodaTampil(bool front) const {
    return TanpaCeperAktif() ? (front ? s().rodaBaseF : s().rodaBaseR) : rodaDiam(front);
}

// Hanging wheels take the base position whatever the switches say; otherwise this is the same as
// rodaTampil.
Vector3 RodalajuBikeController::rodaParkir(bool front) const {
    return s().rodaGantung ? (front ? s().rodaBaseF : s().rodaBaseR) : rodaTampil(front);
}

// World matrix the model would have in its base pose, worked out without moving it. The parent's
// matrix and the local scale are the current ones; only position and rotation come from the
// record.
Matrix4x4 RodalajuBikeController::ModelDasarKeWorld() const {
    const Impl& st = s();
    Transform* model = st.modelPose.get();
    if (!model) return Matrix4x4::identity();
    const Matrix4x4 parent = model->parent() ? model->parent()->localToWorldMatrix() : Matrix4x4::identity();
    return parent * Matrix4x4::trs(st.modelBasePos, st.modelBaseRot, model->localScale());
}

void RodalajuBikeController::ModelKePoseDasar() {
    Impl& st = s();
    if (Transform* model = st.modelPose.get()) model->setLocalPositionAndRotation(st.modelBasePos, st.modelBaseRot);
}

// Converts a lift in world metres to the model's local units: at a vertical scale of 2, 0.1 m
// becomes 0.05. A scale of nearly 0 would blow up the division, so the metres are then returned
// unchanged.
float RodalajuBikeController::liftInModel(float metres) const {
    const Transform* model = s().modelPose.get();
    const float sy = model ? model->lossyScale().y : 1.0f;
    return std::fabs(sy) < 0.000001f ? metres : metres / sy;
}

// Moves and pitches the model so that the points pF and pR, given in model space, rise by yF and
// yR along its base up axis. dz is the front-to-rear distance between the wheels. The pose is
// always built from the recorded base and not from the current pose, so repeated calls do not add
// up.
void RodalajuBikeController::setPoseModel(float yF, float yR, float dz, const Vector3& pF, const Vector3& pR) {
    Impl& st = s();
    Transform* model = st.modelPose.get();
    if (!model) return;
    float a = 0;
    bool clipped = false;
    // The pitch comes from the height difference over the wheel distance: 0.05 higher in front
    // over 1.25 gives a slope of 0.04 and about -2.3 degrees, where a negative angle raises the
    // front. The slope is held to 0.25 either way, about 14.5 degrees. Wheels 0.05 or less apart
    // give no usable slope, so the model is not pitched and follows yF alone.
    if (std::fabs(dz) > 0.05f) {
        const float slope = (yF - yR) / dz;
        a = -std::asin(Mathf::clamp(slope, -0.25f, 0.25f)) * Mathf::Rad2Deg;
        clipped = std::fabs(slope) > 0.25f;
    }
    const Quaternion R = Quaternion::angleAxis(a, Vector3::right());
    // Pitching about the model's origin already moves the front point up or down. Taking that part
    // off yF leaves the shift still needed, and with an unclipped pitch the rear point then ends
    // up at its own height too.
    yF -= (R * pF).y - pF.y;
    // With a clipped pitch one shift cannot suit both wheels. Using the larger of the two keeps
    // either wheel from ending lower than asked, at the price of one being too high.
    if (clipped && antiTembusMendarat && AntiTembusMendaratGlobal) {
        const float yR2 = yR - ((R * pR).y - pR.y);
        yF = std::max(yF, yR2);
    }
    const Quaternion rot = st.modelBaseRot * R;
    // q and -q are the same rotation, hence the absolute value. Changes below roughly 0.16
    // degrees, or 0.00001 units for the position below, are not written, and since both
    // comparisons are false for NaN, a NaN pose is not written either.
    if (std::fabs(Quaternion::dot(rot, model->localRotation())) <= 0.999999f) model->setLocalRotation(rot);
    const Vector3 pos = st.modelBasePos + st.modelBaseRot * Vector3(0, yF, 0);
    if ((pos - model->localPosition()).magnitude() >= 0.00001f) model->setLocalPosition(pos);
}

// Sets the model's height and pitch so that the wheels, drawn at their shown positions, land at
// the heights offF and offR. While the lock is off it goes back to the parked pose instead.
void RodalajuBikeController::TerapkanPoseModel() {
    Impl& st = s();
    if (!KunciAktif()) {
        KembalikanModelDasar(true);
        return;
    }
    const BikeReferences& r = bikeReferences;
    Transform* model = st.modelPose.get();
    if (!model || !r.FrontWheelParent || !r.RearWheelParent) return;
    // p is where the shown wheel sits, suspension travel included, and q is where it should sit.
    // Both are taken in model space, below which the wheel parents lie, so the result does not
    // depend on where the model is now. With unrotated parents of scale 1, a shown height of 0.02,
    // travel of 0.01 and offF of 0.05 raise the front by 0.02.
    const Vector3 pF = model->inverseTransformPoint(
        r.FrontWheelParent->transformPoint(rodaTampil(true) + Vector3(0, st.suspF, 0)));
    const Vector3 pR = model->inverseTransformPoint(
        r.RearWheelParent->transformPoint(rodaTampil(false) + Vector3(0, st.suspR, 0)));
    const Vector3 qF = model->inverseTransformPoint(r.FrontWheelParent->transformPoint({0, st.offF, 0}));
    const Vector3 qR = model->inverseTransformPoint(r.RearWheelParent->transformPoint({0, st.offR, 0}));
    const float yF = qF.y - pF.y + liftInModel(st.angkatBanF);
    const float yR = qR.y - pR.y + liftInModel(st.angkatBanR);
    setPoseModel(yF, yR, qF.z - qR.z, pF, pR);
    // This must follow setPoseModel, because it measures the wheels' world positions in the pose
    // just set.
    if (antiTembusMendarat && AntiTembusMendaratGlobal) angkatBanTembus();
}

// Parks the model at its base pose, adjusted for tyre lift and, if liftSag is set, for wheels
// shown at their base position instead of at rest height. Does nothing until siapkanPoseLobi has
// accepted a model node.
void RodalajuBikeController::KembalikanModelDasar(bool liftSag) {
    Impl& st = s();
    if (!st.poseLobiSiap) return;
    Transform* model = st.modelPose.get();
    const BikeReferences& r = bikeReferences;
    if (!model || !r.FrontWheelParent || !r.RearWheelParent) return;
    // Hanging wheels bear no load, so there is no rest height to make up for.
    const bool sag = liftSag && TanpaCeperAktif() && !st.rodaGantung;
    if (!AdaAngkatBan() && !sag) {
        if (std::fabs(Quaternion::dot(st.modelBaseRot, model->localRotation())) <= 0.999999f)
            model->setLocalRotation(st.modelBaseRot);
        if ((st.modelBasePos - model->localPosition()).magnitude() >= 0.00001f) model->setLocalPosition(st.modelBasePos);
        return;
    }
    const Vector3 wf = sag ? rodaParkir(true) : rodaDiam(true);
    const Vector3 wr = sag ? rodaParkir(false) : rodaDiam(false);
    const Vector3 pF = model->inverseTransformPoint(r.FrontWheelParent->transformPoint(wf));
    const Vector3 pR = model->inverseTransformPoint(r.RearWheelParent->transformPoint(wr));
    float yF = liftInModel(st.angkatBanF);
    float yR = liftInModel(st.angkatBanR);
    // The wheels are drawn at their base position but should stand at rest height, so the model
    // takes over the difference: base 0 and rest height 0.04 raise it by 0.04, with unrotated
    // parents of scale 1.
    if (sag) {
        yF += model->inverseTransformPoint(r.FrontWheelParent->transformPoint(rodaDiam(true))).y - pF.y;
        yR += model->inverseTransformPoint(r.RearWheelParent->transformPoint(rodaDiam(false))).y - pR.y;
    }
    setPoseModel(yF, yR, pF.z - pR.z, pF, pR);
}

// Turns the wheel reading d into a smoothed visible travel. The travel follows the difference
// between d and a slowly adapting baseline, so a steady reading fades to no travel and only
// changes show. A negative dtGiven means the frame's own delta time.
float RodalajuBikeController::GerakSuspensi(bool front, float d, bool grounded, float dtGiven) {
    Impl& st = s();
    // Switching off clears both wheels, whichever one was asked for, so no stale baseline is used
    // when it comes back on.
    if (!SuspensiAktif()) {
        st.patokanAdaF = st.patokanAdaR = false;
        st.suspF = st.suspR = st.suspVelF = st.suspVelR = 0;
        return 0;
    }
    // Decided once, on the first call with the suspension active, and kept afterwards. A wheel may
    // move only if its guard or swing arm is that wheel's node or lies below it, so the part
    // travels along with the wheel. Bikes with a BmxPedalDrive, or without a hook result, get no
    // clearance here.
    if (!st.suspCek) {
        st.suspCek = true;
        const auto& hook = RideHooks::shared().suspensionNodes;
        const auto nodes = hook ? hook(*this) : std::nullopt;
        const bool bmx = gameObject().getComponent<BmxPedalDrive>() != nullptr;
        auto follows = [](Transform* node, Transform* wheel) {
            return node && wheel && (node == wheel || node->isChildOf(*wheel));
        };
        if (nodes && !bmx) {
            st.suspBolehF = follows(nodes->frontDirtGuard, bikeReferences.FrontWheel.get());
            st.suspBolehR = follows(nodes->swingArmObject, bikeReferences.RearWheel.get());
        }
    }
    if (!(front ? st.suspBolehF : st.suspBolehR)) return 0;
    float& b = front ? st.patokanF : st.patokanR;
    bool& has = front ? st.patokanAdaF : st.patokanAdaR;
    float& travel = front ? st.suspF : st.suspR;
    float& vel = front ? st.suspVelF : st.suspVelR;
    const float dt = dtGiven >= 0 ? dtGiven : Time::deltaTime();
    float target = 0;
    // The baseline moves only on the ground; in the air the last one is kept and d is still
    // compared with it. The first grounded reading becomes the baseline itself, which gives a
    // target of 0 and no jump. After that it closes in by a share that depends on dt: with a time
    // constant of 0.5 s and a 0.02 s step, about 4 percent of the gap.
    if (grounded) {
        if (has) {
            b = suspensiPatokanDetik <= 0.001f ? d : b + (d - b) * (1 - std::exp(-dt / suspensiPatokanDetik));
        } else {
            b = d;
        }
        has = true;
    }
    if (has) target = Mathf::clamp((d - b) * suspensiGain, -suspensiMaksTurun, suspensiMaksNaik);
    travel = suspensiHalus > 0.0001f ? Mathf::smoothDamp(travel, target, vel, suspensiHalus, Mathf::Infinity, dt) : target;
    return travel;
}

// Lifts the posed model out of the ground along the contact normal, by the deeper of the two
// wheels' penetrations. The push is not kept: setPoseModel works from the base pose again next
// time.
void RodalajuBikeController::angkatBanTembus() {
    Impl& st = s();
    Transform* model = st.modelPose.get();
    if (!model) return;
    // Treats the wheel as a thin disc. Its reach towards the ground is the radius times the sine
    // of the angle between axle and normal; the centre's height above the contact plane is taken
    // off that. Upright, with radius 0.30 and the centre 0.28 up, it is 0.02 deep; leaned until
    // side is 0.6, the reach is only 0.24. The max keeps rounding from putting a negative number
    // under the root.
    auto depthOf = [&](Transform* wheel, const RaycastHit& hit, float radius) {
        const Vector3 n = hit.normal;
        const float side = Vector3::dot(n, wheel->right());
        return std::sqrt(std::max(0.0f, 1 - side * side)) * radius - Vector3::dot(n, wheel->position() - hit.point);
    };
    float depth = 0;
    Vector3 normal = Vector3::up();
    const BikeReferences& r = bikeReferences;
    if (frontWheelIsGrounded && r.FrontWheel) {
        const float dF = depthOf(r.FrontWheel.get(), frontWheelHit, bikeGeometry.FrontWheelRadius);
        if (dF > 0) {
            depth = dF;
            normal = frontWheelHit.normal;
        }
    }
    if (rearWheelIsGrounded && r.RearWheel) {
        const float dR = depthOf(r.RearWheel.get(), rearWheelHit, bikeGeometry.RearWheelRadius);
        if (dR > depth) {
            depth = dR;
            normal = rearWheelHit.normal;
        }
    }
    // Depths up to 0.0005 are ignored, and depths of 0.5 or more are not corrected at all.
    if (depth > 0.0005f && depth < 0.5f) model->setPosition(model->position() + normal * depth);
}

// Stores a wheel's lift, held to -0.1 to 0.25 m. Non-finite values are dropped first, so they
// cannot reach the pose calculation.
void RodalajuBikeController::SetAngkatBan(bool front, float metres) {
    Impl& st = s();
    if (!std::isfinite(metres)) return;
    metres = Mathf::clamp(metres, -0.1f, 0.25f);
    float& lift = front ? st.angkatBanF : st.angkatBanR;
    if (std::fabs(metres - lift) <= 0.00001f) return;
    lift = metres;
    const RideBody* rb = bikeReferences.BikeRb.get();
    // A parked bike gets the new pose at once. For a moving one the value is only stored, and
    // TerapkanPoseModel reads it on its next run.
    if (!enabled() || skipSuspensionRaycast || !rb || rb->isKinematic()) KembalikanModelDasar(true);
}

float RodalajuBikeController::AngkatBanDepan() const { return s().angkatBanF; }
float RodalajuBikeController::AngkatBanBelakang() const { return s().angkatBanR; }
bool RodalajuBikeController::AdaAngkatBan() const {
    return std::fabs(s().angkatBanF) > 0.00001f || std::fabs(s().angkatBanR) > 0.00001f;
}
// The model is raised by the lift, so a tyre of this larger radius still just reaches the ground.
// A negative lift gives a smaller radius.
float RodalajuBikeController::RadiusVisualDepan() const { return bikeGeometry.FrontWheelRadius + s().angkatBanF; }
float RodalajuBikeController::RadiusVisualBelakang() const { return bikeGeometry.RearWheelRadius + s().angkatBanR; }

// Switches the wheels between hanging and standing. The flag is set first because rodaParkir and
// KembalikanModelDasar both read it. The nodes are moved here only when the pose is locked and the
// bike is disabled or skips its suspension raycast.
void RodalajuBikeController::SetRodaPaddock(bool hanging) {
    Impl& st = s();
    if (hanging == st.rodaGantung) return;
    st.rodaGantung = hanging;
    if (KunciAktif() && (!enabled() || skipSuspensionRaycast)) {
        if (bikeReferences.FrontWheel) bikeReferences.FrontWheel->setLocalPosition(rodaParkir(true));
        if (bikeReferences.RearWheel) bikeReferences.RearWheel->setLocalPosition(rodaParkir(false));
        KembalikanModelDasar(true);
    }
}

bool RodalajuBikeController::RodaGantung() const { return s().rodaGantung; }

void RodalajuBikeController::TerapkanTampilLobi() {
    if (!TanpaCeperAktif()) return;
    if (bikeReferences.FrontWheel) bikeReferences.FrontWheel->setLocalPosition(rodaParkir(true));
    if (bikeReferences.RearWheel) bikeReferences.RearWheel->setLocalPosition(rodaParkir(false));
    KembalikanModelDasar(true);
}

// Wheel height to pass on. With TanpaCeper the wheel node holds the base position and the model
// carries the rest height, so the node's own y would be wrong and the rest height is returned. In
// the other cases it is the node's y, or 0 without a wheel.
float RodalajuBikeController::suspensiKirim(bool front) const {
    const Transform* w = front ? bikeReferences.FrontWheel.get() : bikeReferences.RearWheel.get();
    if (!TanpaCeperAktif() || s().rodaGantung) return w ? w->localPosition().y : 0.0f;
    return rodaDiam(front).y;
}

namespace {
std::string f3(float v) {
    // The text printf gives for NaN differs between platforms, so it is fixed here. The saved rest
    // heights and radii are NaN while unset, which makes this a normal case in the report.
    if (std::isnan(v)) return "NaN";
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}
std::string f1(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}
std::string vec(const Vector3& v, std::string (*f)(float)) { return "(" + f(v.x) + ", " + f(v.y) + ", " + f(v.z) + ")"; }
std::string flag(bool b) { return b ? "True" : "False"; }
const char* aimUpName(AimWorldUp mode) {
    switch (mode) {
    case AimWorldUp::SceneUp: return "SceneUp";
    case AimWorldUp::ObjectRotationUp: return "ObjectRotationUp";
    case AimWorldUp::None: break;
    }
    return "None";
}
std::string node(const Transform* t) {
    if (!t) return "null";
    return t->gameObject().name() + " pos" + vec(t->localPosition(), f3) + " rot" + vec(t->localEulerAngles(), f1);
}
}  // namespace

std::string RodalajuBikeController::DiagnosaPoseLobi() const {
    const Impl& st = s();
    const BikeReferences& r = bikeReferences;
    const RideBody* rb = r.BikeRb.get();
    std::string out = "diamF=" + f3(_diamF) + " diamR=" + f3(_diamR) + " gantung=" + flag(st.rodaGantung) +
                      " enabled=" + flag(enabled()) + " kinematic=" + flag(rb && rb->isKinematic()) +
                      " siap=" + flag(st.poseLobiSiap) + " kunci=" + flag(KunciAktif()) + " offDiam=" + f3(offDiam_) +
                      " off=" + f3(st.offF) + "/" + f3(st.offR) + "\n";
    // Before the pose is recorded there is no model node or base pose to print.
    if (st.poseLobiSiap)
        out += "  model " + node(st.modelPose.get()) + "  base pos" + vec(st.modelBasePos, f3) + " rot" +
               vec(st.modelBaseRot.eulerAngles(), f1) + "\n";
    out += "  root " + node(&const_cast<RodalajuBikeController*>(this)->transform().root()) + "\n";
    out += "  rotator " + node(r.Rotator.get()) + "\n";
    out += "  wheelie " + node(r.WheelieTransform.get()) + "\n";
    out += "  lean " + node(r.LeanTransform.get()) + "\n";
    out += "  rodaF " + node(r.FrontWheel.get()) + " base" + vec(st.rodaBaseF, f3) + "\n";
    out += "  rodaR " + node(r.RearWheel.get()) + " base" + vec(st.rodaBaseR, f3) + "\n";
    if (const Transform* lean = r.LeanTransform.get()) {
        for (const MultiAimConstraint* aim : lean->gameObject().getComponentsInChildren<MultiAimConstraint>(true)) {
            // A rig constraint has one switch: it is both its active flag and its enabled state.
            out += "  aim " + node(aim->constrainedObject.get()) + " up=" + aimUpName(aim->worldUpType) +
                   " aktif=" + flag(aim->enabled()) + " en=" + flag(aim->enabled()) + " w=" + f3(aim->weight) + "\n";
        }
    }
    return out;
}

// Makes aim constraints that use the scene's up follow the lean node's up, so they tilt with the
// bike. Each changed one is remembered for SetAimIkutBody; a second run skips it because its type
// is no longer SceneUp, so the list gets no duplicates.
void RodalajuBikeController::AimIkutBody() {
    Transform* lean = bikeReferences.LeanTransform.get();
    if (!lean) return;
    for (MultiAimConstraint* aim : lean->gameObject().getComponentsInChildren<MultiAimConstraint>(true)) {
        if (aim->worldUpType != AimWorldUp::SceneUp) continue;
        aim->worldUpType = AimWorldUp::ObjectRotationUp;
        aim->worldUpObject = lean;
        aim->worldUpVector = Vector3::up();
        s().aimDiubah.push_back(aim);
    }
}

// Switching on again while changes are recorded does nothing. Switching off touches only the
// constraints changed by AimIkutBody and passes over references that have become null.
void RodalajuBikeController::SetAimIkutBody(bool on) {
    std::vector<Ref<MultiAimConstraint>>& changed = s().aimDiubah;
    if (on) {
        if (changed.empty()) AimIkutBody();
        return;
    }
    for (const Ref<MultiAimConstraint>& ref : changed) {
        if (MultiAimConstraint* aim = ref.get()) {
            aim->worldUpType = AimWorldUp::SceneUp;
            aim->worldUpObject = nullptr;
        }
    }
    changed.clear();
}

float RodalajuBikeController::SuspensiKirimDepan() const { return suspensiKirim(true); }
float RodalajuBikeController::SuspensiKirimBelakang() const { return suspensiKirim(false); }

float RodalajuBikeController::skalaDiam(bool front) const {
    const Impl& st = s();
    float r = front ? _diamRadF : _diamRadR;
    if (std::isnan(r)) {
        if (!st.radiusAsliAda) return 1;
        r = front ? st.radiusAsliF : st.radiusAsliR;
    }
    const float current = front ? bikeGeometry.FrontWheelRadius : bikeGeometry.RearWheelRadius;
    return r > 0.0001f ? current / r : 1.0f;
}

// Rest position of a wheel. NaN means that none was saved; the common offDiam_ is then used
// without scaling.
Vector3 RodalajuBikeController::rodaDiam(bool front) const {
    const float saved = front ? _diamF : _diamR;
    return {0, std::isnan(saved) ? offDiam_ : saved * skalaDiam(front), 0};
}

// Loads this bike's saved rest heights and radii. Each key stands alone, so true means at least
// one value was read, not all four. An empty bikeId is refused because all bikes without an id
// would share the same keys.
bool RodalajuBikeController::MuatPoseLobi() {
    if (bikeId.empty()) return false;
    PreferenceStore& prefs = PreferenceStore::shared();
    bool any = false;
    auto load = [&](const char* prefix, float& field) {
        const std::string key = prefix + bikeId;
        if (!prefs.hasKey(key)) return;
        const float v = prefs.getFloat(key, field);
        if (std::isfinite(v)) {  // a damaged value keeps the predicted rest height
            field = v;
            any = true;
        }
    };
    load("POSELOBI_F_", _diamF);
    load("POSELOBI_R_", _diamR);
    load("POSELOBI_RF_", _diamRadF);
    load("POSELOBI_RR_", _diamRadR);
    return any;
}

// Saves the wheels' present local heights as rest heights, so the bike should be standing settled
// when this is called. The radii are saved along with them, since skalaDiam needs them to adapt
// the heights to other tyres.
void RodalajuBikeController::CatatPoseLobi() {
    const BikeReferences& r = bikeReferences;
    if (bikeId.empty() || !r.FrontWheel || !r.RearWheel) return;
    const float f = r.FrontWheel->localPosition().y;
    const float b = r.RearWheel->localPosition().y;
    // If either wheel is more than 0.5 from its parent's origin, neither is saved, and the earlier
    // values stay.
    if (std::fabs(f) > 0.5f || std::fabs(b) > 0.5f) return;
    _diamF = f;
    _diamR = b;
    _diamRadF = bikeGeometry.FrontWheelRadius;
    _diamRadR = bikeGeometry.RearWheelRadius;
    PreferenceStore& prefs = PreferenceStore::shared();
    prefs.setFloat("POSELOBI_F_" + bikeId, _diamF);
    prefs.setFloat("POSELOBI_R_" + bikeId, _diamR);
    prefs.setFloat("POSELOBI_RF_" + bikeId, _diamRadF);
    prefs.setFloat("POSELOBI_RR_" + bikeId, _diamRadR);
}

// Sets a wheel radius if it lies strictly between half and twice the original: for 0.30, between
// 0.15 and 0.60. A refused radius restores the original one, so the radius can change even when
// this returns false.
bool RodalajuBikeController::SetRadiusBan(bool front, float radius) {
    Impl& st = s();
    // Both originals are recorded on the first call, before this method changes either, so later
    // limits refer to them and not to a radius set earlier.
    if (!st.radiusAsliAda) {
        st.radiusAsliF = bikeGeometry.FrontWheelRadius;
        st.radiusAsliR = bikeGeometry.RearWheelRadius;
        st.radiusAsliAda = true;
    }
    const float r0 = front ? st.radiusAsliF : st.radiusAsliR;
    const bool accepted = radiusIkutBan && RadiusIkutBanGlobal && r0 > 0.01f && radius > 0.5f * r0 &&
                          radius < 2 * r0 && std::isfinite(radius);
    float& current = front ? bikeGeometry.FrontWheelRadius : bikeGeometry.RearWheelRadius;
    // A template radius of (nearly) 0 is no radius to go back to: keep the wheel as it is.
    const float t = accepted ? radius : (r0 > 0.01f ? r0 : current);
    // Only a real change recalculates the raycast distance, and that only once start has finished.
    // The counter goes up so that a caller holding an older VersiRadius value can notice the
    // change.
    if (std::fabs(current - t) > 0.00001f) {
        current = t;
        if (st.startSelesai) HitungJarakRaycast();
        ++st.versiRadius;
    }
    return accepted;
}

int RodalajuBikeController::VersiRadius() const { return s().versiRadius; }

}  // namespace zup
