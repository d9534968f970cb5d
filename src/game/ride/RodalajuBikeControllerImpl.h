#pragma once
// The bike controller's own state, shared by its source files; only they include it.

#include <memory>
#include <vector>

#include "game/ride/RodalajuBikeController.h"
#include "game/ride/SkidmarkController.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/render/scene/EffectRenderers.h"

namespace zup {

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
