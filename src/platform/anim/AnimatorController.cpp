/*
 * Builds a controller's definition, either in code through the add methods or from JSON text, and
 * looks up its states by name. fromJson reads the parameters first, then each layer with its mask,
 * states and transitions, where Reader keeps the first transition error. Links to states and
 * parameters stay plain names while loading, so checkReferences runs last, once everything they
 * may name exists. A failure logs one line and drops the half-built controller, so the caller gets
 * a checked one or null.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/HumanBone.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup {

// Lists clips in order of layers and states, each once. They go through resolve first, so a
// controller that swaps clips lists its replacements. Duplicates are found by object, not by name,
// and states that resolve to no clip add nothing.
std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    const AnimatorController* def = definition();
    if (!def) return out;
    for (const AnimatorLayer& layer : def->layers) {
        for (const AnimatorState& s : layer.states) {
            auto clip = resolve(s.clip);
            if (clip && std::find(out.begin(), out.end(), clip) == out.end()) out.push_back(clip);
        }
    }
    return out;
}

// Tries up to three matches per mask entry: the exact name, the name without namespace on both
// sides, then the humanoid role. So "a:Spine" in the mask also covers the bone "b:Spine".
bool AvatarMask::includes(std::string_view boneName) const {
    if (bones.empty()) return true;
    const std::string_view bare = HumanBones::stripNamespace(boneName);
    const auto role = HumanBones::fromBoneName(boneName);
    for (const std::string& b : bones) {
        if (b == boneName || HumanBones::stripNamespace(b) == bare) return true;
        // The role is tested first because two names without a role would otherwise compare equal,
        // and one such entry would let in every bone that has no role.
        if (role && HumanBones::fromBoneName(b) == role) return true;
    }
    return false;
}

// The comparison is exact and the first match wins, so a later state with the same name is not
// found here.
int AnimatorLayer::stateIndex(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The reference points into layers, so finish with it before adding another layer, which may move
// them.
AnimatorLayer& AnimatorController::addLayer(std::string name, float weight) {
    AnimatorLayer layer;
    layer.name = std::move(name);
    layer.defaultWeight = weight;
    layers.push_back(std::move(layer));
    return layers.back();
}

// The layer index must be 0 or more. Names are not checked for duplicates, and the returned
// reference may go stale when another state is added to the same layer.
AnimatorState& AnimatorController::addState(int layer, std::string name, std::shared_ptr<AnimationClip> clip,
                                            float speed) {
    // Fills the gap up to the index: addState(2, ...) on an empty controller makes "Base Layer",
    // "Layer 1" and "Layer 2", each with weight 1, and the state goes into the last.
    while (static_cast<int>(layers.size()) <= layer)
        addLayer(layers.empty() ? "Base Layer" : "Layer " + std::to_string(layers.size()));
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speed = speed;
    auto& states = layers[static_cast<size_t>(layer)].states;
    states.push_back(std::move(s));
    return states.back();
}

void AnimatorController::addParameter(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
}

AnimatorState* AnimatorController::findState(int layer, std::string_view name) {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return nullptr;
    auto& l = layers[static_cast<size_t>(layer)];
    const int i = l.stateIndex(name);
    return i < 0 ? nullptr : &l.states[static_cast<size_t>(i)];
}

// ---- JSON ----------------------------------------------------------------

namespace {

// Falls back both when the key is absent and when its value is not a string, but returns an empty
// string that is present as it is. Callers that need a value therefore test the result for empty.
std::string str(const JsonValue& obj, std::string_view key, std::string fallback = {}) {
    const JsonValue* v = obj.find(key);
    auto s = v ? v->asString() : std::nullopt;
    return s ? std::string(*s) : fallback;
}

float num(const JsonValue& obj, std::string_view key, float fallback) {
    const JsonValue* v = obj.find(key);
    return v ? v->asFloat().value_or(fallback) : fallback;
}

bool flag(const JsonValue& obj, std::string_view key, bool fallback) {
    const JsonValue* v = obj.find(key);
    return v ? v->asBool().value_or(fallback) : fallback;
}

std::optional<AnimatorParameterType> typeOf(std::string_view s) {
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "int") return AnimatorParameterType::Int;
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

std::optional<ConditionMode> modeOf(std::string_view s) {
    if (s == "if") return ConditionMode::If;
    if (s == "ifNot") return ConditionMode::IfNot;
    if (s == "greater") return ConditionMode::Greater;
    if (s == "less") return ConditionMode::Less;
    if (s == "equals") return ConditionMode::Equals;
    if (s == "notEqual") return ConditionMode::NotEqual;
    return std::nullopt;
}

// Parses the transition lists of states and of "anyState" alike. After a false return, error holds
// the reason and the output list may be partly filled, so the caller must drop the result.
struct Reader {
    std::string name;
    std::string error;

    bool fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    // A null list means the key was absent and counts as having no transitions; where names the
    // owner in error texts.
    bool transitions(const JsonValue* list, std::vector<AnimatorTransition>& out, const std::string& where) {
        if (!list) return true;
        if (!list->isArray()) return fail(where + ": transitions are not an array");
        for (size_t i = 0; i < list->size(); ++i) {
            const JsonValue& t = list->at(i);
            if (!t.isObject()) return fail(where + ": a transition is not an object");
            AnimatorTransition tr;
            tr.destination = str(t, "to");
            if (tr.destination.empty()) return fail(where + ": a transition has no \"to\"");
            tr.hasExitTime = flag(t, "hasExitTime", false);
            tr.exitTime = num(t, "exitTime", 0.75f);
            tr.fixedDuration = flag(t, "fixedDuration", true);
            // A negative duration becomes 0, for an instant change: -0.5 in the text gives 0,
            // while a missing value gives 0.25.
            tr.duration = std::max(0.0f, num(t, "duration", 0.25f));
            tr.offset = num(t, "offset", 0);
            tr.canTransitionToSelf = flag(t, "canTransitionToSelf", false);
            if (const JsonValue* conds = t.find("conditions")) {
                if (!conds->isArray()) return fail(where + ": conditions are not an array");
                for (size_t c = 0; c < conds->size(); ++c) {
                    const JsonValue& cv = conds->at(c);
                    AnimatorCondition cond;
                    cond.parameter = cv.isObject() ? str(cv, "parameter") : std::string{};
                    // A missing mode means "if", so a bool or trigger condition needs only its
                    // parameter. An unknown word leaves mode without a value and fails the load
                    // below.
                    auto mode = cv.isObject() ? modeOf(str(cv, "mode", "if")) : std::nullopt;
                    if (cond.parameter.empty() || !mode) return fail(where + ": a condition needs a parameter and a known mode");
                    cond.mode = *mode;
                    cond.threshold = num(cv, "threshold", 0);
                    tr.conditions.push_back(std::move(cond));
                }
            }
            out.push_back(std::move(tr));
        }
        return true;
    }
};

// Stops at the first broken link and describes it in error. Destinations are looked up within
// their own layer, so a transition cannot lead into another one, while parameters are shared by
// all layers.
bool checkReferences(const AnimatorController& c, std::string& error) {
    auto hasParam = [&](const std::string& n) {
        return std::any_of(c.parameters.begin(), c.parameters.end(), [&](const AnimatorParameter& p) { return p.name == n; });
    };
    for (const AnimatorLayer& layer : c.layers) {
        auto check = [&](const std::vector<AnimatorTransition>& list, const std::string& from) {
            for (const AnimatorTransition& t : list) {
                if (layer.stateIndex(t.destination) < 0) {
                    error = "transition from " + from + " to missing state \"" + t.destination + "\"";
                    return false;
                }
                for (const AnimatorCondition& cond : t.conditions) {
                    if (!hasParam(cond.parameter)) {
                        error = "condition on missing parameter \"" + cond.parameter + "\"";
                        return false;
                    }
                }
            }
            return true;
        };
        if (!check(layer.anyStateTransitions, "any state")) return false;
        for (const AnimatorState& s : layer.states) {
            if (!check(s.transitions, "\"" + s.name + "\"")) return false;
            if (!s.speedParameter.empty() && !hasParam(s.speedParameter)) {
                error = "speed parameter \"" + s.speedParameter + "\" is missing";
                return false;
            }
        }
        // An empty name stands for the first state, so there is nothing to look up.
        if (!layer.defaultState.empty() && layer.stateIndex(layer.defaultState) < 0) {
            error = "default state \"" + layer.defaultState + "\" is missing";
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(std::string_view text, const std::string& name) {
    auto doc = JsonValue::parse(text);
    auto fail = [&](const std::string& why) -> std::shared_ptr<AnimatorController> {
        Log::error("[Anim] controller " + name + ": " + why);
        return nullptr;
    };
    if (!doc || !doc->isObject()) return fail("not a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->setName(name);
    Reader r{name, {}};

    if (const JsonValue* params = doc->find("parameters")) {
        if (!params->isArray()) return fail("\"parameters\" is not an array");
        for (size_t i = 0; i < params->size(); ++i) {
            const JsonValue& p = params->at(i);
            AnimatorParameter param;
            param.name = p.isObject() ? str(p, "name") : std::string{};
            auto type = p.isObject() ? typeOf(str(p, "type", "float")) : std::nullopt;
            if (param.name.empty() || !type) return fail("parameter " + std::to_string(i) + " needs a name and a known type");
            param.type = *type;
            // Reads the default in all three forms whatever the declared type, each falling back
            // to 0 or false when the value cannot be read that way.
            if (const JsonValue* d = p.find("default")) {
                param.defaultFloat = d->asFloat().value_or(0);
                param.defaultInt = static_cast<int>(d->asInt64().value_or(0));
                param.defaultBool = d->asBool().value_or(false);
            }
            c->parameters.push_back(std::move(param));
        }
    }
    const JsonValue* layers = doc->find("layers");
    if (!layers || !layers->isArray() || layers->size() == 0) return fail("no layers");
    for (size_t li = 0; li < layers->size(); ++li) {
        const JsonValue& l = layers->at(li);
        if (!l.isObject()) return fail("layer " + std::to_string(li) + " is not an object");
        // This reference stays good for the whole pass, because the next addLayer comes only with
        // the next layer.
        AnimatorLayer& layer = c->addLayer(str(l, "name", li == 0 ? "Base Layer" : "Layer " + std::to_string(li)),
                                           num(l, "weight", 1));
        layer.ikPass = flag(l, "ikPass", false);
        layer.defaultState = str(l, "defaultState");
        // Entries that are not strings are skipped, and a mask that is not an array adds none. If
        // no name is left the mask is empty, which lets the layer move all bones.
        if (const JsonValue* mask = l.find("mask")) {
            for (size_t m = 0; mask->isArray() && m < mask->size(); ++m)
                if (auto b = mask->at(m).asString()) layer.mask.bones.emplace_back(*b);
        }
        const JsonValue* states = l.find("states");
        // The array must be present but may be empty.
        if (!states || !states->isArray()) return fail("layer \"" + layer.name + "\" has no states");
        for (size_t si = 0; si < states->size(); ++si) {
            const JsonValue& s = states->at(si);
            if (!s.isObject()) return fail("a state of \"" + layer.name + "\" is not an object");
            AnimatorState state;
            state.name = str(s, "name");
            if (state.name.empty()) return fail("a state of \"" + layer.name + "\" has no name");
            const std::string clipPath = str(s, "clip");
            if (!clipPath.empty()) {
                // A clip that is not found only warns. The state itself stays, so transitions that
                // name it still pass the final check.
                state.clip = AnimationResources::findClip(clipPath);
                if (!state.clip) Log::warning("[Anim] controller " + name + ": clip \"" + clipPath + "\" not found");
            }
            state.speed = num(s, "speed", 1);
            state.speedParameter = str(s, "speedParameter");
            state.tag = str(s, "tag");
            if (!r.transitions(s.find("transitions"), state.transitions, "\"" + state.name + "\"")) return fail(r.error);
            layer.states.push_back(std::move(state));
        }
        if (!r.transitions(l.find("anyState"), layer.anyStateTransitions, "any state")) return fail(r.error);
    }
    std::string error;
    // Waits until all layers are read, because a transition may name a state that comes later in
    // its layer.
    if (!checkReferences(*c, error)) return fail(error);
    return c;
}

}  // namespace zup
