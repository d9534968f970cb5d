#pragma once
// A reflection probe: a cube map of the scene seen from its position, rendered
// by the device on request. Lit materials pick up the probe whose box holds them.

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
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
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1};
    bool enabled = true;

    /// Identity of the probe's cube map on the device.
    GpuResourceKey gpuKey;
};

}  // namespace zup
