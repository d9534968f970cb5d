/*
 * Keeps the client's end of a room-service connection: the state machine, a mirror of the current
 * room, and the views and objects in it. Request methods check state_ and send an operation; the
 * mirror mostly changes when the answer comes back through service(), onTransport() and
 * onMessage(). Listener callbacks run inside service(), while the object factory and view handlers
 * can also be called straight from instantiate(), destroy() and the rpc methods. service() must be
 * called regularly, since it also sends the pings and the stream updates. Everything belonging to
 * a room is dropped in clearRoom(), on leaving as well as on disconnecting.
 */
#include "platform/net/NetClient.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace zup {

const char* clientStateName(ClientState state) {
    switch (state) {
    case ClientState::Disconnected: return "Disconnected";
    case ClientState::Connecting: return "Connecting";
    case ClientState::ConnectedToMaster: return "ConnectedToMaster";
    case ClientState::JoiningLobby: return "JoiningLobby";
    case ClientState::JoinedLobby: return "JoinedLobby";
    case ClientState::Joining: return "Joining";
    case ClientState::Joined: return "Joined";
    case ClientState::Leaving: return "Leaving";
    case ClientState::Disconnecting: return "Disconnecting";
    }
    return "Unknown";
}

// Inactive players keep their entry in players while they may still return, but they do not count
// here.
int NetRoom::playerCount() const {
    int n = 0;
    for (const auto& [a, p] : players) n += p.isInactive ? 0 : 1;
    return n;
}

namespace {

// These keys are part of the message format. setRoomOpen(), setRoomVisible(), setRoomMaxPlayers()
// and applyRoomFlags() spell three of them again, so a renamed key has to change there too.
NetTable optionsTable(const RoomOptions& o) {
    NetTable t;
    t["maxPlayers"] = int32_t(o.maxPlayers);
    t["isOpen"] = o.isOpen;
    t["isVisible"] = o.isVisible;
    t["properties"] = o.customProperties;
    t["lobbyProperties"] = o.lobbyProperties;
    t["publishUserId"] = o.publishUserId;
    t["playerTtl"] = int32_t(o.playerTtlMs);
    t["emptyRoomTtl"] = int32_t(o.emptyRoomTtlMs);
    return t;
}

// A null value deletes its key: {a:1, b:2} changed by {a:null, c:3} becomes {b:2, c:3}. Keys that
// are not named stay as they are.
void applyChanges(NetTable& target, const NetTable& changes) {
    for (const auto& [k, v] : changes) {
        if (v.isNull()) target.erase(k);
        else target[k] = v;
    }
}

// Fields are read by position, and a missing one or one of the wrong type gets a default. A short
// entry therefore counts as an open, visible room that is still listed.
RoomInfo roomInfoFrom(const NetArray& a) {
    RoomInfo r;
    NetParams p{a};
    if (auto s = p.string(0)) r.name = *s;
    r.playerCount = p.integer(1).value_or(0);
    r.maxPlayers = p.integer(2).value_or(0);
    r.isOpen = p.boolean(3).value_or(true);
    r.isVisible = p.boolean(4).value_or(true);
    if (auto t = p.table(5)) r.customProperties = *t;
    r.removedFromList = p.boolean(6).value_or(false);
    return r;
}

}  // namespace

NetClient::NetClient(NetConnector& connector, const NetClock& clock) : connector_(connector), clock_(clock) {}

// No callbacks from the destructor: the factory and listeners may be gone
// already. The server learns from the closed link.
NetClient::~NetClient() = default;

template <typename Fn>
void NetClient::notify(Fn&& fn) {
    // A listener may remove itself or others while being called.
    const auto snapshot = listeners_;
    // Each listener is looked up again before its call, so one removed by an earlier callback is
    // skipped. One added during the round is not in the snapshot and first hears the next
    // notification.
    for (NetClientListener* l : snapshot)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) fn(*l);
}

