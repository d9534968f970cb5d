#pragma once
// Post-processing volumes and profiles as data. Each parameter carries an
// override flag: only overridden ones blend in, weighted by the volume's
// weight (and, for local volumes, by distance within blendDistance). The
// device applies colour adjustments, white balance, split toning,
// lift/gamma/gain, the channel mixer, tone mapping (on an HDR picture), bloom,
// vignette, fog, depth of field, motion blur and chromatic aberration; the other
// effects are carried for the game to read (and draw, where it has its own pass).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/RenderSettings.h"

namespace zup {

class Texture;

template <class T>
struct VolumeParameter {
    bool overrideState = false;
    T value{};

    VolumeParameter() = default;
    VolumeParameter(T v) : value(v) {}
    /// Sets the value and marks it overridden.
    void override(T v) {
        value = v;
        overrideState = true;
    }
};

struct ColorAdjustments {
    bool active = true;
    VolumeParameter<float> postExposure{0.0f};  ///< stops
    VolumeParameter<float> contrast{0.0f};      ///< -100 .. 100
    VolumeParameter<Color> colorFilter{Color::white()};
    VolumeParameter<float> hueShift{0.0f};      ///< -180 .. 180
    VolumeParameter<float> saturation{0.0f};    ///< -100 .. 100
};

struct Vignette {
    bool active = true;
    VolumeParameter<Color> color{Color::black()};
    VolumeParameter<Vector2> center{Vector2{0.5f, 0.5f}};
    VolumeParameter<float> intensity{0.0f};   ///< 0 .. 1
    VolumeParameter<float> smoothness{0.2f};  ///< 0.01 .. 1
    VolumeParameter<bool> rounded{false};
};

struct FogOverride {
    bool active = true;
    VolumeParameter<bool> enabled{true};
    VolumeParameter<FogMode> mode{FogMode::ExponentialSquared};
    VolumeParameter<Color> color{Color{0.5f, 0.5f, 0.5f, 1}};
    VolumeParameter<float> density{0.01f};
    VolumeParameter<float> startDistance{0.0f};
    VolumeParameter<float> endDistance{300.0f};
};

/// Neutral leaves everything below a knee as it is and rolls highlights off into 1;
/// Aces is the filmic curve (it darkens mid tones too).
enum class TonemappingMode { None, Neutral, Aces };
enum class DepthOfFieldMode { Off, Gaussian, Bokeh };
/// Resolution the bloom starts its blur chain at.
enum class BloomDownscale { Half, Quarter };

struct Bloom {
    bool active = true;
    VolumeParameter<float> threshold{0.9f};
    VolumeParameter<float> intensity{0.0f};
    VolumeParameter<float> scatter{0.7f};
    VolumeParameter<Color> tint{Color::white()};
    VolumeParameter<std::shared_ptr<Texture>> dirtTexture{};
    VolumeParameter<float> dirtIntensity{0.0f};
    /// Brightest value that takes part (keeps single hot pixels from flaring).
    VolumeParameter<float> clamp{65472.0f};
    VolumeParameter<BloomDownscale> downscale{BloomDownscale::Half};
    /// Most halvings of the blur chain (1 .. 16).
    VolumeParameter<int> maxIterations{6};
};

struct DepthOfField {
    bool active = true;
    VolumeParameter<DepthOfFieldMode> mode{DepthOfFieldMode::Off};
    VolumeParameter<float> gaussianStart{10.0f};
    VolumeParameter<float> gaussianEnd{30.0f};
    VolumeParameter<float> gaussianMaxRadius{1.0f};  ///< 0.5 .. 1.5
    VolumeParameter<float> focusDistance{10.0f};
    VolumeParameter<float> aperture{5.6f};
    VolumeParameter<float> focalLength{50.0f};
};

struct Tonemapping {
    bool active = true;
    VolumeParameter<TonemappingMode> mode{TonemappingMode::None};
};

struct WhiteBalance {
    bool active = true;
    VolumeParameter<float> temperature{0.0f};
    VolumeParameter<float> tint{0.0f};
};

struct ChromaticAberration {
    bool active = true;
    VolumeParameter<float> intensity{0.0f};
};

struct MotionBlur {
    bool active = true;
    VolumeParameter<float> intensity{0.0f};
};

struct SplitToning {
    bool active = true;
    VolumeParameter<Color> shadows{Color::gray()};
    VolumeParameter<Color> highlights{Color::gray()};
    VolumeParameter<float> balance{0.0f};
};

struct LiftGammaGain {
    bool active = true;
    VolumeParameter<Vector4> lift{Vector4{1, 1, 1, 0}};
    VolumeParameter<Vector4> gamma{Vector4{1, 1, 1, 0}};
    VolumeParameter<Vector4> gain{Vector4{1, 1, 1, 0}};
};

struct ChannelMixer {
    bool active = true;
    VolumeParameter<Vector3> red{Vector3{100, 0, 0}};
    VolumeParameter<Vector3> green{Vector3{0, 100, 0}};
    VolumeParameter<Vector3> blue{Vector3{0, 0, 100}};
};

struct ColorLookup {
    bool active = true;
    VolumeParameter<std::shared_ptr<Texture>> texture{};
    VolumeParameter<float> contribution{1.0f};
};

/// The mobile effects package on a volume: one record that can switch the whole
/// package off, set bloom, depth of field, sun flares, lens dirt and a lookup-texture
/// colour grade. Blending maps it onto the effects above.
struct PaketEfek {
    bool active = true;
    VolumeParameter<bool> disable{false};
    VolumeParameter<float> bloomIntensity{0.0f};
    VolumeParameter<bool> depthOfField{false};
    VolumeParameter<float> sunFlaresIntensity{0.0f};
    VolumeParameter<float> lensDirtIntensity{0.0f};
    VolumeParameter<bool> lut{false};
    VolumeParameter<float> lutStrength{1.0f};
    VolumeParameter<std::shared_ptr<Texture>> lutTexture{};
};

/// A set of effects; absent ones do not take part.
struct VolumeProfile {
    std::optional<ColorAdjustments> colorAdjustments;
    std::optional<Vignette> vignette;
    std::optional<FogOverride> fog;
    std::optional<Bloom> bloom;
    std::optional<DepthOfField> depthOfField;
    std::optional<Tonemapping> tonemapping;
    std::optional<WhiteBalance> whiteBalance;
    std::optional<ChromaticAberration> chromaticAberration;
    std::optional<MotionBlur> motionBlur;
    std::optional<SplitToning> splitToning;
    std::optional<LiftGammaGain> liftGammaGain;
    std::optional<ChannelMixer> channelMixer;
    std::optional<ColorLookup> colorLookup;
    std::optional<PaketEfek> paketEfek;
};

struct Volume {
    bool enabled = true;
    /// Global volumes apply everywhere; local ones inside their box (world space).
    bool isGlobal = true;
    Bounds bounds;
    /// Distance outside the box over which a local volume fades out.
    float blendDistance = 0;
    float weight = 1;
    /// Higher priorities blend later (win).
    float priority = 0;
    /// Layer 0..31, matched against the camera's volumeLayerMask.
    int layer = 0;
    std::shared_ptr<VolumeProfile> profile;
};

/// The blended effect values for one camera position.
struct PostProcessState {
    ColorAdjustments colorAdjustments;
    Vignette vignette;
    FogOverride fog;
    Bloom bloom;
    DepthOfField depthOfField;
    Tonemapping tonemapping;
    WhiteBalance whiteBalance;
    ChromaticAberration chromaticAberration;
    MotionBlur motionBlur;
    SplitToning splitToning;
    LiftGammaGain liftGammaGain;
    ChannelMixer channelMixer;
    ColorLookup colorLookup;
    /// The strongest sun flare the package asked for (no drawing of its own yet).
    float sunFlares = 0;

