/*
 * Gives a run its picture and its input. With a window, a frame-start hook polls window events and
 * turns them into input events, pause changes and new sizes; without one, a frame-start hook
 * carries the input layer's screen size to the UI and the device. World canvases are drawn at the
 * end of a camera's scene, and overlays after the render, followed by the swap when there is a
 * window. These callbacks hold raw pointers to the window, device and UI renderer, so close()
 * detaches the loop hook and the after-render callback before it destroys those objects.
 */
#include "app/Display.h"

#include <string>

#include "platform/audio/AudioEngine.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/ui/UiScreen.h"
#include "platform/uidraw/UiRenderer.h"
#include "platform/window/Window.h"

namespace zup {
namespace {

// The window spells keys as SDL does ("Left Shift", "Up"); scripts and the
// input layer use "LeftShift", "UpArrow".
std::optional<KeyCode> keyFromWindowName(std::string name) {
    // Only the bare names are arrows: "Left" becomes "LeftArrow", while "Left Shift" fails the
    // comparison and merely loses its space to become "LeftShift".
    if (name == "Left" || name == "Right" || name == "Up" || name == "Down") name += "Arrow";
    std::erase(name, ' ');
    return keyCodeFromName(name);
}

// The device scorer reads the chip as the context names it; run settings given later override it.
void tellDeviceOfChip(const RenderDevice& device) {
    // Starting from the current settings keeps the other fields as they were. A name of "?" counts
    // as unknown and leaves its field alone too.
    DeviceSettings d = Device::settings();
    if (const std::string chip = device.chipName(); chip != "?") d.gpuName = chip;
    if (const std::string vendor = device.vendorName(); vendor != "?") d.gpuVendor = vendor;
    Device::setSettings(d);
}

}  // namespace

std::optional<InputEvent> inputEventFromWindow(const WindowEvent& e) {
    switch (e.type) {
        case WindowEventType::KeyDown:
        case WindowEventType::KeyUp: {
            // Repeats are dropped, so a held key gives one keyDown until it is released.
            if (e.repeat) return std::nullopt;
            auto key = keyFromWindowName(e.key);
            if (!key) return std::nullopt;
            return e.type == WindowEventType::KeyDown ? InputEvent::keyDown(*key) : InputEvent::keyUp(*key);
        }
        case WindowEventType::MouseButtonDown:
        case WindowEventType::MouseButtonUp: {
            // The cast below is meant for 0 to 2 only; events from further buttons are dropped.
            if (e.button < 0 || e.button > 2) return std::nullopt;
            const auto button = static_cast<MouseButton>(e.button);
            return e.type == WindowEventType::MouseButtonDown ? InputEvent::mouseDown(button, {e.x, e.y})
                                                              : InputEvent::mouseUp(button, {e.x, e.y});
        }
        case WindowEventType::MouseMotion: return InputEvent::mouseMove({e.x, e.y});
        case WindowEventType::MouseWheel: return InputEvent::mouseWheel({e.wheelX, e.wheelY});
        case WindowEventType::Resized: return InputEvent::screenResize(e.width, e.height, 96.0f);
        case WindowEventType::FocusLost: return InputEvent::focusLost();
        case WindowEventType::TextInput:
            if (e.text.empty()) return std::nullopt;
            return InputEvent::typed(e.text);
        default: return std::nullopt;
    }
}

// None means the event says nothing about pausing, so a caller has to test for a value before
// reading it: Restored gives a present false, which resumes the loop.
std::optional<bool> pauseFromWindow(const WindowEvent& e) {
    if (e.type == WindowEventType::Minimized) return true;
    if (e.type == WindowEventType::Restored) return false;
    return std::nullopt;
}

Display::Display() = default;
Display::~Display() { close(); }

// Tries the window first and falls through to the headless path when the window or its render
// device fails. Success does not imply a device: without a window and with needPicture false,
// device_ stays null.
bool Display::open(bool headless, int width, int height, bool needPicture) {
    if (!headless && Window::displayAvailable()) {
        window_ = std::make_unique<Window>();
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        if (window_->open(settings)) {
            // The device is made for the current context, so this has to follow the opening of the
            // window.
            device_ = RenderDevice::createForCurrentContext(window_->width(), window_->height());
            if (device_) {
                tellDeviceOfChip(*device_);
                RenderSystem::install(device_.get(), RenderCadence::EveryFrame);
                installDrawing(true);
                Window* win = window_.get();
                Device::setWindowScreen({window_->width(), window_->height(), 60.0f, 96.0f});
                Input::shared().queue().push(InputEvent::screenResize(window_->width(), window_->height(), 96.0f));
                AudioEngine::shared().openDevice();
                RenderDevice* dev = device_.get();
                pollHook_ = FrameLoop::addHook(
                    FrameHook::FrameStart,
                    [win, dev] {
                        win->pollEvents([dev](const WindowEvent& e) {
                            if (e.type == WindowEventType::Quit) FrameLoop::requestQuit();
                            // A minimised window is the desktop's app in the background.
                            if (auto paused = pauseFromWindow(e)) FrameLoop::setPaused(*paused);
                            // No branch here returns, so one event can act more than once: Resized
                            // sets the device and UI sizes and still reaches the input queue below
                            // as a screenResize.
                            if (e.type == WindowEventType::Resized) {
                                dev->setScreenSize(e.width, e.height);
                                UiScreen::setSize(e.width, e.height);
                            }
                            if (auto input = inputEventFromWindow(e)) Input::shared().queue().push(*input);
                        });
                    },
                    -2000);
                Log::info("[Zup] window " + std::to_string(window_->width()) + "x" + std::to_string(window_->height()));
                return true;
            }
        }
        Log::warning("[Zup] no window could open; running headless");
        // Dropping the window makes hasWindow() report false and keeps close() from closing an
        // audio device that this path never opened.
        window_.reset();
    }
    if (!needPicture) {
        // Headless runs draw only on request; scripted touches still land on a screen of this size.
        UiScreen::setSize(width, height);
        // The hook installed next copies the input layer's size to the UI, so the input layer has
        // to be told the same size.
        Input::shared().queue().push(InputEvent::screenResize(width, height, 96.0f));
        followScriptedScreen();
        return true;
    }
    device_ = RenderDevice::createHeadless(width, height);
    if (!device_) {
        Log::error("[Zup] no headless rendering device could be made");
        return false;
    }
    tellDeviceOfChip(*device_);
    RenderSystem::install(device_.get(), RenderCadence::OnRequest);
    installDrawing(false);
    Input::shared().queue().push(InputEvent::screenResize(width, height, 96.0f));
    followScriptedScreen();
    return true;
}

// Without a window a scripted "screen" line is the rotation: the UI and the
// picture take the input's new size at the start of the next frame's work.
void Display::followScriptedScreen() {
    // Null when open() made no device; the hook then resizes only the UI.
    RenderDevice* dev = device_.get();
    pollHook_ = FrameLoop::addHook(
        FrameHook::FrameStart,
        [dev] {
            const Input& in = Input::shared();
            // Work is done only on a change: with the UI at 1280x720 and the input at 720x1280 the
            // sizes are set once, and the next frame returns here.
            if (in.screenWidth() == UiScreen::width() && in.screenHeight() == UiScreen::height()) return;
            if (dev) dev->setScreenSize(in.screenWidth(), in.screenHeight());
            UiScreen::setSize(in.screenWidth(), in.screenHeight());
        },
        -900);
}

// The UI goes over the scene: world canvases with each camera, overlays last.
void Display::installDrawing(bool swapWindow) {
    // Needs device_ to be set, because the UI takes its size from it.
    ui_ = std::make_unique<UiRenderer>();
    UiScreen::setSize(device_->screenWidth(), device_->screenHeight());
    RenderDevice* dev = device_.get();
    UiRenderer* ui = ui_.get();
    // Inside the scene's own picture: behind what stands in front, through the camera's effects.
    dev->addSceneEndHook([dev, ui](CameraData& camera) { ui->drawWorldCanvases(*dev, camera); });
    Window* win = swapWindow ? window_.get() : nullptr;
    // The swap comes last, or the overlays would miss the picture being shown. A null win, as in a
    // headless run, skips it.
    RenderSystem::setAfterRender([dev, ui, win] {
        ui->drawOverlays(*dev);
        if (win) win->swap();
    });
}

bool Display::hasWindow() const { return window_ != nullptr; }

bool Display::screenshot(const std::string& path) {
    if (!device_) {
        Log::error("[Zup] no rendering device for a screenshot");
        return false;
    }
    // The short circuit means nothing is saved when the render fails; both failures give the same
    // log line.
    if (!RenderSystem::renderNow() || !device_->saveScreenshot(path)) {
        Log::error("[Zup] the screenshot could not be written to " + path);
        return false;
    }
    Log::info("[Zup] screenshot written to " + path);
    return true;
}

// Each step tests its own member, so this also works on a display that never opened or is already
// closed, as when the destructor runs after an explicit close().
void Display::close() {
    if (pollHook_ >= 0) FrameLoop::removeHook(pollHook_);
    pollHook_ = -1;
    if (device_) {
        // The callback holds raw pointers to the UI renderer and device, so it goes while both
        // still exist.
        RenderSystem::setAfterRender(nullptr);
        RenderSystem::install(nullptr);
    }
    // The UI renderer goes before the device it draws with, and the device before the window whose
    // context it was made for.
    ui_.reset();
    device_.reset();
    if (window_) {
        AudioEngine::shared().closeDevice();
        window_->close();
    }
    window_.reset();
}

}  // namespace zup