void NetClient::addListener(NetClientListener* listener) {
    // Null and repeated listeners are ignored, so a listener is called once per notification and
    // one removal is enough.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void NetClient::removeListener(NetClientListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

bool NetClient::isConnected() const {
    // Disconnecting counts as connected here, so service() goes on pinging until the link has
    // really ended.
    return state_ != ClientState::Disconnected && state_ != ClientState::Connecting;
}

bool NetClient::isConnectedAndReady() const {
    // The states that wait for an answer, such as JoiningLobby, Joining and Leaving, are left out
    // on purpose of the name: a request made in them would be refused.
    return state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby ||
           state_ == ClientState::Joined;
}

void NetClient::sendOp(NetOp op, NetArray params, NetChannel channel) {
    // Without a transport the operation is dropped silently; callers test the state first where
    // the loss matters.
    if (transport_) transport_->send(encodeMessage(op, std::move(params)), channel);
}

// ---------------------------------------------------------------- connection

bool NetClient::connect(const NetSettings& settings) {
    if (state_ != ClientState::Disconnected) {
        Log::warning(std::string("[Net] connect ignored in state ") + clientStateName(state_));
        return false;
    }
    // The settings are copied because they change during the connection: Welcome may replace the
    // user id and setNickname() the nickname.
    settings_ = settings;
    // The token proves only the user id it was issued for.
    if (settings_.userId.empty() || settings_.userId != tokenUser_) userToken_.clear();
    serverCause_ = DisconnectCause::None;
    held_.clear();
    rtt_ = 0;
    // Offsets measured against an earlier connection must not compete with the new ones in the
    // Pong case.
    clockSamples_.clear();
    state_ = ClientState::Connecting;
    // A link that cannot be opened shows up later as a Disconnected event, so the true below means
    // only that the attempt has begun.
    transport_ = connector_.open(settings_.serverAddress);
    return true;
}

void NetClient::disconnect() {
    if (state_ == ClientState::Disconnected || state_ == ClientState::Disconnecting) return;
    // finishDisconnect() reads this state to report DisconnectByClientLogic, whatever cause the
    // link or the server gives.
    state_ = ClientState::Disconnecting;
    if (transport_) transport_->disconnect();
}

void NetClient::finishDisconnect(DisconnectCause cause) {
    // Read before clearRoom() sets localActor_ to 0, or onLeftRoom() would not be called below.
    const bool wasInRoom = localActor_ != 0;
    // A cause the server gave before closing wins over what the link saw.
    if (serverCause_ != DisconnectCause::None) cause = serverCause_;
    // The client's own request outranks both the server's cause and the link's.
    if (state_ == ClientState::Disconnecting) cause = DisconnectCause::DisconnectByClientLogic;
    transport_.reset();
    // The event being handled was moved out of held_ by service(), so clearing the queue does not
    // touch it.
    held_.clear();
    clearRoom();
    roomList_.clear();
    // State and transport are reset before the listeners run, so a listener may call connect()
    // again from its callback.
    state_ = ClientState::Disconnected;
    lastCause_ = cause;
    if (wasInRoom) notify([](NetClientListener& l) { l.onLeftRoom(); });
    notify([cause](NetClientListener& l) { l.onDisconnected(cause); });
}

void NetClient::service() {
    if (!transport_) return;
    std::vector<NetTransportEvent> events;
    transport_->poll(events);
    // Events are queued rather than handled directly, so that a callback which pauses the queue
    // stops the ones behind it as well.
    for (auto& e : events) held_.push_back(std::move(e));
    // Both conditions are tested for each event, because handling one may end the connection and
    // clear the queue.
    while (!held_.empty() && transport_) {
        if (!queueRunning_) {
            // Only the clock samples pass while paused; the rest keeps its order.
            auto it = std::find_if(held_.begin(), held_.end(), [](const NetTransportEvent& e) {
                return e.kind == NetTransportEvent::Kind::Received && !e.data.empty() && e.data[0] == uint8_t(NetOp::Pong);
            });
            // With no pong left, the rest waits until the queue runs again, a Disconnected event
            // included.
            if (it == held_.end()) break;
            NetTransportEvent pong = std::move(*it);
            held_.erase(it);
            onTransport(pong);
            continue;
        }
        NetTransportEvent e = std::move(held_.front());
        // Removed before it is handled, since the handling may clear held_.
        held_.pop_front();
        onTransport(e);
    }
    if (!transport_ || !isConnected()) return;
    const double now = clock_.now();
    if (now >= nextPing_) {
        // The interval is held to at least 0.05 seconds, so a zero or negative setting does not
        // ping on every call.
        nextPing_ = now + std::max(0.05, settings_.pingInterval);
        // Carries the local send time, which the Pong case reads back to measure the round trip
        // without a table of open pings.
        sendOp(NetOp::Ping, {now});
    }
    // Updates are written at the serialization rate and leave at the send rate; keep each
    // rate without drifting, but never write or send a burst to catch up.
    auto interval = [](double rate) { return rate > 0 ? 1.0 / rate : 0.1; };
    if (inRoom() && queueRunning_ && now >= nextStreamSerialize_) {
        // At 10 updates a second, a slot at 5.00 served at 5.03 is followed by 5.10, not 5.13.
        // Served at 7.00 instead, the next slot becomes 7.00 and the missed ones are dropped.
        nextStreamSerialize_ = std::max(nextStreamSerialize_ + interval(settings_.serializationRate), now);
        serializeStreams();
    }
    // Comes after the serializing step, so an update written in this call can leave in the same
    // call.
    if (inRoom() && queueRunning_ && now >= nextStreamSend_) {
        nextStreamSend_ = std::max(nextStreamSend_ + interval(settings_.sendRate), now);
        sendStreams();
    }
}

void NetClient::onTransport(NetTransportEvent& e) {
    switch (e.kind) {
    case NetTransportEvent::Kind::Connected:
        // state_ stays Connecting after this; the server's Welcome moves it on. The fields are
        // read by position, so their order is part of the protocol.
        sendOp(NetOp::Hello, {kNetProtocolVersion, settings_.appId, settings_.appVersion, settings_.region,
                              settings_.userId, settings_.nickname, userToken_});
        break;
    case NetTransportEvent::Kind::Disconnected: finishDisconnect(e.cause); break;
    case NetTransportEvent::Kind::Received: {
        auto msg = decodeMessage(e.data.data(), e.data.size());
        // A bad packet costs only itself; the connection stays up.
        if (!msg) {
            Log::warning("[Net] dropped an undecodable packet from the server");
            return;
        }
        onMessage(*msg);
        break;
    }
    }
}

void NetClient::setNickname(const std::string& nickname) {
    // Stored in any state, so a name set while offline goes out with the next Hello.
    settings_.nickname = nickname;
    if (isConnected()) sendOp(NetOp::SetNickname, {nickname});
    // The own entry changes at once, without waiting for the server.
    if (inRoom()) room_.players[localActor_].nickname = nickname;
}

// ---------------------------------------------------------------- lobby and rooms

bool NetClient::joinLobby() {
    // Refused from JoinedLobby as well; the lobby can be entered only from ConnectedToMaster.
    if (state_ != ClientState::ConnectedToMaster) {
        Log::warning(std::string("[Net] joinLobby ignored in state ") + clientStateName(state_));
        return false;
    }
    state_ = ClientState::JoiningLobby;
    sendOp(NetOp::JoinLobby, {});
    return true;
}

bool NetClient::leaveLobby() {
    if (state_ != ClientState::JoinedLobby) return false;
    // state_ stays JoinedLobby until LobbyLeft arrives, so the room list is still kept up to date
    // meanwhile.
    sendOp(NetOp::LeaveLobby, {});
    return true;
}

bool NetClient::createRoom(const std::string& name, const RoomOptions& options) {
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby) {
        Log::warning(std::string("[Net] createRoom ignored in state ") + clientStateName(state_));
        return false;
    }
    // Remembered so that a refusal can put the client back into the lobby or on the master,
    // whichever it came from.
    stateBeforeJoin_ = state_;
    state_ = ClientState::Joining;
    // The player's properties collected so far travel with the request, so the others see them as
    // soon as the player is in the room.
    sendOp(NetOp::CreateRoom, {name, optionsTable(options), pendingLocalProps_});
    return true;
}

