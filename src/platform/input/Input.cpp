/*
 * Turns the queued raw events into the state the game reads for one frame. beginFrame clears last
 * frame's flags, ages the touches, sends each event through applyEvent or holds it back for the
 * next frame, and then derives the simulated mouse and the key axes from what the events left
 * behind. Keys and buttons share one scheme: held lasts across frames, while down and up last
 * until the next beginFrame. The getters only read this state, so what they return depends on
 * beginFrame having run first.
 */
#include "platform/input/Input.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zup {
namespace {

// The engine's default axis settings for keys.
constexpr float axisSensitivity = 3.0f;
constexpr float axisGravity = 3.0f;
// A pointer movement of 20 pixels in a frame reads as 2.0 on the mouse axes.
constexpr float mouseAxisScale = 0.1f;
// A second tap counts toward the tap count when it lands this soon and this close.
constexpr float multiTapSeconds = 0.5f;
constexpr float multiTapInches = 0.25f;

// Returns the target itself once it is within maxDelta, so a value cannot overshoot and swing
// around it: 0.9 toward 1 with a step of 0.3 gives 1, not 1.2.
float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Picks out the events that beginFrame may hold back per finger; the other types are applied at
// once in queue order.
bool isTouchEvent(InputEventType t) {
    return t == InputEventType::TouchDown || t == InputEventType::TouchMove || t == InputEventType::TouchUp ||
           t == InputEventType::TouchCancel;
}

// Appends the well-formed UTF-8 sequences of `text` to `out`; answers how many bytes were dropped.
size_t appendValidUtf8(std::string& out, const std::string& text) {
    size_t dropped = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A length of 0 marks a byte that cannot start a sequence: a stray continuation byte,
        // 0xC0, 0xC1, or 0xF5 and above.
        size_t n = 0;
        unsigned min = 0;
        if (c < 0x80) n = 1;
        else if (c >= 0xC2 && c <= 0xDF) { n = 2; min = 0x80; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 3; min = 0x800; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 4; min = 0x10000; }
        // The length check comes before the loop below, so a sequence cut off at the end of the
        // text is refused without reading past it.
        bool ok = n > 0 && i + n <= text.size();
        // Keeps the payload bits of the lead byte: 5, 4 or 3 bits for 2, 3 or 4 bytes. For C3 A9,
        // the lead gives 3 and the next byte adds 0x29, which makes 0xE9.
        unsigned cp = n == 1 ? c : (c & (0xFF >> (n + 1)));
        for (size_t k = 1; ok && k < n; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not text.
        if (ok && n > 1) ok = cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        // Skips a single byte and tries again from the next one, so a broken lead byte does not
        // take good text with it: E2 41 drops E2 and keeps the "A".
        if (!ok) {
            ++dropped;
            ++i;
            continue;
        }
        out.append(text, i, n);
        i += n;
    }
    return dropped;
}

// Codes outside 1..keyCodeCount-1 land on slot 0, which keeps the array access in range; getKey
// and its siblings read index 0 as not pressed.
int keyIndex(KeyCode key) {
    const int i = static_cast<int>(key);
    return (i > 0 && i < keyCodeCount) ? i : 0;
}

}  // namespace

Input::Input() = default;

Input& Input::shared() {
    static Input input;
    return input;
}

