/*
 * Runs a chat session over one transport: connect opens it, and service must then be called
 * regularly to poll events, answer them and send pings. A transport connection only triggers the
 * hello message; the session counts as connected once the server's welcome arrives. Requests are
 * refused before that. Each ending reported by the transport goes through finish, which settles
 * the cause, resets the state and tells the listener.
 */
#include "platform/net/ChatClient.h"

#include "platform/log/Log.h"

namespace zup {

ChatClient::ChatClient(NetConnector& connector, const NetClock& clock) : connector_(connector), clock_(clock) {}

// Does not run finish, so destroying a client gives the listener no onDisconnected.
ChatClient::~ChatClient() = default;

bool ChatClient::connect(const ChatSettings& settings) {
    // Only one session at a time: a client still disconnecting must first reach finish through
    // service.
    if (state_ != State::Disconnected) return false;
    if (settings.userId.empty()) {
        note(2, "connect needs a user id");
        return false;
    }
    // The stored token belongs to the previous user. Reconnecting as the same user keeps it for
    // the next hello.
    if (settings.userId != settings_.userId) token_.clear();
    settings_ = settings;
    // Otherwise a cause left from the last session would override the next one in finish.
    serverCause_ = DisconnectCause::None;
    state_ = State::Connecting;
    transport_ = connector_.open(settings_.serverAddress);
    return true;
}

void ChatClient::disconnect() {
    if (state_ == State::Disconnected || state_ == State::Disconnecting) return;
    state_ = State::Disconnecting;
    // The state stays Disconnecting until service polls the transport's Disconnected event.
    if (transport_) transport_->disconnect();
}

void ChatClient::note(int level, const std::string& message) {
    // An installed output receives all levels; without one, only 1 (error) and 2 (warning) are
    // logged.
    if (debugOutput_) debugOutput_(level, message);
    else if (level == 1) Log::error("[Chat] " + message);
    else if (level == 2) Log::warning("[Chat] " + message);
}

void ChatClient::send(NetOp op, NetArray params) {
    // With no transport the message is silently dropped.
    if (transport_) transport_->send(encodeMessage(op, std::move(params)), NetChannel::Reliable);
}

void ChatClient::finish(DisconnectCause cause) {
    // The cause announced by the server is more specific than the transport's. A disconnect
    // requested locally overrides both.
    if (serverCause_ != DisconnectCause::None) cause = serverCause_;
    if (state_ == State::Disconnecting) cause = DisconnectCause::DisconnectByClientLogic;
    transport_.reset();
    state_ = State::Disconnected;
    lastCause_ = cause;
    if (cause != DisconnectCause::DisconnectByClientLogic)
        note(2, std::string("disconnected: ") + disconnectCauseName(cause));
    // Called last, when the state is already Disconnected, so the listener sees a finished session
    // and connect would be accepted.
    if (listener_) listener_->onDisconnected(cause);
}

void ChatClient::service() {
    if (!transport_) return;
    std::vector<NetTransportEvent> events;
    transport_->poll(events);
    for (auto& e : events) {
        // finish releases the transport, and events left in this batch are then dropped.
        if (!transport_) break;
        switch (e.kind) {
        case NetTransportEvent::Kind::Connected:
            // An explicit user token wins; otherwise the one from an earlier welcome is sent,
            // which may be empty.
            send(NetOp::ChatHello,
                 {kNetProtocolVersion, settings_.appId, settings_.appVersion, settings_.region, settings_.userId,
                  settings_.userToken.empty() ? token_ : settings_.userToken});
            break;
        case NetTransportEvent::Kind::Disconnected: finish(e.cause); break;
        case NetTransportEvent::Kind::Received: {
            auto msg = decodeMessage(e.data.data(), e.data.size());
            // Leaves only this switch, so an undecodable message is skipped and the next event is
            // still handled.
            if (!msg) break;
            NetParams p{msg->params};
            switch (msg->op) {
            case NetOp::ChatWelcome:
                // A welcome without a token keeps the current one.
                if (auto t = p.string(1); t && !t->empty()) token_ = *t;
                state_ = State::Connected;
                if (listener_) listener_->onConnected();
                break;
            case NetOp::Disconnect:
                // Only records the cause; the session ends when the transport reports
                // Disconnected.
                if (auto c = p.integer(0)) serverCause_ = DisconnectCause(*c);
                break;
            case NetOp::ChatStatusUpdate: {
                auto user = p.string(0);
                auto status = p.integer(1);
                auto got = p.boolean(2);
                auto message = p.at(3);
                // An update missing a field or holding a wrong type is ignored.
                if (user && status && got && message && listener_)
                    listener_->onStatusUpdate(*user, *status, *got, *message);
                break;
            }
            case NetOp::ChatPrivateMessageDelivered: {
                auto sender = p.string(0);
                auto message = p.at(1);
                if (sender && message && listener_) listener_->onPrivateMessage(*sender, *message);
                break;
            }
            default: break;
            }
            break;
        }
        }
    }
    // Keeps the link busy so both ends notice a dead one.
    if (state_ == State::Connected && clock_.now() >= nextPing_) {
        // Scheduled from the current time, so a late service call sends one ping rather than a
        // burst to catch up.
        nextPing_ = clock_.now() + 5.0;
        send(NetOp::Ping, {clock_.now()});
    }
}

bool ChatClient::addFriends(const std::vector<std::string>& users) {
    if (!isConnected() || users.empty()) return false;
    // The list travels as a single parameter. Returning true means the request was passed to send,
    // not that the server accepted it.
    send(NetOp::ChatAddFriends, {users});
    return true;
}

bool ChatClient::removeFriends(const std::vector<std::string>& users) {
    if (!isConnected() || users.empty()) return false;
    send(NetOp::ChatRemoveFriends, {users});
    return true;
}

bool ChatClient::setOnlineStatus(int status) {
    if (!isConnected()) return false;
    // The empty value holds the message's place, and false marks that no message is included. The
    // other overload sends true, even for an empty message.
    send(NetOp::ChatSetStatus, {int32_t(status), NetValue(), false});
    return true;
}

bool ChatClient::setOnlineStatus(int status, const NetValue& message) {
    if (!isConnected()) return false;
    send(NetOp::ChatSetStatus, {int32_t(status), message, true});
    return true;
}

bool ChatClient::sendPrivateMessage(const std::string& target, const NetValue& message) {
    // An empty target is refused locally, before anything is sent.
    if (!isConnected() || target.empty()) return false;
    send(NetOp::ChatPrivateMessage, {target, message});
    return true;
}

}  // namespace zup
