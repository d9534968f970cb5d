#pragma once
// The chat channel for friends' presence and private messages, a connection
// of its own to the room service. Pumped like NetClient: callbacks run inside
// service().

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/NetClock.h"
#include "platform/net/NetTransport.h"
#include "platform/net/NetValue.h"

namespace zup {

/// Presence codes the service knows; the game may send others.
enum class ChatStatus : int { Offline = 0, Invisible = 1, Online = 2, Away = 3, Dnd = 4, Lfg = 5, Playing = 6 };

struct ChatSettings {
    std::string serverAddress;
    std::string appId;
    std::string appVersion;
    std::string region;
    std::string userId;  ///< required
    /// The token of an earlier login of this user id (another client's); empty uses the one
    /// this client was given.
    std::string userToken;
};

class ChatClientListener {
public:
    virtual ~ChatClientListener() = default;
    virtual void onConnected() {}
    virtual void onDisconnected(DisconnectCause cause) {}
    /// A followed user's presence; status 0 when offline.
    virtual void onStatusUpdate(const std::string& user, int status, bool gotMessage, const NetValue& message) {}
    virtual void onPrivateMessage(const std::string& sender, const NetValue& message) {}
};

class ChatClient {
public:
    explicit ChatClient(NetConnector& connector, const NetClock& clock = SteadyNetClock::shared());
    ~ChatClient();

    void setListener(ChatClientListener* listener) { listener_ = listener; }
    /// Starts connecting; false when already connected or the user id is empty.
    bool connect(const ChatSettings& settings);
    void disconnect();
    /// Handles what arrived and runs the callbacks. Call once per frame.
    void service();
    bool isConnected() const { return state_ == State::Connected; }
    const std::string& userId() const { return settings_.userId; }
    /// Why the last connection ended (None before the first ended).
    DisconnectCause lastDisconnectCause() const { return lastCause_; }
    /// Where the client's own notes go: level 1 errors, 2 warnings, 3 information.
    void setDebugOutput(std::function<void(int level, const std::string& message)> output) {
        debugOutput_ = std::move(output);
    }
    /// The secret the chat service issued at this user's first login; a second login of the
    /// same user id (replacing this one) must present it.
    const std::string& userToken() const { return token_; }

    /// @name Friends and presence (false while not connected)
    ///@{
    /// Follows users; their current presence arrives as status updates.
    bool addFriends(const std::vector<std::string>& users);
    bool removeFriends(const std::vector<std::string>& users);
    /// Publishes the own status to followers; without a message the last one stays.
    bool setOnlineStatus(int status);
    bool setOnlineStatus(int status, const NetValue& message);
    /// Delivered only while the target is connected.
    bool sendPrivateMessage(const std::string& target, const NetValue& message);
    ///@}

private:
    enum class State { Disconnected, Connecting, Connected, Disconnecting };
    void send(NetOp op, NetArray params);
    void finish(DisconnectCause cause);
    void note(int level, const std::string& message);

    NetConnector& connector_;
    const NetClock& clock_;
    ChatSettings settings_;
    std::string token_;
    std::unique_ptr<NetTransport> transport_;
    State state_ = State::Disconnected;
    DisconnectCause serverCause_ = DisconnectCause::None;
    DisconnectCause lastCause_ = DisconnectCause::None;
    std::function<void(int, const std::string&)> debugOutput_;
    ChatClientListener* listener_ = nullptr;
    double nextPing_ = 0;
};

}  // namespace zup
