#pragma once
// What the player sees: a desktop window when one can open, otherwise a
// headless device that renders only when a screenshot is asked for.

#include <memory>
#include <optional>
#include <string>

#include "platform/input/InputEvent.h"

namespace zup {

class RenderDevice;
class UiRenderer;
class Window;
struct WindowEvent;

class Display {
public:
    Display();
    ~Display();

    /// Opens a window (when `headless` is false and a display exists) or a
    /// headless device; false, logged, when neither can be made and a
    /// picture is needed.
    bool open(bool headless, int width, int height, bool needPicture);
    bool hasWindow() const;
    /// Renders the scene as it stands and writes it as a PNG; false, logged, on failure.
    bool screenshot(const std::string& path);
    void close();

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<UiRenderer> ui_;
    int pollHook_ = -1;

    void installDrawing(bool swapWindow);
};

/// The input event a window event stands for, if any.
std::optional<InputEvent> inputEventFromWindow(const WindowEvent& event);
/// True when the window event sends the app to the background, false when it brings it back.
std::optional<bool> pauseFromWindow(const WindowEvent& event);

}  // namespace zup
