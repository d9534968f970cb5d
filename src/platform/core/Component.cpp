/*
 * Implements the out-of-line parts of components: copying, forwarding to the owning object,
 * readable class names and routines. The base update methods do no work of their own; they report
 * to World that the class doesn't override that phase. Enabling goes through World and routines
 * through RoutineScheduler, which both receive the behaviour itself.
 */
#include "platform/core/Component.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace zup {

namespace {

// Class names are looked up by name at run time (enable by class name): demangle each class once.
const std::string& demangledTypeName(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it != names.end()) return it->second;
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below. On failure the raw
    // type name is used.
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : type.name();
    std::free(raw);
    const size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    // References to unordered_map elements survive rehashing, so returned names stay valid as more
    // classes are added.
    return names.emplace(type, std::move(name)).first->second;
}

}  // namespace

Component::Component(const Component& other) : Object(other) {
    // A copy starts its own life: asleep, unlisted, not started.
    for (int p = 0; p < 3; ++p) phaseState_[p] = other.phaseState_[p] == 2 ? 2 : 0;
    // Without this, the default cloneRaw() on a copy would return null, and copies of copies would
    // lose the component.
    cloner_ = other.cloner_;
}

Component::~Component() = default;

// Needs an owner: addComponent constructs the component before attaching it, so constructors can't
// use these accessors.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::compareTag(const std::string& tag) const { return gameObject_->compareTag(tag); }

std::string Component::typeName() const { return demangledTypeName(typeid(*this)); }

void Component::fixedUpdate() { World::notOverridden(*this, Phase::FixedUpdate); }
void Component::update() { World::notOverridden(*this, Phase::Update); }
void Component::lateUpdate() { World::notOverridden(*this, Phase::LateUpdate); }

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour::~Behaviour() { RoutineScheduler::stopAll(this); }

void Behaviour::setEnabled(bool enabled) { World::setEnabled(*this, enabled); }

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyedCalled_ && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    // Only the object's activity counts here: a disabled behaviour on an active object can still
    // start routines.
    if (!gameObject().activeInHierarchy()) {
        Log::warning("[Core] cannot start a routine on inactive object " + gameObject().name());
        return {};
    }
    return RoutineScheduler::start(this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) { RoutineScheduler::stop(handle); }
void Behaviour::stopAllRoutines() { RoutineScheduler::stopAll(this); }

}  // namespace zup
