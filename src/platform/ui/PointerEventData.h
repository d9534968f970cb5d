#pragma once
// What the event system knows about one pointer (a finger or a mouse
// button) and about one UI hit.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {

class BaseRaycaster;

enum class PointerButton { Left, Right, Middle };
/// What produced a hit: a canvas's graphic raycaster or a raycaster into the 3D world.
enum class RaycastSource { Graphic, World };

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    RaycastSource source = RaycastSource::Graphic;
    float distance = 0;
    float index = 0;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    /// A hit object and a live raycaster.
    bool isValid() const;
    /// True when the hit object or one above it has a selectable control.
    bool hitsSelectable() const;
};

/// Base of every event's data; `used` stops nothing by itself, handlers may read it.
struct BaseEventData {
    bool used = false;
    void use() { used = true; }
    virtual ~BaseEventData() = default;
};

struct PointerEventData : BaseEventData {
    /// Finger id for touches; -1, -2, -3 for the left, right and middle mouse buttons.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerClick;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool isPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace zup
