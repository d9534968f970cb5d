#pragma once
// The bike controller's own state, shared by its source files; only they include it.

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "game/ride/RodalajuBikeController.h"
#include "game/ride/SkidmarkController.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/scene/EffectRenderers.h"

namespace zup {

// Vector helpers of the controller's files.
namespace bikemath {

inline Vector3 normalise(const Vector3& v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector3::zero();
}

inline Vector3 projectOnPlane(const Vector3& v, const Vector3& n) {
    const float n2 = n.sqrMagnitude();
    if (n2 < Mathf::Epsilon) return v;
    return v - n * (Vector3::dot(v, n) / n2);
}

inline Vector3 project(const Vector3& v, const Vector3& n) {
    const float n2 = n.sqrMagnitude();
    if (n2 < Mathf::Epsilon) return Vector3::zero();
    return n * (Vector3::dot(v, n) / n2);
}

inline float angleBetween(const Vector3& a, const Vector3& b) {
    const float m = a.magnitude() * b.magnitude();
    if (m < 1e-15f) return 0;
    return std::acos(Mathf::clamp(Vector3::dot(a, b) / m, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

inline Vector3 clampMagnitude(const Vector3& v, float m) {
    if (v.sqrMagnitude() <= m * m) return v;
    return normalise(v) * m;
}

inline Vector3 rotateVector(const Vector3& v, const Vector3& axis, float degrees) {
    return Quaternion::angleAxis(degrees, axis) * v;
}

inline float safeDiv(float a, float b) { return std::fabs(b) > 0.0001f ? a / b : 0.0f; }

// Local roll of a node in -180..180 degrees.
inline float signedRoll(const Transform& t) {
    float z = t.localEulerAngles().z;
    if (z > 180) z -= 360;
    return z;
}

// The shared result buffer of the sinking check; used only inside one call.
inline std::array<RaycastHit, 8> hitAmblas;

}  // namespace bikemath

struct RodalajuBikeController::Impl {
    bool startSelesai = false;
    int stepsThisFrame = 0;  // physics steps since the last frame's work
    float sliceTime = 0;     // frame time those steps took on

    bool radiusAsliAda = false;
    float radiusAsliF = 0, radiusAsliR = 0;
    int versiRadius = 0;
    int misiPemain = -1;
    float distanceTracker = 0;
    float misiWheelie = 0;
    float burnoutTimer = 0;
    float steerSmoother = 0;
    float leanSmoother = 0;
    float leanVel = 0;
    float wheelieAngVel = 0;
    bool wheelieSudahMantul = false;
    float stoppieAngVel = 0;
    bool pitchPivotCached = false;
    Vector3 wheelieBaseLocalPos;
    Vector3 frontPivotLocal;
    float compressionForSnap = 0;
    float snapDistance = 0;
    bool bikeSnappedToGround = false;
    float burnoutLerp = 0;
    float rotationAmount = 0;
    float rotationDirection = 0;
    bool turningAllowed = true;
    int shiftRoutines = 0;
    // Lobby pose: the model node and the poses captured at creation.
    Ref<Transform> modelPose;
    Vector3 modelBasePos;
    Quaternion modelBaseRot = Quaternion::identity();
    Vector3 rodaBaseF, rodaBaseR;
    Quaternion rodaRotF = Quaternion::identity(), rodaRotR = Quaternion::identity();
    Quaternion stangBaseRot = Quaternion::identity();
    bool stangBaseAda = false;
    bool poseLobiSiap = false;
    bool rodaGantung = false;
    float angkatBanF = 0, angkatBanR = 0;
    float offF = 0, offR = 0;
    Vector3 virtF, virtR;
    bool virtAda = false;
    bool suspCek = false, suspBolehF = false, suspBolehR = false;
    float patokanF = 0, patokanR = 0;
    bool patokanAdaF = false, patokanAdaR = false;
    float suspF = 0, suspR = 0, suspVelF = 0, suspVelR = 0;
    Ref<GameObject> skidmarkObject;
    Ref<SkidmarkController> skidmarks;
    Ref<ParticleSystem> tireSmoke;
    std::unique_ptr<ZupGigiOtomatisStatus> gigi;
    // Aim constraints switched to the lean node's up, to put back when asked.
    std::vector<Ref<MultiAimConstraint>> aimDiubah;
};

}  // namespace zup
