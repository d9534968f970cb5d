#pragma once
// A desktop window with an OpenGL 3.3 core context, through SDL2. Events are
// delivered to a callback; mouse positions use screen coordinates (pixels from
// the bottom-left, as cameras do).

#include <functional>
#include <memory>
#include <string>

namespace zup {

enum class WindowMode { Windowed, Fullscreen, Borderless };

struct WindowSettings {
    std::string title = "Zup";
    int width = 1280;
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
    bool resizable = true;
    /// 0 off, 1 on (swap waits for the vertical blank).
    int vsync = 1;
    /// Created hidden (tests, off-screen tools).
    bool hidden = false;
};

enum class WindowEventType {
    Quit,
    Resized,
    FocusGained,
    FocusLost,
    Minimized,
    Restored,
    KeyDown,
    KeyUp,
    TextInput,
    MouseButtonDown,
    MouseButtonUp,
    MouseMotion,
    MouseWheel
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    /// Key name as SDL spells it ("Escape", "Return", "A", "Left"...).
    std::string key;
    bool repeat = false;
    /// UTF-8 text for TextInput.
    std::string text;
    /// Mouse button 0 left, 1 right, 2 middle (the engine's numbering).
    int button = -1;
    float x = 0, y = 0;    ///< pointer position, pixels from the bottom-left
    float dx = 0, dy = 0;  ///< motion since the last event (+y up)
    float wheelX = 0, wheelY = 0;
    int width = 0, height = 0;  ///< new drawable size for Resized
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// True when a display can be opened (SDL video starts).
    static bool displayAvailable();

    /// Opens the window with its GL context current; false (logged) when the
    /// display or an OpenGL 3.3 core context is unavailable. Reopening closes first.
    bool open(const WindowSettings& settings);
    /// Delivers pending events in order; returns how many.
    int pollEvents(const std::function<void(const WindowEvent&)>& onEvent);
    /// Shows the frame drawn into the default framebuffer.
    void swap();
    void close();
    bool isOpen() const;
    /// Makes this window's context current on the calling thread.
    bool makeCurrent();
    /// Drawable size in pixels (may differ from the requested size on high-dpi screens).
    int width() const;
    int height() const;
    void setTitle(const std::string& title);
    /// False when the driver refuses the interval.
    bool setVsync(int interval);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zup
