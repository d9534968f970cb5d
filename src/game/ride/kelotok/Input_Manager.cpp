/*
 * Turns keys and button flags into input values that ease towards a target. Button handlers set a
 * flag, which step() reads together with the keys each frame; releases also start a routine that
 * fades the value to zero. In the networked form only the local copy runs step(). Its tell() sends
 * flag changes to the other clients, whose handlers check the sender and store the flag.
 */
#include "game/ride/kelotok/Input_Manager.h"

#include <cmath>
#include "game/ride/BikeNetView.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace zup::Kelotok {

namespace {
// Covers the share k of the remaining distance. With inputChangeSpeed 2 and dt 0.02, k is 0.04, so
// a held key takes 0 to 0.04 and then 0.0784.
void toward(float& x, float t, float k) { x += (t - x) * k; }
}  // namespace

void InputBase::OnPointerDownBelokKiri() {
    isBelokKiri = true;
    isBelokKanan = false;
    tell("SetBelokKiri", true);
}
void InputBase::OnPointerUpBelokKiri() {
    isBelokKiri = false;
    ResetHorizontalInput();
    tell("SetBelokKiri", false);
}
void InputBase::OnPointerDownBelokKanan() {
    isBelokKiri = false;
    isBelokKanan = true;
    tell("SetBelokKanan", true);
}
void InputBase::OnPointerUpBelokKanan() {
    isBelokKanan = false;
    ResetHorizontalInput();
    tell("SetBelokKanan", false);
}
void InputBase::OnPointerDownMaju() {
    isMaju = true;
    tell("SetMaju", true);
}
void InputBase::OnPointerUpMaju() {
    isMaju = false;
    ResetVerticalInput();
    tell("SetMaju", false);
}
void InputBase::OnPointerDownBrake() {
    isBrake = true;
    tell("SetBrake", true);
}
void InputBase::OnPointerUpBrake() {
    isBrake = false;
    ResetVerticalInput();
    tell("SetBrake", false);
}
// The four lean handlers stay local: unlike steering, they do not call tell().
void InputBase::OnPointerDownLeanLeft() {
    isLeanLeft = true;
    isLeanRight = false;
}
void InputBase::OnPointerUpLeanLeft() {
    isLeanLeft = false;
    ResetLeanInput();
}
void InputBase::OnPointerDownLeanRight() {
    isLeanLeft = false;
    isLeanRight = true;
}
void InputBase::OnPointerUpLeanRight() {
    isLeanRight = false;
    ResetLeanInput();
}
void InputBase::OnPointerDownStanding() {
    isStanding = true;
    // Set at once rather than eased; step() holds this value for as long as isStanding is true.
    wheelieInput = -1.1f;
    tell("SetStanding", true);
}
void InputBase::OnPointerUpStanding() {
    isStanding = false;
    ResetWheelieInput();
    tell("SetStanding", false);
}

void InputBase::GetLeanValue() {
    if (combineLeanAndSteering) {
        leanInput = hzInput;
    } else if (isLeanLeft) {
        // Both flags can be set, since LeanLeft() does not clear isLeanRight; the right side then
        // wins.
        leanInput = isLeanRight ? 1.0f : -1.0f;
    } else {
        leanInput = isLeanRight ? 1.0f : 0.0f;
    }
}

void InputBase::GetLeanBackValue() {
    const Input& in = Input::shared();
    if (in.getKey(KeyCode::LeftControl)) wheelieInput = -1.5f;
    else if (in.getKey(KeyCode::LeftShift)) wheelieInput = 1.5f;
    else wheelieInput = 0;
}

