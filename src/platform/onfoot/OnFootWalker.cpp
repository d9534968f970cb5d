/*
 * Moves a walking character and the camera that follows it. Each update turns the input into a
 * direction relative to the camera, lets a running roll override it, turns the body, and makes one
 * controller move that joins the horizontal and vertical motion. The vertical speed carries over
 * between frames and is corrected after the move from what the controller touched. The camera
 * places itself in lateUpdate.
 */
#include "platform/onfoot/OnFootWalker.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/ui/VirtualJoystick.h"

namespace zup {
namespace {

// Shortens only what exceeds 1: keys W and D give (1, 1), which becomes about (0.71, 0.71), while
// a half-pushed stick keeps its 0.5.
Vector2 clampLength(Vector2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1 ? Vector2{v.x / len, v.y / len} : v;
}

}  // namespace

void OnFootWalker::awake() {
    controller_ = getComponent<CharacterController>();
    if (!controller_) controller_ = gameObject().addComponent<CharacterController>();
}

Vector2 OnFootWalker::moveInput() const {
    // Test input comes first, so it works even while readPlayerInput is off. A held stick then
    // hides the keys.
    if (useTestInput) return clampLength(testDirection);
    if (!readPlayerInput) return {};
    if (const VirtualJoystick* j = joystick.get(); j && j->isHeld()) return clampLength(j->value());
    const Input& in = Input::shared();
    Vector2 v;
    if (in.getKey(KeyCode::W) || in.getKey(KeyCode::UpArrow)) v.y += 1;
    if (in.getKey(KeyCode::S) || in.getKey(KeyCode::DownArrow)) v.y -= 1;
    if (in.getKey(KeyCode::D) || in.getKey(KeyCode::RightArrow)) v.x += 1;
    if (in.getKey(KeyCode::A) || in.getKey(KeyCode::LeftArrow)) v.x -= 1;
    return clampLength(v);
}

// Only sets the upward speed; the next move in update does the lifting.
void OnFootWalker::jump() {
    CharacterController* c = controller_.get();
    if (!c || !c->isGrounded() || isRolling()) return;
    verticalSpeed_ = jumpSpeed;
    onJump.raise();
}

void OnFootWalker::roll() {
    CharacterController* c = controller_.get();
    if (!c || !c->isGrounded() || isRolling()) return;
    rollLeft_ = rollTime;
    onRoll.raise();
}

void OnFootWalker::update() {
    CharacterController* c = controller_.get();
    if (!c) return;
    const float dt = Time::deltaTime();
    if (readPlayerInput && !useTestInput) {
        const Input& in = Input::shared();
        if (in.getKeyDown(jumpKey)) jump();
        if (in.getKeyDown(rollKey)) roll();
    }
    const Vector2 in = moveInput();
    Vector3 fwd = Vector3::forward(), right = Vector3::right();
    if (const Transform* cam = camera.get()) {
        fwd = cam->forward();
        fwd.y = 0;
        // A camera looking straight down leaves no horizontal part to normalize, so world forward
        // takes over.
        fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
        right = Vector3{fwd.z, 0, -fwd.x};
    }
    Vector3 dir = right * in.x + fwd * in.y;
    float pace = speed * std::min(1.0f, dir.magnitude());
    if (isRolling()) {
        // A roll ignores the input and runs along the body's own facing, which also stops it from
        // turning.
        rollLeft_ -= dt;
        dir = transform().forward();
        pace = rollSpeed;
    }
    if (dir.sqrMagnitude() > 1e-6f) {
        const Quaternion want = Quaternion::lookRotation(Vector3{dir.x, 0, dir.z}.normalized());
        transform().setRotation(Quaternion::rotateTowards(transform().rotation(), want, turnSpeed * dt));
    }
    verticalSpeed_ += gravity * dt;
    const Vector3 flat = dir.sqrMagnitude() > 1e-6f ? Vector3{dir.x, 0, dir.z}.normalized() * pace : Vector3{};
    const int flags = c->move(flat * dt + Vector3::up() * (verticalSpeed_ * dt));
    // Keeps a slight downward push while grounded; otherwise gravity would build up during
    // standing and show as a sudden drop at the next ledge.
    if (c->isGrounded() && verticalSpeed_ < 0) verticalSpeed_ = -1;
    if ((flags & CollidedAbove) && verticalSpeed_ > 0) verticalSpeed_ = 0;
    const Vector3 v = c->velocity();
    currentSpeed_ = std::sqrt(v.x * v.x + v.z * v.z);
    // A roll at 5 with a top speed of 2.5 would give 2, hence the cap at 1.
    if (Animator* a = gameObject().getComponentInChildren<Animator>(); a && a->hasParameter("Speed"))
        a->setFloat("Speed", speed > 0 ? std::min(1.0f, currentSpeed_ / speed) : 0.0f);
}

void OnFootCamera::zoom(float delta) { distance = std::clamp(distance + delta, minDistance, maxDistance); }

void OnFootCamera::lateUpdate() {
    const Transform* t = target.get();
    if (!t) return;
    const Input& in = Input::shared();
    if (in.mouseScrollDelta().y != 0) zoom(-in.mouseScrollDelta().y * zoomPerScroll);
    if (in.touchCount() >= 2) {
        const Vector2 a = in.getTouch(0).position, b = in.getTouch(1).position;
        const float gap = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
        // The first frame with two fingers only records the gap, as -1 means no pinch yet.
        // Spreading from 100 to 150 pixels at 0.01 then brings the camera 0.5 closer.
        if (lastPinch_ >= 0) zoom(-(gap - lastPinch_) * zoomPerPinchPixel);
        lastPinch_ = gap;
    } else {
        lastPinch_ = -1;
    }
    const Quaternion look = Quaternion::euler(pitch, yaw, 0);
    const Vector3 focus = t->position() + Vector3::up() * height;
    transform().setPositionAndRotation(focus - look * Vector3::forward() * distance, look);
}

}  // namespace zup
