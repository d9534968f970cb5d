/*
 * Splits input into one small interface per event, so a component takes on just the events it
 * wants by inheriting from them. Dropdown, for instance, adds click and submit, and ColorPicker
 * adds press, drag and the step before a drag.
 */
#pragma once
// Interfaces a component implements to receive pointer and selection
// events. The event system sends each to the hit object or the first object
// above it that handles it.

namespace zup {

// Declarations are enough because the handlers take the events by reference; a file that reads
// their fields includes the full type.
struct BaseEventData;
struct PointerEventData;

// The event arrives as a non-const reference, so a handler can write to it as well as read it.
class PointerEnterHandler { public: virtual ~PointerEnterHandler() = default; virtual void onPointerEnter(PointerEventData& e) = 0; };
class PointerExitHandler { public: virtual ~PointerExitHandler() = default; virtual void onPointerExit(PointerEventData& e) = 0; };
class PointerDownHandler { public: virtual ~PointerDownHandler() = default; virtual void onPointerDown(PointerEventData& e) = 0; };
class PointerUpHandler { public: virtual ~PointerUpHandler() = default; virtual void onPointerUp(PointerEventData& e) = 0; };
class PointerClickHandler { public: virtual ~PointerClickHandler() = default; virtual void onPointerClick(PointerEventData& e) = 0; };
// Gives a component the chance to adjust the drag: ColorPicker clears useDragThreshold here so
// that small movements count.
class InitializePotentialDragHandler { public: virtual ~InitializePotentialDragHandler() = default; virtual void onInitializePotentialDrag(PointerEventData& e) = 0; };
class BeginDragHandler { public: virtual ~BeginDragHandler() = default; virtual void onBeginDrag(PointerEventData& e) = 0; };
class DragHandler { public: virtual ~DragHandler() = default; virtual void onDrag(PointerEventData& e) = 0; };
class EndDragHandler { public: virtual ~EndDragHandler() = default; virtual void onEndDrag(PointerEventData& e) = 0; };
class DropHandler { public: virtual ~DropHandler() = default; virtual void onDrop(PointerEventData& e) = 0; };
class ScrollHandler { public: virtual ~ScrollHandler() = default; virtual void onScroll(PointerEventData& e) = 0; };
// Selection and submit events carry the base data, with no pointer data in their signature, so a
// handler cannot count on a position or button.
class SelectHandler { public: virtual ~SelectHandler() = default; virtual void onSelect(BaseEventData& e) = 0; };
class DeselectHandler { public: virtual ~DeselectHandler() = default; virtual void onDeselect(BaseEventData& e) = 0; };
class SubmitHandler { public: virtual ~SubmitHandler() = default; virtual void onSubmit(BaseEventData& e) = 0; };

}  // namespace zup
