#pragma once
// Keyframed curve: cubic Hermite between keys, end values held outside the key range.

#include <vector>

namespace zup {

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slope arriving at the key; infinite makes the previous segment a step.
    float inTangent = 0;
    /// Slope leaving the key; infinite makes the next segment a step.
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys are sorted by time; keys at an equal time after the first are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// @name Ready-made curves
    ///@{
    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    /// Flat value v from t0 to t1.
    static AnimationCurve constant(float t0, float t1, float v);
    /// S-curve with flat ends from (t0, v0) to (t1, v1).
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    ///@}

    /// @name Keys
    ///@{
    /// Inserts a key with zero tangents; returns its index, or -1 when a key already sits at that time.
    int addKey(float time, float value);
    /// Inserts key; returns its index, or -1 when a key already sits at that time.
    int addKey(const Keyframe& key);
    /// Replaces key index; returns its new index, or -1 (curve unchanged) for a bad index or a time taken by another key.
    int moveKey(int index, const Keyframe& key);
    /// Removes key index; returns false for a bad index.
    bool removeKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Replaces all keys (sorted; duplicates of a time dropped).
    void setKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    ///@}

    /// @name Tangents
    ///@{
    /// Sets key index's tangents to the blend of its neighbours' slopes; weight 0 averages them,
    /// -1 takes the slope to the left neighbour, 1 the one to the right. Returns false for a bad index.
    bool smoothTangents(int index, float weight);
    /// Zeroes key index's tangents; returns false for a bad index.
    bool flatTangents(int index);
    ///@}

    /// Value at time t; 0 for an empty curve.
    float evaluate(float t) const;

private:
    std::vector<Keyframe> keys_;
};

} // namespace zup
