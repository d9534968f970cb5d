#pragma once
// A state machine of animation states: parameters, layers with weights and
// masks, states with clips and speeds, transitions with conditions, exit
// times and cross-fade durations. Made in code or read from our JSON form.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/RuntimeAnimatorController.h"

namespace zup {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    /// Name of the destination state in the same layer.
    std::string destination;
    /// With an exit time the transition waits until the state's normalised time passes it.
    bool hasExitTime = false;
    float exitTime = 0.75f;
    /// Duration in seconds when fixed, else as a share of the source state's length.
    bool fixedDuration = true;
    float duration = 0.25f;
    /// Normalised time the destination starts at.
    float offset = 0;
    /// All must hold; a trigger used here is consumed when the transition starts.
    std::vector<AnimatorCondition> conditions;
    /// For transitions from any state: may it restart the state already playing.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    /// A float parameter multiplying the speed; "" for none.
    std::string speedParameter;
    std::string tag;
    std::vector<AnimatorTransition> transitions;
};

/// Which bones a layer may move: empty means all. Names match with or without
/// their "prefix:" namespace; humanoid role names ("LeftUpperArm") match the rig's bone.
struct AvatarMask {
    std::vector<std::string> bones;
    bool includesAll() const { return bones.empty(); }
    bool includes(std::string_view boneName) const;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    /// Starting weight; the first layer always counts as 1.
    float defaultWeight = 1;
    AvatarMask mask;
    /// Runs the IK pass (hand and foot goals, look-at) after this layer.
    bool ikPass = false;
    std::vector<AnimatorState> states;
    /// The state entered at start; "" means the first state.
    std::string defaultState;
    std::vector<AnimatorTransition> anyStateTransitions;

    /// Index of a state by name, -1 when absent.
    int stateIndex(std::string_view state) const;
};

class AnimatorController final : public RuntimeAnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    const AnimatorController* definition() const override { return this; }
    std::shared_ptr<AnimationClip> resolve(const std::shared_ptr<AnimationClip>& original) const override {
        return original;
    }

    /// @name Building in code
    ///@{
    /// Adds a layer and returns it.
    AnimatorLayer& addLayer(std::string name, float weight = 1);
    /// Adds a state to a layer (made when missing) and returns it.
    AnimatorState& addState(int layer, std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1);
    void addParameter(std::string name, AnimatorParameterType type);
    /// A state by layer and name, or null.
    AnimatorState* findState(int layer, std::string_view name);
    ///@}

    /// A controller from our JSON form:
    /// {"parameters": [{"name", "type": "float" | "int" | "bool" | "trigger", "default"}],
    ///  "layers": [{"name", "weight", "ikPass", "mask": [bone or role names], "defaultState",
    ///   "states": [{"name", "clip" (resource path), "speed", "speedParameter", "tag",
    ///    "transitions": [{"to", "hasExitTime", "exitTime", "fixedDuration", "duration", "offset",
    ///     "canTransitionToSelf", "conditions": [{"parameter", "mode": "if" | "ifNot" | "greater"
    ///      | "less" | "equals" | "notEqual", "threshold"}]}]}],
    ///   "anyState": [transitions]}]}
    /// Clips are named by resource path. None,
    /// with a "[Anim]" log line, for a malformed text, a transition to a
    /// missing state or a condition on a missing parameter. A clip path that
    /// does not load leaves its state without a clip (logged).
    static std::shared_ptr<AnimatorController> fromJson(std::string_view text, const std::string& name);
};

}  // namespace zup
