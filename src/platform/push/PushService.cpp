/*
 * Simulates a push messaging service whose answers are shaped by PushSettings. Calls record their
 * handlers and then go through later(), which posts to the main queue, so callbacks run from the
 * queue and not inside the call that caused them. Tokens and messages have separate handler maps
 * that share one id counter.
 */
#include "platform/push/PushService.h"

#include <algorithm>

namespace zup {

const char* availabilityName(PushAvailability availability) {
    switch (availability) {
        case PushAvailability::Available: return "Available";
        case PushAvailability::UpdateRequired: return "UnavailableUpdateRequired";
        case PushAvailability::Missing: return "UnavailableMissing";
        case PushAvailability::Disabled: return "UnavailableDisabled";
    }
    return "Unknown";
}

PushService::PushService(MainQueue& queue, PushSettings settings) : queue_(queue), settings_(std::move(settings)) {}

PushService::~PushService() { *alive_ = false; }

PushService& PushService::shared() {
    static PushService service;
    return service;
}

template <typename Fn>
void PushService::later(Fn fn, double delay) {
    // The queue may outlive this service. The closure holds only a weak reference, which expires
    // with alive_, so work still queued after destruction is dropped instead of using a dead this.
    std::weak_ptr<bool> alive = alive_;
    queue_.post(
        [alive, fn = std::move(fn)]() mutable {
            if (!alive.expired()) fn();
        },
        delay);
}

void PushService::checkDependencies(Checked done) {
    // Both answers are taken now; changing the settings before the delay ends does not alter them.
    bool completed = !settings_.checkFaults;
    PushAvailability availability = settings_.availability;
    later([done, completed, availability] {
        if (done) done(completed, availability);
    }, settings_.answerDelaySeconds);
}

int PushService::addTokenHandler(TokenHandler handler) {
    int id = nextId_++;
    tokenHandlers_[id] = std::move(handler);
    if (settings_.availability == PushAvailability::Available && !settings_.checkFaults) {
        // Every handler hears the current token once, as the service replays it.
        later([this, id] {
            // Looked up again by id, so a handler removed during the delay is not called. The
            // token is read at this point too, not when the handler was added.
            auto it = tokenHandlers_.find(id);
            if (it != tokenHandlers_.end() && it->second) it->second(settings_.token);
        }, settings_.tokenDelaySeconds);
    }
    return id;
}

int PushService::addMessageHandler(MessageHandler handler) {
    int id = nextId_++;
    messageHandlers_[id] = std::move(handler);
    return id;
}

void PushService::removeHandler(int id) {
    // Ids are unique across both maps, so at most one of these erases finds an entry.
    tokenHandlers_.erase(id);
    messageHandlers_.erase(id);
}

void PushService::subscribe(const std::string& topic, Subscribed done) {
    std::string error = settings_.subscribeError;
    if (error.empty() && topic.empty()) error = "invalid topic";
    later([this, topic, error, done] {
        // Subscribing twice to a topic succeeds both times but lists it once.
        if (error.empty() && std::find(topics_.begin(), topics_.end(), topic) == topics_.end()) topics_.push_back(topic);
        if (done) done(error.empty(), error);
    }, settings_.answerDelaySeconds);
}

void PushService::deliver(PushMessage message) {
    later([this, message] {
        received_.push_back(message);
        std::vector<MessageHandler> copy;
        // Looping over a copy lets a handler add or remove handlers; one removed meanwhile still
        // gets this message, one added waits for the next.
        for (const auto& [id, fn] : messageHandlers_) copy.push_back(fn);
        for (const auto& fn : copy)
            if (fn) fn(message);
    }, 0.0);
}

}  // namespace zup
