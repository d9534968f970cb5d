#pragma once
// A keyframed animation: curves of bone positions, rotations, scales and
// blend-shape weights over time, with a length, a loop flag and events.
// Curves name their target by bone (or object) name relative to the
// animated root; "" is the root itself.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

enum class ClipProperty { Position, Rotation, Scale, BlendShape };

/// How transform values are read. Local: the curves hold local values.
/// RestRelative: rotations are turns in the figure's own frame applied on top
/// of the rest pose and positions are offsets from it, so one clip suits any
/// rig whose rest pose stands facing +z, whatever its bone axes.
enum class ClipSpace { Local, RestRelative };

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    /// Blend-shape name for BlendShape curves.
    std::string shape;
    /// x, y, z (and w for rotations); BlendShape uses channel 0 (weight 0..100).
    std::array<AnimationCurve, 4> channels;

    Vector3 sampleVector(float t) const;
    /// Normalised; identity when the curve is empty.
    Quaternion sampleRotation(float t) const;
    float sampleScalar(float t) const { return channels[0].evaluate(t); }
};

/// A call sent to the animated object when playback passes its time.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip final : public Asset {
public:
    explicit AnimationClip(std::string name = "New Clip");

    /// @name Timing
    ///@{
    /// The set length, else the time of the last key (0 for an empty clip).
    float length() const;
    /// A length of 0 or less returns to the last key's time.
    void setLength(float seconds) { length_ = seconds; }
    bool isLooping() const { return looping_; }
    void setLooping(bool loop) { looping_ = loop; }
    float frameRate() const { return frameRate_; }
    void setFrameRate(float fps) { frameRate_ = fps > 0 ? fps : frameRate_; }
    ClipSpace space() const { return space_; }
    void setSpace(ClipSpace space) { space_ = space; }
    ///@}

    /// @name Keys (a curve is made on its first key; keys at a taken time replace it)
    ///@{
    void setPositionKey(const std::string& path, float time, const Vector3& value);
    /// Rotation keys are kept on the same hemisphere as the previous key so they blend the short way.
    void setRotationKey(const std::string& path, float time, const Quaternion& value);
    void setScaleKey(const std::string& path, float time, const Vector3& value);
    void setBlendShapeKey(const std::string& path, const std::string& shape, float time, float weight);
    /// Replaces (or adds) one whole curve.
    void setCurve(ClipCurve curve);
    /// Smooth tangents on every key, for motion without stops at each key.
    void smoothAllTangents();
    const std::vector<ClipCurve>& curves() const { return curves_; }
    /// The curve for a target and property, or null.
    const ClipCurve* findCurve(std::string_view path, ClipProperty property, std::string_view shape = {}) const;
    ///@}

    /// @name Events
    ///@{
    void addEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }
    ///@}

    /// @name Our JSON form
    /// {"name", "loop", "length", "frameRate", "space": "local" | "restRelative",
    ///  "smooth" (default true: smooth tangents), "curves": [{"path", "property":
    ///  "position" | "rotation" | "scale" | "blendShape", "shape", "keys": [{"t",
    ///  "v": [x, y, z] or weight, or for rotations "euler": [x, y, z] or "q": [x, y, z, w]}]}],
    ///  "events": [{"time", "function", "string", "float", "int"}]}
    ///@{
    /// A clip from its JSON text; none, with a "[Anim]" log line, when the text is not a valid clip.
    static std::shared_ptr<AnimationClip> fromJson(std::string_view text, const std::string& name);
    ///@}

private:
    ClipCurve& curveFor(const std::string& path, ClipProperty property, const std::string& shape);
    static void setKey(AnimationCurve& curve, float time, float value);

    float length_ = 0;
    float frameRate_ = 30;
    bool looping_ = false;
    ClipSpace space_ = ClipSpace::Local;
    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace zup
