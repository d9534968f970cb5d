#pragma once
// Sending one event to the handlers on an object, or on the first object
// up the hierarchy that has one. Disabled behaviours are skipped.

#include "platform/core/GameObject.h"

namespace zup {

class ExecuteEvents {
public:
    /// True when `object` has an enabled component that implements H.
    template <class H> static bool canHandle(const GameObject& object) {
        if (!object.activeInHierarchy()) return false;
        for (size_t i = 0; i < object.componentCount(); ++i) {
            Component* c = object.componentAt(i);
            if (dynamic_cast<H*>(c) && usable(c)) return true;
        }
        return false;
    }
    /// The object itself or the first above it that handles H; null when none.
    template <class H> static GameObject* getEventHandler(GameObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
            if (canHandle<H>(t->gameObject())) return &t->gameObject();
        }
        return nullptr;
    }
    /// Calls `fn` on every enabled H of `object`; true when one was called.
    template <class H, class E> static bool execute(GameObject* object, E& data, void (H::*fn)(E&)) {
        if (!object || !object->activeInHierarchy()) return false;
        std::vector<H*> handlers;
        for (size_t i = 0; i < object->componentCount(); ++i) {
            Component* c = object->componentAt(i);
            if (auto* h = dynamic_cast<H*>(c); h && usable(c)) handlers.push_back(h);
        }
        for (H* h : handlers) (h->*fn)(data);
        return !handlers.empty();
    }
    /// Executes on the first object from `object` upwards that handles H; returns it or null.
    template <class H, class E> static GameObject* executeHierarchy(GameObject* object, E& data, void (H::*fn)(E&)) {
        GameObject* target = getEventHandler<H>(object);
        if (target) execute<H>(target, data, fn);
        return target;
    }

private:
    static bool usable(Component* c) {
        auto* b = dynamic_cast<Behaviour*>(c);
        return !b || b->enabled();
    }
};

}  // namespace zup