bool NetClient::joinRoom(const std::string& name) {
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby) {
        Log::warning(std::string("[Net] joinRoom ignored in state ") + clientStateName(state_));
        return false;
    }
    stateBeforeJoin_ = state_;
    state_ = ClientState::Joining;
    // The empty table fills the place of the room options, so the player properties stay third as
    // in the two creating requests.
    sendOp(NetOp::JoinRoom, {name, NetTable{}, pendingLocalProps_});
    return true;
}

bool NetClient::joinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby) {
        Log::warning(std::string("[Net] joinOrCreateRoom ignored in state ") + clientStateName(state_));
        return false;
    }
    stateBeforeJoin_ = state_;
    state_ = ClientState::Joining;
    sendOp(NetOp::JoinOrCreateRoom, {name, optionsTable(options), pendingLocalProps_});
    return true;
}

bool NetClient::leaveRoom(bool becomeInactive) {
    if (state_ != ClientState::Joined) return false;
    state_ = ClientState::Leaving;
    // The room's contents stay in place until the server answers with RoomLeft, which runs
    // clearRoom().
    sendOp(NetOp::LeaveRoom, {becomeInactive});
    return true;
}

const NetPlayer* NetClient::player(int actor) const {
    if (!inRoom()) return nullptr;
    // The pointer leads into room_.players and is good until that player is removed or the room is
    // cleared, so it should not be kept across service().
    auto it = room_.players.find(actor);
    return it == room_.players.end() ? nullptr : &it->second;
}

bool NetClient::requireRoom(const char* what) const {
    if (inRoom()) return true;
    Log::warning(std::string("[Net] ") + what + " needs a room (state " + clientStateName(state_) + ")");
    return false;
}

bool NetClient::setRoomProperties(const NetTable& changes) {
    if (!requireRoom("setRoomProperties")) return false;
    // The local copy is not changed here; it follows when the server sends RoomPropertiesChanged.
    // The first table holds custom properties and the second the room flags.
    sendOp(NetOp::SetRoomProperties, {changes, NetTable{}});
    return true;
}

bool NetClient::setRoomOpen(bool open) {
    if (!requireRoom("setRoomOpen")) return false;
    // Flags go into the second table, so a custom property that is also called "isOpen" cannot be
    // mistaken for one.
    sendOp(NetOp::SetRoomProperties, {NetTable{}, NetTable{{"isOpen", open}}});
    return true;
}

bool NetClient::setRoomVisible(bool visible) {
    if (!requireRoom("setRoomVisible")) return false;
    sendOp(NetOp::SetRoomProperties, {NetTable{}, NetTable{{"isVisible", visible}}});
    return true;
}

bool NetClient::setRoomMaxPlayers(int maxPlayers) {
    if (!requireRoom("setRoomMaxPlayers")) return false;
    sendOp(NetOp::SetRoomProperties, {NetTable{}, NetTable{{"maxPlayers", int32_t(maxPlayers)}}});
    return true;
}

bool NetClient::setLocalPlayerProperties(const NetTable& changes) {
    if (!inRoom()) {
        // Outside a room the changes are only collected; the next create or join request carries
        // them. A null value takes a collected key out again.
        applyChanges(pendingLocalProps_, changes);
        return true;
    }
    // Kept up to date in a room too. The entry in room_.players changes only when the server
    // reports the new properties.
    applyChanges(pendingLocalProps_, changes);
    sendOp(NetOp::SetPlayerProperties, {int32_t(localActor_), changes});
    return true;
}

bool NetClient::setPlayerProperties(int actor, const NetTable& changes) {
    if (actor == localActor_ || !inRoom()) return setLocalPlayerProperties(changes);
    if (!isMasterClient()) {
        Log::warning("[Net] only the master client sets other players' properties");
        return false;
    }
    sendOp(NetOp::SetPlayerProperties, {int32_t(actor), changes});
    return true;
}

bool NetClient::setMasterClient(int actor) {
    if (!requireRoom("setMasterClient") || !isMasterClient()) return false;
    // The local flags move when MasterChanged arrives; until then this client still counts as
    // master.
    sendOp(NetOp::SetMasterClient, {int32_t(actor)});
    return true;
}

// Reads the first five fields of a player record. isLocal and isMasterClient are left for the
// caller, because they depend on the room and not on the record.
NetPlayer NetClient::playerFromRecord(const NetArray& record) const {
    NetParams p{record};
    NetPlayer pl;
    pl.actorNumber = p.integer(0).value_or(0);
    if (auto s = p.string(1)) pl.nickname = *s;
    if (auto s = p.string(2)) pl.userId = *s;
    pl.isInactive = p.boolean(3).value_or(false);
    if (auto t = p.table(4)) pl.customProperties = *t;
    return pl;
}

void NetClient::refreshMasterFlags() {
    for (auto& [actor, pl] : room_.players) pl.isMasterClient = actor == room_.masterClientActor;
}

