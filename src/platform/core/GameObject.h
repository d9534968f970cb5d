#pragma once
// Objects of the scene graph. Every game object has a Transform and any
// number of components; objects live in a scene, in the kept-across-loads
// scene, or in template storage (never updated, never found).

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class Component;
class Transform;

class GameObject final : public Object {
public:
    /// Creates an active object at the root of the active scene.
    static GameObject* create(std::string name = "New Game Object");
    /// Creates an object under a parent (inactive parents keep its components asleep).
    static GameObject* create(std::string name, Transform* parent);
    ~GameObject() override;

    Transform& transform() const { return *transform_; }

    /// @name Activation
    ///@{
    bool activeSelf() const { return activeSelf_; }
    /// Active itself, all parents active, and in a loaded scene.
    bool activeInHierarchy() const;
    void setActive(bool active);
    ///@}

    /// @name Tag, layer, flags
    ///@{
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    /// Layers 0..31; others are refused.
    void setLayer(int layer);
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool isStatic() const { return static_; }
    void setStatic(bool value) { static_ = value; }
    ///@}

    Scene scene() const { return Scene{sceneHandle_}; }
    bool isTemplate() const { return sceneHandle_ == Scene::kTemplateStorage; }
    bool isDestroyPending() const { return destroyPending_; }

    /// @name Components
    ///@{
    /// Adds a component; awake and onEnable run at once when the object is active.
    template <class T, class... Args> T* addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInParent(bool includeInactive = false) const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInParent(bool includeInactive = false) const;
    /// The first component whose class name matches ("BoxCollider"), or null.
    Component* getComponentByName(const std::string& typeName) const;
    size_t componentCount() const { return components_.size(); }
    Component* componentAt(size_t i) const { return components_[i].get(); }
    ///@}

    /// Offers a message to every component of the object; false when none
    /// took it (inactive objects still receive messages, as in the engine).
    bool sendMessage(const std::string& method, const std::string& argument = {});

    /// @name Finding
    ///@{
    /// An active object by name or by a path of names from a root ("Canvas/Panel/Tombol").
    static GameObject* find(const std::string& nameOrPath);
    static GameObject* findWithTag(const std::string& tag);
    static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);
    /// Every object in loaded scenes (inactive ones too), parents before children.
    static std::vector<GameObject*> allObjects(bool includeInactive);
    ///@}

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;
    explicit GameObject(std::string name);
    void attachComponent(std::unique_ptr<Component> component);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int sceneHandle_ = 0;
    bool activeSelf_ = true;
    bool hidden_ = false;
    bool static_ = false;
    bool destroyPending_ = false;
    bool tearingDown_ = false;  // its destroy is running
    float destroyAt_ = -1.0f;
    size_t storeIndex_ = 0;
};

/// @name Creating and destroying
///@{
/// Destroys a game object (with its children) or a component at the end of
/// the current phase, or after `delaySeconds` of scaled time.
void destroy(Object* object, float delaySeconds = 0.0f);
inline void destroy(const Ref<GameObject>& ref, float delaySeconds = 0.0f) { destroy(ref.get(), delaySeconds); }
/// Destroys at once; false when a component is still required by another
/// on the same object, or for a Transform.
bool destroyImmediate(Object* object);
/// Keeps a root object (and its children) across single scene loads.
void dontDestroyOnLoad(GameObject* object);
/// Deep copy of an object tree, components included; handles inside the tree
/// point into the copy. Under `parent` keeping local pose unless
/// `worldPositionStays`. An inactive original gives an inactive copy.
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
namespace detail {
Component* instantiateTwin(const Component& component, Transform* parent);
}
/// Copies a component's whole object; returns the copy's matching component.
template <class T> T* instantiate(const T& component, Transform* parent = nullptr);
///@}

/// @name Finding components of a type across loaded scenes
///@{
template <class T> T* findObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false);
///@}

}  // namespace zup

namespace zup {

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    if constexpr (std::is_copy_constructible_v<T>) {
        raw->cloner_ = [](const Component& source) -> Component* { return new T(static_cast<const T&>(source)); };
    }
    // Null when its own awake or onEnable destroyed it (or its object).
    Ref<T> self = raw;
    attachComponent(std::move(component));
    return self.get();
}

template <class T> T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (T* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    return out;
}

// An object active in the hierarchy has every object above it active too: once one level is,
// the walk up asks no more (each ask is a walk to the root of its own).
template <class T> T* GameObject::getComponentInParent(bool includeInactive) const {
    bool active = includeInactive;
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!active && !go.activeInHierarchy()) continue;
        active = true;
        if (T* found = go.getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    bool active = includeInactive;
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!active && !go.activeInHierarchy()) continue;
        active = true;
        for (T* c : go.getComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* found = getComponent<T>()) return found;
    for (size_t i = 0; i < transform_->childCount(); ++i) {
        if (T* found = transform_->getChild(i)->gameObject().getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* c : getComponents<T>()) out.push_back(c);
    for (size_t i = 0; i < transform_->childCount(); ++i) {
        for (T* c : transform_->getChild(i)->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(c);
    }
    return out;
}

template <class T> T* instantiate(const T& component, Transform* parent) {
    return dynamic_cast<T*>(detail::instantiateTwin(component, parent));
}

template <class T> T* findObjectOfType(bool includeInactive) {
    for (GameObject* go : GameObject::allObjects(includeInactive)) {
        for (T* c : go->getComponents<T>()) {
            if (includeInactive) return c;
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!c->enabled()) continue;
            }
            return c;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : GameObject::allObjects(includeInactive)) {
        for (T* c : go->getComponents<T>()) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !c->enabled()) continue;
            }
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace zup

namespace zup {
template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }
template <class T> T* Component::getComponentInParent(bool includeInactive) const {
    return gameObject_->getComponentInParent<T>(includeInactive);
}
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::getComponents() const { return gameObject_->getComponents<T>(); }
template <class T> std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return gameObject_->getComponentsInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::getComponentsInParent(bool includeInactive) const {
    return gameObject_->getComponentsInParent<T>(includeInactive);
}
}  // namespace zup
