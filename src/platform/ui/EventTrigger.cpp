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
    for (const Entry& entry : std::vector<Entry>(triggers_)) {
        if (entry.eventId == type) entry.callback.invoke(e);
    }
}

}  // namespace zup
