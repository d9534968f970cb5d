/*
 * Renders one frame and saves the screen to a file; the sized overload creates a headless device
 * and passes it to the other, which does the work.
 */
#include "platform/render/Screenshot.h"

#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"

namespace zup {

bool renderScreenshot(RenderDevice& device, const SceneFrame& frame, const std::string& path) {
    // Checked before rendering, so a frame without cameras writes no file.
    if (frame.cameras.empty()) {
        Log::error("[Render] screenshot '" + path + "': the frame has no camera");
        return false;
    }
    device.renderFrame(frame);
    return device.saveScreenshot(path);
}

bool renderScreenshot(const SceneFrame& frame, int width, int height, const std::string& path) {
    if (width < 1 || height < 1) {
        Log::error("[Render] screenshot size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // The device is owned here and destroyed on return, after the picture has been saved.
    std::unique_ptr<RenderDevice> device = RenderDevice::createHeadless(width, height);
    if (!device) return false;
    return renderScreenshot(*device, frame, path);
}

}  // namespace zup
