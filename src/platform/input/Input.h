#pragma once
// The input state the game reads during a frame. Everything reaches it through
// its queue: the window (or a script) pushes raw events, and the frame loop
// calls beginFrame() once at the start of each frame, which turns them into the
// per-frame state (key and button down/up flags, touch phases, axes).
//
// Axes: "Horizontal" (A/D and the left/right arrows) and "Vertical" (W/S and the
// up/down arrows) move toward the pressed direction at 3 units per second, fall
// back at 3 per second and snap through zero on a reversal; getAxisRaw gives
// -1, 0 or 1. "Mouse X" and "Mouse Y" are the pointer movement of the frame in
// pixels times 0.1 (the raw variant is the same). "Mouse ScrollWheel" is the
// wheel's vertical movement.
//
// Typed text: Text events of a frame are joined into inputString(). Bytes that
// are not well-formed UTF-8 are dropped (logged), so readers only ever see
// whole characters.

#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zup {

/// Whether the first finger also acts as the left mouse button, as on phones.
enum class MouseSimulation { FromTouches, Off };

class Input {
public:
    Input();

    /// The process-wide input the frame loop feeds and the game reads.
    static Input& shared();

    /// The queue the window or script fills; drained by beginFrame.
    InputQueue& queue() { return queue_; }

    /// Applies the queued events to start a new frame; deltaTime (unscaled seconds)
    /// drives the smoothed axes and tap timing. A touch that begins this frame keeps
    /// later events of the same finger for the next frame, so every touch is seen
    /// in the Began phase at least once.
    void beginFrame(float deltaTime);

    /// @name Keys
    ///@{
    /// True while the key is held.
    bool getKey(KeyCode key) const;
    /// True in the frame the key went down.
    bool getKeyDown(KeyCode key) const;
    /// True in the frame the key went up.
    bool getKeyUp(KeyCode key) const;
    /// True while any key or mouse button is held.
    bool anyKey() const;
    /// True when any key or mouse button went down this frame.
    bool anyKeyDown() const;
    /// The text typed this frame (UTF-8, in typing order; empty when none). Editing
    /// keys such as Backspace and Return are not in it: read them as keys.
    const std::string& inputString() const { return inputString_; }
    ///@}

    /// @name Mouse
    ///@{
    /// Button 0 left, 1 right, 2 middle; false for any other number.
    bool getMouseButton(int button) const;
    /// True in the frame the button went down.
    bool getMouseButtonDown(int button) const;
    /// True in the frame the button went up.
    bool getMouseButtonUp(int button) const;
    /// Pointer position in pixels, origin bottom-left.
    Vector2 mousePosition() const { return mousePosition_; }
    /// Wheel movement this frame.
    Vector2 mouseScrollDelta() const { return scrollDelta_; }
    /// Whether the first finger drives the left button and pointer (on by default).
    void setMouseSimulation(MouseSimulation mode) { mouseSimulation_ = mode; }
    ///@}

    /// @name Touches
    ///@{
    /// Fingers seen this frame, those that ended this frame included.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Touch by index in 0..touchCount()-1; a default touch for a bad index.
    Touch getTouch(int index) const;
    /// Every touch of this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    ///@}

    /// @name Axes
    ///@{
    /// Smoothed axis value; 0 for an unknown axis name (logged once per name).
    float getAxis(std::string_view name) const;
    /// Unsmoothed axis value; 0 for an unknown axis name.
    float getAxisRaw(std::string_view name) const;
    ///@}

    /// @name Screen
    ///@{
    /// Screen size in pixels and its dots per inch.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    float dpi() const { return dpi_; }
    /// Sets the screen at once (the window does this at start; later changes come as events).
    void setScreen(int width, int height, float dpi);
    ///@}

    /// Releases every key, button and touch (focus lost, scene reset).
    void releaseAll();

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct AxisState {
        float value = 0;
        float raw = 0;
    };

    void applyEvent(const InputEvent& e);
    void applyTouchDown(const InputEvent& e);
    void applyTouchMove(const InputEvent& e);
    void applyTouchEnd(int fingerId, const Vector2* position, TouchPhase phase);
    void updateAxes(float deltaTime);
    void simulateMouseFromTouches();
    Touch* findTouch(int fingerId);
    bool touchBeganThisFrame(int fingerId) const;
    const AxisState* keyAxis(std::string_view name) const;

    InputQueue queue_;
    std::array<KeyState, keyCodeCount> keys_{};
    std::array<KeyState, 3> buttons_{};
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Vector2 scrollDelta_;
    std::string inputString_;
    std::vector<Touch> touches_;
    AxisState horizontal_;
    AxisState vertical_;
    MouseSimulation mouseSimulation_ = MouseSimulation::FromTouches;
    int simulatedFinger_ = -1;
    float clock_ = 0;
    float lastTapTime_ = -1000;
    Vector2 lastTapPosition_;
    int lastTapCount_ = 0;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    float dpi_ = 160;
    mutable std::vector<std::string> unknownAxesLogged_;
};

}  // namespace zup
