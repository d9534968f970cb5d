/*
 * Computes easing curves as plain functions of time, with no stored state. evaluateEase clamps the
 * time, resolves the optional parameters and picks a formula; the longer bounce and elastic curves
 * live in helpers. The in-out forms join two half-size curves at 0.5.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace zup {
namespace {

constexpr float pi = 3.14159265358979f;

// Four pieces of one parabola, each shifted to its own low point. Since n equals d squared,
// neighbouring pieces meet at 1: at t = 1/d the first gives 1, and the second gives 0.25 + 0.75.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift so the curve starts at 0 for amplitude a and period p.
float elasticShift(float& a, float p) {
    // The amplitude is a reference, so the caller also computes with the raised value. Below 1,
    // asin(1 / a) would be NaN; p / 4 is what the formula gives for a = 1.
    if (a < 1) {
        a = 1;
        return p / 4;
    }
    return p / (2 * pi) * std::asin(1 / a);
}

float inElastic(float t, float a, float p) {
    // The exact ends are returned directly because the decaying power never reaches zero; at t = 0
    // it is still 1/1024.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = elasticShift(a, p);
    return -(a * std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * (2 * pi) / p));
}

float outElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = elasticShift(a, p);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * pi) / p) + 1;
}

float inOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = elasticShift(a, p);
    // Runs from -1 to 1, with both branches giving 0.5 at u = 0.
    const float u = 2 * t - 1;
    if (u < 0) return -0.5f * (a * std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * pi) / p));
    return a * std::pow(2.0f, -10 * u) * std::sin((u - s) * (2 * pi) / p) * 0.5f + 1;
}

}  // namespace

float evaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Only negative values select the defaults. An explicit 0 stays, which turns InBack into a
    // plain cubic, while a zero amplitude is later raised to 1 by elasticShift.
    const float s = overshootOrAmplitude < 0 ? defaultBackOvershoot : overshootOrAmplitude;
    const float amplitude = overshootOrAmplitude < 0 ? 1.0f : overshootOrAmplitude;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // Dips below zero until t passes s / (s + 1), about 0.63 with the default overshoot.
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
        const float s2 = s * 1.525f;
        const float u = 2 * t;
        if (u < 1) return u * u * ((s2 + 1) * u - s2) / 2;
        const float v = u - 2;
        return (v * v * ((s2 + 1) * v + s2) + 2) / 2;
    }
    case Ease::InElastic: return inElastic(t, amplitude, period > 0 ? period : 0.3f);
    case Ease::OutElastic: return outElastic(t, amplitude, period > 0 ? period : 0.3f);
    case Ease::InOutElastic: return inOutElastic(t, amplitude, period > 0 ? period : 0.45f);
    // The in form is the out form reversed in both time and value, so only one bounce has to be
    // written out.
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only for a value outside the enum, which then plays as linear.
    return t;
}

}  // namespace zup