void Input::beginFrame(float deltaTime) {
    // A negative step counts as zero, so the clock used for tap timing does not run backwards.
    clock_ += std::max(deltaTime, 0.0f);
    for (KeyState& k : keys_) k.down = k.up = false;
    for (KeyState& b : buttons_) b.down = b.up = false;
    scrollDelta_ = Vector2::zero();
    mouseDelta_ = Vector2::zero();
    inputString_.clear();

    // A finished touch stays listed for the frame in which it ended and goes here, before new
    // events arrive, which frees its finger id for a new touch.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Fingers still down start the frame as Stationary with no movement; applyTouchMove or
    // applyTouchEnd changes that if events come.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }

    // Events of a finger that began (or ended) this frame wait for the next one,
    // so a down and up arriving together still show Began, then Ended.
    std::deque<InputEvent> events = queue_.takeAll();
    // Example: down, move, up, down of one finger in a single batch. The first frame applies the
    // down and the move (Began) and holds back the rest, the second applies the up (Ended), and
    // the third starts the new touch.
    std::deque<InputEvent> deferred;
    std::vector<int> deferredFingers;
    for (const InputEvent& e : events) {
        if (isTouchEvent(e.type)) {
            const bool alreadyDeferred =
                std::find(deferredFingers.begin(), deferredFingers.end(), e.fingerId) != deferredFingers.end();
            const Touch* t = findTouch(e.fingerId);
            // The finger's old touch is still listed as finished, so a new down must wait until
            // that entry is erased.
            const bool finished = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
            const bool endsFreshTouch = (e.type == InputEventType::TouchUp || e.type == InputEventType::TouchCancel) &&
                                        touchBeganThisFrame(e.fingerId);
            if (alreadyDeferred || finished || endsFreshTouch) {
                deferred.push_back(e);
                // Once one event of a finger waits, its later ones wait too; otherwise they would
                // overtake it.
                if (!alreadyDeferred) deferredFingers.push_back(e.fingerId);
                continue;
            }
        }
        applyEvent(e);
    }
    // Held-over events go back ahead of anything pushed later, so each finger's events keep their
    // order.
    queue_.pushFront(deferred);

    // Both steps read the state left by the whole batch, so they come after the last event.
    simulateMouseFromTouches();
    updateAxes(deltaTime);
}

// A press and release in the same batch leave down and up both set and held false, so getKeyDown
// can be true while getKey is false.
void Input::applyEvent(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::KeyDown: {
        KeyState& k = keys_[keyIndex(e.key)];
        if (e.key == KeyCode::None || k.held) return;  // key repeat
        k.held = true;
        k.down = true;
        return;
    }
    case InputEventType::KeyUp: {
        KeyState& k = keys_[keyIndex(e.key)];
        // A release without a known press is ignored, for example the real key-up that arrives
        // after releaseAll already let the key go.
        if (e.key == KeyCode::None || !k.held) return;
        k.held = false;
        k.up = true;
        return;
    }
    case InputEventType::MouseButtonDown:
    case InputEventType::MouseButtonUp: {
        const int b = static_cast<int>(e.button);
        if (b < 0 || b >= static_cast<int>(buttons_.size())) return;
        // Adds up the differences, so several moves in one frame give the total path. Button
        // events carry a position too and move the pointer the same way.
        mouseDelta_ += e.position - mousePosition_;
        mousePosition_ = e.position;
        KeyState& s = buttons_[b];
        const bool down = e.type == InputEventType::MouseButtonDown;
        if (down == s.held) return;
        s.held = down;
        (down ? s.down : s.up) = true;
        return;
    }
    case InputEventType::MouseMove:
        mouseDelta_ += e.position - mousePosition_;
        mousePosition_ = e.position;
        return;
    case InputEventType::MouseWheel:
        scrollDelta_ += e.scroll;
        return;
    case InputEventType::TouchDown:
        applyTouchDown(e);
        return;
    case InputEventType::TouchMove:
        applyTouchMove(e);
        return;
    case InputEventType::TouchUp:
        applyTouchEnd(e.fingerId, &e.position, TouchPhase::Ended);
        return;
    case InputEventType::TouchCancel:
        applyTouchEnd(e.fingerId, nullptr, TouchPhase::Canceled);
        return;
    case InputEventType::ScreenResize:
        setScreen(e.width, e.height, e.dpi);
        return;
    case InputEventType::FocusLost:
        releaseAll();
        return;
    case InputEventType::Text:
        // Each event is checked by itself, so a character split across two Text events is dropped
        // rather than joined.
        if (const size_t dropped = appendValidUtf8(inputString_, e.text))
            Log::warning("[Input] dropped " + std::to_string(dropped) + " bytes of typed text that were not UTF-8");
        return;
    }
}

