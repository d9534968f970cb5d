/*
 * Reduces the sizes an object's layout sources report to a single number per query. The getters
 * pass a small function to getLayoutProperty, which takes the source list from
 * LayoutRebuilder::sourcesInPass or, when that returns null, scans the object's components itself.
 * ignoresLayout uses the same two routes. Nothing is stored here between calls.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutSource.h"

namespace zup {

namespace {
// A component that isn't a Behaviour has no enabled flag to test, so it counts as usable.
bool usable(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->enabled();
}
}  // namespace

float LayoutUtility::getLayoutProperty(const RectTransform& rect, float (*getter)(const LayoutSource&),
                                       float fallback) {
    float value = fallback;
    int best = -1 << 30;
    bool any = false;
    bool ignores = false;
    std::vector<LayoutSource*> found;
    const std::vector<LayoutSource*>* sources = LayoutRebuilder::sourcesInPass(rect, ignores);
    if (!sources) {
        const GameObject& go = rect.gameObject();
        for (size_t i = 0; i < go.componentCount(); ++i) {
            Component* c = go.componentAt(i);
            if (auto* s = dynamic_cast<LayoutSource*>(c); s && usable(c)) found.push_back(s);
        }
        sources = &found;
    }
    for (LayoutSource* source : *sources) {
        const float v = getter(*source);
        if (v < 0) continue;
        const int priority = source->layoutPriority();
        // With values 30 and 50 at priority 0 and 20 at priority 1 the result is 20; without the
        // last source it is 50. `any` lets the first opinion replace the fallback whatever its
        // priority.
        if (!any || priority > best) {
            best = priority;
            value = v;
            any = true;
        } else if (priority == best && v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::getMinSize(const RectTransform& r, RectAxis axis) {
    if (axis == RectAxis::Horizontal) return getLayoutProperty(r, [](const LayoutSource& s) { return s.minWidth(); }, 0);
    return getLayoutProperty(r, [](const LayoutSource& s) { return s.minHeight(); }, 0);
}

float LayoutUtility::getPreferredSize(const RectTransform& r, RectAxis axis) {
    // A source may prefer less than the minimum: minimum 80 and preferred 50 give 80.
    if (axis == RectAxis::Horizontal)
        return std::max(getMinSize(r, axis), getLayoutProperty(r, [](const LayoutSource& s) { return s.preferredWidth(); }, 0));
    return std::max(getMinSize(r, axis), getLayoutProperty(r, [](const LayoutSource& s) { return s.preferredHeight(); }, 0));
}

float LayoutUtility::getFlexibleSize(const RectTransform& r, RectAxis axis) {
    if (axis == RectAxis::Horizontal) return getLayoutProperty(r, [](const LayoutSource& s) { return s.flexibleWidth(); }, 0);
    return getLayoutProperty(r, [](const LayoutSource& s) { return s.flexibleHeight(); }, 0);
}

bool LayoutUtility::ignoresLayout(const RectTransform& rect) {
    bool ignores = false;
    // A list from the pass comes with the answer in `ignores`, so the components needn't be
    // visited.
    if (LayoutRebuilder::sourcesInPass(rect, ignores)) return ignores;
    const GameObject& go = rect.gameObject();
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.componentAt(i);
        auto* ig = dynamic_cast<LayoutIgnorer*>(c);
        if (ig && usable(c) && ig->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace zup