    /// Blends the volumes that reach position on layers in mask, lowest priority first.
    static PostProcessState evaluate(const std::vector<const Volume*>& volumes, const Vector3& position,
                                     uint32_t layerMask);
    /// True when the colour pass changes the picture: colour adjustments, white balance,
    /// split toning, lift/gamma/gain, the channel mixer, bloom or vignette.
    bool needsColorPass() const;
    /// True when a tone-mapping curve was asked for; the colour pass applies it to HDR pictures only
    /// (an 8-bit picture has nothing above 1 to roll off).
    bool needsTonemap() const;
    /// True when bloom adds light (overridden intensity above zero).
    bool needsBloom() const;
    /// True when a lookup texture grades the picture with some strength.
    bool needsLut() const;
    /// Per-channel gains in LMS space that move white by temperature and tint (-100 .. 100).
    static Vector3 whiteBalanceCoefficients(float temperature, float tint);
    /// The colour pass's wheels from lift, gamma and gain (x, y, z colour, w offset): an
    /// offset added to the shadows, a per-channel exponent and a per-channel gain.
    struct Wheels {
        Vector3 lift, gammaExponent{1, 1, 1}, gain{1, 1, 1};
    };
    static Wheels prepareWheels(const Vector4& lift, const Vector4& gamma, const Vector4& gain);
    /// The scene fog after a fog override (where any volume set one).
    RenderSettings applyFog(const RenderSettings& scene) const;
};

}  // namespace zup
