#pragma once
// Components are the game's behaviour: the frame loop calls their lifecycle
// methods in the engine's order. Override only what a class needs, and never
// call the base lifecycle methods from an override (an un-overridden update
// tells the loop to stop calling it). The find templates are defined in
// GameObject.h: include it (or Core.h) where they are used.

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace zup {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool compareTag(const std::string& tag) const;

    /// @name Finding siblings, parents and children
    ///@{
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInParent(bool includeInactive = false) const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInParent(bool includeInactive = false) const;
    ///@}

    /// The class name without namespaces ("RodalajuBikeController").
    std::string typeName() const;

    /// True once destroy() was asked for (the object lives until the end of the phase).
    bool isDestroyPending() const { return destroyPending_; }

    /// @name Lifecycle, called by the frame loop
    ///@{
    /// Once, when the object is first active in a live scene.
    virtual void awake() {}
    virtual void onEnable() {}
    /// Once, before the first update, fixedUpdate or lateUpdate.
    virtual void start() {}
    virtual void fixedUpdate();
    virtual void update();
    virtual void lateUpdate();
    virtual void onDisable() {}
    /// Once, when destroyed after awake ran.
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationQuit() {}
    ///@}

    /// Classes with a lower value run first in every phase (ties in creation order).
    virtual int executionOrder() const { return 0; }
    /// True when this component needs `other` on the same object, so `other`
    /// cannot be removed immediately while this one exists.
    virtual bool requiresComponent(const Component& other) const { return false; }

    /// A message sent to the object by method name (replies of native
    /// helpers, for example); true when this component handled it.
    virtual bool receiveMessage(const std::string& method, const std::string& argument) { return false; }

    /// A copy for instantiating templates. Copyable classes get one
    /// automatically from addComponent; others may override this; null
    /// means the class is left out of copies.
    virtual Component* cloneRaw() const { return cloner_ ? cloner_(*this) : nullptr; }

protected:
    Component() = default;
    Component(const Component& other);

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;

    GameObject* gameObject_ = nullptr;
    uint64_t sequence_ = 0;  // creation order, tie-break of execution order
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // onEnable ran without a matching onDisable
    bool destroyPending_ = false;
    bool destroyedCalled_ = false;
    // Per phase: 0 not listed, 1 listed; 2 means the class does not override it.
    uint8_t phaseState_[3] = {0, 0, 0};
    bool startQueued_ = false;
    float destroyAt_ = -1.0f;
    Component* (*cloner_)(const Component&) = nullptr;
};

/// Components with an enabled switch; only enabled behaviours get updates.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    /// Runs onEnable/onDisable at once when the object is active.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// @name Routines
    /// Routines run until they end, are stopped, or the object is deactivated
    /// or destroyed (disabling the behaviour alone does not stop them).
    ///@{
    /// Starts the routine at once (it runs to its first wait); returns a
    /// handle, or an empty one when the object is inactive.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    ///@}

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other);

private:
    friend class World;
    bool enabled_ = true;
};

}  // namespace zup
