#pragma once
// Internal: the device's GLSL programs and their uniform locations. Surface
// programs come in variants compiled on first use: a feature a draw does not
// use (shadows, probe, emission, fog, skinning...) is compiled out of it.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/math/Quaternion.h"
#include "platform/render/Shader.h"

namespace zup::gl {

constexpr int MaxLights = 8;
/// Point and spot lights one draw shades at most, the strongest that reach it.
constexpr int MaxObjectLights = 4;
static_assert(MaxObjectLights == 4, "the surface shader picks a draw's local light among four");
constexpr int MaxCascades = 4;
/// Shadow views of spot (one each) and point lights (six each) per frame.
constexpr int MaxLocalShadowViews = 8;
/// Bones one skinned draw can carry on the GPU; bigger skeletons skin on the CPU.
constexpr int MaxBones = 128;
/// A bone goes up as the three top rows of its matrix (the fourth is always 0 0 0 1).
constexpr int BoneFloats = 12;
/// Bones an instanced skinned draw can address across its figures' palettes (under 64 KiB).
constexpr int MaxInstancedBones = 1365;
constexpr GLuint FrameBlockBinding = 0;
constexpr GLuint BonesBlockBinding = 1;

/// Vertex attribute slots shared by every mesh program (8..11 instance matrix,
/// 12..14 instance normal matrix, 15 where the instance's bones start).
enum Attribute : GLuint {
    AttrPosition = 0,
    AttrNormal = 1,
    AttrTangent = 2,
    AttrColor = 3,
    AttrUv0 = 4,
    AttrUv1 = 5,
    AttrJoints = 6,
    AttrWeights = 7,
    AttrInstanceModel = 8,
    AttrInstanceNormal = 12,
    AttrInstancePalette = 15
};

/// Features of a surface program, or-ed into its variant key.
enum Variant : uint64_t {
    VariantLit = 1u << 0,
    VariantBaseMap = 1u << 1,
    VariantVertexColor = 1u << 2,
    VariantAlphaClip = 1u << 3,
    VariantFog = 1u << 4,
    VariantShadows = 1u << 5,
    VariantProbe = 1u << 6,
    VariantEmission = 1u << 7,
    VariantEmissionMap = 1u << 8,
    VariantSkinned = 1u << 9,
    VariantInstanced = 1u << 10,
    VariantLightMask = 1u << 11,  ///< some light skips the draw's layer
    VariantTrilight = 1u << 12,   ///< three-colour ambient gradient
    VariantSoftShadows = 1u << 13,
    VariantLocalShadows = 1u << 14,  ///< spot and point light shadows
    VariantWetFloor = 1u << 15,      ///< planar reflection in the base map, sampled in screen space
    VariantBaked = 1u << 26,         ///< ambient and baked lights read from the renderer's light map
    /// An opaque lit surface that also adds the gloss layer drawn over it (its uGloss* values),
    /// as that layer's additive draw would: one pass instead of two.
    VariantGlossOver = 1u << 27,
    VariantGloss = 1u << 31,         ///< clear-coat highlights only (the photo paint overlay); unlit: the ghost look
    /// The draw's three or more local lights each light most of it: they are shaded straight
    /// through, as two are, without the test of which reach each pixel (the same picture: a
    /// light adds exactly nothing outside its range and cone).
    VariantLightsCover = 1ull << 32,
    VariantOneBone = 1ull << 33  ///< skinned, every vertex following its first bone alone
};

/// Light counts by kind also live in the key (directional lights in 4 bits from bit 16,
/// a draw's point and spot lights, MaxObjectLights at most, in 3 bits each from bits 20
/// and 23), so each program's light loops unroll to exactly the pass's lights.
enum class LightKind { Directional = 0, Point = 1, Spot = 2 };
constexpr uint64_t variantWithLights(uint64_t key, int directional, int point, int spot) {
    return (key & ~(uint64_t{0x3FF} << 16)) | (static_cast<uint64_t>(directional) << 16) |
           (static_cast<uint64_t>(point) << 20) | (static_cast<uint64_t>(spot) << 23);
}
constexpr int variantLights(uint64_t key, LightKind kind) {
    if (kind == LightKind::Directional) return static_cast<int>((key >> 16) & 0xFu);
    return static_cast<int>((key >> (kind == LightKind::Point ? 20 : 23)) & 0x7u);
}
static_assert(MaxObjectLights <= 7 && MaxLights <= 15, "the light counts fit their bits");
/// Shadow cascades (1..4) in bits 28..30.
constexpr uint64_t variantWithCascades(uint64_t key, int cascades) {
    return (key & ~(uint64_t{7} << 28)) | (static_cast<uint64_t>(cascades) << 28);
}
constexpr int variantCascades(uint64_t key) { return static_cast<int>((key >> 28) & 7u); }

struct Program {
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1;
    GLint baseColor = -1, baseMap = -1, baseMapSt = -1;
    GLint emission = -1, emissionMap = -1, metallic = -1, smoothness = -1, alphaClip = -1;
    GLint lightMask = -1, localLights = -1;
    GLint shadowMap = -1, lightViewProj = -1, localShadowMap = -1;
    GLint probe = -1, probeAxes = -1, probeIntensity = -1;
    GLint lightMap = -1, bakeMin = -1, bakeSize = -1, bakeInset = -1;
    GLint screenRect = -1, pusat = -1, grain = -1;
    GLint ghostColor = -1, rimColor = -1;
    GLint outlineColor = -1, outlineWidth = -1, outlineDir = -1;
    GLint gloss = -1, glossKuat = -1, glossF0 = -1, glossKilau = -1, glossTajam = -1, glossBatas = -1, glossAlpha = -1;
    // Full-screen passes.
    GLint mainTex = -1, tint = -1, invViewProj = -1, rotation = -1, exposure = -1, skyTex = -1, hasTex = -1;
    GLint srcSize = -1, flipY = -1;
    GLint postExposure = -1, contrast = -1, colorFilter = -1, hueShift = -1, saturation = -1;
    GLint vignetteColor = -1, vignetteCenter = -1, vignetteParams = -1, aspect = -1;
    GLint balance = -1, splitShadows = -1, splitHighlights = -1, lift = -1, gamma = -1, gain = -1;
    GLint mixerRed = -1, mixerGreen = -1, mixerBlue = -1, bloomTex = -1, bloom = -1;
    GLint lutTex = -1, lut = -1;
};

/// The one full-screen triangle of every screen pass (outputs vUv and vNdc; draw 3 vertices).
extern const char* const FullscreenVertex;
/// A screen pass program: the full-screen vertex stage and this fragment; 0 with the reason on failure.
GLuint linkScreenPass(const std::string& fragment, std::string& error);

enum class PassProgram { Skybox, Blit, YuvPack, ColorGrade, PhotoFinish, Raindrop, Count };

/// Steps of the colour pass a camera's volumes take away from neutral.
enum GradeStage : uint32_t {
    GradeBloom = 1u << 0,
    GradeExposure = 1u << 1,
    GradeBalance = 1u << 2,
    GradeContrast = 1u << 3,
    GradeFilter = 1u << 4,
    GradeMixer = 1u << 5,
    GradeSplit = 1u << 6,
    GradeLiftGain = 1u << 7,
    GradeGamma = 1u << 8,
    GradeHue = 1u << 9,
    GradeSaturation = 1u << 10,
    GradeVignette = 1u << 11,
    GradeAll = (1u << 12) - 1,
    /// The depth of field's last step, blending its half-size blur over the sharp
    /// picture by each pixel's circle of confusion, done in the colour pass itself.
    GradeDofMerge = 1u << 12,
    /// A colour grade through a lookup strip (16 slices of 16 x 16, blue across the slices).
    GradeLut = 1u << 13,
    /// The camera's edge smoothing, done as the colour pass reads the picture.
    GradeAa = 1u << 14,
    /// Tone mapping of an HDR picture: the neutral curve (identity below its knee, highlights
    /// rolled off into 1 with their hue kept) or the filmic one.
    GradeTonemapNeutral = 1u << 15,
    GradeTonemapAces = 1u << 16,
};

/// The camera turn that looks along reflection probe face f (+x, -x, +y, -y, +z, -z).
Quaternion probeFaceTurn(int face);

class Programs {
public:
    /// Compiles the full-screen programs and the plainest surfaces; false with the log in error.
    bool build(std::string& error);
    void release();
    const Program& get(PassProgram p) const { return programs_[static_cast<size_t>(p)]; }
    /// The surface program of a variant key, compiled on first use; null when it
    /// does not compile (lastError() says why).
    const Program* surface(uint64_t key);
    /// The depth-only program for shadow casters (only the skinned and instanced bits count).
    const Program* shadowCaster(uint64_t key);
    /// The colour pass with just the given GradeStage steps, compiled on first use; null
    /// when it does not compile.
    const Program* grade(uint32_t stages);
    /// The outline program (ShaderProgram::Outline) for plain meshes.
    const Program* outline();
    const std::string& lastError() const { return lastError_; }

private:
    const Program* compiled(std::unordered_map<uint64_t, Program>& cache, uint64_t key, const char* vs,
                            const char* fs, bool withFrame);

    std::array<Program, static_cast<size_t>(PassProgram::Count)> programs_{};
    std::unordered_map<uint64_t, Program> surfaces_;
    std::unordered_map<uint64_t, Program> casters_;
    std::unordered_map<uint64_t, Program> outlines_;
    std::unordered_map<uint64_t, Program> grades_;
    std::string lastError_;
};

}  // namespace zup::gl