void NetClient::onRoomJoined(NetParams p) {
    const bool created = p.boolean(0).value_or(false);
    room_ = NetRoom{};
    if (auto s = p.string(1)) room_.name = *s;
    // Has to be known before the player records are read, since isLocal is decided by comparing
    // with it.
    localActor_ = p.integer(2).value_or(0);
    room_.masterClientActor = p.integer(3).value_or(0);
    room_.maxPlayers = p.integer(4).value_or(0);
    room_.isOpen = p.boolean(5).value_or(true);
    room_.isVisible = p.boolean(6).value_or(true);
    if (auto t = p.table(7)) room_.customProperties = *t;
    if (auto s = p.strings(8)) room_.lobbyProperties = *s;
    room_.publishUserId = p.boolean(9).value_or(false);
    room_.playerTtlMs = p.integer(10).value_or(0);
    room_.emptyRoomTtlMs = p.integer(11).value_or(0);
    if (auto players = p.array(12)) {
        for (const auto& rec : *players) {
            if (!rec.asArray()) continue;
            NetPlayer pl = playerFromRecord(*rec.asArray());
            pl.isLocal = pl.actorNumber == localActor_;
            // The id from the settings replaces the record's, so the local player has its id even
            // when the record carries none.
            if (pl.isLocal) pl.userId = settings_.userId;
            room_.players[pl.actorNumber] = std::move(pl);
        }
    }
    if (auto t = p.table(14)) {
        for (const auto& [k, v] : *t) {
            // The keys are view ids as text: "12" with the value 3 makes actor 3 the owner of
            // scene view 12. Text that is no number becomes 0 and fails the range test.
            const int viewId = std::atoi(k.c_str());
            if (viewId > 0 && viewId < kViewIdsPerActor && v.asInteger()) {
                // A view registered earlier keeps its handler and only gains the owner. One not
                // yet registered is entered without a handler, and registerSceneView() adds that
                // later.
                View& view = views_[viewId];
                view.scene = true;
                view.root = viewId;
                view.owner = int(*v.asInteger());
            }
        }
    }
    // Needs both the master's number and the full player list, so it follows the loop above.
    refreshMasterFlags();
    // Takes over the server's view of the local properties, so the next join starts from these and
    // not from what was collected earlier.
    pendingLocalProps_ = room_.players[localActor_].customProperties;
    nextViewSuffix_ = 1;
    roomList_.clear();
    // Set before the callbacks, so a listener can use the room's methods from onCreatedRoom() or
    // onJoinedRoom().
    state_ = ClientState::Joined;
    nextStreamSend_ = clock_.now();
    if (created) notify([](NetClientListener& l) { l.onCreatedRoom(); });
    notify([](NetClientListener& l) { l.onJoinedRoom(); });
}

void NetClient::clearRoom() {
    // Scene views keep their ids from room to room, so an update left here could otherwise be sent
    // into the next one.
    pendingStreams_.clear();
    // Objects go first, while their views still answer.
    std::vector<int> roots;
    // The ids are copied first because destroyLocal() erases from objects_, which must not happen
    // while it is being walked.
    for (const auto& [root, obj] : objects_) roots.push_back(root);
    for (int root : roots) destroyLocal(root);
    std::map<int, View> scene;
    for (auto& [id, v] : views_)
        if (v.scene) {
            v.owner = 0;
            // Actor numbers can repeat in another room. An old count could make the first updates
            // of a new sender with the same number look stale.
            v.lastReceivedSeq = 0;
            v.lastStreamSender = 0;
            scene.emplace(id, v);
        }
    // Scene views are the scene's: they stay registered for the next room of the same map.
    views_ = std::move(scene);
    room_ = NetRoom{};
    // Last, because the factory may ask about the room while the objects are being destroyed
    // above.
    localActor_ = 0;
}

NetTable NetClient::withoutForeignMasterKeys(const NetTable& changes, int sender) const {
    // The master's changes pass whole, as do everyone's when no key is reserved. Otherwise only
    // the reserved keys are taken out: with "map" reserved, another actor's {map, score} is
    // reduced to {score}.
    if (sender == room_.masterClientActor || masterOnlyRoomKeys_.empty()) return changes;
    NetTable kept = changes;
    for (const std::string& k : masterOnlyRoomKeys_)
        if (kept.erase(k))
            Log::warning("[Net] room property '" + k + "' from actor " + std::to_string(sender) +
                         " dropped: only the master client sets it");
    return kept;
}

void NetClient::applyRoomFlags(const NetTable& flags, int sender) {
    if (flags.empty()) return;
    // Who may come in and who finds the room are the master's to say.
    if (sender != room_.masterClientActor) {
        Log::warning("[Net] room flags from actor " + std::to_string(sender) + " dropped: only the master client sets them");
        return;
    }
    for (const auto& [k, v] : flags) {
        // A value of the wrong type leaves the flag as it was, and an unknown key is ignored.
        if (k == "isOpen") room_.isOpen = v.asBool().value_or(room_.isOpen);
        else if (k == "isVisible") room_.isVisible = v.asBool().value_or(room_.isVisible);
        else if (k == "maxPlayers") room_.maxPlayers = int(v.asInteger().value_or(room_.maxPlayers));
    }
}

void NetClient::onPlayerLeft(int actor, bool inactive) {
    auto it = room_.players.find(actor);
    if (it == room_.players.end()) return;
    if (inactive) {
        // An inactive player may come back, so its entry, its objects and its ownership of views
        // all stay. viewController() hands its views to the master meanwhile.
        it->second.isInactive = true;
        const NetPlayer copy = it->second;
        notify([&](NetClientListener& l) { l.onPlayerLeftRoom(copy); });
        return;
    }
    // Objects are chosen by who created them, not by who owns them now, so one handed to another
    // player still goes with its creator.
    std::vector<int> roots;
    for (const auto& [root, obj] : objects_)
        if (obj.creator == actor) roots.push_back(root);
    for (int root : roots) destroyLocal(root);
    // Scene views outlive their owner. Owner 0 means nobody, and viewController() then names the
    // master.
    for (auto& [id, v] : views_)
        if (v.scene && v.owner == actor) v.owner = 0;
    // Listeners get a copy because the entry is erased before they run; isInactive false tells
    // them the player left for good.
    NetPlayer copy = it->second;
    copy.isInactive = false;
    room_.players.erase(it);
    notify([&](NetClientListener& l) { l.onPlayerLeftRoom(copy); });
}

// ---------------------------------------------------------------- messages

