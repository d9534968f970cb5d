/*
 * Keeps the lists of registered animators and rigs and evaluates them from one frame hook. Each
 * add or remove goes through updateHook(), which installs the hook for the first entry and takes
 * it away after the last. step() runs the animators before the rigs, so rigs work on bones already
 * posed this frame.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/RigBuilder.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"

namespace zup {
namespace {

struct SystemState {
    std::vector<Animator*> animators;
    std::vector<RigBuilder*> rigs;
    int hook = 0;
};

// Built on first use, so registration does not depend on the order in which static objects are
// initialised.
SystemState& state() {
    static SystemState s;
    return s;
}

void updateHook() {
    SystemState& s = state();
    const bool needed = !s.animators.empty() || !s.rigs.empty();
    // A hook id of 0 stands for no hook, which makes repeated calls harmless.
    if (needed && !s.hook) {
        s.hook = FrameLoop::addHook(FrameHook::AfterUpdate,
                                    [] { AnimationSystem::step(Time::deltaTime(), Time::unscaledDeltaTime()); });
    } else if (!needed && s.hook) {
        FrameLoop::removeHook(s.hook);
        s.hook = 0;
    }
}

template <class T> void addOnce(std::vector<T*>& list, T* item) {
    // A second registration is ignored; otherwise the component would be evaluated twice a frame.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    updateHook();
}

template <class T> void removeAll(std::vector<T*>& list, T* item) {
    std::erase(list, item);
    updateHook();
}

}  // namespace

void AnimationSystem::step(float deltaTime, float unscaledDeltaTime) {
    SystemState& s = state();
    // Copies: evaluation may enable or disable components.
    const std::vector<Animator*> animators = s.animators;
    for (Animator* a : animators) {
        // An earlier evaluation may have removed this one, and it may even be destroyed, so the
        // pointer is looked up in the live list before it is used.
        if (std::find(s.animators.begin(), s.animators.end(), a) == s.animators.end()) continue;
        a->evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    }
    const std::vector<RigBuilder*> rigs = s.rigs;
    for (RigBuilder* r : rigs) {
        if (std::find(s.rigs.begin(), s.rigs.end(), r) == s.rigs.end()) continue;
        r->evaluate();
    }
}

void AnimationSystem::add(Animator* a) { addOnce(state().animators, a); }
void AnimationSystem::remove(Animator* a) { removeAll(state().animators, a); }
void AnimationSystem::add(RigBuilder* r) { addOnce(state().rigs, r); }
void AnimationSystem::remove(RigBuilder* r) { removeAll(state().rigs, r); }
int AnimationSystem::animatorCount() { return static_cast<int>(state().animators.size()); }

}  // namespace zup
