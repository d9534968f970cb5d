/*
 * Keeps a list of callbacks tagged with an event type and, when an event arrives, runs those with
 * the matching type in the order they were added.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/ui/PointerEventData.h"

namespace zup {

void EventTrigger::addListener(EventTriggerType type, std::function<void(BaseEventData&)> fn) {
    Entry e;
    e.eventId = type;
    e.callback.addListener(std::move(fn));
    triggers_.push_back(std::move(e));
}

void EventTrigger::fire(EventTriggerType type, BaseEventData& e) {
    // By index: a callback may add entries.
    for (size_t i = 0; i < triggers_.size(); ++i) {
        if (triggers_[i].eventId == type) triggers_[i].callback.invoke(e);
    }
}

}  // namespace zup
