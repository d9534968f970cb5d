/*
 * Feeds hand-built SDL events to translateSdlEvent and checks the engine event that comes back, or
 * that none does. Each call also takes the window size, which pointer events need to turn SDL's
 * top-left coordinates into a bottom-left origin. The result is tested before it is dereferenced,
 * since dropped events come back empty. Several tests reuse one event and change a single field
 * between calls, so the order of the lines matters.
 */
#ifdef ZUP_HAVE_SDL2

#include "platform/input/SdlInputEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace zup {
namespace {

constexpr int width = 800;
constexpr int height = 600;

// Zeroes the whole event first, so fields not set here hold no stray values. A non-zero repeat
// marks the key-downs SDL sends while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInputEvents, KeysMapToOurCodesAndRepeatsAreDropped) {
    struct Case {
        SDL_Keycode sym;
        KeyCode expected;
    };
    // SDLK_ESCAPE and SDLK_AC_BACK share one expected code, so the mapping is not one-to-one.
    const std::vector<Case> cases = {
        {SDLK_a, KeyCode::A},         {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},    {SDLK_F12, KeyCode::F12},       {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_SPACE, KeyCode::Space},
    };
    for (const Case& c : cases) {
        const auto down = translateSdlEvent(key(SDL_KEYDOWN, c.sym), width, height);
        ASSERT_TRUE(down) << c.sym;
        EXPECT_EQ(down->type, InputEventType::KeyDown);
        EXPECT_EQ(down->key, c.expected) << c.sym;
        const auto up = translateSdlEvent(key(SDL_KEYUP, c.sym), width, height);
        ASSERT_TRUE(up);
        EXPECT_EQ(up->type, InputEventType::KeyUp);
    }
    // Same key as the first case; only repeat = 1 makes the result empty. Caps Lock is refused for
    // its keycode instead.
    EXPECT_FALSE(translateSdlEvent(key(SDL_KEYDOWN, SDLK_a, 1), width, height));
    EXPECT_FALSE(translateSdlEvent(key(SDL_KEYDOWN, SDLK_CAPSLOCK), width, height));
}

TEST(SdlInputEvents, PointerPositionsUseTheBottomLeftOrigin) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 0;
    auto ev = translateSdlEvent(e, width, height);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->button, MouseButton::Right);
    // Mouse rows are whole pixels counted from the top, so the flip is height - 1 - y: 600 - 1 - 0
    // = 599.
    EXPECT_TRUE(ev->position.exactlyEquals({10, 599}));

    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: Input makes its own
    EXPECT_FALSE(translateSdlEvent(e, width, height));

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 2;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    ev = translateSdlEvent(f, width, height);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, InputEventType::TouchDown);
    EXPECT_EQ(ev->fingerId, 2);
    // Finger coordinates are fractions of the window, so x is 0.25 * 800 = 200 and y is (1 - 0.25)
    // * 600 = 450, without the mouse's minus one.
    EXPECT_TRUE(ev->position.exactlyEquals({200, 450}));

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ev = translateSdlEvent(w, width, height);
    ASSERT_TRUE(ev);
    // A flipped wheel reports the opposite sign, so y = 1 must arrive as -1.
    EXPECT_FLOAT_EQ(ev->scroll.y, -1.0f);
}

TEST(SdlInputEvents, WindowEventsResizeOrReleaseInput) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 1280;
    e.window.data2 = 720;
    // The new size comes from data1 and data2, not from the 800 by 600 passed in.
    auto ev = translateSdlEvent(e, width, height);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, InputEventType::ScreenResize);
    EXPECT_EQ(ev->width, 1280);
    EXPECT_EQ(ev->height, 720);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ev = translateSdlEvent(e, width, height);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, InputEventType::FocusLost);
    e.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(translateSdlEvent(e, width, height));
}

TEST(SdlInputEvents, TextInputBecomesTypedText) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed char array, hence the bounded copy; the string takes five bytes
    // plus the terminator.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xC3\xA9t\xC3\xA9");  // "été"
    auto ev = translateSdlEvent(e, width, height);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, InputEventType::Text);
    EXPECT_EQ(ev->text, "\xC3\xA9t\xC3\xA9");
    // Ending the string at its first byte leaves no text, and that must give no event rather than
    // an empty one.
    e.text.text[0] = '\0';
    EXPECT_FALSE(translateSdlEvent(e, width, height));
}

}  // namespace
}  // namespace zup

#endif  // ZUP_HAVE_SDL2
