#pragma once
// The earlier family's cameras: orbit cameras for the walking player, the
// bike, the car and an edit mode, and the touch surfaces that turn them by
// dragging, walk the player with the joystick, pinch the view and switch to
// the second ("vlog") camera, some of them shared with the room.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/ui/EventHandlers.h"

namespace zup {
class Camera;
class BikeNetView;
}  // namespace zup

namespace zup::game::Kelotok {

/// The on-foot kit's virtual joystick as the family reads it ("Joystick").
class Joystick : public Behaviour {
public:
    float Horizontal = 0, Vertical = 0;
};

/// What every orbit camera shares: angles, distance and the public operations.
class OrbitKamera : public Behaviour {
public:
    float minYAngle = -12, maxYAngle = 80, heightOffset = 0.8f;
    Ref<Transform> lookAt;
    float distance = 5, minDistance = 1, maxDistance = 8, zoomSpeed = 0.8f, smoothSpeed = 0.4f;
    float currentX = 0, currentY = 10, targetDistance = 5;
    bool isManualMove = false;
    float rotationSmoothSpeed = 5;

    virtual void RotateCamera(float dx, float dy);
    virtual void SetZoom(float metres);
    void ZoomIn() { SetZoom(targetDistance - zoomSpeed); }
    void ZoomOut() { SetZoom(targetDistance + zoomSpeed); }
    float GetCurrentZoom() const { return distance; }
    void ResetCameraFollow() { isManualMove = false; }

protected:
    virtual float zoomMin() const { return minDistance; }
    virtual float zoomMax() const { return maxDistance; }
    virtual bool bolehGerak() const { return true; }
    /// Scroll zoom, distance easing and the placement with the yaw relative to the target.
    void tempatRelatif();
    bool tandaiManual_ = true;
};

/// The bike camera: yaw relative to the first "Motor".
class ThirdPersonCamera : public OrbitKamera {
public:
    std::string tagTarget = "Motor";
    void start() override;
    void lateUpdate() override { tempatRelatif(); }
};

class ThirdPersonCameraEditMode : public ThirdPersonCamera {
public:
    ThirdPersonCameraEditMode() { tagTarget = "PlayerMotor"; }
};

class ThirdPersonCameraMobil : public OrbitKamera {
public:
    ThirdPersonCameraMobil();
    void start() override;
    void lateUpdate() override { tempatRelatif(); }
};

/// Orbits the local walking player; inert, with its camera and listener off, for anyone else's.
class ThirdPersonCameraNet : public OrbitKamera {
public:
    ThirdPersonCameraNet();
    void RotateCamera(float dx, float dy) override;
    void SetZoom(float metres) override;
    void start() override;
    void lateUpdate() override;

protected:
    bool bolehGerak() const override;
};

/// The walking camera: world yaw around the walking player, the bike or the head anchor.
class ThirdPersonCameraWalk : public OrbitKamera {
public:
    float rotationStep = 60, panStep = 2;
    Vector3 cameraOffset;
    Ref<GameObject> playerWalk, playerMotor;
    Ref<Transform> playerHead;
    bool isRotatingLeft = false, isRotatingRight = false, isRotatingUp = false, isRotatingDown = false;
    bool isPanningLeft = false, isPanningRight = false, isPanningUp = false, isPanningDown = false;
    Ref<GameObject> canvasTombolSine, canvasTurunMotor, canvasHeadCameraMode, canvasModeEdit;

    ThirdPersonCameraWalk();
    void KameraMotor();
    void ModeEdit();
    void ModeEditNonaktif();
    void RotateLeftHold(bool on) { isRotatingLeft = on; }
    void RotateRightHold(bool on) { isRotatingRight = on; }
    void RotateUpHold(bool on) { isRotatingUp = on; }
    void RotateDownHold(bool on) { isRotatingDown = on; }
    void PanLeftHold(bool on) { isPanningLeft = on; }
    void PanRightHold(bool on) { isPanningRight = on; }
    void PanUpHold(bool on) { isPanningUp = on; }
    void PanDownHold(bool on) { isPanningDown = on; }
    /// Depth-first by name, trimmed and case-insensitive, the root itself first.
    static Transform* FindDeepChild(Transform& root, const std::string& name);
    bool lihatKepala() const;
    bool lihatMotor() const;

