#pragma once
// Draws the screen-space canvases over whatever the device's screen holds:
// graphics in canvas order, images and raw images with their textures,
// text through a glyph atlas. Call after the scene's frame is rendered.
// Graphics in a row that share a texture go out as one mesh (a batch); a
// batch's mesh reaches the device again only when one of its graphics changed.

#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace zup {

class CameraData;
class RenderDevice;
class UiCamera;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Updates the canvases and draws every overlay canvas (and camera canvas
    /// without a camera) onto the device's screen; returns the number of graphics drawn.
    int drawOverlays(RenderDevice& device);
    /// Draws the world-space canvases (and camera canvases whose camera is this one,
    /// `uiCamera` being the same camera as the UI sees it) through a scene camera,
    /// depth-tested against the scene; call from the camera's end-of-render hook.
    /// Returns the number of graphics drawn.
    int drawWorldCanvases(RenderDevice& device, const CameraData& camera, const UiCamera* uiCamera = nullptr);

    /// What the last draw call did: graphics drawn, batches (draws) sent, batches re-sent to the device.
    struct Stats {
        int graphics = 0;
        int batches = 0;
        int rebuilt = 0;
    };
    const Stats& lastStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Draws the overlay canvases on a fresh headless device of the given size over
/// `background` and writes a PNG. False (logged) without an EGL device or when the
/// file cannot be written. The UI screen is set to that size.
bool renderUiScreenshot(int width, int height, const std::string& path, const Color& background = Color::black());

}  // namespace zup
