#pragma once
// Walking on foot: input from keys, an on-screen stick or a test value,
// turned into camera-relative movement of the object's CharacterController,
// with gravity, jumps and rolls, and the animator's "Speed" parameter set to
// the walking speed's share of the top speed.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {

class CharacterController;
class VirtualJoystick;

/// Marks the on-foot kit's components, so another player's copy can switch all of them off.
class OnFootKitPart {
public:
    virtual ~OnFootKitPart() = default;
};

class OnFootWalker : public Behaviour, public OnFootKitPart {
public:
    /// Top walking speed, m/s.
    float speed = 2.5f;
    float jumpSpeed = 4.5f;
    float gravity = -15;
    /// Degrees per second the body turns toward the walking direction.
    float turnSpeed = 540;
    float rollSpeed = 5;
    float rollTime = 0.6f;
    /// How long the animator blends into the roll, and the layer the walking states play on.
    float rollTransitionTime = 0.25f;
    int baseLayer = 0;
    /// Movement is relative to this camera's view; none walks in world axes.
    Ref<Transform> camera;
    Ref<VirtualJoystick> joystick;
    KeyCode jumpKey = KeyCode::Space;
    KeyCode rollKey = KeyCode::R;
    /// Take the move input from testDirection instead of the player.
    bool useTestInput = false;
    Vector2 testDirection;
    /// Keys and the stick are read only while this is on (the walker can be parked).
    bool readPlayerInput = true;

    Event<> onJump;
    Event<> onRoll;

    /// The move input this frame: x right, y forward, length at most 1.
    Vector2 moveInput() const;
    void jump();
    void roll();
    bool isRolling() const { return rollLeft_ > 0; }
    /// Horizontal speed of the last frame, m/s.
    float currentSpeed() const { return currentSpeed_; }

    void awake() override;
    void update() override;

private:
    Ref<CharacterController> controller_;
    float verticalSpeed_ = 0;
    float rollLeft_ = 0;
    float currentSpeed_ = 0;
};

/// Follows a walking target from behind and above; the mouse wheel or a pinch zooms.
class OnFootCamera : public Behaviour, public OnFootKitPart {
public:
    Ref<Transform> target;
    float distance = 4;
    float minDistance = 1.5f;
    float maxDistance = 8;
    float height = 1.6f;
    /// Degrees about the vertical axis; the camera looks along it.
    float yaw = 0;
    float pitch = 15;
    float zoomPerScroll = 0.5f;
    float zoomPerPinchPixel = 0.01f;

    /// Changes the distance within its limits.
    void zoom(float delta);
    void lateUpdate() override;

private:
    float lastPinch_ = -1;
};

}  // namespace zup