void Input::applyTouchDown(const InputEvent& e) {
    if (findTouch(e.fingerId)) {
        applyTouchMove(e);  // a repeated down of a held finger is a move
        return;
    }
    Touch t;
    t.fingerId = e.fingerId;
    t.phase = TouchPhase::Began;
    t.position = e.position;
    // At the default 160 dpi this is 40 pixels; below 32 dpi the floor of 8 pixels takes over.
    const float tapRadius = std::max(multiTapInches * dpi_, 8.0f);
    // The time runs from the end of the previous tap to this down, at frame precision, since the
    // clock advances once per frame.
    const bool quickRepeat = clock_ - lastTapTime_ <= multiTapSeconds &&
                             Vector2::distance(e.position, lastTapPosition_) <= tapRadius;
    t.tapCount = quickRepeat ? lastTapCount_ + 1 : 1;
    touches_.push_back(t);
}

void Input::applyTouchMove(const InputEvent& e) {
    Touch* t = findTouch(e.fingerId);
    // Moves of a finger that is not listed are ignored, such as those that still arrive after its
    // touch was cancelled and erased.
    if (!t) return;
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    // Began is kept even when the finger moves in its first frame, so the game does not miss the
    // start; the movement still shows in deltaPosition.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
}

void Input::applyTouchEnd(int fingerId, const Vector2* position, TouchPhase phase) {
    Touch* t = findTouch(fingerId);
    if (!t) return;
    if (position) {
        t->deltaPosition += *position - t->position;
        t->position = *position;
    }
    t->phase = phase;
    // A cancelled touch leaves the tap history alone, so it neither starts nor extends a
    // multi-tap.
    if (phase == TouchPhase::Ended) {
        lastTapTime_ = clock_;
        lastTapPosition_ = t->position;
        lastTapCount_ = t->tapCount;
    }
}

// Lets one finger at a time act as the left button and pointer. Only a finger in its Began phase
// is picked, and it keeps the role until it lifts or is cancelled; fingers already down do not
// take over.
void Input::simulateMouseFromTouches() {
    if (mouseSimulation_ != MouseSimulation::FromTouches) return;
    KeyState& left = buttons_[0];
    if (simulatedFinger_ < 0) {
        for (const Touch& t : touches_) {
            if (t.phase != TouchPhase::Began) continue;
            simulatedFinger_ = t.fingerId;
            // The pointer jumps to a new finger: no movement, or cameras reading "Mouse X" would lurch.
            mousePosition_ = t.position;
            // If a real mouse already holds the button, the finger adds no second down.
            if (!left.held) {
                left.held = true;
                left.down = true;
            }
            break;
        }
    }
    if (simulatedFinger_ < 0) return;
    const Touch* t = findTouch(simulatedFinger_);
    if (!t) {
        simulatedFinger_ = -1;
        return;
    }
    // In the Began frame the pointer has already jumped to the finger; from then on movement
    // counts as mouse movement.
    if (t->phase != TouchPhase::Began) {
        mouseDelta_ += t->position - mousePosition_;
        mousePosition_ = t->position;
    }
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
        if (left.held) {
            left.held = false;
            left.up = true;
        }
        simulatedFinger_ = -1;
    }
}

void Input::updateAxes(float deltaTime) {
    auto held = [this](KeyCode k) { return keys_[keyIndex(k)].held; };
    auto step = [deltaTime](AxisState& axis, bool positive, bool negative) {
        // Opposite keys held together cancel to 0, and the value then falls back as if nothing
        // were pressed.
        axis.raw = static_cast<float>(positive) - static_cast<float>(negative);
        if (axis.raw != 0) {
            // Reversing direction starts from zero, as the engine's snap option.
            if (axis.value != 0 && (axis.value > 0) != (axis.raw > 0)) axis.value = 0;
            // With frames of 0.1 s, a held key takes the value through 0.3, 0.6 and 0.9 to 1.
            // Reversing at 0.6 gives -0.3 in the same frame.
            axis.value = moveTowards(axis.value, axis.raw, axisSensitivity * deltaTime);
        } else {
            axis.value = moveTowards(axis.value, 0, axisGravity * deltaTime);
        }
    };
    step(horizontal_, held(KeyCode::RightArrow) || held(KeyCode::D), held(KeyCode::LeftArrow) || held(KeyCode::A));
    step(vertical_, held(KeyCode::UpArrow) || held(KeyCode::W), held(KeyCode::DownArrow) || held(KeyCode::S));
}

