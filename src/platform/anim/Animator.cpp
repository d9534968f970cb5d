/*
 * Plays a controller's layered state machines, or a ClipMixer in their place, on the bones of a
 * figure. evaluate() drives everything: advance() moves the clocks and picks transitions,
 * composeLayers() builds one pose, rootMotion() moves the object, the pose is written to the
 * bones, IK passes adjust them, and events go out last. The run state lives in Impl, with one
 * LayerRun for each controller layer at the same index. The play and cross-fade calls only change
 * a LayerRun, so their effect shows at the next evaluation. Binding must precede sampling, which
 * awake() and evaluate() both see to.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPose.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipMixer.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/TwoBoneIk.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup {

namespace {

// Table-driven CRC-32 with the reflected polynomial 0xEDB88320 and inversion at start and end;
// "123456789" gives 0xCBF43926. Callers may hold on to hashes from stringToHash(), so the result
// for a name has to stay the same.
uint32_t crc32(std::string_view s) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : s) c = table[(c ^ ch) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The type decides which of f, i and b the setters accept; a trigger uses b. velocity is the state
// smoothDamp needs from one damped setFloat() call to the next.
struct ParamValue {
    AnimatorParameterType type = AnimatorParameterType::Float;
    std::string name;
    int hash = 0;
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // damping
};

// time keeps growing over loops: at 5 s a looping 2 s clip is halfway through its third pass.
// prevTime marks the start of the latest step, and from the two come events, exit times and root
// motion.
struct Play {
    int state = -1;
    float time = 0;  // seconds into the state, unwrapped
    float prevTime = 0;
};

// nxt, elapsed and duration count only while inTransition is set, and duration is then above 0, so
// dividing by it is defined. With fromFrozen set, the frozen pose replaces cur as the source of
// the fade.
struct LayerRun {
    Play cur;
    Play nxt;
    bool inTransition = false;
    bool fromFrozen = false;
    float elapsed = 0;
    float duration = 0;
    float weight = 1;
    Pose pose;    // last layer result, kept for interrupted cross-fades
    Pose frozen;  // source pose of an interrupted cross-fade
    std::vector<float> mask;
};

struct IkGoalState {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float positionWeight = 0;
    float rotationWeight = 0;
};

struct IkHintState {
    Vector3 position;
    float weight = 0;
};

struct LookAtState {
    Vector3 position;
    float weight = 0, body = 0, head = 1, eyes = 0, clamp = 0.5f;
};

}  // namespace

// The indexes of layers match those of the controller's layers. out collects the final pose, and
// scratch holds the destination of a fade while a layer is composed.
struct Animator::Impl {
    std::shared_ptr<RuntimeAnimatorController> controller;
    std::shared_ptr<ClipMixer> mixer;
    Skeleton skeleton;
    AnimationBindings bindings;
    std::vector<ParamValue> params;
    std::vector<LayerRun> layers;
    Pose out, scratch, scratch2;
    // Frames counted for evaluateEvery, and the time of those skipped since the last pose.
    unsigned frames = 0;
    float skipped = 0;
    std::array<IkGoalState, 4> goals;
    std::array<IkHintState, 4> hints;
    LookAtState look;
    Vector3 deltaPosition;
    bool visible = true;
    bool bound = false;
    std::vector<AnimationEvent> pending;
    Event<const AnimationEvent&> events;
    std::vector<Ref<Component>> renderers;

    const AnimatorController* def() const { return controller ? controller->definition() : nullptr; }

    // Out-of-range indexes, such as the -1 of a layer without states, give null. clipOf(),
    // lengthOf() and stateSpeed() all accept that null.
    const AnimatorState* state(int layer, int s) const {
        const AnimatorController* d = def();
        if (!d || layer < 0 || layer >= static_cast<int>(d->layers.size())) return nullptr;
        const auto& states = d->layers[static_cast<size_t>(layer)].states;
        return s >= 0 && s < static_cast<int>(states.size()) ? &states[static_cast<size_t>(s)] : nullptr;
    }
    // The clip is asked of the controller on each call and not kept, so a change in what resolve()
    // returns takes effect at once.
    std::shared_ptr<AnimationClip> clipOf(const AnimatorState* s) const {
        return s && controller ? controller->resolve(s->clip) : nullptr;
    }
    // Falls back to 1 second for a missing or empty clip. That keeps divisions by the length
    // defined, and lets a state without a clip still pass through normalised time and reach its
    // exit time.
    float lengthOf(const AnimatorState* s) const {
        auto clip = clipOf(s);
        const float l = clip ? clip->length() : 0;
        return l > 0 ? l : 1.0f;
    }
    ParamValue* param(std::string_view name) {
        for (ParamValue& p : params)
            if (p.name == name) return &p;
        return nullptr;
    }
    ParamValue* param(int hash) {
        for (ParamValue& p : params)
            if (p.hash == hash) return &p;
        return nullptr;
    }
    float stateSpeed(const AnimatorState* s) {
        if (!s) return 1;
        float v = s->speed;
        // The parameter multiplies the state's own speed: 1.5 with the parameter at 2 plays at 3.
        // A name that matches no parameter leaves the speed as it is.
        if (!s->speedParameter.empty())
            if (ParamValue* p = param(s->speedParameter)) v *= p->f;
        return v;
    }
};

// ---- names ----------------------------------------------------------------

int Animator::stringToHash(std::string_view name) { return static_cast<int>(crc32(name)); }

// Matches "Walk" as well as the layer-qualified form, such as "Base.Walk".
bool AnimatorStateInfo::isName(std::string_view n) const {
    const int h = Animator::stringToHash(n);
    return h == shortNameHash || h == fullPathHash;
}
bool AnimatorStateInfo::isTag(std::string_view t) const { return Animator::stringToHash(t) == tagHash; }

// ---- lifecycle ------------------------------------------------------------

Animator::Animator() : impl_(std::make_unique<Impl>()) {}

// Impl starts out new: unbound, without parameter values or layers. The copy thus binds to its own
// transforms instead of those of the source, and awake() builds its layers from the controller's
// defaults.
Animator::Animator(const Animator& other)
    : Behaviour(other), speed(other.speed), cullingMode(other.cullingMode), updateMode(other.updateMode),
      applyRootMotion(other.applyRootMotion), fireEvents(other.fireEvents), evaluateEvery(other.evaluateEvery),
      evaluatePhase(other.evaluatePhase), impl_(std::make_unique<Impl>()) {
    // The controller is shared like any asset; a mixer holds one figure's
    // clip times, so a copy starts without one.
    impl_->controller = other.impl_->controller;
}

// Removing an absent entry does nothing, so the repeats in onDisable() and onDestroy() do no harm,
// and this last one keeps a dead pointer out of the system's list.
Animator::~Animator() { AnimationSystem::remove(this); }

void Animator::awake() {
    // Binding comes first so that the next call can size the layers' poses and masks by the bones.
    if (!impl_->bound) rebind();
    // Setting the same controller again rebuilds parameters and layers, so values and states set
    // before awake() fall back to the defaults.
    setRuntimeController(impl_->controller);
}

void Animator::onEnable() { AnimationSystem::add(this); }
void Animator::onDisable() { AnimationSystem::remove(this); }
void Animator::onDestroy() { AnimationSystem::remove(this); }

// Call again after the hierarchy changes. States, times and parameters carry on; only what depends
// on the bone list is redone.
void Animator::rebind() {
    impl_->skeleton = Skeleton::fromHierarchy(transform());
    impl_->bindings.bind(impl_->skeleton);
    impl_->bound = true;
    impl_->renderers.clear();
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true)) impl_->renderers.emplace_back(r);
    for (SkinnedMeshRenderer* r : gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true))
        impl_->renderers.emplace_back(r);
    for (LayerRun& l : impl_->layers) {
        impl_->bindings.resetToRest(l.pose);
        // The element's offset in the vector is its layer index, which finds the mask in the
        // controller's definition.
        l.mask = impl_->bindings.maskWeights(impl_->def()->layers[static_cast<size_t>(&l - impl_->layers.data())].mask);
    }
}

const Skeleton& Animator::skeleton() const { return impl_->skeleton; }
bool Animator::isHuman() const { return impl_->skeleton.isHuman(); }
Transform* Animator::boneTransform(HumanBone role) const { return impl_->skeleton.boneFor(role); }
Event<const AnimationEvent&>& Animator::animationEvent() { return impl_->events; }
Vector3 Animator::deltaPosition() const { return impl_->deltaPosition; }
bool Animator::isVisible() const { return impl_->visible; }

// ---- controller -----------------------------------------------------------

void Animator::setRuntimeController(std::shared_ptr<RuntimeAnimatorController> controller) {
    Impl& m = *impl_;
    m.controller = std::move(controller);
    // Parameters and layer states belong to one definition, so they start over even when the same
    // controller is passed in.
    m.params.clear();
    m.layers.clear();
    const AnimatorController* d = m.def();
    // Without a definition there are no layers, and evaluate() stops before it poses anything,
    // which leaves the bones as they are.
    if (!d) return;
    for (const AnimatorParameter& p : d->parameters) {
        ParamValue v;
        v.type = p.type;
        v.name = p.name;
        v.hash = stringToHash(p.name);
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever its default says.
        v.b = p.defaultBool && p.type != AnimatorParameterType::Trigger ? p.defaultBool : false;
        m.params.push_back(std::move(v));
    }
    for (const AnimatorLayer& layer : d->layers) {
        LayerRun run;
        run.weight = layer.defaultWeight;
        if (!layer.states.empty()) {
            // An empty default name means the first state, and so does a name that is not found,
            // because its negative index is raised to 0. A layer without states keeps -1.
            const int s = layer.defaultState.empty() ? 0 : layer.stateIndex(layer.defaultState);
            run.cur.state = std::max(0, s);
        }
        // Before binding the bone count is unknown; rebind() then fills the pose and mask of these
        // layers.
        if (m.bound) {
            m.bindings.resetToRest(run.pose);
            run.mask = m.bindings.maskWeights(layer.mask);
        }
        m.layers.push_back(std::move(run));
    }
}

const std::shared_ptr<RuntimeAnimatorController>& Animator::runtimeController() const { return impl_->controller; }

// On failure the present controller stays in place and goes on playing.
bool Animator::setControllerPath(const std::string& path) {
    auto c = AnimationResources::findController(path);
    if (!c) {
        Log::error("[Animator] controller \"" + path + "\" not found on " + gameObject().name());
        return false;
    }
    setRuntimeController(std::move(c));
    return true;
}

// While a mixer is set, evaluate() skips the controller, whose layers keep their states and times.
// Passing null hands control back to it.
void Animator::setMixer(std::shared_ptr<ClipMixer> mixer) { impl_->mixer = std::move(mixer); }
const std::shared_ptr<ClipMixer>& Animator::mixer() const { return impl_->mixer; }

// ---- parameters -----------------------------------------------------------

namespace {
const char* typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// The shared check of the setters by name: a missing parameter or a wrong type is logged and gives
// null, so the call changes nothing. The name comes in separately because p may be null when it is
// needed for the message.
ParamValue* checked(ParamValue* p, std::string_view name, AnimatorParameterType want, const std::string& owner) {
    if (!p) {
        Log::warning("[Animator] parameter \"" + std::string(name) + "\" does not exist on " + owner);
        return nullptr;
    }
    if (p->type != want) {
        Log::warning("[Animator] parameter \"" + p->name + "\" is a " + typeName(p->type) + ", not a " +
                     typeName(want));
        return nullptr;
    }
    return p;
}
}  // namespace

void Animator::setFloat(std::string_view name, float value) {
    if (ParamValue* p = checked(impl_->param(name), name, AnimatorParameterType::Float, gameObject().name())) p->f = value;
}
void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    ParamValue* p = checked(impl_->param(name), name, AnimatorParameterType::Float, gameObject().name());
    if (!p) return;
    // Without a damping time the value jumps, and the velocity is cleared so that a later damped
    // call does not start with leftover speed.
    if (dampTime <= 0) {
        p->f = value;
        p->velocity = 0;
        return;
    }
    // One call goes only part of the way. The value nears the target over repeated calls, normally
    // one per frame with that frame's deltaTime.
    p->f = Mathf::smoothDamp(p->f, value, p->velocity, dampTime, Mathf::Infinity, deltaTime);
}
float Animator::getFloat(std::string_view name) const {
    // The getters do not log: an unknown name or another type reads as 0, or false for getBool().
    for (const ParamValue& p : impl_->params)
        if (p.name == name) return p.type == AnimatorParameterType::Float ? p.f : 0;
    return 0;
}
void Animator::setInteger(std::string_view name, int value) {
    if (ParamValue* p = checked(impl_->param(name), name, AnimatorParameterType::Int, gameObject().name())) p->i = value;
}
int Animator::getInteger(std::string_view name) const {
    for (const ParamValue& p : impl_->params)
        if (p.name == name) return p.type == AnimatorParameterType::Int ? p.i : 0;
    return 0;
}
void Animator::setBool(std::string_view name, bool value) {
    if (ParamValue* p = checked(impl_->param(name), name, AnimatorParameterType::Bool, gameObject().name())) p->b = value;
}
bool Animator::getBool(std::string_view name) const {
    // A trigger reads true from setTrigger() until a transition uses it up or resetTrigger()
    // clears it.
    for (const ParamValue& p : impl_->params)
        if (p.name == name) return (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger) && p.b;
    return false;
}
void Animator::setTrigger(std::string_view name) {
    if (ParamValue* p = checked(impl_->param(name), name, AnimatorParameterType::Trigger, gameObject().name())) p->b = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (ParamValue* p = checked(impl_->param(name), name, AnimatorParameterType::Trigger, gameObject().name())) p->b = false;
}
bool Animator::hasParameter(std::string_view name) const {
    return std::any_of(impl_->params.begin(), impl_->params.end(), [&](const ParamValue& p) { return p.name == name; });
}
int Animator::parameterCount() const { return static_cast<int>(impl_->params.size()); }

void Animator::setFloat(int hash, float value) {
    // The else belongs to the whole test, so a missing hash and a wrong type give the same
    // message.
    if (ParamValue* p = impl_->param(hash); p && p->type == AnimatorParameterType::Float) p->f = value;
    else Log::warning("[Animator] no float parameter with hash " + std::to_string(hash));
}
void Animator::setInteger(int hash, int value) {
    if (ParamValue* p = impl_->param(hash); p && p->type == AnimatorParameterType::Int) p->i = value;
    else Log::warning("[Animator] no int parameter with hash " + std::to_string(hash));
}
void Animator::setBool(int hash, bool value) {
    if (ParamValue* p = impl_->param(hash); p && p->type == AnimatorParameterType::Bool) p->b = value;
    else Log::warning("[Animator] no bool parameter with hash " + std::to_string(hash));
}
void Animator::setTrigger(int hash) {
    if (ParamValue* p = impl_->param(hash); p && p->type == AnimatorParameterType::Trigger) p->b = true;
    else Log::warning("[Animator] no trigger with hash " + std::to_string(hash));
}

// ---- layers ---------------------------------------------------------------

int Animator::layerCount() const { return static_cast<int>(impl_->layers.size()); }
std::string Animator::layerName(int layer) const {
    const AnimatorController* d = impl_->def();
    return d && layer >= 0 && layer < static_cast<int>(d->layers.size()) ? d->layers[static_cast<size_t>(layer)].name : "";
}
int Animator::layerIndex(std::string_view name) const {
    const AnimatorController* d = impl_->def();
    // The null test sits in the loop condition, so without a controller the search ends at once
    // with -1.
    for (size_t i = 0; d && i < d->layers.size(); ++i)
        if (d->layers[i].name == name) return static_cast<int>(i);
    return -1;
}
float Animator::layerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    // The base layer reports full weight whatever setLayerWeight() stored for it, in line with
    // composeLayers(), which blends it at 1.
    return layer == 0 ? 1.0f : impl_->layers[static_cast<size_t>(layer)].weight;
}
void Animator::setLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        Log::warning("[Animator] layer " + std::to_string(layer) + " is out of range");
        return;
    }
    impl_->layers[static_cast<size_t>(layer)].weight = Mathf::clamp01(weight);
}

// ---- states ---------------------------------------------------------------

namespace {

// The state index in a layer for a short-name or full-path hash, -1 when absent.
int stateByHash(const AnimatorLayer& layer, int hash) {
    for (size_t i = 0; i < layer.states.size(); ++i) {
        const std::string& n = layer.states[i].name;
        // Names are hashed anew on each search, and the first state to match either form is taken.
        if (Animator::stringToHash(n) == hash || Animator::stringToHash(layer.name + "." + n) == hash)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

bool Animator::hasState(int layer, int stateHash) const {
    const AnimatorController* d = impl_->def();
    if (!d || layer < 0 || layer >= static_cast<int>(d->layers.size())) return false;
    return stateByHash(d->layers[static_cast<size_t>(layer)], stateHash) >= 0;
}

namespace {

// Finds (layer, state) for a hash; layer -1 searches every layer in order.
bool locate(const AnimatorController* d, int hash, int& layer, int& state) {
    if (!d) return false;
    for (size_t l = 0; l < d->layers.size(); ++l) {
        // layer is both input and output. A negative value searches all layers and is replaced by
        // the one found; on failure it stays as it was. If layers 0 and 2 both have "Idle", -1
        // finds the one in layer 0.
        if (layer >= 0 && static_cast<int>(l) != layer) continue;
        const int s = stateByHash(d->layers[l], hash);
        if (s >= 0) {
            layer = static_cast<int>(l);
            state = s;
            return true;
        }
    }
    return false;
}

}  // namespace

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    int l = layer, s = -1;
    // The lookup is done here as well so that the warning can give the name; the overload by hash
    // could only print a number.
    if (!locate(impl_->def(), stringToHash(state), l, s)) {
        Log::warning("[Animator] state \"" + std::string(state) + "\" could not be found on " + gameObject().name());
        return;
    }
    play(stringToHash(state), l, normalizedTime);
}

void Animator::play(int stateHash, int layer, float normalizedTime) {
    int l = layer, s = -1;
    if (!locate(impl_->def(), stateHash, l, s)) {
        Log::warning("[Animator] no state with hash " + std::to_string(stateHash) + " on " + gameObject().name());
        return;
    }
    LayerRun& run = impl_->layers[static_cast<size_t>(l)];
    // Negative infinity asks to carry on: if the state is already playing and no fade is running,
    // its time is left alone. In other cases the state starts from 0.
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0 && run.cur.state == s && !run.inTransition;
    const float length = impl_->lengthOf(impl_->state(l, s));
    run.inTransition = false;
    run.fromFrozen = false;
    // play() is a hard cut, so a running fade is dropped together with its destination.
    run.nxt = Play{};
    if (!keep) {
        const float n = std::isfinite(normalizedTime) ? normalizedTime : 0;
        // A normalised time of 0.25 in a 2 s clip becomes 0.5 s. prevTime gets the same value, so
        // the jump does not count as time played.
        run.cur = Play{s, n * length, n * length};
    }
}

void Animator::playInFixedTime(std::string_view state, int layer, float fixedTime) {
    int l = layer, s = -1;
    if (!locate(impl_->def(), stringToHash(state), l, s)) {
        Log::warning("[Animator] state \"" + std::string(state) + "\" could not be found on " + gameObject().name());
        return;
    }
    // play() multiplies by the same length again, so 0.5 s in a 2 s clip goes in as 0.25 and comes
    // out as 0.5 s.
    play(stringToHash(state), l, fixedTime / impl_->lengthOf(impl_->state(l, s)));
}

namespace {

// The common entry for the cross-fade calls and for transitions from the controller. Duration and
// offset are in seconds here; callers with normalised values convert them first.
void startTransition(Animator::Impl& m, int layer, int dest, float seconds, float offsetSeconds) {
    LayerRun& run = m.layers[static_cast<size_t>(layer)];
    // No duration means a cut. Returning here also keeps a zero duration away from the divisions
    // by run.duration.
    if (seconds <= 0) {
        run.inTransition = false;
        run.fromFrozen = false;
        run.cur = Play{dest, offsetSeconds, offsetSeconds};
        return;
    }
    // run.pose is the layer's result from its last composition. One frozen pose replaces both
    // states of the old fade, so however often fades interrupt each other, a layer blends just two
    // sources.
    if (run.inTransition) {
        // Interrupted: fade out of the blend as it stands.
        run.frozen = run.pose;
        run.fromFrozen = true;
        // The old destination becomes the current state, so its clock, events and state info go
        // on, while composeLayers() shows the frozen pose in its place.
        run.cur = run.nxt;
    } else {
        run.fromFrozen = false;
    }
    // With prevTime equal to time, root motion computed later in the same evaluation sees no
    // movement for the state just entered.
    run.nxt = Play{dest, offsetSeconds, offsetSeconds};
    run.inTransition = true;
    run.elapsed = 0;
    run.duration = seconds;
}

}  // namespace

void Animator::crossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset) {
    int l = layer, s = -1;
    if (!locate(impl_->def(), stringToHash(state), l, s)) {
        Log::warning("[Animator] state \"" + std::string(state) + "\" could not be found on " + gameObject().name());
        return;
    }
    LayerRun& run = impl_->layers[static_cast<size_t>(l)];
    const float from = impl_->lengthOf(impl_->state(l, run.cur.state));
    const float to = impl_->lengthOf(impl_->state(l, s));
    // The duration counts in lengths of the current state, the offset in lengths of the
    // destination. Leaving a 2 s state with 0.25 takes 0.5 s, and an offset of 0.5 into a 4 s clip
    // starts it at 2 s.
    startTransition(*impl_, l, s, normalizedDuration * from, normalizedOffset * to);
}

void Animator::crossFadeInFixedTime(std::string_view state, float seconds, int layer, float fixedOffset) {
    int l = layer, s = -1;
    if (!locate(impl_->def(), stringToHash(state), l, s)) {
        Log::warning("[Animator] state \"" + std::string(state) + "\" could not be found on " + gameObject().name());
        return;
    }
    startTransition(*impl_, l, s, seconds, fixedOffset);
}

void Animator::crossFadeInFixedTime(int stateHash, float seconds, int layer, float fixedOffset) {
    int l = layer, s = -1;
    if (!locate(impl_->def(), stateHash, l, s)) {
        Log::warning("[Animator] no state with hash " + std::to_string(stateHash) + " on " + gameObject().name());
        return;
    }
    startTransition(*impl_, l, s, seconds, fixedOffset);
}

namespace {

AnimatorStateInfo infoOf(const Animator::Impl& m, int layer, const Play& p) {
    AnimatorStateInfo info;
    const AnimatorState* s = m.state(layer, p.state);
    // A layer without a state gives the default info.
    if (!s) return info;
    const AnimatorLayer& l = m.def()->layers[static_cast<size_t>(layer)];
    info.name = s->name;
    info.shortNameHash = Animator::stringToHash(s->name);
    info.fullPathHash = Animator::stringToHash(l.name + "." + s->name);
    info.tagHash = Animator::stringToHash(s->tag);
    info.length = m.lengthOf(s);
    // Not wrapped: 5 s into a 2 s clip reads 2.5, two full passes and a half. lengthOf() is above
    // 0, so the division is defined.
    info.normalizedTime = p.time / info.length;
    // This is the state's own speed, without the speed parameter's factor.
    info.speed = s->speed;
    auto clip = m.clipOf(s);
    info.loop = clip && clip->isLooping();
    return info;
}

}  // namespace

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return infoOf(*impl_, layer, impl_->layers[static_cast<size_t>(layer)].cur);
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !impl_->layers[static_cast<size_t>(layer)].inTransition) return {};
    return infoOf(*impl_, layer, impl_->layers[static_cast<size_t>(layer)].nxt);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && impl_->layers[static_cast<size_t>(layer)].inTransition;
}

float Animator::transitionProgress(int layer) const {
    if (!isInTransition(layer)) return 0;
    const LayerRun& run = impl_->layers[static_cast<size_t>(layer)];
    // Being in a transition implies a duration above 0. The clamp keeps the result in range.
    return Mathf::clamp01(run.elapsed / run.duration);
}

// ---- IK goals -------------------------------------------------------------

void Animator::setIKPosition(AvatarIKGoal g, const Vector3& p) { impl_->goals[static_cast<size_t>(g)].position = p; }
// Weights last only until the end of the next IK pass, when clearGoals() zeroes them. To hold a
// goal, set it again in each onAnimatorIK().
void Animator::setIKPositionWeight(AvatarIKGoal g, float w) {
    impl_->goals[static_cast<size_t>(g)].positionWeight = Mathf::clamp01(w);
}
void Animator::setIKRotation(AvatarIKGoal g, const Quaternion& q) { impl_->goals[static_cast<size_t>(g)].rotation = q; }
void Animator::setIKRotationWeight(AvatarIKGoal g, float w) {
    impl_->goals[static_cast<size_t>(g)].rotationWeight = Mathf::clamp01(w);
}
void Animator::setIKHintPosition(AvatarIKHint h, const Vector3& p) { impl_->hints[static_cast<size_t>(h)].position = p; }
void Animator::setIKHintPositionWeight(AvatarIKHint h, float w) {
    impl_->hints[static_cast<size_t>(h)].weight = Mathf::clamp01(w);
}
Vector3 Animator::getIKPosition(AvatarIKGoal g) const { return impl_->goals[static_cast<size_t>(g)].position; }
float Animator::getIKPositionWeight(AvatarIKGoal g) const { return impl_->goals[static_cast<size_t>(g)].positionWeight; }
void Animator::setLookAtPosition(const Vector3& p) { impl_->look.position = p; }
void Animator::setLookAtWeight(float weight, float body, float head, float eyes, float clamp) {
    impl_->look.weight = Mathf::clamp01(weight);
    impl_->look.body = Mathf::clamp01(body);
    impl_->look.head = Mathf::clamp01(head);
    impl_->look.eyes = Mathf::clamp01(eyes);
    impl_->look.clamp = Mathf::clamp01(clamp);
}

// ---- evaluation -----------------------------------------------------------

namespace {

// Every condition must hold, and an empty list does. Nothing is changed here: triggers are used up
// later, and only by the transition that is taken.
bool conditionsHold(Animator::Impl& m, const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        ParamValue* p = m.param(c.parameter);
        // A condition on an unknown parameter fails, which blocks its transition without a log
        // line.
        if (!p) return false;
        switch (c.mode) {
            case ConditionMode::If: if (!p->b) return false; break;
            case ConditionMode::IfNot: if (p->b) return false; break;
            case ConditionMode::Greater:
                // Ints are compared with the float threshold as it stands, so 2 is greater than
                // 1.5. Equals and NotEqual below drop the threshold's fraction first.
                if (!(p->type == AnimatorParameterType::Int ? p->i > c.threshold : p->f > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(p->type == AnimatorParameterType::Int ? p->i < c.threshold : p->f < c.threshold)) return false;
                break;
            case ConditionMode::Equals: if (p->i != static_cast<int>(c.threshold)) return false; break;
            case ConditionMode::NotEqual: if (p->i == static_cast<int>(c.threshold)) return false; break;
        }
    }
    return true;
}

// Called only for the transition taken, so a trigger that no transition has used yet stays set for
// later steps.
void consumeTriggers(Animator::Impl& m, const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (ParamValue* p = m.param(c.parameter); p && p->type == AnimatorParameterType::Trigger) p->b = false;
}

// Whether normalised time passed the exit time this step (every loop for looping states).
bool exitReached(float n0, float n1, float exit, bool looping) {
    // k is the latest pass whose exit mark is not beyond n1; the step must start before that mark.
    // With exit 0.9, a step from 1.8 to 2.0 gives k = 1 and the mark 1.9, which was crossed. From
    // 1.95 to 2.2 the mark is again 1.9 but lies behind the start, so the answer is no.
    if (looping && exit < 1) {
        const float k = std::floor(n1 - exit);
        return k >= 0 && n0 < k + exit && k + exit <= n1;
    }
    // Here the test stays true once the time is past, so a condition that comes true later can
    // still start the transition. In a looping state an exit time of 2.5 waits for the middle of
    // the third pass.
    return n1 >= exit;
}

// Walks the list in order and takes the first transition that passes every check, so order is
// priority. Returns whether one was started, which advance() uses to decide whether to try the
// state's own list.
bool tryTransitions(Animator::Impl& m, int layer, const std::vector<AnimatorTransition>& list, bool fromAny) {
    LayerRun& run = m.layers[static_cast<size_t>(layer)];
    const AnimatorLayer& def = m.def()->layers[static_cast<size_t>(layer)];
    const AnimatorState* cur = m.state(layer, run.cur.state);
    const float length = m.lengthOf(cur);
    auto clip = m.clipOf(cur);
    const bool looping = clip && clip->isLooping();
    for (const AnimatorTransition& t : list) {
        const int dest = def.stateIndex(t.destination);
        if (dest < 0) continue;
        // Without this, an any-state transition whose condition stays true would keep restarting
        // its own destination.
        if (fromAny && dest == run.cur.state && !t.canTransitionToSelf) continue;
        // With neither an exit time nor a condition there is nothing to wait for, so such a
        // transition is ignored instead of firing at once.
        if (!t.hasExitTime && t.conditions.empty()) continue;
        if (t.hasExitTime && !exitReached(run.cur.prevTime / length, run.cur.time / length, t.exitTime, looping))
            continue;
        if (!conditionsHold(m, t)) continue;
        // This must come after all the checks; earlier, a transition that then failed would
        // swallow the trigger.
        consumeTriggers(m, t);
        const float destLength = m.lengthOf(m.state(layer, dest));
        // A duration that is not fixed counts in lengths of the state being left, the offset in
        // lengths of the destination, as in crossFade().
        startTransition(m, layer, dest, t.fixedDuration ? t.duration : t.duration * length, t.offset * destLength);
        return true;
    }
    return false;
}

// Gathers the events that a step from one unwrapped time to another passes. They are copied into
// pending and sent at the end of evaluate(), once the bones are posed.
void collectEvents(Animator::Impl& m, const AnimationClip& clip, float from, float to) {
    // A paused or backward step collects nothing.
    if (clip.events().empty() || to <= from) return;
    const float length = clip.length();
    if (length <= 0) return;
    auto fire = [&](float a, float b) {  // events in (a, b] of clip time; a == 0 includes 0 at a loop start
        for (const AnimationEvent& e : clip.events())
            if ((e.time > a || (a == 0 && e.time == 0 && from != 0)) && e.time <= b) m.pending.push_back(e);
    };
    if (!clip.isLooping()) {
        // A clip that does not loop and has run past its end has no events left to give.
        if (from >= length) return;
        fire(std::max(from, 0.0f), std::min(to, length));
        return;
    }
    float loop = std::floor(from / length);
    // The step is cut at each loop end. With length 2 and a step from 3.5 to 4.5, a starts at 1.5:
    // the first piece covers 1.5 to 2, and the second covers 0 to 0.5 of the next pass.
    float a = from - loop * length;
    float remaining = to - from;
    while (remaining > 0) {
        const float b = std::min(length, a + remaining);
        fire(a, b);
        remaining -= b - a;
        a = 0;
        loop += 1;
        if (loop > 1000) break;  // a huge step must not spin
    }
}

// The order matters: clocks first, then the end of a running fade, then the search for new
// transitions. A state that has just become current can thus be left in the same step.
void advance(Animator::Impl& m, int layer, float dt) {
    LayerRun& run = m.layers[static_cast<size_t>(layer)];
    auto step = [&](Play& p) {
        const AnimatorState* s = m.state(layer, p.state);
        p.prevTime = p.time;
        // prevTime is stored before the speed-scaled step is added, so the pair always spans
        // exactly the latest step.
        p.time += dt * m.stateSpeed(s);
        if (auto clip = m.clipOf(s)) collectEvents(m, *clip, p.prevTime, p.time);
    };
    step(run.cur);
    if (run.inTransition) {
        step(run.nxt);
        // The fade runs on dt, which includes the Animator's speed but not the speeds of the two
        // states.
        run.elapsed += dt;
        if (run.elapsed >= run.duration) {
            // The destination keeps the time it reached during the fade, so playback goes on
            // without a jump.
            run.cur = run.nxt;
            run.nxt = Play{};
            run.inTransition = false;
            run.fromFrozen = false;
        }
    }
    // While a fade runs, the controller's own transitions wait; play() and the cross-fade calls
    // can still cut in.
    if (!run.inTransition) {
        const AnimatorLayer& def = m.def()->layers[static_cast<size_t>(layer)];
        // Any-state transitions take precedence over those of the current state.
        if (!tryTransitions(m, layer, def.anyStateTransitions, true)) {
            if (const AnimatorState* s = m.state(layer, run.cur.state)) tryTransitions(m, layer, s->transitions, false);
        }
    }
}

void sampleState(Animator::Impl& m, int layer, const Play& p, Pose& into) {
    auto clip = m.clipOf(m.state(layer, p.state));
    // The unwrapped time is wrapped only here, for sampling. A state without a clip leaves the
    // pose as it came in.
    if (clip) m.bindings.sample(*clip, wrapClipTime(*clip, p.time), into);
}

// Builds m.out from the base layer upward. Each layer is composed on a copy of what lies below it
// and then blended in by its weight and mask.
void composeLayers(Animator::Impl& m) {
    m.bindings.resetToRest(m.out);
    for (size_t l = 0; l < m.layers.size(); ++l) {
        LayerRun& run = m.layers[l];
        const int layer = static_cast<int>(l);
        // Layer result: its source state over what the layers below made.
        Pose& lp = run.pose;
        lp = m.out;
        // The values from below stay but their flags are cleared, so only targets this layer
        // animates carry into the blend at the end.
        std::fill(lp.channels.begin(), lp.channels.end(), PoseNone);
        std::fill(lp.shapeSet.begin(), lp.shapeSet.end(), 0);
        if (run.fromFrozen) m.bindings.blend(lp, run.frozen, 1);
        else sampleState(m, layer, run.cur, lp);
        if (run.inTransition) {
            Pose& to = m.scratch;
            // The destination also starts from the layers below. If they hold a value at 0, the
            // source holds it at 40 and the destination does not animate it, the value reads 20
            // halfway through the fade.
            to = m.out;
            std::fill(to.channels.begin(), to.channels.end(), PoseNone);
            std::fill(to.shapeSet.begin(), to.shapeSet.end(), 0);
            sampleState(m, layer, run.nxt, to);
            // What the source moves and the destination does not fades back
            // to what lies below, instead of jumping there when the fade ends.
            for (size_t i = 0; i < to.channels.size(); ++i) to.channels[i] |= lp.channels[i];
            for (size_t i = 0; i < to.shapeSet.size(); ++i) to.shapeSet[i] |= lp.shapeSet[i];
            m.bindings.blend(lp, to, Mathf::clamp01(run.elapsed / run.duration));
        }
        const float w = l == 0 ? 1.0f : run.weight;
        // The blend reads lp without changing it, so run.pose keeps the layer's unweighted result,
        // which startTransition() needs if a fade is interrupted.
        m.bindings.blend(m.out, lp, w, run.mask.empty() ? nullptr : &run.mask);
    }
}

// Moves the object by the horizontal travel of the hips over the latest step and takes that travel
// out of the pose. It has to run between composeLayers() and apply(), because it edits m.out.
void rootMotion(Animator& a, Animator::Impl& m) {
    // Zeroed first, so that each early return reports no movement.
    m.deltaPosition = Vector3::zero();
    Transform* hips = m.skeleton.boneFor(HumanBone::Hips);
    if (!hips || m.layers.empty()) return;
    const int bone = m.bindings.boneIndex(hips);
    if (bone < 0) return;
    const LayerRun& run = m.layers[0];
    auto deltaOf = [&](const Play& p, Vector3& d) {
        auto clip = m.clipOf(m.state(0, p.state));
        if (!clip) return false;
        Vector3 start, end, a0, a1;
        if (!m.bindings.curvePositionInRoot(*clip, bone, 0, start)) return false;
        m.bindings.curvePositionInRoot(*clip, bone, clip->length(), end);
        m.bindings.curvePositionInRoot(*clip, bone, wrapClipTime(*clip, p.prevTime), a0);
        m.bindings.curvePositionInRoot(*clip, bone, wrapClipTime(*clip, p.time), a1);
        d = a1 - a0;
        if (clip->isLooping() && clip->length() > 0) {
            // Wrapping makes a1 - a0 jump back at a loop end, so the travel of a whole pass is
            // added for each loop crossed. If a 1 s clip moves steadily from 0 to 2, a step from
            // 0.9 to 1.1 reads 1.8 and then 0.2: -1.6 plus 2 gives the true 0.4.
            const float loops = std::floor(p.time / clip->length()) - std::floor(p.prevTime / clip->length());
            d += (end - start) * loops;
        }
        return true;
    };
    Vector3 d0, d1;
    // A frozen pose has no running clip behind it and adds no travel, so the destination's
    // movement fades in from zero.
    const bool has0 = run.fromFrozen ? false : deltaOf(run.cur, d0);
    Vector3 d = has0 ? d0 : Vector3::zero();
    if (run.inTransition && deltaOf(run.nxt, d1)) d = Vector3::lerp(d, d1, Mathf::clamp01(run.elapsed / run.duration));
    // Height is left to the pose, where the hips keep their own y.
    d.y = 0;
    Transform& t = a.transform();
    // The travel is in the figure's frame; scale and rotation turn it into world units before it
    // is added to the position.
    m.deltaPosition = t.rotation() * Vector3::scale(d, t.lossyScale());
    t.setPosition(t.position() + m.deltaPosition);
    // Keep the hips over the moving object: only their height comes from the clip.
    const Vector3 rest = m.bindings.restPose().position[static_cast<size_t>(bone)];
    m.out.position[static_cast<size_t>(bone)].x = rest.x;
    m.out.position[static_cast<size_t>(bone)].z = rest.z;
}

void lookAt(Animator::Impl& m, Transform& root) {
    const LookAtState& look = m.look;
    if (look.weight <= 0) return;
    // A clamp of 0 allows the full 180 degrees, 0.5 allows 90, and 1 allows no turn.
    const float maxAngle = 180.0f * (1 - look.clamp);
    auto turn = [&](Transform* bone, float w) {
        if (!bone || w <= 0) return;
        // The bone's facing is the figure's forward carried by the bone's turn from rest.
        Vector3 restPos;
        Quaternion restLocal;
        // Divides the bone's present world rotation by the one it would have at rest under the
        // root as it stands now. What is left is the turn away from rest, which does not depend on
        // how the rig orients its bone axes.
        const Quaternion fromRest = bone->rotation() * Quaternion::inverse(
            [&] {
                Quaternion q = Quaternion::identity();
                // Collects local rest rotations from the bone up to the root, putting each parent
                // in front.
                for (Transform* t = bone; t && t != &root; t = t->parent()) {
                    m.skeleton.restLocalPose(*t, restPos, restLocal);
                    q = restLocal * q;
                }
                return root.rotation() * q;
            }());
        const Vector3 facing = fromRest * root.forward();
        const Vector3 wanted = look.position - bone->position();
        // A target right at the bone gives no direction to turn to.
        if (wanted.sqrMagnitude() < 1e-8f) return;
        Quaternion r = Quaternion::fromToRotation(facing, wanted);
        float angle;
        Vector3 axis;
        r.toAngleAxis(angle, axis);
        // Moves the angle into -180 to 180, so 350 becomes -10 and the clamp acts on the short way
        // round.
        if (angle > 180) angle -= 360;
        angle = Mathf::clamp(angle, -maxAngle, maxAngle);
        // The limit comes before the weight: 120 degrees with a limit of 90 and a weight of 0.5
        // turns the bone by 45.
        r = Quaternion::angleAxis(angle * w, axis);
        bone->setRotation(r * bone->rotation());
    };
    // Goes from the body outward, because each turn reads the bone's rotation as it is by then.
    // The head adds only what the chest left open, and the eyes what the head did.
    Transform* chest = m.skeleton.boneFor(HumanBone::Chest);
    if (!chest) chest = m.skeleton.boneFor(HumanBone::Spine);
    turn(chest, look.weight * look.body * 0.5f);
    turn(m.skeleton.boneFor(HumanBone::Head), look.weight * look.head);
    turn(m.skeleton.boneFor(HumanBone::LeftEye), look.weight * look.eyes);
    turn(m.skeleton.boneFor(HumanBone::RightEye), look.weight * look.eyes);
}

// Solves the four limbs on the live transforms, so the composed pose must already be applied. A
// limb is skipped when its goal has no weight or the rig lacks one of its three bones.
void applyGoals(Animator::Impl& m) {
    struct Chain { HumanBone a, b, c; AvatarIKGoal goal; AvatarIKHint hint; };
    static constexpr Chain chains[] = {
        {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, AvatarIKGoal::LeftFoot, AvatarIKHint::LeftKnee},
        {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, AvatarIKGoal::RightFoot, AvatarIKHint::RightKnee},
        {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow},
        {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, AvatarIKGoal::RightHand, AvatarIKHint::RightElbow},
    };
    for (const Chain& ch : chains) {
        const IkGoalState& g = m.goals[static_cast<size_t>(ch.goal)];
        if (g.positionWeight <= 0 && g.rotationWeight <= 0) continue;
        Transform* a = m.skeleton.boneFor(ch.a);
        Transform* b = m.skeleton.boneFor(ch.b);
        Transform* c = m.skeleton.boneFor(ch.c);
        if (!a || !b || !c) continue;
        const IkHintState& h = m.hints[static_cast<size_t>(ch.hint)];
        TwoBoneIk::solve(*a, *b, *c, {g.position, g.rotation, g.positionWeight, g.rotationWeight, h.position, h.weight});
    }
}

// Positions and rotations stay stored; only the weights go. A receiver that stops setting a weight
// thereby lets go of the limb.
void clearGoals(Animator::Impl& m) {
    for (IkGoalState& g : m.goals) g.positionWeight = g.rotationWeight = 0;
    for (IkHintState& h : m.hints) h.weight = 0;
    m.look.weight = 0;
}

// One renderer in view of one active camera is enough. Destroyed, disabled or inactive renderers
// are left out, and if none remains the figure counts as visible.
bool computeVisible(Animator::Impl& m) {
    const auto& cameras = RenderSystem::cameras();
    bool any = false;
    for (const Ref<Component>& ref : m.renderers) {
        Component* c = ref.get();
        if (!c) continue;
        const MeshRendererData* data = dynamic_cast<const MeshRendererData*>(c);
        if (!data || !data->enabled || !c->gameObject().activeInHierarchy()) continue;
        any = true;
        const Bounds world = transformBounds(data->localBounds(), c->transform().localToWorldMatrix());
        for (Camera* cam : cameras) {
            if (!cam->isActiveAndEnabled()) continue;
            cam->syncFromScene();
            if (boundsInFrustum(world, cam->projectionMatrix() * cam->worldToCameraMatrix())) return true;
        }
    }
    return !any;  // nothing to judge by: never culled
}

}  // namespace

void Animator::evaluate(float deltaTime) {
    Impl& m = *impl_;
    if (!m.bound) rebind();
    // Time adds up on skipped frames too, and the next evaluation takes it in one step, so
    // playback keeps its pace.
    m.skipped += deltaTime;
    // The phase shifts which frames are used. With evaluateEvery 3 and phase 1, the counts 0, 1, 2
    // give remainders 1, 2, 0, so the third frame evaluates. Figures with different phases spread
    // their work over the frames.
    if (evaluateEvery > 1 &&
        (m.frames++ + static_cast<unsigned>(std::max(evaluatePhase, 0))) % static_cast<unsigned>(evaluateEvery) != 0)
        return;
    deltaTime = m.skipped;
    m.skipped = 0;
    const float dt = deltaTime * speed;
    m.visible = cullingMode == AnimatorCullingMode::AlwaysAnimate || computeVisible(m);
    // The time of this step has already been taken from skipped, so the clocks stand still while
    // the figure is out of view and do not catch up later.
    if (!m.visible && cullingMode == AnimatorCullingMode::CullCompletely) return;

    if (m.mixer) {
        m.mixer->advance(dt);
        // Out of view the mixer's clocks still run, but no pose is sampled or written.
        if (!m.visible) return;
        m.mixer->evaluate(m.bindings, m.out, m.scratch);
        m.bindings.apply(m.out);
        return;
    }
    const AnimatorController* d = m.def();
    if (!d) return;
    // Layers added to the controller after it was set: start over from its defaults.
    if (m.layers.size() != d->layers.size()) setRuntimeController(m.controller);
    m.pending.clear();
    for (size_t l = 0; l < m.layers.size(); ++l) {
        // Covers masks made before binding or for another set of bones; blend() indexes the mask
        // by bone, so the sizes must agree.
        if (m.layers[l].mask.size() != static_cast<size_t>(m.bindings.boneCount()))
            m.layers[l].mask = m.bindings.maskWeights(d->layers[l].mask);
        // Runs out of view as well, so states, transitions and events keep time there. Only the
        // posing below is skipped.
        advance(m, static_cast<int>(l), dt);
    }
    if (m.visible) {
        composeLayers(m);
        if (applyRootMotion) rootMotion(*this, m);
        else m.deltaPosition = Vector3::zero();
        // The pose must be on the transforms before the IK passes, which read and turn the bones
        // themselves.
        m.bindings.apply(m.out);

        for (size_t l = 0; l < d->layers.size(); ++l) {
            // Each flagged layer gets a full pass: receivers set goals, the limbs are solved, the
            // look follows, and the weights are cleared so that they do not leak into the next
            // layer's pass.
            if (!d->layers[l].ikPass) continue;
            // The count is read again on each turn, so the index stays in range if a receiver adds
            // or removes components.
            for (size_t i = 0; i < gameObject().componentCount(); ++i) {
                if (auto* receiver = dynamic_cast<AnimatorIkReceiver*>(gameObject().componentAt(i))) {
                    if (auto* b = dynamic_cast<Behaviour*>(receiver); b && !b->enabled()) continue;
                    receiver->onAnimatorIK(static_cast<int>(l));
                }
            }
            applyGoals(m);
            lookAt(m, transform());
            clearGoals(m);
        }
    }
    // With no listener and no messages to send, the collected events simply wait to be cleared by
    // the next evaluation.
    if (!fireEvents && m.events.empty()) return;
    // Handlers may play states: copy out first.
    std::vector<AnimationEvent> fired;
    fired.swap(m.pending);
    for (const AnimationEvent& e : fired) {
        // Listeners get the whole event and are called first; the message carries only the string
        // parameter.
        m.events(e);
        if (fireEvents) gameObject().sendMessage(e.functionName, e.stringParameter);
    }
}

}  // namespace zup
