/*
 * Declares two camera behaviours that share no members. The first describes its view as yaw, pitch
 * and distance about a stored pivot, and keeps the camera's origin pose, parent and FOV in
 * separate fields, so orbiting need not overwrite what leaving has to restore. It works in
 * lateUpdate, while the desktop fly camera works in update from public angles and speeds.
 */
#pragma once
// The free camera: the main camera leaves the follow camera and orbits the
// centre of the own bike by drag, pinch, mouse and wheel. The other camera
// drivers are frozen, the gameplay panels hidden (the riding buttons stay,
// see-through, so the player can ride on), and leaving puts everything back.
#include <set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class CanvasGroup;
}  // namespace zup

namespace zup::game {

class FreeCamMode : public Behaviour {
public:
    // Being an inline static, this is one reference for the whole program, and no .cpp has to
    // define it.
    static inline Ref<FreeCamMode> Instance;
    static inline bool TOMBOL_NYETIR = true;
    static constexpr const char* PANEL_NYETIR = "Mobile Input Buttons RDL Pro";

    float orbitSpeed = 0.25f, scrollZoomSpeed = 1.5f, pinchZoomSpeed = 0.01f;
    // The far limit equals the follow camera's default maxDistance of 10, but this camera may come
    // closer: 1 against 2.
    float minZoomDist = 1, maxZoomDist = 10;
    // Stopping short of 90 keeps the look direction from running parallel to world up, where a
    // look rotation has no defined roll.
    float minPitch = -80, maxPitch = 80;
    float cameraSmoothSpeed = 12;
    // 60 is also the default baseFOV of FreeOrbitCamera. The two are separate settings, so a
    // change to one does not reach the other.
    float normalFOV = 60, freeCamFOV = 55, fovSmoothSpeed = 8;
    float tapPixelThreshold = 15;
    std::vector<Ref<GameObject>> panelsToHide;
    Ref<GameObject> backButtonObject;
    Ref<GameObject> freeCamButtonObject;
    Ref<Camera> cam;

    bool IsActive() const { return isFreeCamMode_; }
    Transform* MotorTarget() const { return motorTarget_.get(); }
    static bool KameraNyetir();
    float orbitYaw() const { return orbitYaw_; }
    float orbitPitch() const { return orbitPitch_; }
    float orbitDistance() const { return orbitDistance_; }
    Vector3 motorPivot() const { return motorPivot_; }

    void ToggleFreeCam();
    void SetFreeCamMode(bool on);
    void ForceExit();
    void ApplyOrbit(float dx, float dy);
    void ApplyZoom(float metres);
    static bool IsPointerOverUI(int fingerId);
    Transform* ResolveLocalMotor() const;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    int executionOrder() const override { return 120; }

private:
    bool enterFreeCam();
    void exitFreeCam();
    void cacheMotorPivot();
    void initOrbitFromCurrentCamera();
    void freeze();
    void unfreeze();
    void setPanelsActive(bool show);
    void terapkanNyetir(bool masuk);
    Vector3 computeOrbitPosition() const;
    void touchInput();
    void mouseInput();
    void lookAtPivot();
    void keluar(const char* alasan);

    bool isFreeCamMode_ = false;
    // A set holds a finger id once, however often it is inserted.
    std::set<int> jariUI_;
    int jumlahBebasTadi_ = 0;
    float orbitYaw_ = 0, orbitPitch_ = 0, orbitDistance_ = 0;
    Vector3 camTargetPos_;
    // Starts from its own literal and does not follow a changed normalFOV by itself.
    float targetFOV_ = 60;
    Vector2 touchStartPos_;
    float touchStartTime_ = 0;
    bool touchIsDrag_ = false;
    // Starts at -1 because a zero would equal finger id 0.
    int activeTouchId_ = -1;
    float lastPinchDist_ = 0;
    Vector3 camOriginPos_;
    Quaternion camOriginRot_ = Quaternion::identity();
    Ref<Transform> camOriginParent_;
    float camOriginFOV_ = 60;
    Ref<Transform> motorTarget_;
    Vector3 motorPivot_;
    bool pivotCached_ = false;
    std::vector<Ref<Behaviour>> disabledCameraScripts_;
    Ref<CanvasGroup> cgNyetir_;
};

/// A keyboard-and-mouse fly camera for desktop use.
class FreeFlyCamera : public Behaviour {
public:
    float moveSpeed = 10, turboMultiplier = 3, mouseSensitivity = 2;
    bool requireRightClick = true;
    float scrollSensitivity = 5, minFOV = 20, maxFOV = 100;
    float rotationX = 0, rotationY = 0;
    Ref<Camera> cam;

    void start() override;
    void update() override;
};

}  // namespace zup::game