void InputBase::step(float dt) {
    const Input& in = Input::shared();
    const float k = Mathf::clamp01(inputChangeSpeed * dt);
    float t = 0;
    // The positive direction is tested first, so it wins when both are held.
    if (in.getKey(KeyCode::D) || isBelokKanan) t = 1;
    else if (in.getKey(KeyCode::A) || isBelokKiri) t = -1;
    toward(hzInput, t, k);

    t = 0;
    if (in.getKey(KeyCode::W) || isMaju) t = 1;
    else if (in.getKey(KeyCode::S)) t = -1;
    toward(vInput, t, k);
    // A dot product below 0.5 means the bike is tilted by more than 60 degrees. vInput then grows
    // by the factor 1 + k / 2, which is 1.02 at k = 0.04.
    if (!networked_ && Vector3::dot(transform().up(), Vector3::up()) < 0.5f) toward(vInput, 1.5f * vInput, k);

    // Runs after hzInput is updated, so combined leaning follows this frame's steering.
    GetLeanValue();

    if (isStanding) {
        wheelieInput = -1.1f;
    } else if (!isLeanBack && !in.getKey(KeyCode::LeftControl)) {
        // Called on every idle frame; a routine that starts on a value of 0 ends at once.
        ResetWheelieInput();
    } else {
        toward(wheelieInput, -1.1f, k);
    }

    toward(frontBreakInput, in.getKey(KeyCode::Space) ? 1.0f : 0.0f, k);
    // Second easing of vInput in the same step. With throttle held, no brake and k = 0.04, an
    // upright bike settles near 0.49.
    toward(vInput, isBrake ? -1.0f : 0.0f, k);
    extraStep(k);
}

// The routine outlives this call and writes through the pointer, so value must be a field that
// lives as long as the routine, not a local.
void InputBase::startReset(float& value) { startRoutine(resetRoutine(&value)); }

Routine InputBase::resetRoutine(float* value) {
    while (*value != 0) {
        const float k = Mathf::clamp01(inputChangeSpeed * Time::deltaTime());
        *value += (0 - *value) * k;
        // Easing by a share never lands on zero, so small values are snapped. From 1 at k = 0.04
        // this takes about 113 frames.
        if (std::fabs(*value) < 0.01f) {
            *value = 0;
            co_return;
        }
        co_await nextFrame();
    }
}

void Input_Manager::update() { step(Time::deltaTime()); }

void Input_Manager::extraStep(float k) {
    toward(revInput, Input::shared().getKey(KeyCode::H) ? 1.0f : 0.0f, k);
}

void Input_ManagerNet::start() {
    view_ = viewOf(gameObject());
    if (!view_) return;
    struct Entry {
        const char* method;
        bool InputBase::*flag;
    };
    // The names must match the strings given to tell(), or a press will not reach the other
    // copies.
    static const Entry entries[] = {
        {"SetBelokKiri", &InputBase::isBelokKiri}, {"SetBelokKanan", &InputBase::isBelokKanan},
        {"SetMaju", &InputBase::isMaju},           {"SetBrake", &InputBase::isBrake},
        {"SetLeanLeft", &InputBase::isLeanLeft},   {"SetLeanBack", &InputBase::isLeanBack},
        {"SetStanding", &InputBase::isStanding},
    };
    Ref<Input_ManagerNet> self(this);
    for (const Entry& e : entries) {
        const std::string method = e.method;
        bool InputBase::*flag = e.flag;
        handlers_.push_back(view_->addCallHandler(method, [self, method, flag](const NetArray& args, const NetMessageInfo& info) {
            Input_ManagerNet* me = self.get();
            if (!me || !acceptCall(me->view_, info, method)) return;
            // A call without arguments, or whose first one is not a bool, leaves the flag as it
            // was.
            const auto v = args.empty() ? std::nullopt : args[0].asBool();
            if (v) me->*flag = *v;
        }));
    }
}

void Input_ManagerNet::onDestroy() {
    // Handler ids belong to the view they were registered with, so they are removed only if the
    // same view is found again.
    if (BikeNetView* v = viewOf(gameObject()); v && v == view_)
        for (int h : handlers_) v->removeCallHandler(h);
    handlers_.clear();
}

void Input_ManagerNet::update() {
    if (isLocalCopy(gameObject())) step(Time::deltaTime());
}

void Input_ManagerNet::LeanLeft() {
    isLeanLeft = true;
    tell("SetLeanLeft", true);
}

// While isLeanBack is set and the rider is not standing, step() keeps easing wheelieInput towards
// -1.1.
void Input_ManagerNet::LeanBack() {
    isLeanBack = true;
    tell("SetLeanBack", true);
}

void Input_ManagerNet::tell(const char* method, bool value) {
    BikeNetView* v = viewOf(gameObject());
    // Only the owner of a view with an id sends. The caller has already set its own flag, so the
    // others are enough.
    if (!v || v->viewId() == 0 || !v->isMine()) return;
    v->sendToOthers(method, {NetValue(value)});
}

}  // namespace zup::Kelotok
