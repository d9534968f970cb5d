#pragma once
// Scene-wide lighting environment: ambient light, fog and sky.

#include <memory>

#include "platform/math/Color.h"

namespace zup {

class Material;

enum class AmbientMode { Flat, Trilight, Skybox };
enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    /// @name Ambient
    ///@{
    AmbientMode ambientMode = AmbientMode::Flat;
    /// Flat ambient colour (also the sky colour of the three-colour gradient).
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    Color ambientSkyColor{0.2f, 0.2f, 0.2f, 1};
    Color ambientEquatorColor{0.1f, 0.1f, 0.1f, 1};
    Color ambientGroundColor{0.05f, 0.05f, 0.05f, 1};
    float ambientIntensity = 1;
    ///@}

    /// @name Fog (distance from the camera)
    ///@{
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    ///@}

    /// @name Sky
    ///@{
    /// Drawn behind everything by cameras clearing to the sky; a material on the
    /// "Skybox" shader (_Tex panorama, _Tint, _Exposure, _Rotation in degrees).
    /// Without one those cameras clear to skyColor.
    std::shared_ptr<Material> skybox;
    Color skyColor{0.192f, 0.302f, 0.475f, 1};
    ///@}

    /// Ambient colour for a surface normal's y (-1 ground .. 1 sky).
    Color ambientFor(float normalY) const;
    /// Takes back the ambient group and the fog switch of a saved copy: what a lit room borrows
    /// from the scene and returns when it closes (the fog's shape and the sky stay).
    void restoreAmbientAndFog(const RenderSettings& saved) {
        ambientMode = saved.ambientMode;
        ambientLight = saved.ambientLight;
        ambientSkyColor = saved.ambientSkyColor;
        ambientEquatorColor = saved.ambientEquatorColor;
        ambientGroundColor = saved.ambientGroundColor;
        ambientIntensity = saved.ambientIntensity;
        fog = saved.fog;
    }
};

}  // namespace zup
