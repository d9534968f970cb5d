/*
 * Keeps the registry of scene builders, the list of existing scenes and the queues of pending
 * loads and unloads. A load creates a record, lets the builder fill it, marks it loaded, wakes its
 * root objects and then raises the loaded event. Requests that can't run at once wait in the
 * queues until processPending handles them, unloads before loads. Scene values hold just a handle
 * and look everything else up here. The start-up hooks are kept separately, as two lists run in
 * the order they were added.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace zup {
namespace {

struct Registered {
    SceneBuilder builder;
    // Stays -1 until registerScene assigns an index.
    int buildIndex = -1;
};

struct SceneRecord {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
};

struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for a plain load
    int framesWaited = 0;
};

struct PendingUnload {
    int handle;
    std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
    std::map<std::string, Registered> registry;
    std::vector<SceneRecord> scenes;  // loaded or being built
    std::vector<PendingLoad> loads;
    std::vector<PendingUnload> unloads;
    int nextHandle = 1;
    int nextBuildIndex = 0;
    int active = 0;
    // Handle of the scene that survives single loads; 0 until keptScene first creates it.
    int kept = 0;
    int building = 0;  // scene being filled by its builder
    // Indexed by handle, so isHandleLoaded needs no search. Entries stay after an unload, as
    // handles are not reused.
    std::vector<uint8_t> loadedByHandle;
    Event<Scene, LoadSceneMode> loadedEvent;
    Event<Scene> unloadedEvent;
    Event<Scene, Scene> activeChangedEvent;
};

SceneState& state() {
    static SceneState s;
    return s;
}

// The pointer is good only until the scene list next grows or shrinks.
SceneRecord* record(int handle) {
    for (auto& r : state().scenes)
        if (r.handle == handle) return &r;
    return nullptr;
}

void setLoaded(int handle, bool loaded) {
    auto& v = state().loadedByHandle;
    if (handle <= 0) return;
    // Grows to fit the handle: with size 2 and handle 3 the table becomes 4 long, and the new
    // entries start as not loaded.
    if (static_cast<size_t>(handle) >= v.size()) v.resize(handle + 1, 0);
    v[handle] = loaded ? 1 : 0;
    if (SceneRecord* r = record(handle)) r->loaded = loaded;
}

int newScene(const std::string& name, int buildIndex) {
    SceneState& s = state();
    SceneRecord r;
    r.handle = s.nextHandle++;
    r.name = name;
    r.buildIndex = buildIndex;
    s.scenes.push_back(r);
    return r.handle;
}

void setActive(int handle) {
    SceneState& s = state();
    if (s.active == handle) return;
    const Scene previous{s.active};
    // Stored before the event is raised, so handlers asking for the active scene already get the
    // new one.
    s.active = handle;
    s.activeChangedEvent(previous, Scene{handle});
}

// A scene for objects made before any scene was loaded (tests, start-up).
int ensureActive() {
    SceneState& s = state();
    if (s.active && record(s.active)) return s.active;
    // Falls back to the first loaded scene other than the kept one, and makes an empty one only if
    // there is none. Neither path raises the active-changed event.
    for (auto& r : s.scenes) {
        if (r.loaded && r.handle != s.kept) {
            s.active = r.handle;
            return s.active;
        }
    }
    const int h = newScene("Untitled", -1);
    setLoaded(h, true);
    s.active = h;
    return h;
}

void unloadNow(int handle) {
    SceneState& s = state();
    if (handle == s.kept || !record(handle)) return;
    // Objects are destroyed while the scene still has its record and counts as loaded, so lookups
    // by handle keep working until they are gone.
    World::destroySceneObjects(handle);
    setLoaded(handle, false);
    std::erase_if(s.scenes, [handle](const SceneRecord& r) { return r.handle == handle; });
    if (s.active == handle) {
        s.active = 0;
        for (auto& r : s.scenes) {
            if (r.loaded && r.handle != s.kept) {
                // Leave the loop right after this call, since a handler of the event may change
                // the list being walked.
                setActive(r.handle);
                break;
            }
        }
    }
    // Handlers get a handle whose record is already erased, so its name is empty and isValid is
    // false.
    s.unloadedEvent(Scene{handle});
}

bool loadNow(const std::string& name, LoadSceneMode mode) {
    SceneState& s = state();
    auto it = s.registry.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the current scenes as they
    // are.
    if (it == s.registry.end()) {
        Log::error("[Scene] no scene named '" + name + "'");
        return false;
    }
    const SceneBuilder builder = it->second.builder;  // the builder may re-register
    const int buildIndex = it->second.buildIndex;
    if (mode == LoadSceneMode::Single) {
        // Handles are collected first because unloadNow erases from the list. With scenes 1
        // (active) and 2, unloading 1 makes 2 active for a moment, and unloading 2 then leaves
        // none active until the new scene takes over.
        std::vector<int> old;
        for (auto& r : s.scenes)
            if (r.handle != s.kept) old.push_back(r.handle);
        for (int h : old) unloadNow(h);
    }
    const int handle = newScene(name, buildIndex);
    // Build asleep: objects wake together once the scene counts as loaded.
    const int previousBuilding = s.building;
    // While this is set, activeScene returns the scene being built. The previous value is put back
    // afterwards, so a builder that loads another scene gets its own back.
    s.building = handle;
    if (builder) builder(Scene{handle});
    s.building = previousBuilding;
    setLoaded(handle, true);
    if (mode == LoadSceneMode::Single || !s.active) setActive(handle);
    // Walks a copy and checks each reference, so roots may be added or destroyed while the others
    // wake.
    std::vector<Ref<GameObject>> roots(World::roots(handle).begin(), World::roots(handle).end());
    for (auto& r : roots)
        if (GameObject* go = r.get()) World::refreshActivation(*go);
    Log::info("[Scene] loaded " + name);
    s.loadedEvent(Scene{handle}, mode);
    return true;
}

}  // namespace

void SceneManager::registerScene(const std::string& name, SceneBuilder builder, int buildIndex) {
    SceneState& s = state();
    auto& entry = s.registry[name];
    entry.builder = std::move(builder);
    if (buildIndex >= 0) {
        entry.buildIndex = buildIndex;
        // Automatic indices continue above the highest explicit one: after a scene registered with
        // 5, the next without an index gets 6. Registering a known name again without an index
        // keeps its old one.
        s.nextBuildIndex = std::max(s.nextBuildIndex, buildIndex + 1);
    } else if (entry.buildIndex < 0) {
        entry.buildIndex = s.nextBuildIndex++;
    }
}

bool SceneManager::hasScene(const std::string& name) { return state().registry.contains(name); }

std::vector<std::string> SceneManager::registeredScenes() {
    std::vector<std::string> out;
    // The map is ordered by name, so the result is alphabetical and not in order of registration.
    for (auto& [name, r] : state().registry) out.push_back(name);
    return out;
}

bool SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
    if (!hasScene(name)) {
        Log::error("[Scene] no scene named '" + name + "'");
        return false;
    }
    if (FrameLoop::inFrame()) {
        // The null operation marks a plain load. True here means the request was queued, not that
        // the scene is loaded yet.
        state().loads.push_back({name, mode, nullptr, 0});
        return true;
    }
    return loadNow(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!hasScene(name)) {
        Log::error("[Scene] no scene named '" + name + "'");
        // The operation is returned already finished and completed is not raised, so callers
        // should look at isDone or succeeded.
        op->succeeded_ = false;
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    state().loads.push_back({name, mode, op, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(Scene scene) {
    // The kept scene is refused with null, just like one that isn't loaded.
    if (!isHandleLoaded(scene.handle) || scene.handle == state().kept) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    state().unloads.push_back({scene.handle, op});
    return op;
}

Scene SceneManager::createScene(const std::string& name) {
    if (getSceneByName(name).isValid()) {
        Log::warning("[Scene] a scene named '" + name + "' already exists");
        return {};
    }
    // The new scene is not made active and no loaded event is raised.
    const int h = newScene(name, -1);
    setLoaded(h, true);
    return Scene{h};
}

Scene SceneManager::activeScene() {
    SceneState& s = state();
    // A scene under construction comes before the active one.
    if (s.building) return Scene{s.building};
    return Scene{ensureActive()};
}

bool SceneManager::setActiveScene(Scene scene) {
    if (!isHandleLoaded(scene.handle) || scene.handle == state().kept) return false;
    setActive(scene.handle);
    return true;
}

Scene SceneManager::getSceneByName(const std::string& name) {
    // Also finds a scene still being built, unlike the lookup by build index. If several share the
    // name, the oldest wins.
    for (auto& r : state().scenes)
        if (r.name == name) return Scene{r.handle};
    return {};
}

Scene SceneManager::getSceneByBuildIndex(int index) {
    for (auto& r : state().scenes)
        if (r.buildIndex == index && r.loaded) return Scene{r.handle};
    return {};
}

int SceneManager::sceneCount() {
    // Guarantees at least one scene to count, creating an empty one if needed.
    ensureActive();
    int n = 0;
    for (auto& r : state().scenes) n += r.loaded && r.handle != state().kept;
    return n;
}

Scene SceneManager::getSceneAt(int index) {
    ensureActive();
    int n = 0;
    for (auto& r : state().scenes) {
        // The kept scene takes no index: with handles 1, 2 (kept) and 3, index 1 gives 3. An index
        // out of range gives an empty Scene.
        if (!r.loaded || r.handle == state().kept) continue;
        if (n++ == index) return Scene{r.handle};
    }
    return {};
}

std::vector<Scene> SceneManager::loadedScenes() {
    SceneState& s = state();
    std::vector<Scene> out;
    for (auto& r : s.scenes)
        if (r.loaded && r.handle != s.kept) out.push_back(Scene{r.handle});
    // Unlike sceneCount this creates nothing, so the list can be empty.
    if (s.kept) out.push_back(Scene{s.kept});
    return out;
}

Scene SceneManager::keptScene() {
    SceneState& s = state();
    if (!s.kept) {
        s.kept = newScene("DontDestroyOnLoad", -1);
        setLoaded(s.kept, true);
    }
    return Scene{s.kept};
}

bool SceneManager::moveGameObjectToScene(GameObject* object, Scene scene) {
    // Children are refused, as an object with a parent can't be moved on its own. The kept scene
    // is a valid target.
    if (!object || object->transform().parent() || !isHandleLoaded(scene.handle)) return false;
    World::moveRootToScene(*object, scene.handle);
    return true;
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return state().loadedEvent; }
Event<Scene>& SceneManager::sceneUnloaded() { return state().unloadedEvent; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return state().activeChangedEvent; }

void SceneManager::processPending() {
    SceneState& s = state();
    // The queue is emptied before any callback runs, so unloads requested by callbacks wait for
    // the next call. Loads requested during this loop are still picked up below.
    auto unloads = std::move(s.unloads);
    s.unloads.clear();
    for (auto& u : unloads) {
        unloadNow(u.handle);
        u.op->progress_ = 1.0f;
        u.op->done_ = true;
        u.op->completed(*u.op);
    }
    // One load activates per frame, in request order; async ones advance meanwhile.
    std::vector<PendingLoad> loads = std::move(s.loads);
    s.loads.clear();
    std::vector<PendingLoad> waiting;
    bool activatedOne = false;
    for (auto& load : loads) {
        if (!load.op) {
            // Later plain loads wait for another call, even if the first one failed.
            if (activatedOne) {
                waiting.push_back(load);
                continue;
            }
            loadNow(load.name, load.mode);
            activatedOne = true;
            continue;
        }
        AsyncOperation& op = *load.op;
        ++load.framesWaited;
        // Progress goes 0.3, 0.6, 0.9 over three calls, so an async load activates on the third at
        // the earliest. One held back by its caller stays at 0.9 and doesn't use up the turn of
        // later requests.
        op.progress_ = std::min(0.9f, 0.3f * static_cast<float>(load.framesWaited));
        if (op.progress_ >= 0.9f && op.allowActivation_ && !activatedOne) {
            op.succeeded_ = loadNow(load.name, load.mode);
            op.progress_ = 1.0f;
            op.done_ = true;
            activatedOne = true;
            // Raised after the final state is set, so handlers see a finished operation.
            op.completed(op);
            continue;
        }
        waiting.push_back(load);
    }
    // Requests made while loading join the queue after the ones still waiting.
    for (auto& l : s.loads) waiting.push_back(l);
    s.loads = std::move(waiting);
}

bool SceneManager::isHandleLoaded(int handle) {
    const auto& v = state().loadedByHandle;
    return handle > 0 && static_cast<size_t>(handle) < v.size() && v[handle];
}

std::string SceneManager::nameOf(int handle) {
    const SceneRecord* r = record(handle);
    return r ? r->name : std::string();
}

int SceneManager::buildIndexOf(int handle) {
    const SceneRecord* r = record(handle);
    return r ? r->buildIndex : -1;
}

void SceneManager::reset() {
    SceneState& s = state();
    World::reset();
    // Clears the per-handle table as well, which must happen while the records still list the
    // handles. nextHandle is not rewound, so an old Scene value can't match a scene made later.
    for (auto& r : s.scenes) setLoaded(r.handle, false);
    s.scenes.clear();
    s.loads.clear();
    s.unloads.clear();
    s.registry.clear();
    s.active = 0;
    s.kept = 0;
    s.building = 0;
    s.nextBuildIndex = 0;
    s.loadedEvent.clear();
    s.unloadedEvent.clear();
    s.activeChangedEvent.clear();
}

namespace {
struct Hooks {
    std::vector<std::function<void()>> before;
    std::vector<std::function<void()>> after;
};
// Built on first use, so hooks can be added during static initialisation, whatever order the
// source files are initialised in.
Hooks& hooks() {
    static Hooks h;
    return h;
}
}  // namespace

void StartupHooks::addBeforeFirstScene(std::function<void()> hook) { hooks().before.push_back(std::move(hook)); }
void StartupHooks::addAfterFirstScene(std::function<void()> hook) { hooks().after.push_back(std::move(hook)); }
void StartupHooks::runBeforeFirstScene() {
    // The list is kept after running; a second call runs the same hooks again unless clear came
    // first.
    for (auto& h : hooks().before) h();
}
void StartupHooks::runAfterFirstScene() {
    for (auto& h : hooks().after) h();
}
void StartupHooks::clear() {
    hooks().before.clear();
    hooks().after.clear();
}

bool Scene::isValid() const { return record(handle) != nullptr; }
bool Scene::isLoaded() const { return SceneManager::isHandleLoaded(handle); }
std::string Scene::name() const { return SceneManager::nameOf(handle); }
int Scene::buildIndex() const { return SceneManager::buildIndexOf(handle); }
// Tests validity first, so World is not asked about a handle without a record.
size_t Scene::rootCount() const { return isValid() ? World::roots(handle).size() : 0; }
std::vector<GameObject*> Scene::getRootGameObjects() const {
    return isValid() ? World::roots(handle) : std::vector<GameObject*>{};
}

GameObject* Scene::findPath(const std::string& path) const {
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (GameObject* r : getRootGameObjects()) {
        if (r->name() != root) continue;
        if (slash == std::string::npos) return r;
        // "Root/a/b" splits into the root name "Root" and the rest "a/b", searched below that
        // root. If it isn't found there, the next root of the same name is tried.
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace zup
