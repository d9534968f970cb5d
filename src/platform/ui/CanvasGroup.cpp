/*
 * Works out how faded an object is and whether its controls respond, from the groups around it.
 * Both answers use one shared walk from the object up through its parents, which hands over
 * enabled groups nearest first and ends early when the callback returns false.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentKinds.h"

namespace zup {

void CanvasGroup::setAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

namespace {
// Asked for every selectable each frame: by cached class roles, without a list per object.
template <class Fn> void forGroups(const GameObject& object, Fn fn) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        const GameObject& go = t->gameObject();
        for (size_t i = 0; i < go.componentCount(); ++i) {
            Component* c = go.componentAt(i);
            if (!c || !ComponentKinds::of(*c).canvasGroup) continue;
            // The cached role flag has already proved the class, so a static cast is enough here.
            auto* g = static_cast<CanvasGroup*>(c);
            if (!g->enabled()) continue;
            if (!fn(*g)) return;
            // Only noted here, so that other groups on this same object still count before the
            // climb ends.
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::inheritedAlpha(const GameObject& object) {
    float a = 1.0f;
    forGroups(object, [&](const CanvasGroup& g) {
        // A group at 0.5 under a parent group at 0.8 gives 0.4.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::allowsInteraction(const GameObject& object) {
    bool allowed = true;
    forGroups(object, [&](const CanvasGroup& g) {
        if (!g.interactable()) allowed = false;
        return allowed;
    });
    return allowed;
}

}  // namespace zup
