#pragma once
// One-call pictures for tools and the headless executable.

#include <string>

#include "platform/render/SceneFrame.h"

namespace zup {

class RenderDevice;

/// Renders the frame's cameras (those without a target texture draw to the
/// screen) at width x height on a fresh headless device and writes the screen
/// to a PNG. False (logged) without an EGL device, without cameras, or when the
/// file cannot be written.
bool renderScreenshot(const SceneFrame& frame, int width, int height, const std::string& path);

/// Same on an existing device, at its current screen size.
bool renderScreenshot(RenderDevice& device, const SceneFrame& frame, const std::string& path);

}  // namespace zup
