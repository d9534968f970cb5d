/*
 * Owns the game objects and drives the lifecycle calls of their components. An object enters the
 * store through createObject; its components wake in attach or refreshActivation, which also enter
 * them in the phase lists and the start queue. runPhase then empties the start queue and walks one
 * list in key order. Destruction is queued or immediate; either way teardown runs the last calls,
 * makes handles read none and parks the memory until the outermost LifecycleScope closes. Since a
 * callback may create, switch or destroy objects, loops here mostly work on snapshots and test
 * again after a call.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Routine.h"
#include "platform/core/StructureVersion.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace zup {
namespace {

// Components of one phase, sorted by key. Additions wait in pending and removals only null an
// entry, so a pass that walks entries by index never sees them shift.
struct PhaseList {
    struct Entry {
        uint64_t key;
        Component* component;
    };
    std::vector<Entry> entries;
    std::vector<Entry> pending;
    int iterating = 0;
    size_t holes = 0;

    static uint64_t keyOf(const Component& c, uint64_t seq) {
        // Adding 2^31 makes negative orders sort first as unsigned: order -100 gives 2147483548 in
        // the upper half, order 0 gives 2147483648. The lower half is the sequence, so equal
        // orders run oldest first.
        const int64_t order = static_cast<int64_t>(c.executionOrder()) + (int64_t{1} << 31);
        return (static_cast<uint64_t>(order) << 32) | (seq & 0xFFFFFFFFu);
    }

    void add(uint64_t key, Component* c) { pending.push_back({key, c}); }

    // Looks in pending first, then finds the key by binary search and lets the pointer decide
    // among equal keys. The key must be the one used in add, so executionOrder has to stay
    // constant while a component is listed.
    void remove(uint64_t key, Component* c) {
        for (auto& e : pending) {
            if (e.component == c) {
                e.component = nullptr;
                return;
            }
        }
        auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const Entry& e, uint64_t k) { return e.key < k; });
        for (; it != entries.end() && it->key == key; ++it) {
            if (it->component == c) {
                // The entry keeps its key, so the list stays sorted for the next search.
                it->component = nullptr;
                ++holes;
                return;
            }
        }
    }

    void merge() {
        // Moving entries here would upset a running pass; runPhase merges again once it has
        // finished.
        if (iterating) return;
        std::erase_if(pending, [](const Entry& e) { return !e.component; });
        if (holes) {
            std::erase_if(entries, [](const Entry& e) { return !e.component; });
            holes = 0;
        }
        if (pending.empty()) return;
        std::sort(pending.begin(), pending.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
        std::vector<Entry> merged;
        merged.reserve(entries.size() + pending.size());
        std::merge(entries.begin(), entries.end(), pending.begin(), pending.end(), std::back_inserter(merged),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
        entries.swap(merged);
        pending.clear();
    }
};

struct DestroyRequest {
    Ref<Object> target;
    // On the clock of Time::timeAsDouble, so a delay stands still while game time does.
    double at;
};

struct WorldState {
    std::vector<std::unique_ptr<GameObject>> store;
    PhaseList phases[3];
    std::vector<Ref<Component>> startQueue;
    std::vector<DestroyRequest> destroyQueue;
    // Parentless objects by scene handle, in sibling order; template roots are not listed.
    std::unordered_map<int, std::vector<GameObject*>> roots;
    uint64_t nextSequence = 1;
    // Destroyed while a lifecycle call was running: handles already read
    // none, the memory goes once the outermost call has returned.
    int lifecycleDepth = 0;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::vector<std::unique_ptr<GameObject>> deadObjects;

    // Objects still alive when the process exits are left to the system: their components
    // reach other systems (physics, audio, rendering) whose own statics may be gone by then.
    // A game that shuts down (World::reset) has destroyed them all already.
    ~WorldState() {
        for (auto* objects : {&store, &deadObjects})
            for (auto& go : *objects) (void)go.release();
        for (auto& c : deadComponents) (void)c.release();
    }
};

WorldState& world() {
    static WorldState w;
    return w;
}

// Repeats because a destructor may send more to the dead lists. Each list is swapped into a local
// first, so such additions do not land in the vector being cleared.
void freeTheDead(WorldState& w) {
    // Lone components first: their object may be among the dead objects.
    while (!w.deadComponents.empty() || !w.deadObjects.empty()) {
        std::vector<std::unique_ptr<Component>> components;
        components.swap(w.deadComponents);
        components.clear();
        std::vector<std::unique_ptr<GameObject>> objects;
        objects.swap(w.deadObjects);
        objects.clear();
    }
}

// Held by every World entry that may run game code.
class LifecycleScope {
public:
    LifecycleScope() { ++world().lifecycleDepth; }
    ~LifecycleScope() {
        WorldState& w = world();
        // Inner scopes only count down; freeing there would pull a component from under a call
        // still on the stack.
        if (--w.lifecycleDepth == 0) freeTheDead(w);
    }
    LifecycleScope(const LifecycleScope&) = delete;
    LifecycleScope& operator=(const LifecycleScope&) = delete;
};

// A snapshot of handles: calls made while walking it may add or remove components, and a removed
// one then reads as none.
std::vector<Ref<Component>> componentRefs(const GameObject& go) {
    std::vector<Ref<Component>> refs;
    refs.reserve(go.componentCount());
    for (size_t i = 0; i < go.componentCount(); ++i) refs.emplace_back(go.componentAt(i));
    return refs;
}

bool isBehaviour(const Component& c) { return dynamic_cast<const Behaviour*>(&c) != nullptr; }

// Components that are not Behaviours have no switch of their own and follow the object.
bool wantsEnabled(const Component& c, bool objectActive) {
    if (!objectActive) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->enabled();
    return true;
}

// Parents come before their children. destroyObjectNow relies on this: its first entry is the
// root, and the reverse order retires leaves first.
void collectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    Transform& t = go.transform();
    for (size_t i = 0; i < t.childCount(); ++i) collectSubtree(t.getChild(i)->gameObject(), out);
}

}  // namespace

// Builds the object with its Transform, which is therefore component 0; cloneTree starts copying
// at 1 for that reason. With a parent, the parent's scene wins over sceneHandle. No lifecycle call
// runs here.
GameObject* World::createObject(std::string name, Transform* parent, int sceneHandle) {
    WorldState& w = world();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->storeIndex_ = w.store.size();
    w.store.push_back(std::move(owned));
    auto transform = std::unique_ptr<Transform>(new Transform());
    go->transform_ = transform.get();
    transform->gameObject_ = go;
    transform->sequence_ = w.nextSequence++;
    go->components_.push_back(std::move(transform));
    if (parent) {
        go->sceneHandle_ = parent->gameObject().sceneHandle_;
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->transform_->markDirty();
    } else {
        go->sceneHandle_ = sceneHandle;
        if (sceneHandle != Scene::kTemplateStorage) w.roots[sceneHandle].push_back(go);
    }
    return go;
}

// Takes ownership. On an active object the component wakes and is enabled at once; on an inactive
// one both wait for refreshActivation.
void World::attach(GameObject& go, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = &go;
    c->sequence_ = world().nextSequence++;
    go.components_.push_back(std::move(component));
    ++structureVersion();
    if (!go.activeInHierarchy()) return;
    LifecycleScope scope;
    Ref<Component> self = c;
    // Set before the call, so that an activation change inside awake does not wake it a second
    // time.
    c->awoken_ = true;
    c->awake();
    if (!self) return;  // awake destroyed it or its object
    // awake may have switched the object or the component, or already led to it being enabled, so
    // everything is tested again.
    if (!c->destroyPending_ && wantsEnabled(*c, go.activeInHierarchy()) && !c->enabledState_) {
        c->enabledState_ = true;
        registerPhases(*c);
        c->onEnable();
    }
}

// phaseState_ is 0 for unlisted, 1 for listed and 2 for a phase ruled out by notOverridden; only 0
// is entered. The start queue takes a component only until its start has run, and startQueued_
// keeps it from being queued twice.
void World::registerPhases(Component& c) {
    WorldState& w = world();
    const uint64_t key = PhaseList::keyOf(c, c.sequence_);
    for (int p = 0; p < 3; ++p) {
        if (c.phaseState_[p] == 0) {
            c.phaseState_[p] = 1;
            w.phases[p].add(key, &c);
        }
    }
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        w.startQueue.emplace_back(&c);
    }
}

void World::unregisterPhases(Component& c) {
    WorldState& w = world();
    const uint64_t key = PhaseList::keyOf(c, c.sequence_);
    for (int p = 0; p < 3; ++p) {
        if (c.phaseState_[p] == 1) {
            c.phaseState_[p] = 0;
            w.phases[p].remove(key, &c);
        }
    }
}

// Takes the component out of one phase; registerPhases and unregisterPhases both leave state 2
// alone, so enabling it again does not bring it back. Works during a pass too, since remove only
// nulls the entry.
void World::notOverridden(Component& c, Phase phase) {
    const int p = static_cast<int>(phase);
    if (c.phaseState_[p] == 1) world().phases[p].remove(PhaseList::keyOf(c, c.sequence_), &c);
    c.phaseState_[p] = 2;
}

// Brings a subtree in line with its present activity: wakes what is active and has not woken, then
// calls onEnable or onDisable where enabledState_ differs from what is wanted. Only a difference
// leads to a call, so a second run enables and disables nothing more.
void World::refreshActivation(GameObject& root) {
    LifecycleScope scope;
    std::vector<GameObject*> objects;
    collectSubtree(root, objects);
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (auto& ref : refs) {
        GameObject* go = ref.get();
        if (!go || go->destroyPending_) continue;
        for (auto& cref : componentRefs(*go)) {
            if (!ref) break;  // a call destroyed the object
            Component* c = cref.get();
            if (!c) continue;
            if (go->activeInHierarchy() && !c->awoken_) {
                c->awoken_ = true;
                c->awake();
                if (!cref || !ref) continue;
            }
            // Worked out after awake, which may have changed the object's activity or the enabled
            // flag.
            const bool want = wantsEnabled(*c, go->activeInHierarchy()) && !c->destroyPending_;
            if (want && !c->enabledState_) {
                c->enabledState_ = true;
                registerPhases(*c);
                c->onEnable();
            } else if (!want && c->enabledState_) {
                c->enabledState_ = false;
                unregisterPhases(*c);
                c->onDisable();
            }
            // Routines end when the object goes inactive; a behaviour that is merely disabled on
            // an active object keeps its own.
            if (cref && ref && !go->activeInHierarchy() && isBehaviour(*c)) {
                RoutineScheduler::stopAll(static_cast<Behaviour*>(c));
            }
        }
    }
}

// The flag is stored even when the object is inactive; refreshActivation acts on it once the
// object becomes active.
void World::setEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) return;
    b.enabled_ = enabled;
    ++activationVersion();
    GameObject& go = b.gameObject();
    const bool want = wantsEnabled(b, go.activeInHierarchy()) && !b.destroyPending_;
    LifecycleScope scope;
    if (want && !b.enabledState_) {
        if (!b.awoken_) {  // cannot happen for active objects, kept for safety
            Ref<Behaviour> self = &b;
            b.awoken_ = true;
            b.awake();
            if (!self || b.destroyPending_) return;
        }
        b.enabledState_ = true;
        registerPhases(b);
        b.onEnable();
    } else if (!want && b.enabledState_) {
        b.enabledState_ = false;
        unregisterPhases(b);
        b.onDisable();
    }
}

// Only queues; processDestroyQueue does the work. Without a delay the pending flag is set at once,
// and refreshActivation already heeds it. With a delay of 2 at time 10 the target goes on as usual
// and falls due at 12.
void World::requestDestroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::warning("[Core] a Transform cannot be destroyed; destroy its game object (" + t->gameObject().name() +
                     ")");
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (delaySeconds <= 0.0f) go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (delaySeconds <= 0.0f) c->destroyPending_ = true;
    }
    world().destroyQueue.push_back({Ref<Object>(object), Time::timeAsDouble() + std::max(0.0f, delaySeconds)});
}

// Returns false, with nothing destroyed, for null, a Transform or a component that another one on
// the object requires. A dependant already due for destruction does not count.
bool World::destroyImmediate(Object* object) {
    if (!object) return false;
    LifecycleScope scope;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        destroyObjectNow(*go);
        return true;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c) return false;
    if (dynamic_cast<Transform*>(c)) {
        Log::warning("[Core] a Transform cannot be destroyed");
        return false;
    }
    GameObject& go = c->gameObject();
    for (auto& other : go.components_) {
        if (other.get() != c && !other->destroyPending_ && other->requiresComponent(*c)) {
            Log::warning("[Core] cannot remove " + c->typeName() + " from " + go.name() + ": " + other->typeName() +
                         " depends on it");
            return false;
        }
    }
    destroyComponentNow(*c);
    return true;
}

void World::processDestroyQueue(double now) {
    WorldState& w = world();
    if (w.destroyQueue.empty()) return;
    LifecycleScope scope;
    // Destroying may queue more; those wait for the next call.
    std::vector<DestroyRequest> due;
    std::vector<DestroyRequest> later;
    // With now = 12, a request at 12 is due and one at 12.5 is kept.
    for (auto& r : w.destroyQueue) (r.at <= now ? due : later).push_back(r);
    w.destroyQueue.swap(later);
    for (auto& r : due) {
        Object* o = r.target.get();
        // Reads none if an earlier request, or the teardown of its parent, already took it;
        // duplicate requests end here.
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            destroyObjectNow(*go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            destroyComponentNow(*c);
        }
    }
}

// Runs onDisable, stops routines, runs onDestroy, then parks the memory. Each call may come back
// here or destroy the whole object, hence the repeated tests of self and destroyedCalled_.
void World::destroyComponentNow(Component& c) {
    if (c.destroyedCalled_) return;
    LifecycleScope scope;
    c.destroyPending_ = true;
    Ref<Component> self = &c;
    if (c.enabledState_) {
        c.enabledState_ = false;
        unregisterPhases(c);
        c.onDisable();
    }
    if (!self) return;
    if (isBehaviour(c)) RoutineScheduler::stopAll(static_cast<Behaviour*>(&c));
    // A component that never woke gets no onDestroy, but is still marked as done below.
    if (c.awoken_ && !c.destroyedCalled_) {
        c.destroyedCalled_ = true;
        c.onDestroy();
    }
    c.destroyedCalled_ = true;
    if (!self) return;
    unregisterPhases(c);
    GameObject& go = *c.gameObject_;
    if (go.tearingDown_) return;  // goes with its object
    auto& list = go.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // Retired before it leaves the list, so handles read none while the memory outlives
            // the calls still running on it.
            c.retire();
            world().deadComponents.push_back(std::move(*it));
            list.erase(it);
                    ++structureVersion();
            return;
        }
    }
}

// Tears down a tree in stages: mark, onDisable, onDestroy, late arrivals, unlink, retire. Each
// stage covers the tree before the next begins, so an onDestroy can still reach the other objects.
void World::destroyObjectNow(GameObject& root) {
    // Already going: a call made while it goes asked again.
    if (root.tearingDown_) return;
    WorldState& w = world();
    LifecycleScope scope;
    std::vector<GameObject*> objects;
    collectSubtree(root, objects);
    // Parts that another call is already taking down are left to that call; the root was tested
    // above, so it stays first.
    std::erase_if(objects, [](const GameObject* go) { return go->tearingDown_; });
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    // Marked before any game code runs, so a nested destroy returns early and refreshActivation
    // enables nothing here again.
    for (GameObject* go : objects) {
        go->destroyPending_ = true;
        go->tearingDown_ = true;
    }
    // onDisable for everything first, then onDestroy, as the engine does.
    for (auto& ref : refs) {
        if (!ref) continue;
        for (auto& cref : componentRefs(*ref)) {
            Component* c = cref.get();
            if (!c || !ref) continue;
            c->destroyPending_ = true;
            if (c->enabledState_) {
                c->enabledState_ = false;
                unregisterPhases(*c);
                c->onDisable();
            }
            if (cref && isBehaviour(*c)) RoutineScheduler::stopAll(static_cast<Behaviour*>(c));
        }
    }
    for (auto& ref : refs) {
        if (!ref) continue;
        for (auto& cref : componentRefs(*ref)) {
            Component* c = cref.get();
            if (!c || !ref) continue;
            if (c->awoken_ && !c->destroyedCalled_) {
                c->destroyedCalled_ = true;
                c->onDestroy();
            }
            if (!cref) continue;
            c->destroyedCalled_ = true;
            unregisterPhases(*c);
        }
    }
    // A teardown call may have parented a live object under the doomed tree; it goes
    // with its new parent rather than keep a freed one.
    for (auto& ref : refs) {
        if (!ref) continue;
        Transform& t = ref->transform();
        std::vector<Transform*> late;
        for (Transform* child : t.children_)
            if (!child->gameObject().tearingDown_) late.push_back(child);
        for (Transform* child : late) destroyObjectNow(child->gameObject());
    }
    GameObject* top = refs.front().get();
    if (!top) return;
    // Detach the root of the doomed tree from its parent or scene.
    Transform& t = top->transform();
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
    } else {
        auto it = w.roots.find(top->sceneHandle_);
        if (it != w.roots.end()) std::erase(it->second, top);
    }
    ++structureVersion();
    // Children before parents; components in reverse order, the Transform last.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* go = it->get();
        if (!go) continue;
        for (auto c = go->components_.rbegin(); c != go->components_.rend(); ++c) (*c)->retire();
        go->retire();
        go->transform_->children_.clear();
        const size_t index = go->storeIndex_;
        auto& store = w.store;
        if (index < store.size() && store[index].get() == go) {
            w.deadObjects.push_back(std::move(store[index]));
            // Fills the gap with the last object instead of shifting: with five objects and index
            // 1, the one in slot 4 moves to slot 1 and its storeIndex_ becomes 1. Store order is
            // not kept.
            if (index + 1 != store.size()) {
                store[index] = std::move(store.back());
                store[index]->storeIndex_ = index;
            }
            store.pop_back();
        }
    }
}

void World::destroySceneObjects(int sceneHandle) {
    WorldState& w = world();
    auto it = w.roots.find(sceneHandle);
    if (it == w.roots.end()) return;
    LifecycleScope scope;
    // A copy, because destroyObjectNow erases from the scene's list.
    std::vector<Ref<GameObject>> roots(it->second.begin(), it->second.end());
    for (auto& r : roots) {
        if (GameObject* go = r.get()) destroyObjectNow(*go);
    }
    // Erased by key: teardown calls may have added scenes to the map, which can invalidate the
    // iterator.
    w.roots.erase(sceneHandle);
}

// Loops until the queue stays empty, so what a start call creates or enables is started in the
// same flush.
void World::flushStarts() {
    WorldState& w = world();
    if (w.startQueue.empty()) return;
    LifecycleScope scope;
    while (!w.startQueue.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(w.startQueue);
        std::vector<Component*> live;
        for (auto& r : queue) {
            if (Component* c = r.get()) {
                // Cleared even when start is skipped, so a component disabled in the meantime is
                // queued again when next enabled.
                c->startQueued_ = false;
                if (!c->started_ && c->enabledState_) live.push_back(c);
            }
        }
        // Uses the key of the phase lists, so start calls follow execution order too, within each
        // batch.
        std::stable_sort(live.begin(), live.end(), [](const Component* a, const Component* b) {
            return PhaseList::keyOf(*a, a->sequence_) < PhaseList::keyOf(*b, b->sequence_);
        });
        std::vector<Ref<Component>> refs(live.begin(), live.end());
        for (auto& r : refs) {
            Component* c = r.get();
            // An earlier start in this batch may have destroyed, started or disabled it.
            if (!c || c->started_ || !c->enabledState_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

// Starts come before the merge, so components enabled by a start call still join this pass, after
// their own start.
void World::runPhase(Phase phase) {
    flushStarts();
    PhaseList& list = world().phases[static_cast<int>(phase)];
    list.merge();
    LifecycleScope scope;
    ++list.iterating;
    // Components enabled during the pass join at the next one.
    const size_t count = list.entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Null when the component was disabled or destroyed earlier in this pass.
        Component* c = list.entries[i].component;
        if (!c) continue;
        if (!c->started_) continue;  // enabled meanwhile; starts before its next pass
        switch (phase) {
            case Phase::FixedUpdate: c->fixedUpdate(); break;
            case Phase::Update: c->update(); break;
            case Phase::LateUpdate: c->lateUpdate(); break;
        }
    }
    --list.iterating;
    list.merge();
}

// Reaches enabled components only. The scope keeps objects destroyed by a callback in memory until
// the loop ends, so the raw pointers stay readable.
void World::broadcastPause(bool paused) {
    LifecycleScope scope;
    for (GameObject* go : GameObject::allObjects(false)) {
        Ref<GameObject> self = go;
        for (size_t i = 0; self && i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->enabledState_) c->onApplicationPause(paused);
        }
    }
}

void World::broadcastQuit() {
    LifecycleScope scope;
    for (GameObject* go : GameObject::allObjects(false)) {
        Ref<GameObject> self = go;
        // The size is read again each time, as a callback may add components.
        for (size_t i = 0; self && i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->enabledState_) c->onApplicationQuit();
        }
    }
}

// Creates an empty list for an unknown handle. The reference holds until that scene's entry is
// erased.
std::vector<GameObject*>& World::roots(int sceneHandle) { return world().roots[sceneHandle]; }

// Changes handles only; the caller keeps the root lists in step.
void World::setSceneRecursive(GameObject& go, int sceneHandle) {
    go.sceneHandle_ = sceneHandle;
    Transform& t = go.transform();
    for (size_t i = 0; i < t.childCount(); ++i) setSceneRecursive(t.getChild(i)->gameObject(), sceneHandle);
}

// Does nothing for an object with a parent: it cannot leave its tree's scene on its own.
void World::moveRootToScene(GameObject& go, int sceneHandle) {
    WorldState& w = world();
    if (go.transform().parent()) return;
    if (go.sceneHandle_ == sceneHandle) return;
    auto it = w.roots.find(go.sceneHandle_);
    if (it != w.roots.end()) std::erase(it->second, &go);
    setSceneRecursive(go, sceneHandle);
    if (sceneHandle != Scene::kTemplateStorage) w.roots[sceneHandle].push_back(&go);
    refreshActivation(go);
}

size_t World::objectCount() { return world().store.size(); }

void World::reset() {
    WorldState& w = world();
    RoutineScheduler::clear();
    {
        // Closes before the lists below are cleared; if it is the outermost, the dead are freed
        // while the store still stands.
        LifecycleScope scope;
    std::vector<Ref<GameObject>> all;
    // Found through the store, because template roots are in no root list.
    for (auto& go : w.store)
        if (!go->transform().parent()) all.emplace_back(go.get());
    for (auto& r : all)
        if (GameObject* go = r.get()) destroyObjectNow(*go);
    }
    w.store.clear();
    w.roots.clear();
    w.startQueue.clear();
    w.destroyQueue.clear();
    for (auto& p : w.phases) {
        p.entries.clear();
        p.pending.clear();
        p.holes = 0;
    }
}

// twinOf names a component of the original; its counterpart is handed back through twin, or null
// if it was not copied.
GameObject* World::cloneTree(const GameObject& original, Transform* parent, bool worldPositionStays,
                             const Component* twinOf, Component** twin, const Vector3* position,
                             const Quaternion* rotation) {
    // Copy the whole tree asleep (in template storage), repoint handles that
    // target the original tree, then place it and wake it.
    std::unordered_map<const Object*, Object*> map;
    detail::RefFixups fixups;
    detail::RefFixups* previous = detail::activeRefFixups();
    // While this is set, handles made by cloneRaw are gathered in fixups. The earlier value is put
    // back after the copy, so a clone inside a clone keeps its own list.
    detail::activeRefFixups() = &fixups;

    struct Copier {
        std::unordered_map<const Object*, Object*>& map;
        GameObject* copy(const GameObject& src, Transform* under) {
            GameObject* dst = World::createObject(src.name(), under, Scene::kTemplateStorage);
            dst->tag_ = src.tag_;
            dst->layer_ = src.layer_;
            dst->hidden_ = src.hidden_;
            dst->static_ = src.static_;
            dst->activeSelf_ = src.activeSelf_;
            map[&src] = dst;
            const Transform& st = src.transform();
            Transform& dt = dst->transform();
            dt.localPosition_ = st.localPosition_;
            dt.localRotation_ = st.localRotation_;
            dt.localScale_ = st.localScale_;
            dt.markDirty();
            map[&st] = &dt;
            for (size_t i = 1; i < src.components_.size(); ++i) {
                const Component* sc = src.components_[i].get();
                if (sc->destroyPending_) continue;
                Component* dc = sc->cloneRaw();
                if (!dc) {
                    Log::warning("[Core] " + sc->typeName() + " cannot be copied; left out of " + src.name());
                    continue;
                }
                dc->gameObject_ = dst;
                // A fresh sequence, so copies run after existing components of the same order, in
                // the order of copying.
                dc->sequence_ = world().nextSequence++;
                dc->cloner_ = sc->cloner_;
                dst->components_.emplace_back(dc);
                            ++structureVersion();
                map[sc] = dc;
            }
            for (size_t i = 0; i < st.childCount(); ++i) copy(st.getChild(i)->gameObject(), &dt);
            return dst;
        }
    };
    Copier copier{map};
    GameObject* root = copier.copy(original, nullptr);
    detail::activeRefFixups() = previous;
    for (detail::RefBase* ref : fixups.refs) {
        Object* target = ref->object();
        auto it = map.find(target);
        // A handle to a wheel inside the copied tree now points at the copied wheel; one to an
        // object outside the tree keeps its target.
        if (it != map.end()) {
            ref->slot = it->second->slot();
            ref->generation = it->second->generation();
        }
    }
    if (twinOf && twin) {
        auto it = map.find(twinOf);
        *twin = it != map.end() ? static_cast<Component*>(it->second) : nullptr;
    }
    // Place the copy: under the parent, or at the root of the active scene.
    Transform& rt = root->transform();
    // Read from the original because the copied local pose gives the same place only under the
    // same parent.
    const Vector3 worldPos = original.transform().position();
    const Quaternion worldRot = original.transform().rotation();
    if (parent && !parent->gameObject().isTemplate()) {
        setSceneRecursive(*root, parent->gameObject().sceneHandle_);
        rt.parent_ = parent;
        parent->children_.push_back(&rt);
        rt.markDirty();
        if (worldPositionStays) rt.setPositionAndRotation(worldPos, worldRot);
    } else if (parent) {
        rt.parent_ = parent;
        parent->children_.push_back(&rt);
        rt.markDirty();
        return root;  // building a template: stays asleep
    } else {
        const int scene = SceneManager::activeScene().handle;
        setSceneRecursive(*root, scene);
        world().roots[scene].push_back(root);
        rt.setPositionAndRotation(worldPos, worldRot);
    }
    // Applied before waking, so awake already sees the final pose.
    if (position) rt.setPosition(*position);
    if (rotation) rt.setRotation(*rotation);
    refreshActivation(*root);
    return root;
}

}  // namespace zup
