/*
 * Reduces a list of volumes to one set of effect values for a position, then answers what the
 * renderer needs to know about it. Volumes are filtered, sorted by priority and blended one after
 * another into a state that starts at the defaults, so each blend works on the result of those
 * before it. Tables of member pointers drive the blending: one pairs each effect's place in the
 * state and the profile, the others name each effect's parameters. The remaining functions read
 * the finished state or turn grading parameters into shader-ready numbers.
 */
#include "platform/render/PostProcessing.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace zup {

namespace {

float mixValue(float a, float b, float t) { return a + (b - a) * t; }
Color mixValue(const Color& a, const Color& b, float t) { return Color::lerpUnclamped(a, b, t); }
Vector2 mixValue(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
Vector3 mixValue(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector4 mixValue(const Vector4& a, const Vector4& b, float t) {
    return Vector4{mixValue(a.x, b.x, t), mixValue(a.y, b.y, t), mixValue(a.z, b.z, t), mixValue(a.w, b.w, t)};
}
// Values that cannot be interpolated switch as soon as the volume counts at all.
template <class T>
T mixValue(const T& a, const T& b, float t) {
    // Bools, ints, enums and textures land here, since the overloads above win for their own
    // types. An int going from 6 to 8 becomes 8 even at t = 0.1.
    return t > 0 ? b : a;
}

template <class T>
void blend(VolumeParameter<T>& into, const VolumeParameter<T>& from, float t) {
    // Only the source's flag decides. The first override blends from the default held in the
    // state: vignette smoothness 0.2 towards 0.6 at t = 0.5 gives 0.4.
    if (!from.overrideState) return;
    into.value = mixValue(into.value, from.value, t);
    into.overrideState = true;
}

// Each effect's parameters, listed once; blending walks the list.
template <class E>
struct Parameters;
template <>
struct Parameters<ColorAdjustments> {
    using E = ColorAdjustments;
    // A parameter left out of its effect's list is never blended. The active flag is not a
    // VolumeParameter and stays out, so the blended state keeps its default of true.
    static constexpr auto list = std::tuple{&E::postExposure, &E::contrast, &E::colorFilter, &E::hueShift, &E::saturation};
};
template <>
struct Parameters<Vignette> {
    using E = Vignette;
    static constexpr auto list = std::tuple{&E::color, &E::center, &E::intensity, &E::smoothness, &E::rounded};
};
template <>
struct Parameters<FogOverride> {
    using E = FogOverride;
    static constexpr auto list =
        std::tuple{&E::enabled, &E::mode, &E::color, &E::density, &E::startDistance, &E::endDistance};
};
template <>
struct Parameters<Bloom> {
    using E = Bloom;
    static constexpr auto list = std::tuple{&E::threshold,   &E::intensity, &E::scatter,       &E::tint,         &E::dirtTexture,
                                            &E::clamp,       &E::downscale, &E::maxIterations, &E::dirtIntensity};
};
template <>
struct Parameters<DepthOfField> {
    using E = DepthOfField;
    static constexpr auto list = std::tuple{&E::mode,          &E::gaussianStart, &E::gaussianEnd, &E::gaussianMaxRadius,
                                            &E::focusDistance, &E::aperture,      &E::focalLength};
};
template <>
struct Parameters<Tonemapping> {
    static constexpr auto list = std::tuple{&Tonemapping::mode};
};
template <>
struct Parameters<WhiteBalance> {
    static constexpr auto list = std::tuple{&WhiteBalance::temperature, &WhiteBalance::tint};
};
template <>
struct Parameters<ChromaticAberration> {
    static constexpr auto list = std::tuple{&ChromaticAberration::intensity};
};
template <>
struct Parameters<MotionBlur> {
    static constexpr auto list = std::tuple{&MotionBlur::intensity};
};
template <>
struct Parameters<SplitToning> {
    static constexpr auto list = std::tuple{&SplitToning::shadows, &SplitToning::highlights, &SplitToning::balance};
};
template <>
struct Parameters<LiftGammaGain> {
    static constexpr auto list = std::tuple{&LiftGammaGain::lift, &LiftGammaGain::gamma, &LiftGammaGain::gain};
};
template <>
struct Parameters<ChannelMixer> {
    static constexpr auto list = std::tuple{&ChannelMixer::red, &ChannelMixer::green, &ChannelMixer::blue};
};
template <>
struct Parameters<ColorLookup> {
    static constexpr auto list = std::tuple{&ColorLookup::texture, &ColorLookup::contribution};
};

template <class E>
void blendEffect(E& a, const E& b, float t) {
    // The member pointers differ in type, so a fold over the unpacked tuple takes the place of a
    // loop. The same pointer picks the parameter in both effects.
    std::apply([&](auto... p) { (blend(a.*p, b.*p, t), ...); }, Parameters<E>::list);
}

template <class E>
void blendOptional(E& into, const std::optional<E>& from, float t) {
    if (from && from->active) blendEffect(into, *from, t);
}

// Gives a volume's share from 0 to its clamped weight. Outside the box it falls off linearly:
// weight 0.8, blendDistance 4 and distance 1 give 0.6, and distance 4 gives 0.
float volumeFactor(const Volume& v, const Vector3& position) {
    const float weight = std::clamp(v.weight, 0.0f, 1.0f);
    if (v.isGlobal) return weight;
    const float d = std::sqrt(v.bounds.sqrDistance(position));
    if (d <= 0) return weight;
    // A blendDistance of zero makes a hard edge, and returning here also keeps the division below
    // from dividing by zero.
    if (v.blendDistance <= 0 || d >= v.blendDistance) return 0;
    return weight * (1.0f - d / v.blendDistance);
}

// Where each effect sits in the blended state and in a volume's profile.
template <class E>
constexpr auto effect(E PostProcessState::*state, std::optional<E> VolumeProfile::*profile) {
    // Both pointers share E, so pairing a state field with another effect's profile field does not
    // compile.
    return std::pair{state, profile};
}
// An effect missing from this table keeps its defaults whatever the profiles say. The package is
// not listed because it writes into several effects and has its own function.
constexpr auto kEffects = std::tuple{
    effect(&PostProcessState::colorAdjustments, &VolumeProfile::colorAdjustments),
    effect(&PostProcessState::vignette, &VolumeProfile::vignette),
    effect(&PostProcessState::fog, &VolumeProfile::fog),
    effect(&PostProcessState::bloom, &VolumeProfile::bloom),
    effect(&PostProcessState::depthOfField, &VolumeProfile::depthOfField),
    effect(&PostProcessState::tonemapping, &VolumeProfile::tonemapping),
    effect(&PostProcessState::whiteBalance, &VolumeProfile::whiteBalance),
    effect(&PostProcessState::chromaticAberration, &VolumeProfile::chromaticAberration),
    effect(&PostProcessState::motionBlur, &VolumeProfile::motionBlur),
    effect(&PostProcessState::splitToning, &VolumeProfile::splitToning),
    effect(&PostProcessState::liftGammaGain, &VolumeProfile::liftGammaGain),
    effect(&PostProcessState::channelMixer, &VolumeProfile::channelMixer),
    effect(&PostProcessState::colorLookup, &VolumeProfile::colorLookup),
};

}  // namespace

namespace {

// The package's switches land on the effects the device draws; a disabled package adds nothing.
void blendPaket(PostProcessState& s, const PaketEfek& p, float t) {
    if (!p.active || (p.disable.overrideState && p.disable.value)) return;
    auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    if (p.bloomIntensity.overrideState) {
        // The blend starts from what earlier volumes and this volume's own bloom left: 1 towards 3
        // at t = 0.5 gives 2.
        s.bloom.intensity.value = lerp(s.bloom.intensity.overrideState ? s.bloom.intensity.value : 0, p.bloomIntensity.value);
        s.bloom.intensity.overrideState = true;
    }
    if (p.lensDirtIntensity.overrideState) {
        s.bloom.dirtIntensity.value = lerp(s.bloom.dirtIntensity.value, p.lensDirtIntensity.value);
        s.bloom.dirtIntensity.overrideState = true;
    }
    // A mode cannot fade, so the switch takes hold from half weight. Only false acts; true leaves
    // the mode as the effects set it.
    if (p.depthOfField.overrideState && !p.depthOfField.value && t >= 0.5f) s.depthOfField.mode.override(DepthOfFieldMode::Off);
    // The strongest request wins instead of the latest: 0.8 at t = 0.5 asks for 0.4 and does not
    // lower an earlier 0.6.
    if (p.sunFlaresIntensity.overrideState) s.sunFlares = std::max(s.sunFlares, p.sunFlaresIntensity.value * t);
    if (p.lut.overrideState) {
        if (p.lut.value && p.lutTexture.value) {
            s.colorLookup.texture.override(p.lutTexture.value);
            // The contribution replaces any earlier one and fades with the volume: strength 0.5 at
            // t = 0.5 gives 0.25.
            s.colorLookup.contribution.override((p.lutStrength.overrideState ? p.lutStrength.value : 1.0f) * t);
        } else if (!p.lut.value && t >= 0.5f) {
            // The texture stays in the state, but a contribution of zero is enough to make
            // needsLut() false.
            s.colorLookup.contribution.override(0);
        }
    }
}

}  // namespace

PostProcessState PostProcessState::evaluate(const std::vector<const Volume*>& volumes, const Vector3& position,
                                            uint32_t layerMask) {
    std::vector<const Volume*> order;
    // The layer range is tested before the shift, because shifting a 32-bit mask by 32 or more, or
    // by a negative count, is undefined.
    for (const Volume* v : volumes)
        if (v && v->enabled && v->profile && v->layer >= 0 && v->layer < 32 && (layerMask >> v->layer) & 1u)
            order.push_back(v);
    // Stability matters for equal priorities: they keep their order in the list, so the later one
    // blends last.
    std::stable_sort(order.begin(), order.end(),
                     [](const Volume* a, const Volume* b) { return a->priority < b->priority; });
    PostProcessState s;
    for (const Volume* v : order) {
        const float t = volumeFactor(*v, position);
        // Blending at zero would still set the override flags, and several checks below act on
        // those flags alone.
        if (t <= 0) continue;
        const VolumeProfile& p = *v->profile;
        std::apply([&](auto... e) { (blendOptional(s.*e.first, p.*e.second, t), ...); }, kEffects);
        // Runs after the volume's own effects, so the package builds on them and has the last word
        // within one volume.
        if (p.paketEfek) blendPaket(s, *p.paketEfek, t);
    }
    return s;
}

bool PostProcessState::needsColorPass() const {
    const ColorAdjustments& c = colorAdjustments;
    const bool colour = (c.postExposure.overrideState && c.postExposure.value != 0) ||
                        (c.contrast.overrideState && c.contrast.value != 0) ||
                        (c.colorFilter.overrideState && !(c.colorFilter.value == Color::white())) ||
                        (c.hueShift.overrideState && c.hueShift.value != 0) ||
                        (c.saturation.overrideState && c.saturation.value != 0);
    const bool vig = vignette.intensity.overrideState && vignette.intensity.value > 0;
    const WhiteBalance& w = whiteBalance;
    const bool balance = (w.temperature.overrideState && w.temperature.value != 0) || (w.tint.overrideState && w.tint.value != 0);
    // For split toning, the wheels and the mixer an override alone asks for the pass, even with
    // neutral values; the tests above also compare the value.
    const bool split = splitToning.shadows.overrideState || splitToning.highlights.overrideState;
    const LiftGammaGain& l = liftGammaGain;
    const bool wheels = l.lift.overrideState || l.gamma.overrideState || l.gain.overrideState;
    const ChannelMixer& m = channelMixer;
    const bool mixer = m.red.overrideState || m.green.overrideState || m.blue.overrideState;
    return colour || vig || balance || split || wheels || mixer || needsBloom() || needsLut();
}

bool PostProcessState::needsTonemap() const {
    return tonemapping.active && tonemapping.mode.overrideState && tonemapping.mode.value != TonemappingMode::None;
}

bool PostProcessState::needsLut() const {
    // An override holding a null texture counts as no lookup.
    return colorLookup.active && colorLookup.texture.overrideState && colorLookup.texture.value &&
           colorLookup.contribution.overrideState && colorLookup.contribution.value > 0;
}

bool PostProcessState::needsBloom() const {
    return bloom.active && bloom.intensity.overrideState && bloom.intensity.value > 0;
}

Vector3 PostProcessState::whiteBalanceCoefficients(float temperature, float tint) {
    // The white point moves along the daylight locus by temperature and off it by tint; the
    // gains take D65 white to it in LMS cone space.
    const float t1 = temperature / 60.0f, t2 = tint / 60.0f;
    // Zero keeps the D65 white x. The step is twice as large for negative temperatures: -100 gives
    // about 0.479, +100 about 0.229.
    const float x = 0.31271f - t1 * (t1 < 0 ? 0.1f : 0.05f);
    const float y = 2.87f * x - 3.0f * x * x - 0.27509507f + t2 * 0.05f;
    // Converts chromaticity to XYZ at luminance 1, which the matrix below takes to LMS.
    const float X = x / y, Y = 1.0f, Z = (1.0f - x - y) / y;
    const Vector3 lms{0.7328f * X + 0.4296f * Y - 0.1624f * Z, -0.7036f * X + 1.6975f * Y + 0.0061f * Z,
                      0.0030f * X + 0.0136f * Y + 0.9834f * Z};
    const Vector3 d65{0.949237f, 1.03542f, 1.08728f};
    // With temperature and tint at zero, lms matches d65 and the gains come out at about 1.
    return Vector3{d65.x / lms.x, d65.y / lms.y, d65.z / lms.z};
}

PostProcessState::Wheels PostProcessState::prepareWheels(const Vector4& lift, const Vector4& gamma, const Vector4& gain) {
    // Only the wheel's tint away from grey counts, plus its offset: a neutral wheel changes nothing.
    auto hue = [](const Vector4& v) {
        // The weights add up to 1, so equal channels give a zero hue. A gain of (1.2, 1, 1, 0) has
        // l of about 1.043 and ends as roughly (1.16, 0.96, 0.96).
        const float l = 0.2126f * v.x + 0.7152f * v.y + 0.0722f * v.z;
        return Vector3{v.x - l, v.y - l, v.z - l};
    };
    Wheels w;
    const Vector3 hl = hue(lift), hg = hue(gamma), hn = hue(gain);
    w.lift = Vector3{hl.x * 0.25f + lift.w, hl.y * 0.25f + lift.w, hl.z * 0.25f + lift.w};
    // The floor of 0.05 keeps the divisor positive and the exponent at 20 or less. A gamma offset
    // of 1 on a neutral wheel gives 0.5.
    auto exponent = [&](float h) { return 1.0f / std::max(1.0f + h * 0.5f + gamma.w, 0.05f); };
    w.gammaExponent = Vector3{exponent(hg.x), exponent(hg.y), exponent(hg.z)};
    w.gain = Vector3{1 + hn.x + gain.w, 1 + hn.y + gain.w, 1 + hn.z + gain.w};
    return w;
}

RenderSettings PostProcessState::applyFog(const RenderSettings& scene) const {
    // Works on a copy, so the scene's own settings stay unchanged and fields without an override
    // pass through. Overridden values were blended from the FogOverride defaults, not from the
    // scene: density 0.05 at t = 0.5 gives 0.03 whatever the scene has.
    RenderSettings r = scene;
    if (fog.enabled.overrideState) r.fog = fog.enabled.value;
    if (fog.mode.overrideState) r.fogMode = fog.mode.value;
    if (fog.color.overrideState) r.fogColor = fog.color.value;
    if (fog.density.overrideState) r.fogDensity = fog.density.value;
    if (fog.startDistance.overrideState) r.fogStartDistance = fog.startDistance.value;
    if (fog.endDistance.overrideState) r.fogEndDistance = fog.endDistance.value;
    return r;
}

}  // namespace zup
