/*
 * Each handler override passes its event to fire() with the matching type, and fire() picks the
 * entries to run, so all events share one list of entries.
 */
#pragma once
// Runs callbacks for any pointer or selection event on its object, for
// objects that are not controls.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiEvent.h"

namespace zup {

// The values follow the order of the names, from PointerEnter = 0 to Submit = 13, so a name
// inserted in the middle shifts those after it.
enum class EventTriggerType {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
    Select, Deselect, InitializePotentialDrag, BeginDrag, EndDrag, Submit,
};

// Implementing all these interfaces makes an enabled trigger count as a handler for each of them,
// even without an entry for the type. The search up the hierarchy in ExecuteEvents therefore stops
// at its object, and a parent does not get, say, the scroll or drag.
class EventTrigger final : public Behaviour,
                           public PointerEnterHandler, public PointerExitHandler, public PointerDownHandler,
                           public PointerUpHandler, public PointerClickHandler, public DragHandler,
                           public DropHandler, public ScrollHandler, public SelectHandler, public DeselectHandler,
                           public InitializePotentialDragHandler, public BeginDragHandler, public EndDragHandler,
                           public SubmitHandler {
public:
    // Several entries may have the same type; each of them runs.
    struct Entry {
        EventTriggerType eventId = EventTriggerType::PointerClick;
        UiEvent<BaseEventData&> callback;
    };
    std::vector<Entry>& triggers() { return triggers_; }
    /// Adds an entry for the type and a code listener on it.
    void addListener(EventTriggerType type, std::function<void(BaseEventData&)> fn);

    void onPointerEnter(PointerEventData& e) override { fire(EventTriggerType::PointerEnter, e); }
    void onPointerExit(PointerEventData& e) override { fire(EventTriggerType::PointerExit, e); }
    void onPointerDown(PointerEventData& e) override { fire(EventTriggerType::PointerDown, e); }
    void onPointerUp(PointerEventData& e) override { fire(EventTriggerType::PointerUp, e); }
    void onPointerClick(PointerEventData& e) override { fire(EventTriggerType::PointerClick, e); }
    void onDrag(PointerEventData& e) override { fire(EventTriggerType::Drag, e); }
    void onDrop(PointerEventData& e) override { fire(EventTriggerType::Drop, e); }
    void onScroll(PointerEventData& e) override { fire(EventTriggerType::Scroll, e); }
    void onSelect(BaseEventData& e) override { fire(EventTriggerType::Select, e); }
    void onDeselect(BaseEventData& e) override { fire(EventTriggerType::Deselect, e); }
    void onInitializePotentialDrag(PointerEventData& e) override { fire(EventTriggerType::InitializePotentialDrag, e); }
    void onBeginDrag(PointerEventData& e) override { fire(EventTriggerType::BeginDrag, e); }
    void onEndDrag(PointerEventData& e) override { fire(EventTriggerType::EndDrag, e); }
    void onSubmit(BaseEventData& e) override { fire(EventTriggerType::Submit, e); }

private:
    // Takes the base type so that pointer and selection events can share it; a callback that needs
    // pointer fields has to cast back to PointerEventData.
    void fire(EventTriggerType type, BaseEventData& e);
    std::vector<Entry> triggers_;
};

}  // namespace zup