// The pointer refers into touches_ and is good only until a touch is added or erased.
Touch* Input::findTouch(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool Input::touchBeganThisFrame(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return t.phase == TouchPhase::Began;
    }
    return false;
}

bool Input::getKey(KeyCode key) const { return keyIndex(key) && keys_[keyIndex(key)].held; }
bool Input::getKeyDown(KeyCode key) const { return keyIndex(key) && keys_[keyIndex(key)].down; }
bool Input::getKeyUp(KeyCode key) const { return keyIndex(key) && keys_[keyIndex(key)].up; }

bool Input::anyKey() const {
    auto held = [](const KeyState& k) { return k.held; };
    return std::any_of(keys_.begin(), keys_.end(), held) || std::any_of(buttons_.begin(), buttons_.end(), held);
}

bool Input::anyKeyDown() const {
    auto down = [](const KeyState& k) { return k.down; };
    return std::any_of(keys_.begin(), keys_.end(), down) || std::any_of(buttons_.begin(), buttons_.end(), down);
}

bool Input::getMouseButton(int button) const {
    return button >= 0 && button < static_cast<int>(buttons_.size()) && buttons_[button].held;
}
bool Input::getMouseButtonDown(int button) const {
    return button >= 0 && button < static_cast<int>(buttons_.size()) && buttons_[button].down;
}
bool Input::getMouseButtonUp(int button) const {
    return button >= 0 && button < static_cast<int>(buttons_.size()) && buttons_[button].up;
}

Touch Input::getTouch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{};
    return touches_[index];
}

// Names not driven by keys give null; getAxisRaw then falls back to getAxis, which handles the
// mouse axes and unknown names.
const Input::AxisState* Input::keyAxis(std::string_view name) const {
    if (name == "Horizontal") return &horizontal_;
    if (name == "Vertical") return &vertical_;
    return nullptr;
}

float Input::getAxis(std::string_view name) const {
    if (name == "Mouse X") return mouseDelta_.x * mouseAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * mouseAxisScale;
    if (name == "Mouse ScrollWheel") return scrollDelta_.y;
    if (const AxisState* a = keyAxis(name)) return a->value;
    const std::string key(name);
    if (std::find(unknownAxesLogged_.begin(), unknownAxesLogged_.end(), key) == unknownAxesLogged_.end()) {
        unknownAxesLogged_.push_back(key);
        Log::warning("[Input] Unknown axis \"" + key + "\"; it reads 0");
    }
    return 0;
}

float Input::getAxisRaw(std::string_view name) const {
    if (const AxisState* a = keyAxis(name)) return a->raw;
    return getAxis(name);
}

void Input::setScreen(int width, int height, float dpi) {
    // Values of zero or less leave the old setting in place one by one, so a resize event with dpi
    // 0 changes just the size.
    if (width > 0) screenWidth_ = width;
    if (height > 0) screenHeight_ = height;
    if (dpi > 0) dpi_ = dpi;
}

// The up flags set here stay readable until the next beginFrame clears them. Axis values are not
// reset; with no key held they glide back to 0 in updateAxes.
void Input::releaseAll() {
    for (KeyState& k : keys_) {
        if (k.held) k.up = true;
        k.held = false;
    }
    for (KeyState& b : buttons_) {
        if (b.held) b.up = true;
        b.held = false;
    }
    for (Touch& t : touches_) {
        // A touch that already ended normally keeps that phase; the others are reported as
        // cancelled and erased by the next beginFrame.
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    }
    simulatedFinger_ = -1;
}

}  // namespace zup
