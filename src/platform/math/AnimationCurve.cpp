/*
 * Keeps a list of keys in strictly increasing time order and blends between neighbours with a
 * cubic Hermite. Bulk loads sort and drop duplicates in setKeys; single edits go through addKey,
 * which finds the slot by binary search. The tangent methods change keys in place and leave times
 * alone, so the order survives them. evaluate relies on that order for its search and on distinct
 * times for its division.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace zup {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    setKeys(std::move(keys));
}

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    // The sort must be stable: unique keeps the first key of each equal-time run, so the key given
    // first wins. Times 2, 1, 2 end as 1 and the first of the 2s.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would make the slope divide by zero, so a single key holding v0 is returned and
    // v1 is ignored.
    if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
    const float slope = (v1 - v0) / (t1 - t0);
    // The Hermite is a straight line when both inner tangents equal the slope. The outer tangents
    // can stay 0, because evaluate holds the end values there.
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    // With zero tangents the blend is 3s^2 - 2s^3, so a quarter of the way along in time has
    // covered 0.15625 of the rise.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::addKey(float time, float value) {
    return addKey(Keyframe{time, value, 0, 0});
}

int AnimationCurve::addKey(const Keyframe& key) {
    // lower_bound finds the first key not earlier than the new one: the only place a duplicate can
    // sit, and the slot that keeps the order.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::moveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // The clash test comes before the erase so that a refusal leaves the curve untouched. The
    // key's own index is skipped, which lets it keep its time.
    for (int i = 0; i < length(); ++i)
        if (i != index && keys_[i].time == key.time) return -1;
    keys_.erase(keys_.begin() + index);
    // The index can change: with times 0, 1, 2, moving key 0 to 1.5 returns 1.
    return addKey(key);
}

bool AnimationCurve::removeKey(int index) {
    if (index < 0 || index >= length()) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

bool AnimationCurve::smoothTangents(int index, float weight) {
    if (index < 0 || index >= length()) return false;
    Keyframe& k = keys_[index];
    const bool hasLeft = index > 0, hasRight = index + 1 < length();
    auto slope = [](const Keyframe& a, const Keyframe& b) { return (b.value - a.value) / (b.time - a.time); };
    float tangent = 0.0f;
    if (hasLeft && hasRight) {
        // The two shares add up to 1: weight 0.5 takes a quarter of the left slope and three
        // quarters of the right. An end key uses its only neighbour, and a lone key gets 0.
        const float w = std::clamp(weight, -1.0f, 1.0f);
        tangent = slope(keys_[index - 1], k) * (1.0f - w) * 0.5f + slope(k, keys_[index + 1]) * (1.0f + w) * 0.5f;
    } else if (hasLeft) {
        tangent = slope(keys_[index - 1], k);
    } else if (hasRight) {
        tangent = slope(k, keys_[index + 1]);
    }
    k.inTangent = tangent;
    k.outTangent = tangent;
    return true;
}

bool AnimationCurve::flatTangents(int index) {
    if (index < 0 || index >= length()) return false;
    keys_[index].inTangent = 0.0f;
    keys_[index].outTangent = 0.0f;
    return true;
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // NaN fails both range tests above and would make upper_bound return the end, which must not
    // be read.
    if (std::isnan(t)) return keys_.front().value;
    // A t exactly on an inner key makes that key k0, so s is 0 and a step changes value at the key
    // itself.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // An infinite tangent on either side makes the segment a step.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    // Tangents are slopes per unit of time while s runs 0..1 over the segment, so their terms are
    // scaled by dt.
    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace zup
