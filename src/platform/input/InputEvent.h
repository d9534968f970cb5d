#pragma once
// One raw input event as the window or a script produces it. Positions are in
// pixels with the origin at the bottom-left corner of the screen, y up.

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <string>

namespace zup {

enum class InputEventType {
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    MouseWheel,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    ScreenResize,
    /// The window lost focus: every held key, button and touch is released.
    FocusLost,
    /// Text typed through the keyboard or an input method, UTF-8 in `text`.
    Text,
};

/// Mouse button numbers as the game reads them.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    MouseButton button = MouseButton::Left;
    int fingerId = 0;
    /// Pointer position (mouse and touch events).
    Vector2 position;
    /// Wheel movement, positive up / right.
    Vector2 scroll;
    /// ScreenResize: new size in pixels and dots per inch.
    int width = 0;
    int height = 0;
    float dpi = 0;
    /// Text: the typed characters, UTF-8.
    std::string text;

    static InputEvent keyDown(KeyCode k) { InputEvent e; e.type = InputEventType::KeyDown; e.key = k; return e; }
    static InputEvent keyUp(KeyCode k) { InputEvent e; e.type = InputEventType::KeyUp; e.key = k; return e; }
    static InputEvent mouseDown(MouseButton b, Vector2 p) { InputEvent e; e.type = InputEventType::MouseButtonDown; e.button = b; e.position = p; return e; }
    static InputEvent mouseUp(MouseButton b, Vector2 p) { InputEvent e; e.type = InputEventType::MouseButtonUp; e.button = b; e.position = p; return e; }
    static InputEvent mouseMove(Vector2 p) { InputEvent e; e.type = InputEventType::MouseMove; e.position = p; return e; }
    static InputEvent mouseWheel(Vector2 s) { InputEvent e; e.type = InputEventType::MouseWheel; e.scroll = s; return e; }
    static InputEvent touchDown(int id, Vector2 p) { InputEvent e; e.type = InputEventType::TouchDown; e.fingerId = id; e.position = p; return e; }
    static InputEvent touchMove(int id, Vector2 p) { InputEvent e; e.type = InputEventType::TouchMove; e.fingerId = id; e.position = p; return e; }
    static InputEvent touchUp(int id, Vector2 p) { InputEvent e; e.type = InputEventType::TouchUp; e.fingerId = id; e.position = p; return e; }
    static InputEvent touchCancel(int id) { InputEvent e; e.type = InputEventType::TouchCancel; e.fingerId = id; return e; }
    static InputEvent screenResize(int w, int h, float d) { InputEvent e; e.type = InputEventType::ScreenResize; e.width = w; e.height = h; e.dpi = d; return e; }
    static InputEvent focusLost() { InputEvent e; e.type = InputEventType::FocusLost; return e; }
    static InputEvent typed(std::string t) { InputEvent e; e.type = InputEventType::Text; e.text = std::move(t); return e; }
};

}  // namespace zup