    void start() override;
    void update() override;
    void lateUpdate() override;

protected:
    float zoomMin() const override { return 2; }
    float zoomMax() const override { return 10; }

private:
    void aturKanvas();
};

/// A camera under the player, turned with the right mouse button.
class ThirdPersonCameraWalkMode : public OrbitKamera {
public:
    float rotationSensitivity = 3;
    ThirdPersonCameraWalkMode();
    void start() override;
    void update() override;
    void lateUpdate() override;

protected:
    float zoomMin() const override { return 2; }
    float zoomMax() const override { return 10; }
};

class ThirdPersonCameraWalkNet : public OrbitKamera {
public:
    ThirdPersonCameraWalkNet();
    void start() override;
    void lateUpdate() override;
};

/// The first object with the tag whose view is this player's (or has none outside a room).
GameObject* PemainLokal(const std::string& tag);

/// A UI surface whose drags turn an orbit camera.
class CameraTouchControl : public Behaviour, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    Ref<OrbitKamera> cameraControl;
    float touchSensitivity = 0.1f;
    bool isTouching = false;
    Ref<Transform> player;
    Ref<Joystick> joystick;
    float moveSpeed = 5;
    Ref<Camera> mainCamera;
    std::string tagPemain = "PlayerWalk";
    bool jalanJoystick = true;

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void start() override;
    void update() override;
    /// The dragging rule: yaw and clamped pitch of the camera.
    void Putar(float dx, float dy);

protected:
    virtual bool bolehSentuh() const { return true; }
    void jalan();
};

class CameraTouchControlEditMode : public CameraTouchControl {
public:
    CameraTouchControlEditMode() { tagPemain = "PlayerMotor"; }
};

/// Also pinches the field of view between minZoom and maxZoom.
class CameraTouchControlMode : public CameraTouchControl {
public:
    float zoomSpeed = 0.05f, minZoom = 5, maxZoom = 20;
    void update() override;
    void Pinch();
};

/// The vehicle surfaces: drags turn the orbit camera unless the vlog camera is on.
class CameraTouchControlMotor : public CameraTouchControl {
public:
    Ref<GameObject> cameraVlog;
    bool isVlogCameraActive = false;
    CameraTouchControlMotor() { jalanJoystick = false; }
    void start() override;
    void update() override {}
    virtual void PanggilKameraVlog();

protected:
    bool bolehSentuh() const override { return !isVlogCameraActive; }
    void terapkanVlog(bool on);
    bool pasangVlog();
};

class CameraTouchControlMobil : public CameraTouchControlMotor {};

/// The room's shared vlog switch: the bike's owner asks, every copy shows it.
class CameraTouchControlMotorNet : public CameraTouchControlMotor {
public:
    static constexpr const char* RPC = "SyncCameraState";
    Ref<GameObject> bikeObject;
    void start() override;
    void onDestroy() override;
    void PanggilKameraVlog() override;
    /// Applies a state (the received call, or directly).
    void SyncCameraState(bool on);
    /// The received call: only from the owner of the surface's view.
    void TerimaSync(bool on, int senderActor);
    BikeNetView* view() const;

protected:
    bool bolehSentuh() const override;

private:
    int token_ = 0;
};

class CameraTouchControlNet : public CameraTouchControl {
public:
    float zoomSpeed = 0.05f, minZoom = 5, maxZoom = 20;
    void start() override;
    void update() override;
    void AssignLocalPlayer();
    void Pinch();

protected:
    bool bolehSentuh() const override;
};

}  // namespace zup::game::Kelotok
