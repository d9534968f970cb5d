/*
 * Opens one SDL window with an OpenGL context and turns SDL's event queue into WindowEvent values.
 * open() starts SDL video, creates the window, then the context, and passes to close() on a
 * failure after video has started, so a half-built window leaves nothing behind. The handles live
 * in Impl, where a null pointer means "not open"; methods test that instead of keeping a separate
 * state. While the window is open, pollEvents() translates events for the callback and swap()
 * presents what was drawn.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace zup {

namespace {

// SDL counts starts of a subsystem, so a true result must be paired with one SDL_QuitSubSystem.
// displayAvailable() gives its start back at once; open() records it in videoStarted for close()
// to return.
bool startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::warning(std::string("[Window] no display: ") + SDL_GetError());
        return false;
    }
    return true;
}

// SDL numbers left 1, middle 2, right 3, so right and middle trade places here. Further buttons
// just shift down by one: SDL's 4 becomes 3.
int engineButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return static_cast<int>(sdlButton) - 1;
    }
}

}  // namespace

// The context exists only while the window does. videoStarted can be true with both pointers null,
// when window creation has failed and close() has yet to run.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;

    int drawableHeight() const {
        int w = 0, h = 0;
        if (window) SDL_GL_GetDrawableSize(window, &w, &h);
        return h;
    }
    // SDL reports window points from the top-left; cameras count pixels from the bottom-left.
    void toScreen(int px, int py, float& x, float& y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // Scale is drawable pixels per window point, and falls back to 1 for a zero-sized window
        // to avoid dividing by zero. With a 1280x720 window on a 2560x1440 drawable, the point
        // (100, 50) becomes x = 200, y = 1440 - 100 = 1340.
        const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
        x = static_cast<float>(px) * sx;
        y = static_cast<float>(dh) - static_cast<float>(py) * sy;
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() { close(); }

bool Window::displayAvailable() {
    if (!startVideo()) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool Window::open(const WindowSettings& s) {
    // Reopening must release the earlier window and its video start first, or the handles below
    // would be overwritten and the start count would never return to zero.
    close();
    if (!startVideo()) return false;
    // Set before anything else can fail, because close() gives the video start back only when this
    // is true.
    impl_->videoStarted = true;
    // The attributes have to be set before SDL_CreateWindow and SDL_GL_CreateContext, which read
    // them to choose the pixel format and context version.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (s.mode == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    if (s.mode == WindowMode::Borderless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Width and height fall back separately: a request of 0 by 600 opens 1280 by 600.
    impl_->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     s.width > 0 ? s.width : 1280, s.height > 0 ? s.height : 720, flags);
    if (!impl_->window) {
        // SDL_GetError() is read before close(), whose own SDL calls could replace the message.
        Log::warning(std::string("[Window] cannot open a window: ") + SDL_GetError());
        close();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        Log::warning(std::string("[Window] no OpenGL 3.3 core context: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent. Its
    // result is ignored: a driver that refuses the interval doesn't make open() fail.
    setVsync(s.vsync);
    return true;
}

// Drains the whole SDL queue in one call. Events with no WindowEvent counterpart are discarded,
// and with an empty callback the queue is still emptied but the count stays 0.
int Window::pollEvents(const std::function<void(const WindowEvent&)>& onEvent) {
    if (!impl_->videoStarted) return 0;
    int count = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent out;
        bool deliver = true;
        switch (e.type) {
            case SDL_QUIT: out.type = WindowEventType::Quit; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.type = WindowEventType::Resized;
                    // Asks for the drawable size because the event itself carries window points,
                    // which differ from pixels on high-dpi screens.
                    SDL_GL_GetDrawableSize(impl_->window, &out.width, &out.height);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.type = WindowEventType::FocusGained;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.type = WindowEventType::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    out.type = WindowEventType::Minimized;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    out.type = WindowEventType::Restored;
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    // SDL by default also posts SDL_QUIT when the last window closes, so the
                    // callback can see Quit twice for one click and should tolerate it.
                    out.type = WindowEventType::Quit;
                } else {
                    deliver = false;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
                // Named from the keycode, not the scancode, so the name follows the user's
                // keyboard layout.
                out.key = SDL_GetKeyName(e.key.keysym.sym);
                out.repeat = e.key.repeat != 0;
                break;
            case SDL_TEXTINPUT:
                out.type = WindowEventType::TextInput;
                out.text = e.text.text;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseButtonDown
                                                         : WindowEventType::MouseButtonUp;
                out.button = engineButton(e.button.button);
                impl_->toScreen(e.button.x, e.button.y, out.x, out.y);
                break;
            case SDL_MOUSEMOTION:
                out.type = WindowEventType::MouseMotion;
                impl_->toScreen(e.motion.x, e.motion.y, out.x, out.y);
                // Deltas stay in SDL's window points. SDL's y grows downwards, hence the sign
                // change: yrel = -5 gives dy = 5.
                out.dx = static_cast<float>(e.motion.xrel);
                out.dy = -static_cast<float>(e.motion.yrel);
                break;
            case SDL_MOUSEWHEEL:
                out.type = WindowEventType::MouseWheel;
                out.wheelX = e.wheel.preciseX;
                out.wheelY = e.wheel.preciseY;
                break;
            default: deliver = false; break;
        }
        if (deliver && onEvent) {
            onEvent(out);
            ++count;
        }
    }
    return count;
}

void Window::swap() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

// Tears down in reverse order of creation: context, window, video. Each step is guarded and resets
// its field, so this can run on a partly opened window, or repeatedly, without releasing anything
// twice.
void Window::close() {
    if (impl_->context) {
        SDL_GL_DeleteContext(impl_->context);
        impl_->context = nullptr;
    }
    if (impl_->window) {
        SDL_DestroyWindow(impl_->window);
        impl_->window = nullptr;
    }
    if (impl_->videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        impl_->videoStarted = false;
    }
}

bool Window::isOpen() const { return impl_->window != nullptr; }

bool Window::makeCurrent() {
    return impl_->window && SDL_GL_MakeCurrent(impl_->window, impl_->context) == 0;
}

int Window::width() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const { return impl_->drawableHeight(); }

void Window::setTitle(const std::string& title) {
    if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

bool Window::setVsync(int interval) {
    // Without a context there is nothing to apply the interval to, so calls before open() return
    // false.
    if (!impl_->context) return false;
    return SDL_GL_SetSwapInterval(interval) == 0;
}

}  // namespace zup
