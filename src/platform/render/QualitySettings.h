#pragma once
// Quality and render-pipeline switches as one record the game reads and
// writes by field. The device honours renderScale, msaaSamples, anisotropy,
// textureMipLimit, lodBias (for mesh LOD choices) and realtimeReflectionProbes;
// the rest are kept for the game and for a later shadow pass.

#include <string>
#include <vector>

namespace zup {

enum class ShadowQuality { Disable, HardOnly, All };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

struct QualitySettings {
    int qualityLevel = 2;
    std::vector<std::string> levelNames{"Low", "Medium", "High"};
    /// Scale of the render resolution against the output (0.1 .. 2).
    float renderScale = 1;
    float shadowDistance = 50;
    int shadowResolution = 2048;
    int shadowCascades = 1;
    bool softShadows = true;
    ShadowQuality shadows = ShadowQuality::All;
    /// 1, 2, 4 or 8 samples for cameras that allow MSAA.
    int msaaSamples = 1;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    float lodBias = 1;
    /// Mip levels skipped for every texture (0 = full size).
    int textureMipLimit = 0;
    /// -1 leaves the rate to the platform.
    int targetFrameRate = -1;
    /// 0 off, 1 every vertical blank, 2 every second one.
    int vSyncCount = 1;
    bool realtimeReflectionProbes = true;
    bool hdr = true;
};

}  // namespace zup
