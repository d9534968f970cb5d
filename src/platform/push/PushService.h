#pragma once
// The cloud-messaging service as the game uses it: a dependency check, the
// device token, topic subscriptions and received messages. The service's
// behaviour comes from settings; messages are put in by deliver() (tests,
// developer tools). Every answer and event arrives through MainQueue::pump.
// The notification channel and the posting permission go through the
// Android bridge.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/phone/MainQueue.h"

namespace zup {

enum class PushAvailability { Available, UpdateRequired, Missing, Disabled };

/// Name of an availability as the game logs it.
const char* availabilityName(PushAvailability availability);

struct PushMessage {
    bool hasNotification = true;
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

struct PushSettings {
    PushAvailability availability = PushAvailability::Available;
    bool checkFaults = false;  ///< the check itself fails (reported as not completed)
    std::string token = "sim-push-token";
    double tokenDelaySeconds = 0.5;
    std::string subscribeError;  ///< non-empty: subscriptions fail with this message
    double answerDelaySeconds = 0.1;
};

class PushService {
public:
    /// completed is false when the check itself faulted.
    using Checked = std::function<void(bool completed, PushAvailability availability)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    using Subscribed = std::function<void(bool ok, const std::string& error)>;

    explicit PushService(MainQueue& queue = MainQueue::shared(), PushSettings settings = {});
    ~PushService();

    /// The process-wide service, on the shared queue.
    static PushService& shared();

    PushSettings& settings() { return settings_; }

    /// Checks that the service can run on this phone; the answer comes later.
    void checkDependencies(Checked done);
    /// Adds a token handler; the token follows once the service is available.
    /// Returns an id for removeHandler.
    int addTokenHandler(TokenHandler handler);
    /// Adds a handler for messages received in the foreground; returns an id.
    int addMessageHandler(MessageHandler handler);
    void removeHandler(int id);
    /// Subscribes to a broadcast topic; fails with the service's error text.
    void subscribe(const std::string& topic, Subscribed done);

    /// Hands a message to the message handlers at the next pump.
    void deliver(PushMessage message);

    /// @name What happened
    ///@{
    std::vector<std::string> topics() const { return topics_; }
    const std::vector<PushMessage>& received() const { return received_; }
    ///@}

private:
    template <typename Fn>
    void later(Fn fn, double delay);

    MainQueue& queue_;
    PushSettings settings_;
    std::map<int, TokenHandler> tokenHandlers_;
    std::map<int, MessageHandler> messageHandlers_;
    std::vector<std::string> topics_;
    std::vector<PushMessage> received_;
    int nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zup