void NetClient::onMessage(const NetMessage& msg) {
    // Parameters are read by position, and one that is missing or of the wrong type reads as
    // empty. Connection, lobby and join messages are handled in the outer switch; the inner one
    // takes those that make sense only inside a room.
    NetParams p{msg.params};
    switch (msg.op) {
    case NetOp::Welcome: {
        // The server has the last word on the user id, which matters when the settings left it
        // empty.
        if (auto s = p.string(1)) settings_.userId = *s;
        if (auto t = p.string(2); t && !t->empty()) {
            userToken_ = *t;
            // Stored with the id it was issued for, so connect() can drop the token when a
            // different user signs in.
            tokenUser_ = settings_.userId;
        }
        // A first estimate that leaves out the travel time; the pongs replace it.
        if (auto t = p.real(0)) clockOffset_ = *t - clock_.now();
        state_ = ClientState::ConnectedToMaster;
        // Makes the first ping due at once, so the estimate is corrected early.
        nextPing_ = clock_.now();
        notify([](NetClientListener& l) { l.onConnectedToMaster(); });
        break;
    }
    case NetOp::Disconnect:
        // Only noted here. The close of the link follows as its own event, and finishDisconnect()
        // then prefers this cause.
        if (auto c = p.integer(0)) serverCause_ = DisconnectCause(*c);
        break;
    case NetOp::Pong: {
        auto sent = p.real(0), server = p.real(1);
        if (!sent || !server) break;
        const double now = clock_.now();
        const double rtt = std::max(0.0, now - *sent);
        // Assumes the answer took half the round trip. Sent at 10.0, received at 10.2 with a
        // server time of 50.1, this gives a trip of 0.2 and an offset of 50.1 + 0.1 - 10.2 = 40.0.
        clockSamples_.push_back({rtt, *server + rtt / 2 - now});
        // Eight samples are kept, so one very fast old trip does not fix the offset forever while
        // the clocks drift apart.
        if (clockSamples_.size() > 8) clockSamples_.pop_front();
        // The fastest recent round trip gives the tightest offset.
        auto best = std::min_element(clockSamples_.begin(), clockSamples_.end());
        clockOffset_ = best->second;
        // Zero stands for no measurement yet. After that a quarter of each new trip is mixed in:
        // 0.2 followed by 0.4 gives 0.25.
        rtt_ = rtt_ == 0 ? rtt : rtt_ * 0.75 + rtt * 0.25;
        break;
    }
    case NetOp::LobbyJoined:
        state_ = ClientState::JoinedLobby;
        notify([](NetClientListener& l) { l.onJoinedLobby(); });
        break;
    case NetOp::LobbyLeft:
        // A create or join may have been started before this answer came; its Joining state must
        // not be overwritten.
        if (state_ == ClientState::JoinedLobby) state_ = ClientState::ConnectedToMaster;
        roomList_.clear();
        notify([](NetClientListener& l) { l.onLeftLobby(); });
        break;
    case NetOp::RoomList: {
        auto entries = p.array(1);
        if (!entries || state_ != ClientState::JoinedLobby) break;
        // True in the first field means a full list that replaces the old one; otherwise the
        // entries are changes to it.
        if (p.boolean(0).value_or(false)) roomList_.clear();
        std::vector<RoomInfo> changed;
        for (const auto& e : *entries) {
            if (!e.asArray()) continue;
            RoomInfo info = roomInfoFrom(*e.asArray());
            if (info.removedFromList) roomList_.erase(info.name);
            else roomList_[info.name] = info;
            // Removed rooms are passed on too, marked by removedFromList, so listeners can take
            // them off their own lists.
            changed.push_back(std::move(info));
        }
        notify([&](NetClientListener& l) { l.onRoomListUpdate(changed); });
        break;
    }
    case NetOp::OpFailed: {
        const auto op = NetOp(p.integer(0).value_or(0));
        const int code = p.integer(1).value_or(0);
        const std::string message = p.string(2) ? *p.string(2) : std::string();
        if (op == NetOp::CreateRoom || op == NetOp::JoinRoom || op == NetOp::JoinOrCreateRoom) {
            // Only a client still waiting goes back; after a disconnect(), for example, the later
            // state stays.
            if (state_ == ClientState::Joining) state_ = stateBeforeJoin_;
            // A failed JoinOrCreateRoom is reported as a failed join, even when the creating part
            // was what went wrong.
            if (op == NetOp::CreateRoom) notify([&](NetClientListener& l) { l.onCreateRoomFailed(code, message); });
            else notify([&](NetClientListener& l) { l.onJoinRoomFailed(code, message); });
        } else {
            Log::warning("[Net] operation " + std::to_string(int(op)) + " failed: " + std::to_string(code) + " " + message);
            notify([&](NetClientListener& l) { l.onOperationFailed(op, code, message); });
        }
        break;
    }
    case NetOp::RoomJoined: onRoomJoined(p); break;
    case NetOp::RoomLeft: {
        // A RoomLeft that arrives in any other state finds no room to clear and is ignored.
        if (state_ != ClientState::Joined && state_ != ClientState::Leaving) break;
        clearRoom();
        // Leaving ends on the master even when the room was entered from the lobby; the lobby has
        // to be joined again.
        state_ = ClientState::ConnectedToMaster;
        notify([](NetClientListener& l) { l.onLeftRoom(); });
        break;
    }
    default:
        if (!inRoom()) break;  // room traffic that crossed a leave
        switch (msg.op) {
        case NetOp::PlayerJoined: {
            auto rec = p.array(0);
            if (!rec) break;
            NetPlayer pl = playerFromRecord(*rec);
            pl.isMasterClient = pl.actorNumber == room_.masterClientActor;
            // A returning player's record may carry only what changed while it was away.
            auto known = room_.players.find(pl.actorNumber);
            // Field 5 marks a return. Known properties {team:1, hp:5} and a record of {hp:null,
            // skin:2} give {team:1, skin:2}. A new player, or one not known here, is taken from
            // the record alone.
            if (NetParams{*rec}.boolean(5).value_or(false) && known != room_.players.end()) {
                NetTable props = known->second.customProperties;
                for (const auto& [k, v] : pl.customProperties) {
                    if (v.isNull()) props.erase(k);
                    else props[k] = v;
                }
                pl.customProperties = std::move(props);
            }
            room_.players[pl.actorNumber] = pl;
            notify([&](NetClientListener& l) { l.onPlayerEnteredRoom(pl); });
            break;
        }
        case NetOp::PlayerLeft: onPlayerLeft(p.integer(0).value_or(0), p.boolean(1).value_or(false)); break;
        case NetOp::RoomPropertiesChanged: {
            auto props = p.table(1);
            auto flags = p.table(2);
            if (!props || !flags) break;
            const int sender = int(p.integer(0).value_or(0));
            const NetTable kept = withoutForeignMasterKeys(*props, sender);
            // From here on props is the filtered table, so the room's copy and the listeners see
            // the same changes.
            props = &kept;
            applyChanges(room_.customProperties, *props);
            applyRoomFlags(*flags, sender);
            // No callback when only flags changed or when the filter left nothing.
            if (!props->empty()) notify([&](NetClientListener& l) { l.onRoomPropertiesUpdate(*props); });
            break;
        }
        case NetOp::PlayerPropertiesChanged: {
            auto actor = p.integer(0);
            auto props = p.table(1);
            if (!actor || !props) break;
            auto it = room_.players.find(*actor);
            if (it == room_.players.end()) break;
            applyChanges(it->second.customProperties, *props);
            const NetPlayer copy = it->second;
            notify([&](NetClientListener& l) { l.onPlayerPropertiesUpdate(copy, *props); });
            break;
        }
        case NetOp::MasterChanged: {
            room_.masterClientActor = p.integer(0).value_or(0);
            // Every player's flag is set again, so the old master loses it in the same step as the
            // new one gets it.
            refreshMasterFlags();
            auto it = room_.players.find(room_.masterClientActor);
            if (it == room_.players.end()) break;
            const NetPlayer copy = it->second;
            notify([&](NetClientListener& l) { l.onMasterClientSwitched(copy); });
            break;
        }
        case NetOp::RpcDelivered: {
            auto sender = p.integer(0);
            auto time = p.real(1);
            auto viewId = p.integer(2);
            auto method = p.string(3);
            auto args = p.array(4);
            // A call with any part missing is dropped whole; a handler is not run with made-up
            // values.
            if (!sender || !time || !viewId || !method || !args) break;
            deliverRpc(*viewId, *method, *args, {*sender, *time, *viewId});
            break;
        }
        case NetOp::EventDelivered: {
            NetEventData e;
            e.senderActor = p.integer(0).value_or(0);
            e.code = uint8_t(p.integer(1).value_or(0));
            if (auto c = p.at(2)) e.content = *c;
            notify([&](NetClientListener& l) { l.onEvent(e); });
            break;
        }
        case NetOp::Instantiated: onInstantiated(p); break;
        case NetOp::Destroyed:
            // Only the local part is done. The news came from the server, so no Destroy is sent
            // back.
            if (auto v = p.integer(0)) destroyLocal(*v);
            break;
        case NetOp::StreamDelivered: onStream(p); break;
        case NetOp::StreamBatch: {
            // Several senders' updates in one packet, this client's own among them.
            auto updates = p.array(0);
            if (!updates) break;
            for (const auto& u : *updates) {
                auto fields = u.asArray();
                // The first field is the sender. Handling the own updates would feed this client's
                // views their own older state.
                if (!fields || fields->empty() || (*fields)[0].asInteger() == int64_t(localActor_)) continue;
                onStream(NetParams{*fields});
            }
            break;
        }
        case NetOp::OwnershipChanged: {
            auto viewId = p.integer(0);
            auto owner = p.integer(1);
            if (!viewId || !owner) break;
            auto it = views_.find(*viewId);
            if (it == views_.end()) {
                // Ids from kViewIdsPerActor up belong to instantiated objects, and an unknown one
                // is ignored. A lower id is a scene view that has not been registered yet, so its
                // owner is noted for later.
                if (*viewId >= kViewIdsPerActor) break;
                it = views_.emplace(*viewId, View{0, 0, true, *viewId}).first;
            }
            const int previous = it->second.owner;
            // Stored before the handler is called, so viewOwner() already gives the new owner
            // inside the callback.
            it->second.owner = *owner;
            if (it->second.handler) it->second.handler->onOwnershipChanged(previous, *owner);
            break;
        }
        case NetOp::NicknameChanged: {
            auto actor = p.integer(0);
            auto nick = p.string(1);
            // The count test keeps the index operator from creating an entry for an unknown actor.
            if (actor && nick && room_.players.count(*actor)) room_.players[*actor].nickname = *nick;
            break;
        }
        default: break;
        }
    }
}

