#pragma once
// Multicast events. Handlers added while the event is being raised wait for
// the next raise; handlers removed meanwhile are not called again.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zup {

/// Names one handler of one event, for removal.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; returns its token.
    EventToken add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(handler), true});
        entries_.push_back(entry);
        return EventToken{entry->id};
    }
    /// Removes a handler; unknown tokens are ignored.
    void remove(EventToken token) {
        for (auto& e : entries_) {
            if (e->id == token.id) e->alive = false;
        }
        std::erase_if(entries_, [](const auto& e) { return !e->alive; });
    }
    void clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }
    size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    /// Calls every handler present when the raise began and still present.
    void operator()(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->alive) e->handler(args...);
        }
    }
    void raise(Args... args) const { (*this)(args...); }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
};

/// Removes its handler when it goes out of scope.
template <class... Args>
class ScopedHandler {
public:
    ScopedHandler() = default;
    ScopedHandler(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), token_(event.add(std::move(handler))) {}
    ScopedHandler(ScopedHandler&& o) noexcept : event_(o.event_), token_(o.token_) { o.event_ = nullptr; }
    ScopedHandler& operator=(ScopedHandler&& o) noexcept {
        if (this != &o) {
            release();
            event_ = o.event_;
            token_ = o.token_;
            o.event_ = nullptr;
        }
        return *this;
    }
    ~ScopedHandler() { release(); }
    void release() {
        if (event_) event_->remove(token_);
        event_ = nullptr;
    }

private:
    Event<Args...>* event_ = nullptr;
    EventToken token_;
};

}  // namespace zup
