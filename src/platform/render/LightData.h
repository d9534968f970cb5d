#pragma once
// A light as data: placed by position and rotation (it shines along its +z).

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

struct LightData {
    LightType type = LightType::Directional;
    Vector3 position;
    Quaternion rotation;
    Color color = Color::white();
    float intensity = 1;
    /// Reach of point and spot lights in world units.
    float range = 10;
    /// Full cone angle of a spot light in degrees.
    float spotAngle = 30;
    /// Inner cone angle where the falloff starts; 0 means 80% of spotAngle.
    float innerSpotAngle = 0;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
    /// Renderers on these layers are lit.
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Reaches renderers with bakedLighting through their light maps rather than per pixel
    /// (a light that does not move while they are drawn); every other renderer as usual.
    bool baked = false;

    /// The direction light travels (rotation applied to +z).
    Vector3 direction() const { return rotation * Vector3::forward(); }
};

}  // namespace zup