// ---------------------------------------------------------------- objects and views

std::optional<NetObjectHandle> NetClient::instantiate(const std::string& templatePath, const Vector3& position,
                                                      const Quaternion& rotation, const NetArray& data, int viewCount) {
    if (!requireRoom("instantiate")) return std::nullopt;
    if (viewCount < 1) viewCount = 1;
    std::vector<int> ids;
    // Each actor numbers its views in a block of its own, so ids can be picked without asking the
    // server. With blocks of 1000, actor 3 would use 3001 to 3999.
    const int base = localActor_ * kViewIdsPerActor;
    for (int tries = 0; tries < kViewIdsPerActor && int(ids.size()) < viewCount; ++tries) {
        const int id = base + nextViewSuffix_;
        // Runs from 1 to kViewIdsPerActor - 1 and then starts over, leaving out 0. With blocks of
        // 1000, 998 is followed by 999 and 999 by 1.
        nextViewSuffix_ = nextViewSuffix_ % (kViewIdsPerActor - 1) + 1;
        // After a wrap, or after rejoining with objects still in the room, some ids are in use and
        // are passed over.
        if (!views_.count(id)) ids.push_back(id);
    }
    // Tested before anything is registered or sent, so a failure leaves no half-made object
    // behind.
    if (int(ids.size()) < viewCount) {
        Log::error("[Net] out of view ids for actor " + std::to_string(localActor_));
        return std::nullopt;
    }
    // Entered before the factory runs, so the factory can already bind handlers to the ids. The
    // first id is the root by which the object is known.
    for (int id : ids) views_[id] = View{localActor_, localActor_, false, ids.front()};
    Object& obj = objects_[ids.front()];
    obj.creator = localActor_;
    obj.viewIds = ids;
    NetInstantiateInfo info{templatePath, position, rotation, ids, data, localActor_, serverTime(), true};
    // The local object is made at once instead of waiting for the server.
    if (factory_) obj.handle = factory_->instantiate(info);
    NetArray idValues;
    for (int id : ids) idValues.push_back(int32_t(id));
    sendOp(NetOp::Instantiate, {templatePath, position, rotation, std::move(idValues), data});
    if (factory_ && !obj.handle) Log::warning("[Net] the factory made nothing for '" + templatePath + "'");
    // Empty when there is no factory or it made nothing; the views stay registered and the other
    // players have still been told.
    return obj.handle;
}

