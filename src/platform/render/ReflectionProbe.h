#pragma once
// A reflection probe: the scene seen from its position in six directions,
// rendered by the device on request (or every frame). Lit materials inside its
// box reflect it, scaled by their smoothness and specular colour.

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/CameraData.h"
#include "platform/render/GpuResourceKey.h"

namespace zup {

enum class ReflectionProbeMode { Baked, Realtime, Custom };
enum class ReflectionProbeRefreshMode { OnAwake, EveryFrame, ViaScripting };

struct ReflectionProbe {
    Vector3 position;
    /// Box of influence around position.
    Vector3 size{10, 10, 10};
    int resolution = 128;
    float intensity = 1;
    int importance = 1;
    ReflectionProbeMode mode = ReflectionProbeMode::Realtime;
    ReflectionProbeRefreshMode refreshMode = ReflectionProbeRefreshMode::ViaScripting;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Skybox clears to the scene's sky; SolidColor to backgroundColor.
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1};
    bool enabled = true;

    /// Identity of the probe's cube map on the device.
    GpuResourceKey gpuKey;
};

}  // namespace zup
