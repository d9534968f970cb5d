#pragma once
// Which UI roles a component's class plays, worked out once per class: the
// layout and hit passes ask this for every component of every object each
// frame, and repeated dynamic casts were most of their cost.

namespace zup {

class Component;

struct ComponentKinds {
    bool behaviour = false;
    bool layoutSource = false;
    bool layoutController = false;
    bool layoutIgnorer = false;
    bool graphic = false;
    bool canvas = false;
    bool raycastFilter = false;
    bool canvasGroup = false;

    /// The roles of the component's class.
    static const ComponentKinds& of(const Component& c);
};

}  // namespace zup
