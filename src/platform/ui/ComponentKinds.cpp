/*
 * Finds a component's roles with dynamic casts the first time its class is seen and answers from a
 * table afterwards. The flags describe the class and not the instance, so callers still have to
 * check state such as enabled themselves.
 */
#include "platform/ui/ComponentKinds.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RaycastFilter.h"

namespace zup {

const ComponentKinds& ComponentKinds::of(const Component& c) {
    // Keyed by the class's type_info: one entry per class in the program.
    static std::unordered_map<const std::type_info*, ComponentKinds> cache;
    // typeid on a reference to a polymorphic object gives its actual class, not Component.
    const std::type_info* type = &typeid(c);
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    ComponentKinds k;
    k.behaviour = dynamic_cast<const Behaviour*>(&c) != nullptr;
    k.layoutSource = dynamic_cast<const LayoutSource*>(&c) != nullptr;
    k.layoutController = dynamic_cast<const LayoutController*>(&c) != nullptr;
    k.layoutIgnorer = dynamic_cast<const LayoutIgnorer*>(&c) != nullptr;
    k.graphic = dynamic_cast<const Graphic*>(&c) != nullptr;
    k.canvas = dynamic_cast<const Canvas*>(&c) != nullptr;
    k.raycastFilter = dynamic_cast<const RaycastFilter*>(&c) != nullptr;
    k.canvasGroup = dynamic_cast<const CanvasGroup*>(&c) != nullptr;
    // References into an unordered_map survive later insertions, so callers may keep the result.
    // The table has no lock, so calls must not overlap across threads.
    return cache.emplace(type, k).first->second;
}

}  // namespace zup
