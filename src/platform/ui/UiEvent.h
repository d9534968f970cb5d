#pragma once
// The event of a control (a click, a value change). It holds two lists:
// persistent listeners, set up when a panel is built and copied with the
// object, each naming a target object, its class and a method and carrying
// an on/off state; and listeners added by code, which copies do not keep.
// Persistent listeners run first.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace zup {

enum class ListenerState { Off, EditorAndRuntime, RuntimeOnly };

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    /// Calls the method on the (possibly copied) target.
    using Invoker = std::function<void(Object& target, Args...)>;

    UiEvent() = default;
    /// Copies (an object being copied) keep the persistent listeners only; moves keep both.
    UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            persistent_ = other.persistent_;
            runtime_.clear();
        }
        return *this;
    }

    /// @name Listeners added by code
    ///@{
    EventToken addListener(Handler handler) {
        runtime_.push_back({nextId_, std::move(handler)});
        return EventToken{nextId_++};
    }
    /// Unknown tokens are ignored.
    void removeListener(EventToken token) {
        std::erase_if(runtime_, [&](const auto& e) { return e.first == token.id; });
    }
    /// Removes every listener added by code; persistent ones stay.
    void removeAllListeners() { runtime_.clear(); }
    int listenerCount() const { return int(runtime_.size()); }
    ///@}

    /// @name Persistent listeners
    ///@{
    /// Adds a listener on `target`'s method `methodName`, which `call` runs.
    void addPersistentListener(Object* target, std::string methodName, Invoker call,
                               ListenerState state = ListenerState::RuntimeOnly) {
        std::string className = "Object";
        if (auto* c = dynamic_cast<Component*>(target)) className = c->typeName();
        else if (dynamic_cast<GameObject*>(target)) className = "GameObject";
        persistent_.push_back({Ref<Object>(target), std::move(className), std::move(methodName), std::move(call), state});
    }
    int getPersistentEventCount() const { return int(persistent_.size()); }
    /// Empty for a bad index.
    std::string getPersistentMethodName(int index) const { return valid(index) ? persistent_[size_t(index)].method : std::string(); }
    /// Null for a bad index or a destroyed target.
    Object* getPersistentTarget(int index) const { return valid(index) ? persistent_[size_t(index)].target.get() : nullptr; }
    std::string getPersistentTargetClassName(int index) const {
        return valid(index) ? persistent_[size_t(index)].className : std::string();
    }
    /// Off for a bad index.
    ListenerState getPersistentListenerState(int index) const {
        return valid(index) ? persistent_[size_t(index)].state : ListenerState::Off;
    }
    /// A bad index is ignored.
    void setPersistentListenerState(int index, ListenerState state) {
        if (valid(index)) persistent_[size_t(index)].state = state;
    }
    void removePersistentListener(int index) {
        if (valid(index)) persistent_.erase(persistent_.begin() + index);
    }
    /// True when a persistent listener names this method.
    bool hasPersistentMethod(const std::string& methodName) const {
        for (const auto& p : persistent_)
            if (p.method == methodName) return true;
        return false;
    }
    ///@}

    /// Runs the persistent listeners that are on and whose target lives, then the code-added ones.
    void invoke(Args... args) const {
        const auto persistent = persistent_;
        for (const auto& p : persistent) {
            if (p.state == ListenerState::Off || !p.call) continue;
            if (Object* t = p.target.get()) p.call(*t, args...);
        }
        const auto runtime = runtime_;
        for (const auto& r : runtime) r.second(args...);
    }

private:
    struct Persistent {
        Ref<Object> target;
        std::string className;
        std::string method;
        Invoker call;
        ListenerState state;
    };
    bool valid(int i) const { return i >= 0 && size_t(i) < persistent_.size(); }
    std::vector<Persistent> persistent_;
    std::vector<std::pair<uint64_t, Handler>> runtime_;
    uint64_t nextId_ = 1;
};

}  // namespace zup
