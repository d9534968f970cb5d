#pragma once
// Easing curves: map a fraction of a tween's time (0..1) to a fraction of its
// change. The standard formulas; back and elastic may leave 0..1 on the way.

namespace zup {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// Overshoot of the back eases unless set (about 10 %).
constexpr float defaultBackOvershoot = 1.70158f;

/// Eased fraction for t in 0..1 (t is clamped). overshootOrAmplitude is the back
/// eases' overshoot and the elastic eases' amplitude (below 1 reads as 1); a
/// negative value means the usual one (1.70158 for back, 1 for elastic). period
/// is the elastic eases' period, 0 for the usual 0.3 (0.45 for InOutElastic).
float evaluateEase(Ease ease, float t, float overshootOrAmplitude = -1, float period = 0);

}  // namespace zup