void NetClient::onInstantiated(NetParams p) {
    auto creator = p.integer(0);
    auto time = p.real(1);
    auto path = p.string(2);
    auto pos = p.at(3);
    auto rot = p.at(4);
    auto ids = p.array(5);
    auto data = p.array(6);
    if (!creator || !time || !path || !pos || !pos->asVector3() || !rot || !rot->asQuaternion() || !ids || ids->empty() ||
        !data)
        return;
    std::vector<int> viewIds;
    for (const auto& v : *ids)
        if (auto n = v.asInteger()) viewIds.push_back(int(*n));
    // A root already known is skipped, which keeps a repeated message from making the object
    // twice.
    if (viewIds.empty() || objects_.count(viewIds.front())) return;
    for (int id : viewIds) {
        // The views are entered before the factory call for the same reason as in instantiate().
        View& view = views_[id];
        view.owner = *creator;
        view.creator = *creator;
        view.root = viewIds.front();
    }
    Object& obj = objects_[viewIds.front()];
    obj.creator = *creator;
    obj.viewIds = viewIds;
    NetInstantiateInfo info{*path, *pos->asVector3(), *rot->asQuaternion(), viewIds, *data, *creator, *time, false};
    if (factory_) obj.handle = factory_->instantiate(info);
    else Log::warning("[Net] no object factory for '" + *path + "'");
}

// The one place where an object and its views are taken apart, used for leaving players, cleared
// rooms and single destroys. An unknown root does nothing.
void NetClient::destroyLocal(int rootViewId) {
    auto it = objects_.find(rootViewId);
    if (it == objects_.end()) return;
    Object obj = std::move(it->second);
    // Everything is erased before the factory is called, so a call back for the same object finds
    // nothing and it is not destroyed twice.
    objects_.erase(it);
    for (int id : obj.viewIds) views_.erase(id);
    if (obj.handle && factory_) factory_->destroy(*obj.handle);
}

bool NetClient::destroy(int rootViewId) {
    if (!requireRoom("destroy")) return false;
    auto it = objects_.find(rootViewId);
    if (it == objects_.end()) return false;
    const int owner = viewOwner(rootViewId);
    // Asks for the owner, not the controller; an object whose owner is inactive can be destroyed
    // here only by the master.
    if (owner != localActor_ && !isMasterClient()) {
        Log::warning("[Net] destroy of view " + std::to_string(rootViewId) + " refused: not its owner");
        return false;
    }
    destroyLocal(rootViewId);
    sendOp(NetOp::Destroy, {int32_t(rootViewId)});
    return true;
}

bool NetClient::registerSceneView(int viewId, NetViewHandler* handler) {
    // Scene ids take the block below the first actor's, so they cannot meet the ids that
    // instantiate() hands out.
    if (viewId <= 0 || viewId >= kViewIdsPerActor) {
        Log::warning("[Net] scene view ids run from 1 to " + std::to_string(kViewIdsPerActor - 1));
        return false;
    }
    // Works outside a room too. If an owner arrived before the scene was ready, the entry exists
    // already and keeps it.
    View& v = views_[viewId];
    v.scene = true;
    v.root = viewId;
    v.handler = handler;
    return true;
}

bool NetClient::bindView(int viewId, NetViewHandler* handler) {
    auto it = views_.find(viewId);
    // Binding does not create a view; the id must come from an instantiate or from
    // registerSceneView().
    if (it == views_.end()) return false;
    it->second.handler = handler;
    return true;
}

void NetClient::unbindView(int viewId) {
    auto it = views_.find(viewId);
    if (it == views_.end()) return;
    it->second.handler = nullptr;
    // A scene view is forgotten entirely, its owner included. The view of an instantiated object
    // stays, since its id remains in use until the object is destroyed.
    if (it->second.scene) views_.erase(it);
}

int NetClient::viewOwner(int viewId) const {
    auto it = views_.find(viewId);
    // -1 means the view is unknown, while 0 is a known view without an owner.
    return it == views_.end() ? -1 : it->second.owner;
}

int NetClient::viewController(int viewId) const {
    auto it = views_.find(viewId);
    if (it == views_.end()) return -1;
    const int owner = it->second.owner;
    auto pl = room_.players.find(owner);
    // The master stands in when there is no owner, or the owner has left or is inactive. With
    // owner 3 inactive and master 1 the result is 1; once 3 is active again it is 3.
    if (owner <= 0 || pl == room_.players.end() || pl->second.isInactive) return room_.masterClientActor;
    return owner;
}

std::optional<NetObjectHandle> NetClient::objectOf(int rootViewId) const {
    auto it = objects_.find(rootViewId);
    // Empty both for an unknown root and for an object the factory made nothing for.
    return it == objects_.end() ? std::nullopt : it->second.handle;
}

bool NetClient::transferOwnership(int viewId, int actor) {
    if (!requireRoom("transferOwnership")) return false;
    // The controller decides, so the master can give away a scene view that nobody owns. The owner
    // changes when OwnershipChanged arrives.
    if (viewController(viewId) != localActor_) {
        Log::warning("[Net] ownership of view " + std::to_string(viewId) + " refused: not its controller");
        return false;
    }
    sendOp(NetOp::TransferOwnership, {int32_t(viewId), int32_t(actor)});
    return true;
}

void NetClient::serializeStreams() {
    // One time for all views, so the updates of one round belong to the same moment.
    const NetMessageInfo info{localActor_, serverTime(), 0};
    for (auto& [id, view] : views_) {
        // Only the controller writes a view; the other clients receive it.
        if (!view.handler || viewController(id) != localActor_) continue;
        NetStreamWriter writer;
        NetMessageInfo viewInfo = info;
        viewInfo.viewId = id;
        view.handler->onSerialize(writer, viewInfo);
        // A handler that writes nothing sends nothing, and an update still waiting from an earlier
        // round stays.
        if (writer.empty()) continue;
        pendingStreams_[id] = writer.take();  // only the newest update of a view is worth sending
    }
}

