/*
 * Implements game objects on top of World, which does the creating, attaching, destroying and
 * cloning, while SceneManager supplies scene handles. Activity is worked out on demand by walking
 * up the parents. The static searches share one route: allObjects() gathers a depth-first list
 * from the roots of the loaded scenes, and each search filters it in that order, so the first
 * match wins.
 */
#include "platform/core/GameObject.h"

#include <functional>

#include "platform/core/SceneManager.h"
#include "platform/core/StructureVersion.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace zup {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

// Popping from the back destroys components in reverse list order, so the first entry outlives the
// others.
GameObject::~GameObject() {
    // Components go before the object; the Transform last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::create(std::string name) {
    GameObject* go = World::createObject(std::move(name), nullptr, SceneManager::activeScene().handle);
    return go;
}

// A child takes its parent's scene, not the active one, so a child made under a template is itself
// in template storage.
GameObject* GameObject::create(std::string name, Transform* parent) {
    if (!parent) return create(std::move(name));
    return World::createObject(std::move(name), parent, parent->gameObject().sceneHandle_);
}

// One inactive level ends the walk with false. Otherwise `go` ends at the root, and only the
// root's scene handle is checked.
bool GameObject::activeInHierarchy() const {
    const GameObject* go = this;
    while (true) {
        if (!go->activeSelf_) return false;
        const Transform* parent = go->transform_->parent();
        if (!parent) break;
        go = &parent->gameObject();
    }
    return SceneManager::isHandleLoaded(go->sceneHandle_);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Set before the refresh, because activeInHierarchy() reads this flag and must already give
    // the new answer there.
    activeSelf_ = active;
    ++activationVersion();
    World::refreshActivation(*this);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::warning("[Core] layer " + std::to_string(layer) + " is out of range for " + name());
        return;
    }
    layer_ = layer;
}

void GameObject::attachComponent(std::unique_ptr<Component> component) { World::attach(*this, std::move(component)); }

Component* GameObject::getComponentByName(const std::string& typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

bool GameObject::sendMessage(const std::string& method, const std::string& argument) {
    // A handler may destroy this object or change its components. The Ref is tested before
    // components_ is touched again, and indexing with a fresh size() avoids iterators that a
    // growing vector would invalidate. The loop doesn't stop at the first component that handles
    // the message.
    Ref<GameObject> self = this;
    bool handled = false;
    for (size_t i = 0; self && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->isDestroyPending() && c->receiveMessage(method, argument)) handled = true;
    }
    return handled;
}

namespace {

void collect(GameObject& go, bool includeInactive, std::vector<GameObject*>& out) {
    // An inactive object cuts off its whole subtree, since nothing below it can be active in the
    // hierarchy.
    if (!includeInactive && !go.activeInHierarchy()) return;
    out.push_back(&go);
    Transform& t = go.transform();
    for (size_t i = 0; i < t.childCount(); ++i) collect(t.getChild(i)->gameObject(), includeInactive, out);
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        // Empty parts are dropped: "/Canvas//Panel/" gives "Canvas" and "Panel".
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

// The list holds plain pointers taken at the time of the call, so don't keep it across anything
// that may destroy objects.
std::vector<GameObject*> GameObject::allObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (const Scene& scene : SceneManager::loadedScenes()) {
        for (GameObject* root : World::roots(scene.handle)) collect(*root, includeInactive, out);
    }
    return out;
}

GameObject* GameObject::find(const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) {
        // A leading slash limits the first name to root objects; without it, the path may begin at
        // any active object.
        const bool fromRoot = nameOrPath.front() == '/';
        const std::vector<std::string> parts = splitPath(nameOrPath);
        if (parts.empty()) return nullptr;
        std::string rest;
        // For "Canvas/Panel/Tombol" the first part is "Canvas" and `rest` becomes "Panel/Tombol",
        // which is looked up from each object named "Canvas".
        for (size_t i = 1; i < parts.size(); ++i) rest += (i > 1 ? "/" : "") + parts[i];
        for (GameObject* go : allObjects(false)) {
            if (go->name() != parts.front()) continue;
            if (fromRoot && go->transform().parent()) continue;
            Transform* t = rest.empty() ? &go->transform() : go->transform().find(rest);
            // The target needs its own check, because an active start of the path doesn't make the
            // objects below it active. On a miss the loop goes on to the next object with the same
            // first name.
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    // Each call gathers every active object before comparing names, so callers that need the
    // object often should hold on to the result.
    for (GameObject* go : allObjects(false))
        if (go->name() == nameOrPath) return go;
    return nullptr;
}

GameObject* GameObject::findWithTag(const std::string& tag) {
    for (GameObject* go : allObjects(false))
        if (go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : allObjects(false))
        if (go->tag_ == tag) out.push_back(go);
    return out;
}

void destroy(Object* object, float delaySeconds) { World::requestDestroy(object, delaySeconds); }

bool destroyImmediate(Object* object) { return World::destroyImmediate(object); }

void dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A child can't be kept alone: its root is moved instead, with the warning, and so the whole
    // tree is kept.
    GameObject& root = object->transform().root().gameObject();
    if (&root != object) Log::warning("[Core] only root objects are kept across loads; keeping the root of " + object->name());
    World::moveRootToScene(root, SceneManager::keptScene().handle);
}

GameObject* instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return World::cloneTree(original, parent, worldPositionStays);
}

GameObject* instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return World::cloneTree(original, parent, false, nullptr, nullptr, &position, &rotation);
}

namespace detail {
Component* instantiateTwin(const Component& component, Transform* parent) {
    // Stays null if cloneTree() reports no twin; the instantiate template's dynamic_cast then
    // passes that null on to the caller.
    Component* twin = nullptr;
    World::cloneTree(component.gameObject(), parent, false, &component, &twin);
    return twin;
}
}  // namespace detail

}  // namespace zup
