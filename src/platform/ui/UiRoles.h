#pragma once
// The components of a UI object that play a role in layout or drawing, cast once
// and kept: the layout and canvas walks read them for every object every frame, and
// casting each component there was most of a frame's UI cost.

#include <vector>

namespace zup {

class Canvas;
class Component;
class Graphic;
class LayoutController;
class LayoutIgnorer;
class LayoutSource;
class RectTransform;
struct ComponentKinds;

struct UiRole {
    Component* component = nullptr;
    const ComponentKinds* kinds = nullptr;
    LayoutSource* source = nullptr;
    LayoutController* controller = nullptr;
    LayoutIgnorer* ignorer = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

/// The roles of the rect's object, in component order. Found again only when the
/// object's components differ from those seen last time (by address and class).
/// The list stays valid until the next call for the same rect.
const std::vector<UiRole>& uiRolesOf(const RectTransform& rect);

}  // namespace zup
