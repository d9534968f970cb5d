/*
 * Turns one SDL event at a time into at most one raw input event. The switch on the event type
 * picks a branch, which maps the key, button or finger through the small helpers and converts
 * positions with one of two lambdas. Both lambdas flip y, because SDL counts it down from the top.
 * Nothing is kept between calls, so the caller must pass the current window size each time, above
 * all after a resize.
 */
#ifdef ZUP_HAVE_SDL2

#include "platform/input/SdlInputEvents.h"

#include <SDL2/SDL.h>

namespace zup {
namespace {

KeyCode keyFromSdl(SDL_Keycode sym) {
    // The offset arithmetic needs KeyCode to list its letters, digits and function keys in
    // unbroken order: SDLK_d is 3 past SDLK_a, so it becomes KeyCode::A + 3.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button reads as Escape
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    // None makes translateSdlEvent drop the event, so a key outside the three ranges above has no
    // effect until it gets a case here.
    default: return KeyCode::None;
    }
}

std::optional<MouseButton> buttonFromSdl(Uint8 b) {
    if (b == SDL_BUTTON_LEFT) return MouseButton::Left;
    if (b == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (b == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return std::nullopt;
}

// Finger ids are small on phones; other systems may hand out large ones.
int fingerFromSdl(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

std::optional<InputEvent> translateSdlEvent(const SDL_Event& e, int screenWidth, int screenHeight) {
    // Mouse positions are whole pixel rows, hence the -1: in a window 720 high, y 0 becomes 719
    // and y 719 becomes 0.
    auto pointer = [screenHeight](int x, int y) { return Vector2{float(x), float(screenHeight - 1 - y)}; };
    // Touch positions are fractions of the window, not rows, so there is no -1: with a height of
    // 720, ny 0.25 becomes 540 and ny 0 becomes 720.
    auto finger = [screenWidth, screenHeight](float nx, float ny) {
        return Vector2{nx * float(screenWidth), (1.0f - ny) * float(screenHeight)};
    };
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key sends repeated downs; dropping them leaves one keyDown per press. Text from a
        // held key still repeats, since it arrives as SDL_TEXTINPUT.
        if (e.key.repeat) return std::nullopt;
        const KeyCode k = keyFromSdl(e.key.keysym.sym);
        if (k == KeyCode::None) return std::nullopt;
        return e.type == SDL_KEYDOWN ? InputEvent::keyDown(k) : InputEvent::keyUp(k);
    }
    case SDL_TEXTINPUT:
        if (e.text.text[0] == '\0') return std::nullopt;
        return InputEvent::typed(e.text.text);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;  // Input makes its own from touches
        const auto b = buttonFromSdl(e.button.button);
        if (!b) return std::nullopt;
        const Vector2 p = pointer(e.button.x, e.button.y);
        return e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(*b, p) : InputEvent::mouseUp(*b, p);
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return InputEvent::mouseMove(pointer(e.motion.x, e.motion.y));
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        // A flipped wheel reports both axes negated, so the sign is turned back: a y of 1 becomes
        // -1.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        return InputEvent::mouseWheel(Vector2{float(e.wheel.x) * flip, float(e.wheel.y) * flip});
    }
    case SDL_FINGERDOWN:
        return InputEvent::touchDown(fingerFromSdl(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERMOTION:
        return InputEvent::touchMove(fingerFromSdl(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERUP:
        return InputEvent::touchUp(fingerFromSdl(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            return InputEvent::screenResize(e.window.data1, e.window.data2, 0);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return InputEvent::focusLost();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

}  // namespace zup

#endif  // ZUP_HAVE_SDL2
