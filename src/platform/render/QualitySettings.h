#pragma once
// The renderer's quality switches, one record the game reads and writes by
// field. Every field is honoured by the device: render scale, MSAA,
// anisotropy, the texture mip limit, HDR intermediate targets, realtime
// reflection probes, the detail kept on small meshes, the sun's shadow map
// (mode, soft filtering, resolution, distance and cascades) and spot and point
// light shadows.

namespace zup {

enum class ShadowQuality { Disable, HardOnly, All };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

struct QualitySettings {
    /// Scale of the render resolution against the output (0.1 .. 2).
    float renderScale = 1;
    /// Disable: no shadow map; HardOnly: soft lights cast hard shadows.
    ShadowQuality shadows = ShadowQuality::All;
    /// Soft lights filter their shadow edges (with shadows == All).
    bool softShadows = true;
    /// Side of each cascade's shadow map in pixels (256 .. 4096).
    int shadowResolution = 2048;
    /// How far from the main camera shadows reach, in world units.
    float shadowDistance = 50;
    /// Slices of the view with their own shadow map (1 .. 4), finer near the camera.
    int shadowCascades = 1;
    /// Spot and point lights with shadows cast them (half the resolution, up to
    /// eight views a frame: one per spot light, six per point light).
    bool additionalLightShadows = true;
    /// 1, 2, 4 or 8 samples for cameras that allow MSAA.
    int msaaSamples = 1;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    /// Mip levels skipped for every texture (0 = full size).
    int textureMipLimit = 0;
    bool realtimeReflectionProbes = true;
    /// Detailed meshes drawn small (a few dozen pixels across at most) use coarser
    /// triangle lists whose surface stays within this many screen pixels of the full mesh;
    /// 0 always draws them whole.
    float lodPixelError = 0.5f;
    /// Colour-graded cameras draw into a half-float target first (the grade sees
    /// values above 1); off, into an 8-bit one.
    bool hdr = true;

    /// @name Switches the device keeps as values (read by whoever sizes its work by them)
    ///@{
    /// Screen refreshes per frame shown; 0 does not wait for the screen.
    int vSyncCount = 0;
    /// Bones that may move one skinned vertex (1, 2 or 4).
    int skinWeights = 4;
    /// Scales the distances at which detailed meshes go coarser (1 = as authored).
    float lodBias = 1;
    /// The finest detail level drawn (0 = the full mesh).
    int maximumLodLevel = 0;
    /// Rays particle collisions may cast per frame.
    int particleRaycastBudget = 256;
    bool softParticles = true;
    bool softVegetation = true;
    /// Billboards turn to the camera's position rather than its plane.
    bool billboardsFaceCameraPosition = true;
    ///@}
};

}  // namespace zup
