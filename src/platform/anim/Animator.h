#pragma once
// Plays a state machine (or a clip mixer) on the figure under its object:
// parameters, layers, play and cross-fade by name or hash, state info, speed,
// culling, root motion and an IK pass with hand and foot goals, hints and
// look-at. The frame loop evaluates enabled animators after updates and
// routines (before late updates), then solves the rigs.

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/HumanBone.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class AnimatorController;
class ClipMixer;
class RuntimeAnimatorController;
class Skeleton;
class Transform;
struct AnimationEvent;

enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };
enum class AnimatorUpdateMode { Normal, UnscaledTime };
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    /// Whole loops plus the share of the current one (2.25 = a quarter into the third loop).
    float normalizedTime = 0;
    /// Clip length in seconds (1 for a state without a clip).
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool isName(std::string_view n) const;
    bool isTag(std::string_view t) const;
};

/// Components on the animator's object that implement this are called in
/// each IK pass, where they set goals with setIKPosition and friends.
class AnimatorIkReceiver {
public:
    virtual ~AnimatorIkReceiver() = default;
    virtual void onAnimatorIK(int layerIndex) = 0;
};

class Animator : public Behaviour {
public:
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    /// The engine's state and parameter hash of a name (CRC-32 as a signed int).
    static int stringToHash(std::string_view name);

    /// @name Controller or mixer
    ///@{
    /// Replaces the controller; states and parameters restart from their defaults.
    void setRuntimeController(std::shared_ptr<RuntimeAnimatorController> controller);
    const std::shared_ptr<RuntimeAnimatorController>& runtimeController() const;
    /// Loads a controller by resource path; false (logged, nothing changed) when missing.
    bool setControllerPath(const std::string& path);
    /// Plays a clip mixer instead of the state machine (null returns to it).
    /// Copies of the object start without it: a mixer belongs to one figure.
    void setMixer(std::shared_ptr<ClipMixer> mixer);
    const std::shared_ptr<ClipMixer>& mixer() const;
    ///@}

    /// @name Parameters (a missing name or a wrong type is logged and ignored; reads give 0)
    ///@{
    void setFloat(std::string_view name, float value);
    /// Eases toward value with a critically damped spring of dampTime seconds over deltaTime.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition that tests it starts.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;
    int parameterCount() const;
    void setFloat(int hash, float value);
    void setInteger(int hash, int value);
    void setBool(int hash, bool value);
    void setTrigger(int hash);
    ///@}

    /// @name Layers
    ///@{
    int layerCount() const;
    /// "" for a bad index.
    std::string layerName(int layer) const;
    /// -1 when absent.
    int layerIndex(std::string_view name) const;
    float layerWeight(int layer) const;
    /// The first layer always counts as 1, whatever is set.
    void setLayerWeight(int layer, float weight);
    ///@}

    /// @name States
    ///@{
    /// True when the layer has a state of that short-name or full-path hash.
    bool hasState(int layer, int stateHash) const;
    /// Jumps to a state at once (layer -1: the first layer that has it). A
    /// normalised time of -infinity keeps the time of a state already playing
    /// and starts others at 0. A missing state is logged and ignored.
    void play(std::string_view state, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    void play(int stateHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    void playInFixedTime(std::string_view state, int layer = -1, float fixedTime = 0);
    /// Cross-fades over a share of the current state's length, entering at a normalised offset.
    void crossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
    /// Cross-fades over seconds, entering the state fixedOffset seconds in.
    void crossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float fixedOffset = 0);
    void crossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float fixedOffset = 0);
    /// The playing (source) state; empty info for a bad layer.
    AnimatorStateInfo currentStateInfo(int layer) const;
    /// The destination while in a transition, else empty info.
    AnimatorStateInfo nextStateInfo(int layer) const;
    bool isInTransition(int layer) const;
    /// How far the layer's cross-fade has come, 0..1 (0 when none).
    float transitionProgress(int layer) const;
    ///@}

    /// @name Settings
    ///@{
    float speed = 1;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Moves this object by the hips' horizontal motion in the clips and keeps the hips over it.
    bool applyRootMotion = false;
    /// Sends clip events to the object's components (by method name) as well as raising animationEvent.
    bool fireEvents = true;
    /// Poses the figure on one frame in this many (the time between is caught up then), with
    /// evaluatePhase choosing which: a far figure that moves a few pixels needs no pose a frame.
    int evaluateEvery = 1;
    int evaluatePhase = 0;
    /// Root motion of the last evaluation, in world space.
    Vector3 deltaPosition() const;
    ///@}

    /// @name Figure
    ///@{
    /// Rebuilds the skeleton and bindings from the current hierarchy, taking its pose as the rest pose.
    void rebind();
    const Skeleton& skeleton() const;
    bool isHuman() const;
    /// The bone of a humanoid role, or null.
    Transform* boneTransform(HumanBone role) const;
    /// Whether a renderer under the object was in a camera's view at the last evaluation.
    bool isVisible() const;
    ///@}

    /// @name IK pass (goals apply to this pass only and are cleared after it)
    ///@{
    void setIKPosition(AvatarIKGoal goal, const Vector3& position);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    void setIKHintPosition(AvatarIKHint hint, const Vector3& position);
    void setIKHintPositionWeight(AvatarIKHint hint, float weight);
    Vector3 getIKPosition(AvatarIKGoal goal) const;
    float getIKPositionWeight(AvatarIKGoal goal) const;
    void setLookAtPosition(const Vector3& position);
    /// Overall weight, body share, head share, eyes share, clamp (0 free .. 1 locked).
    void setLookAtWeight(float weight, float body = 0, float head = 1, float eyes = 0, float clamp = 0.5f);
    ///@}

    /// Raised for each clip event playback passes.
    Event<const AnimationEvent&>& animationEvent();

    /// Advances the state machine by deltaTime (scaled by speed), writes the
    /// pose, runs the IK pass and sends events. The frame loop calls it; 0
    /// just re-evaluates the pose.
    void evaluate(float deltaTime);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    struct Impl;  // defined in Animator.cpp

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace zup
