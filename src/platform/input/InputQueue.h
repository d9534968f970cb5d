#pragma once
// Raw events waiting for the next frame. The window and the script runner push;
// Input::beginFrame drains. Main thread only.

#include "platform/input/InputEvent.h"

#include <deque>

namespace zup {

class InputQueue {
public:
    /// Adds an event for the next frame.
    void push(const InputEvent& event) { events_.push_back(event); }
    bool empty() const { return events_.empty(); }
    size_t size() const { return events_.size(); }
    /// Takes every waiting event, oldest first.
    std::deque<InputEvent> takeAll() {
        std::deque<InputEvent> out;
        out.swap(events_);
        return out;
    }
    /// Puts events back at the front, keeping their order (events held over to the next frame).
    void pushFront(const std::deque<InputEvent>& events) { events_.insert(events_.begin(), events.begin(), events.end()); }
    void clear() { events_.clear(); }

private:
    std::deque<InputEvent> events_;
};

}  // namespace zup