void NetClient::sendStreams() {
    NetArray entries;
    for (auto& [id, values] : pendingStreams_) {
        auto view = views_.find(id);
        // The view may have been destroyed or handed over since the update was written, as the two
        // steps run at their own rates.
        if (view == views_.end() || viewController(id) != localActor_) continue;
        // The number rises only when an update is sent, so those replaced while waiting leave no
        // gaps in the count.
        entries.push_back(NetArray{int32_t(id), int32_t(++view->second.sendSeq), std::move(values)});
    }
    // Skipped updates go as well; they are not kept for a time when this client controls the view
    // again.
    pendingStreams_.clear();
    // The entries travel as one array value: spelt out, since a braced list holding one
    // NetArray is read by some compilers as a copy of that array instead.
    if (!entries.empty()) sendOp(NetOp::Stream, {NetValue(std::move(entries))}, NetChannel::Unreliable);
}

// Decides whether an update is new enough to use and, if so, remembers its number and sender on
// the view.
bool NetClient::acceptStreamSeq(View& view, int sender, int64_t seq) {
    // Each sender numbers its own updates: a new controller starts a new count.
    if (sender != view.lastStreamSender) {
        view.lastStreamSender = sender;
        view.lastReceivedSeq = seq;
        return true;
    }
    // Unreliable updates may come late or twice: a little behind the newest is stale. A number
    // far from it either way is a fresh count, so one wild number cannot hold the view back.
    const int64_t ahead = seq - view.lastReceivedSeq;
    // With the last number at 100, 101 passes while 100 and 99 are dropped. A number
    // kStreamSeqWindow or more behind passes as a new count.
    if (ahead <= 0 && ahead > -kStreamSeqWindow) return false;
    view.lastReceivedSeq = seq;
    return true;
}

void NetClient::onStream(NetParams p) {
    auto sender = p.integer(0);
    auto time = p.real(1);
    auto entries = p.array(2);
    if (!sender || !time || !entries) return;
    for (const auto& e : *entries) {
        auto fields = e.asArray();
        // Entries stand alone: a malformed one is skipped and the others in the packet are still
        // used.
        if (!fields || fields->size() != 3) continue;
        auto viewId = (*fields)[0].asInteger();
        auto seq = (*fields)[1].asInteger();
        auto values = (*fields)[2].asArray();
        if (!viewId || !seq || !values) continue;
        auto it = views_.find(int(*viewId));
        // Tested before the number is looked at, so updates that arrive while no handler is bound
        // leave the count untouched.
        if (it == views_.end() || !it->second.handler) continue;
        if (!acceptStreamSeq(it->second, int(*sender), *seq)) continue;
        NetStreamReader reader(*values);
        it->second.handler->onDeserialize(reader, {*sender, *time, int(*viewId)});
    }
}

// ---------------------------------------------------------------- calls and events

void NetClient::deliverRpc(int viewId, const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    // Shared by calls from the network and calls this client makes to itself, so handlers get both
    // in the same way.
    auto it = views_.find(viewId);
    if (it == views_.end() || !it->second.handler) {
        Log::warning("[Net] call '" + method + "' for view " + std::to_string(viewId) + " has no receiver");
        return;
    }
    it->second.handler->onRpc(method, args, info);
}

bool NetClient::rpc(int viewId, const std::string& method, RpcTarget target, const NetArray& args) {
    if (!requireRoom("rpc")) return false;
    // This signature has no actor to send to.
    if (target == RpcTarget::Player) {
        Log::warning("[Net] rpc to one player goes through rpcToPlayer");
        return false;
    }
    const NetMessageInfo local{localActor_, serverTime(), viewId};
    // The master calling the master needs no network; the handler has run by the time this
    // returns.
    if (target == RpcTarget::MasterClient && isMasterClient()) {
        deliverRpc(viewId, method, args, local);
        return true;
    }
    // The zero fills the actor's place, so the message has the same layout as the one from
    // rpcToPlayer().
    sendOp(NetOp::Rpc, {int32_t(viewId), method, uint8_t(target), int32_t(0), args});
    // For these two targets the call runs here at once. With any other target it runs on this
    // client only if the server sends it back as RpcDelivered.
    if (target == RpcTarget::All || target == RpcTarget::AllBuffered) deliverRpc(viewId, method, args, local);
    return true;
}

bool NetClient::rpcToPlayer(int viewId, const std::string& method, int actor, const NetArray& args) {
    if (!requireRoom("rpcToPlayer")) return false;
    // A call to oneself is run directly and is not sent.
    if (actor == localActor_) {
        deliverRpc(viewId, method, args, {localActor_, serverTime(), viewId});
        return true;
    }
    sendOp(NetOp::Rpc, {int32_t(viewId), method, uint8_t(RpcTarget::Player), int32_t(actor), args});
    return true;
}

bool NetClient::removeBufferedRpcs(int viewId, const std::string& method) {
    if (!requireRoom("removeBufferedRpcs")) return false;
    sendOp(NetOp::RemoveBufferedRpcs, {int32_t(viewId), method});
    return true;
}

bool NetClient::raiseEvent(uint8_t code, const NetValue& content, const EventOptions& options) {
    if (!requireRoom("raiseEvent")) return false;
    // Refused here, before sending, so a game event cannot pass for one of the reserved codes.
    if (code >= kFirstReservedEventCode) {
        Log::warning("[Net] event codes from 200 up are reserved");
        return false;
    }
    NetArray targets;
    for (int a : options.targetActors) targets.push_back(int32_t(a));
    // onEvent() is not called here for the sender; it comes only if the server delivers the event
    // back. The reliable flag picks the channel and also travels in the message.
    sendOp(NetOp::RaiseEvent, {uint8_t(code), content, uint8_t(options.receivers), std::move(targets), options.reliable},
           options.reliable ? NetChannel::Reliable : NetChannel::Unreliable);
    return true;
}

}  // namespace zup
