#include "server/RoomService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/log/Log.h"

namespace zup {

struct RoomService::Player {
    int actor = 0;
    NetPeerId peer = 0;  // 0 while inactive
    std::string nickname;
    std::string userId;
    NetTable properties;
    size_t propBytes = 0;  // encoded size of properties
    std::string identity;  // the seat holds its user id
    std::string address;   // where it joined from: its properties and buffered calls count there
    size_t bufferedCount = 0, bufferedBytes = 0;  // its share of the room's buffer in use
    bool inactive = false;
    double inactiveSince = 0;
};

struct RoomService::Peer {
    enum class Kind { New, Game, Chat };
    Kind kind = Kind::New;
    std::string appId, appVersion, region, userId, nickname;
    std::string lobby;  // lobby key: app id and version
    std::string identity;  // empty until hello
    std::string address;
    double connectedAt = 0;
    bool inLobby = false;
    // Reliable packets held back while a join's room state goes out, in order; own ones
    // were made for this peer, the others are shared with the room's buffer.
    struct Pending {
        SharedBytes packet;
        bool own = false;
    };
    std::deque<Pending> backlog;
    size_t backlogOwnBytes = 0;
    std::string roomKey;  // empty while not in a room
    int actor = 0;
    // chat
    std::set<std::string> friends;
    int status = 2;
    NetValue statusMessage;
    bool hasStatusMessage = false;
};

struct RoomService::Room {
    std::string key, lobby, name;
    int maxPlayers = 0;
    bool open = true;
    bool visible = true;
    NetTable properties;
    size_t propBytes = 0;   // encoded size of properties
    size_t stateBytes = 0;  // propBytes and every player's
    std::vector<std::string> lobbyProperties;
    bool publishUserId = false;
    int playerTtlMs = 0;     // <0: inactive players stay; 0: none
    int emptyRoomTtlMs = 0;  // how long a room without players waits before closing
    std::map<int, Player> players;
    int nextActor = 1;
    int master = 0;
    double emptySince = -1;

    struct View {
        int owner = 0;
        int root = 0;  // the object's first view
    };
    struct Object {
        int creator = 0;
        std::vector<int> viewIds;
    };
    struct Buffered {
        int sender = 0;
        int viewId = 0;       // object root for instantiations
        std::string method;   // empty for instantiations
        bool object = false;
        SharedBytes packet;
        std::string address;  // of the sender when it was buffered
    };
    std::unordered_map<int, View> views;  // asked for every stream entry
    std::map<int, Object> objects;  // by root view id
    std::map<int, int> sceneOwners;  // scene views given to a player
    std::deque<Buffered> buffer;
    size_t bufferBytes = 0;
    // Stream updates waiting for the room's next relay, encoded one after another, each
    // `[sender, server time, entries]`; the sender of the first, for a lone one.
    Bytes pendingStreams;
    size_t pendingStreamCount = 0;
    int firstStreamSender = 0;
    double streamDue = -1;
    // Where in each interval the room relays, as a fraction: rooms keep their own beat,
    // spread over the interval, so the server's sends are spread too.
    double streamPhase = 0;

    int activeCount() const {
        int n = 0;
        for (const auto& [a, p] : players) n += p.inactive ? 0 : 1;
        return n;
    }
    Player* active(int actor) {
        auto it = players.find(actor);
        return it != players.end() && !it->second.inactive ? &it->second : nullptr;
    }
};

namespace {

std::string lobbyKey(const std::string& appId, const std::string& version) { return appId + '\n' + version; }
std::string roomKeyOf(const std::string& lobby, const std::string& name) { return lobby + '\n' + name; }

NetValue listingValue(const RoomListing& l) {
    return NetArray{l.name, int32_t(l.playerCount), int32_t(l.maxPlayers), l.open, l.visible, l.lobbyProperties, l.removed};
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

/// Encoded size of a table's entries (close enough for budgets: the header is a few bytes).
size_t tableBytes(const NetTable& t) {
    size_t n = 0;
    for (const auto& [k, v] : t) n += k.size() + 2 + encodedSize(v);
    return n;
}

NetTable merged(NetTable base, const NetTable& changes) {
    for (const auto& [k, v] : changes) {
        if (v.isNull()) base.erase(k);
        else base[k] = v;
    }
    return base;
}

SharedBytes share(Bytes b) { return std::make_shared<const Bytes>(std::move(b)); }

std::string makeToken() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string t;
    for (int i = 0; i < 4; ++i) {  // 128 bits
        const uint32_t r = rd();
        for (int k = 0; k < 4; ++k) {
            t += hex[(r >> (k * 8 + 4)) & 15];
            t += hex[(r >> (k * 8)) & 15];
        }
    }
    return t;
}

/// Compares without stopping at the first difference.
bool sameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= uint8_t(a[i] ^ b[i]);
    return diff == 0;
}

std::string gameIdentity(const std::string& app, const std::string& user) { return "game\n" + app + '\n' + user; }
std::string chatIdentity(const std::string& app, const std::string& user) { return "chat\n" + app + '\n' + user; }

}  // namespace

template <typename Pred>
void RoomService::removeFromBuffer(Room& room, Pred pred) {
    for (auto it = room.buffer.begin(); it != room.buffer.end();) {
        if (pred(*it)) {
            const size_t bytes = it->packet->size();
            room.bufferBytes -= bytes;
            stats_.storedBytes -= bytes;
            chargeAddress(it->address, bytes, 0);
            auto sender = room.players.find(it->sender);
            if (sender != room.players.end()) {
                --sender->second.bufferedCount;
                sender->second.bufferedBytes -= bytes;
            }
            it = room.buffer.erase(it);
        } else {
            ++it;
        }
    }
}

RoomService::RoomService(ServerSettings settings, NetHostLink& link, const NetClock& clock,
                         std::shared_ptr<RoomDirectory> directory)
    : settings_(std::move(settings)), link_(link), clock_(clock),
      directory_(directory ? std::move(directory) : std::make_shared<LocalRoomDirectory>()) {
    // What a join sends besides properties: names of every player, listed names, scene owners.
    const size_t reserve = size_t(std::max(settings_.maxPlayersPerRoom, 1)) * (2 * settings_.maxNameLength + 64) +
                           settings_.maxPropertyKeys * (settings_.maxNameLength + 8) + size_t(kViewIdsPerActor) * 16 +
                           1024;
    const size_t fits = settings_.maxMessageBytes > reserve ? settings_.maxMessageBytes - reserve : 0;
    stateBudget_ = std::min(settings_.maxRoomStateBytes, fits);
    if (stateBudget_ < settings_.maxRoomStateBytes)
        Log::warning("[RoomServer] room state limit lowered to " + std::to_string(stateBudget_) +
                     " bytes so a join fits one packet");
    settings_.maxQueuedBytesPerPeer = std::max(settings_.maxQueuedBytesPerPeer, 2 * settings_.maxMessageBytes);
}

RoomService::~RoomService() {
    // The link may already be gone: free the names, send nothing.
    for (const auto& [key, room] : rooms_) directory_->release(room->lobby, room->name);
}

// ---------------------------------------------------------------- sending

bool RoomService::sendable(size_t bytes) {
    if (bytes <= settings_.maxMessageBytes) return true;
    ++stats_.sendDrops;
    Log::error("[RoomServer] dropped a " + std::to_string(bytes) + "-byte packet over the packet size (total " +
               std::to_string(stats_.sendDrops) + ")");
    return false;
}

void RoomService::sendNow(NetPeerId id, const Bytes& packet, NetChannel channel) {
    if (!sendable(packet.size())) return;
    ++stats_.packetsOut;
    link_.send(id, packet, channel);
}

void RoomService::send(NetPeerId id, const Bytes& packet, NetChannel channel) {
    auto it = peers_.find(id);
    if (it != peers_.end() && !it->second.backlog.empty()) return send(id, share(packet), channel);
    sendNow(id, packet, channel);
}

void RoomService::send(NetPeerId id, const SharedBytes& packet, NetChannel channel) {
    auto it = peers_.find(id);
    if (it != peers_.end() && !it->second.backlog.empty()) {
        // Behind the join state; streams for views the joiner does not know yet are of no use.
        if (channel != NetChannel::Reliable) return;
        it->second.backlog.push_back({packet, true});
        it->second.backlogOwnBytes += packet->size();
        return;
    }
    sendNow(id, *packet, channel);
}

void RoomService::sendToRoom(Room& room, const SharedBytes& packet, int exceptActor, NetChannel channel) {
    if (!sendable(packet->size())) return;
    std::vector<NetPeerId>& direct = roomPeers_;
    direct.clear();
    for (const auto& [actor, player] : room.players) {
        if (player.inactive || actor == exceptActor) continue;
        // Only a peer still taking in a join has anything held back (most of the time none).
        if (!joining_.empty() && joining_.count(player.peer)) send(player.peer, packet, channel);
        else direct.push_back(player.peer);
    }
    if (direct.empty()) return;
    stats_.packetsOut += direct.size();
    link_.sendToMany(direct, packet, channel);
}

void RoomService::flushBacklog(NetPeerId id, Peer& peer) {
    while (!peer.backlog.empty() && link_.queuedBytes(id) < settings_.joinWindowBytes) {
        Peer::Pending next = std::move(peer.backlog.front());
        peer.backlog.pop_front();
        if (next.own) peer.backlogOwnBytes -= next.packet->size();
        if (!sendable(next.packet->size())) continue;
        // Joiners share the buffer's bytes instead of a copy each.
        ++stats_.packetsOut;
        link_.sendToMany({id}, next.packet, NetChannel::Reliable);
    }
    if (peer.backlog.empty()) joining_.erase(id);
    else joining_.insert(id);
}

void RoomService::fail(NetPeerId id, NetOp op, NetErrorCode code, const std::string& message) {
    send(id, encodeMessage(NetOp::OpFailed, {int32_t(op), int32_t(code), message}));
}

void RoomService::malformed(NetPeerId id, const char* what) {
    ++stats_.malformed;
    // Only the first few of a flood reach the log.
    if (stats_.malformed <= 20 || stats_.malformed % 1000 == 0)
        Log::warning("[RoomServer] dropped malformed packet from peer " + std::to_string(id) + ": " + what +
                     " (total " + std::to_string(stats_.malformed) + ")");
}

void RoomService::rejected(NetPeerId id, const char* what) {
    ++stats_.rejected;
    if (stats_.rejected <= 20 || stats_.rejected % 1000 == 0)
        Log::warning("[RoomServer] refused from peer " + std::to_string(id) + ": " + what);
}

NetArray RoomService::playerRecord(const Room& room, const Player& p) const {
    return NetArray{int32_t(p.actor), p.nickname, room.publishUserId ? p.userId : std::string(), p.inactive, p.properties};
}

// ---------------------------------------------------------------- peers

void RoomService::onPeerConnected(NetPeerId id) {
    Peer& peer = peers_[id];
    peer.connectedAt = clock_.now();
    peer.address = link_.peerAddress(id);
    stats_.peers = peers_.size();
}

void RoomService::onPeerDisconnected(NetPeerId id) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    Peer& peer = it->second;
    if (!peer.roomKey.empty()) leaveRoom(id, peer, true, false);
    leaveLobby(id, peer, false);
    if (peer.kind == Peer::Kind::Chat) {
        const std::string key = peer.appId + '\n' + peer.userId;
        auto cu = chatUsers_.find(key);
        if (cu != chatUsers_.end() && cu->second == id) {
            chatUsers_.erase(cu);
            announceStatus(peer, 0, NetValue(), false);
        }
        for (const auto& f : peer.friends) {
            auto fl = chatFollowers_.find(peer.appId + '\n' + f);
            if (fl == chatFollowers_.end()) continue;
            fl->second.erase(id);
            if (fl->second.empty()) chatFollowers_.erase(fl);
        }
    }
    if (peer.kind != Peer::Kind::New) {
        auto& count = peersPerApp_[(peer.kind == Peer::Kind::Chat ? "chat\n" : "game\n") + peer.appId];
        if (--count <= 0) peersPerApp_.erase((peer.kind == Peer::Kind::Chat ? "chat\n" : "game\n") + peer.appId);
    }
    if (!peer.identity.empty()) releaseIdentity(peer.identity);
    joining_.erase(id);
    peers_.erase(it);
    stats_.peers = peers_.size();
}

void RoomService::refuse(NetPeerId id, DisconnectCause cause) {
    sendNow(id, encodeMessage(NetOp::Disconnect, {int32_t(cause)}));
    link_.disconnect(id, cause);
    onPeerDisconnected(id);
}

void RoomService::dropPeer(NetPeerId id, DisconnectCause cause, const char* why) {
    Log::warning(std::string("[RoomServer] dropped peer ") + std::to_string(id) + ": " + why);
    // At once: what is queued for it is what has to go.
    link_.drop(id, cause);
    onPeerDisconnected(id);
}

void RoomService::checkPeers(double now) {
    std::vector<NetPeerId> late, overflowing;
    size_t total = 0;
    NetPeerId largest = 0;
    size_t largestBytes = 0;
    for (auto& [id, peer] : peers_) {
        if (peer.kind == Peer::Kind::New && (now - peer.connectedAt) * 1000 >= settings_.helloTimeoutMs) {
            late.push_back(id);
            continue;
        }
        const size_t queued = link_.queuedBytes(id) + peer.backlogOwnBytes;
        total += queued;
        if (queued > settings_.maxQueuedBytesPerPeer) overflowing.push_back(id);
        else if (queued > largestBytes) {
            largestBytes = queued;
            largest = id;
        }
    }
    for (NetPeerId id : late) {
        ++stats_.helloTimeouts;
        if (stats_.helloTimeouts <= 20 || stats_.helloTimeouts % 1000 == 0)
            Log::warning("[RoomServer] closed peer " + std::to_string(id) + ": no hello in time (total " +
                         std::to_string(stats_.helloTimeouts) + ")");
        refuse(id, DisconnectCause::ServerTimeout);
    }
    for (NetPeerId id : overflowing) {
        ++stats_.overflowDrops;
        dropPeer(id, DisconnectCause::ServerTimeout, "not keeping up with what is sent to it");
    }
    // Many slow peers together may not hold more than a budget of all of them.
    const size_t totalLimit = settings_.maxQueuedBytesPerPeer * 64;
    if (largest != 0 && total > totalLimit && peers_.count(largest)) {
        ++stats_.overflowDrops;
        dropPeer(largest, DisconnectCause::ServerTimeout, "the largest queue while the server holds too much");
    }
}

bool RoomService::claimIdentity(NetPeerId id, const std::string& key, const std::string& token, std::string& tokenOut) {
    auto it = identities_.find(key);
    if (it == identities_.end()) {
        Identity fresh;
        fresh.token = makeToken();
        fresh.holders = 1;
        tokenOut = fresh.token;
        identities_.emplace(key, std::move(fresh));
        return true;
    }
    if (!sameSecret(token, it->second.token)) {
        ++stats_.authFailures;
        if (stats_.authFailures <= 20 || stats_.authFailures % 1000 == 0)
            Log::warning("[RoomServer] refused peer " + std::to_string(id) +
                         ": its user id is in use and it did not prove it (total " +
                         std::to_string(stats_.authFailures) + ")");
        return false;
    }
    ++it->second.holders;
    tokenOut = it->second.token;
    return true;
}

void RoomService::holdIdentity(const std::string& key) {
    if (!key.empty()) ++identities_[key].holders;
}

void RoomService::releaseIdentity(const std::string& key) {
    auto it = identities_.find(key);
    if (it == identities_.end()) return;
    if (--it->second.holders <= 0) identities_.erase(it);
}

void RoomService::onPacket(NetPeerId id, const uint8_t* data, size_t size, NetChannel channel) {
    ++stats_.packetsIn;
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    if (size > settings_.maxMessageBytes) return malformed(id, "too large");
    // Streams are most of what arrives: relayed from their bytes, not decoded.
    if (channel == NetChannel::Unreliable && size > 0 && data[0] == uint8_t(NetOp::Stream) &&
        forwardStream(id, it->second, data, size))
        return;
    auto msg = decodeMessage(data, size);
    if (!msg) return malformed(id, "undecodable");
    handle(id, it->second, *msg, channel);
}

void RoomService::handle(NetPeerId id, Peer& peer, const NetMessage& msg, NetChannel channel) {
    NetParams p{msg.params};
    // Streams travel unreliable, and events may; everything else is reliable and ordered.
    const bool unreliableOp = msg.op == NetOp::Stream || msg.op == NetOp::RaiseEvent;
    if ((channel == NetChannel::Unreliable && !unreliableOp) ||
        (channel == NetChannel::Reliable && msg.op == NetOp::Stream)) {
        ++stats_.wrongChannel;
        if (stats_.wrongChannel <= 20 || stats_.wrongChannel % 1000 == 0)
            Log::warning("[RoomServer] dropped op " + std::to_string(int(msg.op)) + " on the wrong channel from peer " +
                         std::to_string(id) + " (total " + std::to_string(stats_.wrongChannel) + ")");
        return;
    }
    if (peer.kind == Peer::Kind::New) {
        if (msg.op == NetOp::Hello) return onHello(id, peer, p);
        if (msg.op == NetOp::ChatHello) return onChatHello(id, peer, p);
        return rejected(id, "op before hello");
    }
    if (msg.op == NetOp::Ping) {
        auto t = p.real(0);
        if (!t) return malformed(id, "ping");
        return sendNow(id, encodeMessage(NetOp::Pong, {*t, serverTime()}));
    }
    if (peer.kind == Peer::Kind::Chat) {
        switch (msg.op) {
        case NetOp::ChatAddFriends: return onChatFriends(id, peer, p, true);
        case NetOp::ChatRemoveFriends: return onChatFriends(id, peer, p, false);
        case NetOp::ChatSetStatus: return onChatStatus(id, peer, p);
        case NetOp::ChatPrivateMessage: return onChatMessage(id, peer, p);
        default: return rejected(id, "game op on chat connection");
        }
    }
    switch (msg.op) {
    case NetOp::JoinLobby:
        if (!peer.roomKey.empty()) return fail(id, msg.op, NetErrorCode::OperationNotAllowedInCurrentState, "in a room");
        return joinLobby(id, peer);
    case NetOp::LeaveLobby: return leaveLobby(id, peer, true);
    case NetOp::CreateRoom:
    case NetOp::JoinRoom:
    case NetOp::JoinOrCreateRoom: return onCreateOrJoin(id, peer, msg.op, p);
    case NetOp::LeaveRoom: {
        if (peer.roomKey.empty()) return rejected(id, "leave while not in a room");
        return leaveRoom(id, peer, p.boolean(0).value_or(false), true);
    }
    case NetOp::SetNickname: {
        auto nick = p.string(0);
        if (!nick || nick->size() > settings_.maxNameLength) return malformed(id, "nickname");
        peer.nickname = *nick;
        if (!peer.roomKey.empty()) {
            Room& room = *rooms_.at(peer.roomKey);
            room.players.at(peer.actor).nickname = *nick;
            sendToRoom(room, share(encodeMessage(NetOp::NicknameChanged, {int32_t(peer.actor), *nick})), peer.actor);
        }
        return;
    }
    default: break;
    }
    if (peer.roomKey.empty()) return rejected(id, "room op while not in a room");
    Room& room = *rooms_.at(peer.roomKey);
    switch (msg.op) {
    case NetOp::SetRoomProperties: return onSetRoomProperties(peer, room, p);
    case NetOp::SetPlayerProperties: return onSetPlayerProperties(peer, room, p);
    case NetOp::Rpc: return onRpc(peer, room, p);
    case NetOp::RemoveBufferedRpcs: return onRemoveBufferedRpcs(peer, room, p);
    case NetOp::RaiseEvent: return onRaiseEvent(peer, room, p, channel);
    case NetOp::Instantiate: return onInstantiate(peer, room, p);
    case NetOp::Destroy: return onDestroy(peer, room, p);
    case NetOp::Stream: return onStream(peer, room, p);
    case NetOp::TransferOwnership: return onTransferOwnership(peer, room, p);
    case NetOp::SetMasterClient: return onSetMasterClient(peer, room, p);
    default: return malformed(id, "unknown op");
    }
}

void RoomService::onHello(NetPeerId id, Peer& peer, NetParams p) {
    auto version = p.integer(0);
    auto appId = p.string(1), appVersion = p.string(2), region = p.string(3), userId = p.string(4), nick = p.string(5);
    if (!version || !appId || !appVersion || !region || !userId || !nick) return malformed(id, "hello");
    if (*version != kNetProtocolVersion) return refuse(id, DisconnectCause::ProtocolMismatch);
    for (const std::string* s : {appId, appVersion, region, userId, nick})
        if (s->size() > settings_.maxNameLength) return refuse(id, DisconnectCause::InvalidAuthentication);
    if (!settings_.appIds.empty() && !contains(settings_.appIds, *appId))
        return refuse(id, DisconnectCause::InvalidAuthentication);
    if (!settings_.regions.empty() && !contains(settings_.regions, *region))
        return refuse(id, DisconnectCause::InvalidRegion);
    int& count = peersPerApp_["game\n" + *appId];
    if (count >= settings_.maxPeersPerApp) {
        if (count == 0) peersPerApp_.erase("game\n" + *appId);
        return refuse(id, DisconnectCause::MaxCcuReached);
    }
    std::string user = *userId;
    while (user.empty() || (userId->empty() && identities_.count(gameIdentity(*appId, user))))
        user = "user-" + std::to_string(id) + "-" + std::to_string(uint64_t(clock_.now() * 1000)) + "-" +
               makeToken().substr(0, 6);
    // A user id in use by another connection or seat is only for whoever holds its token.
    const std::string* token = p.string(6);
    std::string issued;
    if (!claimIdentity(id, gameIdentity(*appId, user), token ? *token : std::string(), issued)) {
        if (count == 0) peersPerApp_.erase("game\n" + *appId);
        return refuse(id, DisconnectCause::InvalidAuthentication);
    }
    ++count;
    peer.kind = Peer::Kind::Game;
    peer.appId = *appId;
    peer.appVersion = *appVersion;
    peer.region = *region;
    peer.userId = user;
    peer.identity = gameIdentity(*appId, user);
    peer.nickname = *nick;
    peer.lobby = lobbyKey(peer.appId, peer.appVersion);
    send(id, encodeMessage(NetOp::Welcome, {serverTime(), peer.userId, issued}));
}

void RoomService::joinLobby(NetPeerId id, Peer& peer) {
    peer.inLobby = true;
    lobbies_[peer.lobby].insert(id);
    send(id, encodeMessage(NetOp::LobbyJoined, {}));
    NetArray entries;
    for (const auto& l : directory_->visibleRooms(peer.lobby)) entries.push_back(listingValue(l));
    send(id, encodeMessage(NetOp::RoomList, {true, std::move(entries)}));
}

void RoomService::leaveLobby(NetPeerId id, Peer& peer, bool notify) {
    if (!peer.inLobby) return;
    peer.inLobby = false;
    auto it = lobbies_.find(peer.lobby);
    if (it != lobbies_.end()) {
        it->second.erase(id);
        if (it->second.empty()) lobbies_.erase(it);
    }
    if (notify) send(id, encodeMessage(NetOp::LobbyLeft, {}));
}

void RoomService::sendListing(const std::string& lobby, const RoomListing& listing) {
    auto it = lobbies_.find(lobby);
    if (it == lobbies_.end() || it->second.empty()) return;
    const Bytes packet = encodeMessage(NetOp::RoomList, {false, NetArray{listingValue(listing)}});
    for (NetPeerId id : it->second) send(id, packet);
}

void RoomService::publish(Room& room) {
    auto before = directory_->find(room.lobby, room.name);
    RoomListing l;
    l.name = room.name;
    l.playerCount = room.activeCount();
    l.maxPlayers = room.maxPlayers;
    l.open = room.open;
    l.visible = room.visible;
    for (const auto& k : room.lobbyProperties) {
        auto it = room.properties.find(k);
        if (it != room.properties.end()) l.lobbyProperties[k] = it->second;
    }
    directory_->publish(room.lobby, l);
    const bool wasVisible = before && before->visible;
    if (l.visible) {
        if (!before || before->playerCount != l.playerCount || before->maxPlayers != l.maxPlayers ||
            before->open != l.open || !wasVisible || before->lobbyProperties != l.lobbyProperties)
            sendListing(room.lobby, l);
    } else if (wasVisible) {
        l.removed = true;
        sendListing(room.lobby, l);
    }
}

// ---------------------------------------------------------------- rooms

void RoomService::onCreateOrJoin(NetPeerId id, Peer& peer, NetOp op, NetParams p) {
    auto name = p.string(0);
    auto options = p.table(1);
    auto playerProps = p.table(2);
    if (!name || !options || !playerProps || name->size() > settings_.maxNameLength) return malformed(id, "join");
    if (!peer.roomKey.empty()) return fail(id, op, NetErrorCode::OperationNotAllowedInCurrentState, "already in a room");
    if (!propertiesAllowed({}, *playerProps)) return fail(id, op, NetErrorCode::TooLarge, "player properties too large");

    std::string roomName = *name;
    if (op == NetOp::CreateRoom && roomName.empty()) roomName = "room-" + std::to_string(++roomSerial_);
    if (roomName.empty()) return fail(id, op, NetErrorCode::GameDoesNotExist, "Game does not exist");
    const std::string key = roomKeyOf(peer.lobby, roomName);
    auto existing = rooms_.find(key);
    const auto seat = [&](Room& room) {
        peer.roomKey = room.key;
        peer.actor = room.nextActor++;
        Player& pl = room.players[peer.actor];
        pl.actor = peer.actor;
        pl.peer = id;
        pl.nickname = peer.nickname;
        pl.userId = peer.userId;
        pl.properties = merged({}, *playerProps);
        pl.identity = peer.identity;
        holdIdentity(pl.identity);
        setPlayerBytes(room, pl, peer.address, tableBytes(pl.properties));
    };

    if (existing != rooms_.end() && op != NetOp::CreateRoom) {
        Room& room = *existing->second;
        // A player who went inactive comes back as the same actor (the hello proved the user id).
        for (auto& [actor, pl] : room.players) {
            if (pl.userId != peer.userId || peer.userId.empty()) continue;
            if (!pl.inactive) return fail(id, op, NetErrorCode::JoinFailedFoundActiveJoiner, "Already joined with this user id");
            if (!room.open) return fail(id, op, NetErrorCode::GameClosed, "Game closed");
            // The seat's properties with the new ones must stay within the same limits as any change.
            if (!propertiesAllowed(pl.properties, *playerProps))
                return fail(id, op, NetErrorCode::TooLarge, "player properties too large");
            NetTable props = merged(pl.properties, *playerProps);
            const size_t bytes = tableBytes(props);
            if (!playerStateFits(room, pl, peer.address, bytes))
                return fail(id, op, NetErrorCode::TooLarge, "room state too large");
            // The others hold the seat's properties already: only what changes travels again.
            NetTable changes;
            for (const auto& [k, v] : *playerProps) {
                auto had = pl.properties.find(k);
                if (v.isNull() ? had != pl.properties.end() : had == pl.properties.end() || !(had->second == v))
                    changes[k] = v;
            }
            if (!takeJoinAllowance(peer.address, tableBytes(changes)))
                return fail(id, op, NetErrorCode::TooLarge, "joins from this address carry too much; try again later");
            pl.inactive = false;
            pl.peer = id;
            pl.nickname = peer.nickname;
            pl.properties = std::move(props);
            setPlayerBytes(room, pl, peer.address, bytes);
            peer.roomKey = key;
            peer.actor = actor;
            enterRoom(id, peer, room, false, &changes);
            return;
        }
        if (!room.open) return fail(id, op, NetErrorCode::GameClosed, "Game closed");
        if (room.maxPlayers > 0 && int(room.players.size()) >= room.maxPlayers)
            return fail(id, op, NetErrorCode::GameFull, "Game full");
        const size_t bytes = tableBytes(*playerProps);
        if (!stateFits(room, 0, bytes) || !addressFits(peer.address, bytes))
            return fail(id, op, NetErrorCode::TooLarge, "room state too large");
        if (!takeJoinAllowance(peer.address, bytes))
            return fail(id, op, NetErrorCode::TooLarge, "joins from this address carry too much; try again later");
        seat(room);
        return enterRoom(id, peer, room, false, nullptr);
    }
    if (op == NetOp::JoinRoom) return fail(id, op, NetErrorCode::GameDoesNotExist, "Game does not exist");
    if (existing != rooms_.end()) return fail(id, op, NetErrorCode::GameIdAlreadyExists, "A game with this name exists");
    auto room = std::make_unique<Room>();
    room->key = key;
    ++roomsMade_;
    room->streamPhase = std::fmod(double(roomsMade_) * 0.6180339887498949, 1.0);
    room->lobby = peer.lobby;
    room->name = roomName;
    auto opt = [&](const char* k) -> const NetValue* {
        auto it = options->find(k);
        return it == options->end() ? nullptr : &it->second;
    };
    int maxPlayers = 0;
    if (auto v = opt("maxPlayers")) maxPlayers = int(v->asInteger().value_or(0));
    if (maxPlayers <= 0 || maxPlayers > settings_.maxPlayersPerRoom) maxPlayers = settings_.maxPlayersPerRoom;
    room->maxPlayers = maxPlayers;
    if (auto v = opt("isOpen")) room->open = v->asBool().value_or(true);
    if (auto v = opt("isVisible")) room->visible = v->asBool().value_or(true);
    if (auto v = opt("publishUserId")) room->publishUserId = v->asBool().value_or(false);
    // Time-to-lives hold memory with nobody connected: the server's maximum bounds them.
    if (auto v = opt("playerTtl")) {
        const int ttl = int(v->asInteger().value_or(0));
        room->playerTtlMs = ttl < 0 || ttl > settings_.maxPlayerTtlMs ? settings_.maxPlayerTtlMs : ttl;
    }
    if (auto v = opt("emptyRoomTtl"))
        room->emptyRoomTtlMs = std::clamp(int(v->asInteger().value_or(0)), 0, settings_.maxEmptyRoomTtlMs);
    if (auto v = opt("lobbyProperties"); v && v->asStringArray()) room->lobbyProperties = *v->asStringArray();
    if (room->lobbyProperties.size() > settings_.maxPropertyKeys ||
        std::any_of(room->lobbyProperties.begin(), room->lobbyProperties.end(),
                    [&](const std::string& n) { return n.size() > settings_.maxNameLength; }))
        return fail(id, op, NetErrorCode::TooLarge, "too many listed properties");
    if (auto v = opt("properties"); v && v->asTable()) {
        if (!propertiesAllowed({}, *v->asTable())) return fail(id, op, NetErrorCode::TooLarge, "room properties too large");
        room->properties = merged({}, *v->asTable());
    }
    room->propBytes = tableBytes(room->properties);
    room->stateBytes = room->propBytes;
    const size_t wanted = room->stateBytes + tableBytes(*playerProps);
    if (wanted > stateBudget_ || stats_.storedBytes + wanted > settings_.maxStoredBytes ||
        !addressFits(peer.address, tableBytes(*playerProps)))
        return fail(id, op, NetErrorCode::TooLarge, "room state too large");
    if (rooms_.size() >= settings_.maxRooms) {
        Log::warning("[RoomServer] refused a new room: the server holds " + std::to_string(rooms_.size()));
        return fail(id, op, NetErrorCode::GameIdAlreadyExists, "No room for more games");
    }
    if (!takeJoinAllowance(peer.address, tableBytes(*playerProps)))
        return fail(id, op, NetErrorCode::TooLarge, "joins from this address carry too much; try again later");
    if (!directory_->reserve(peer.lobby, roomName, settings_.maxRooms))
        return fail(id, op, NetErrorCode::GameIdAlreadyExists, "No room for more games");
    stats_.storedBytes += room->stateBytes;
    Room& r = *room;
    rooms_.emplace(key, std::move(room));
    stats_.rooms = rooms_.size();
    seat(r);
    enterRoom(id, peer, r, true, nullptr);
}

void RoomService::enterRoom(NetPeerId id, Peer& peer, Room& room, bool created, const NetTable* changesOnly) {
    leaveLobby(id, peer, false);
    room.emptySince = -1;
    if (room.master == 0 || !room.active(room.master)) room.master = peer.actor;
    NetArray players;
    for (const auto& [actor, pl] : room.players) players.push_back(playerRecord(room, pl));
    NetTable sceneOwners;
    for (const auto& [view, owner] : room.sceneOwners) sceneOwners[std::to_string(view)] = int32_t(owner);
    send(id, encodeMessage(NetOp::RoomJoined,
                           {created, room.name, int32_t(peer.actor), int32_t(room.master), int32_t(room.maxPlayers),
                            room.open, room.visible, room.properties, room.lobbyProperties, room.publishUserId,
                            int32_t(room.playerTtlMs), int32_t(room.emptyRoomTtlMs), std::move(players), serverTime(),
                            std::move(sceneOwners)}));
    // Late joiners get the room's objects and buffered calls in the order they were sent, as
    // their link takes them: what the room sends meanwhile waits behind.
    for (const auto& b : room.buffer) peer.backlog.push_back({b.packet, false});
    flushBacklog(id, peer);
    const Player& me = room.players.at(peer.actor);
    NetArray record = playerRecord(room, me);
    if (changesOnly) {
        // A returning seat: its properties field holds only the changes, and says so.
        record[4] = *changesOnly;
        record.push_back(true);
    }
    sendToRoom(room, share(encodeMessage(NetOp::PlayerJoined, {NetValue(std::move(record))})), peer.actor);
    publish(room);
}

void RoomService::leaveRoom(NetPeerId id, Peer& peer, bool becomeInactive, bool notifyLeaver) {
    // The rest of the room's buffer is of no use to a leaver; what was sent to it stays in order.
    std::erase_if(peer.backlog, [](const Peer::Pending& p) { return !p.own; });
    auto it = rooms_.find(peer.roomKey);
    peer.roomKey.clear();
    const int actor = peer.actor;
    peer.actor = 0;
    if (notifyLeaver) send(id, encodeMessage(NetOp::RoomLeft, {}));
    if (it == rooms_.end()) return;
    Room& room = *it->second;
    auto pl = room.players.find(actor);
    if (pl == room.players.end()) return;
    if (becomeInactive && room.playerTtlMs != 0) {
        pl->second.inactive = true;
        pl->second.peer = 0;
        pl->second.inactiveSince = clock_.now();
        sendToRoom(room, share(encodeMessage(NetOp::PlayerLeft, {int32_t(actor), true})), actor);
        if (room.master == actor) electMaster(room);
        publish(room);
    } else {
        removePlayer(room, actor);
    }
    closeRoomIfEmpty(room);
}

void RoomService::removePlayer(Room& room, int actor) {
    auto seat = room.players.find(actor);
    if (seat == room.players.end()) return;
    setPlayerBytes(room, seat->second, seat->second.address, 0);
    releaseIdentity(seat->second.identity);
    // Whatever the leaver buffered, and the objects it made, go with it.
    removeFromBuffer(room, [&](const Room::Buffered& b) { return b.sender == actor; });
    room.players.erase(seat);
    for (auto it = room.objects.begin(); it != room.objects.end();) {
        if (it->second.creator == actor) {
            for (int v : it->second.viewIds) room.views.erase(v);
            it = room.objects.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = room.sceneOwners.begin(); it != room.sceneOwners.end();)
        it = it->second == actor ? room.sceneOwners.erase(it) : std::next(it);
    sendToRoom(room, share(encodeMessage(NetOp::PlayerLeft, {int32_t(actor), false})), actor);
    if (room.master == actor) electMaster(room);
    publish(room);
}

void RoomService::electMaster(Room& room) {
    room.master = 0;
    for (const auto& [actor, pl] : room.players) {
        if (!pl.inactive) {
            room.master = actor;
            break;
        }
    }
    if (room.master != 0) sendToRoom(room, share(encodeMessage(NetOp::MasterChanged, {int32_t(room.master)})), 0);
}

void RoomService::closeRoomIfEmpty(Room& room) {
    if (!room.players.empty()) return;
    if (room.emptyRoomTtlMs > 0) {
        if (room.emptySince < 0) room.emptySince = clock_.now();
        return;
    }
    closeRoom(room.key);
}

void RoomService::closeRoom(const std::string& key) {
    auto it = rooms_.find(key);
    if (it == rooms_.end()) return;
    Room& room = *it->second;
    streamRooms_.erase(&room);
    auto listing = directory_->find(room.lobby, room.name);
    directory_->release(room.lobby, room.name);
    if (listing && listing->visible) {
        listing->removed = true;
        sendListing(room.lobby, *listing);
    }
    for (auto& [actor, pl] : room.players) {
        if (pl.inactive) continue;
        auto peer = peers_.find(pl.peer);
        if (peer != peers_.end()) {
            peer->second.roomKey.clear();
            send(pl.peer, encodeMessage(NetOp::RoomLeft, {}));
        }
    }
    stats_.storedBytes -= room.stateBytes + room.bufferBytes;
    for (const auto& b : room.buffer) chargeAddress(b.address, b.packet->size(), 0);
    for (auto& [actor, pl] : room.players) {
        chargeAddress(pl.address, pl.propBytes, 0);
        releaseIdentity(pl.identity);
    }
    rooms_.erase(it);
    stats_.rooms = rooms_.size();
}

void RoomService::tick() {
    for (auto it = joining_.begin(); it != joining_.end();) {
        const NetPeerId id = *it++;  // flushing may finish the join and erase it
        auto peer = peers_.find(id);
        if (peer == peers_.end()) joining_.erase(id);
        else flushBacklog(id, peer->second);
    }
    const double now = clock_.now();
    if (!streamRooms_.empty()) {
        std::vector<Room*> due;
        for (Room* room : streamRooms_)
            if (room->streamDue <= now) due.push_back(room);
        for (Room* room : due) relayStreams(*room);
    }
    if (now - lastTick_ < 0.05 && now >= lastTick_) return;
    lastTick_ = now;
    checkPeers(now);
    // Allowances that have refilled are as good as none.
    const double refill = double(std::max<size_t>(settings_.joinBytesPerAddressPerSecond, 1));
    std::erase_if(joinAllowance_, [&](const auto& a) {
        return a.second.bytes + (now - a.second.at) * refill >= double(stateBudget_);
    });
    std::vector<std::string> toClose;
    for (auto& [key, room] : rooms_) {
        std::vector<int> expired;
        for (const auto& [actor, pl] : room->players)
            if (pl.inactive && room->playerTtlMs > 0 && now - pl.inactiveSince >= room->playerTtlMs / 1000.0)
                expired.push_back(actor);
        for (int actor : expired) removePlayer(*room, actor);
        if (room->players.empty()) {
            if (room->emptySince < 0) room->emptySince = now;
            if (now - room->emptySince >= room->emptyRoomTtlMs / 1000.0) toClose.push_back(key);
        }
    }
    for (const auto& key : toClose) closeRoom(key);
}

bool RoomService::stateFits(const Room& room, size_t oldBytes, size_t newBytes) const {
    if (newBytes <= oldBytes) return true;
    const size_t more = newBytes - oldBytes;
    return room.stateBytes + more <= stateBudget_ && stats_.storedBytes + more <= settings_.maxStoredBytes;
}

void RoomService::setStateBytes(Room& room, size_t& slot, size_t newBytes) {
    room.stateBytes = room.stateBytes - slot + newBytes;
    stats_.storedBytes = stats_.storedBytes - slot + newBytes;
    slot = newBytes;
}

void RoomService::setPlayerBytes(Room& room, Player& player, const std::string& address, size_t newBytes) {
    chargeAddress(player.address, player.propBytes, 0);
    chargeAddress(address, 0, newBytes);
    player.address = address;
    setStateBytes(room, player.propBytes, newBytes);
}

bool RoomService::playerStateFits(const Room& room, const Player& player, const std::string& address,
                                  size_t newBytes) const {
    if (!stateFits(room, player.propBytes, newBytes)) return false;
    // What the seat holds now counts at the address it is written from.
    const size_t held = player.address == address ? player.propBytes : 0;
    return newBytes <= held || addressFits(address, newBytes - held);
}

void RoomService::chargeAddress(const std::string& address, size_t oldBytes, size_t newBytes) {
    if (oldBytes == newBytes) return;
    size_t& held = addressBytes_[address];
    held = held - oldBytes + newBytes;
    if (held == 0) addressBytes_.erase(address);
}

bool RoomService::addressFits(const std::string& address, size_t more) const {
    auto it = addressBytes_.find(address);
    const size_t held = it == addressBytes_.end() ? 0 : it->second;
    return held + more <= settings_.maxStoredBytesPerAddress;
}

bool RoomService::takeJoinAllowance(const std::string& address, size_t bytes) {
    if (bytes == 0) return true;
    const double now = clock_.now();
    const double full = double(stateBudget_);
    auto it = joinAllowance_.try_emplace(address, JoinAllowance{full, now}).first;
    JoinAllowance& a = it->second;
    a.bytes = std::min(full, a.bytes + std::max(0.0, now - a.at) * double(settings_.joinBytesPerAddressPerSecond));
    a.at = now;
    if (double(bytes) > a.bytes) return false;
    a.bytes -= double(bytes);
    return true;
}

bool RoomService::makeBufferRoom(Room& room, Player& sender, const std::string& address, size_t bytes) {
    const size_t seats = size_t(std::max(room.maxPlayers, 1));
    const size_t shareCount = std::max<size_t>(1, settings_.maxBufferedPerRoom / seats);
    const size_t shareBytes = settings_.maxBufferedBytesPerRoom / seats;
    auto heldAt = addressBytes_.find(address);
    size_t count = sender.bufferedCount, own = sender.bufferedBytes, roomCount = room.buffer.size(),
           roomBytes = room.bufferBytes, stored = stats_.storedBytes,
           atAddress = heldAt == addressBytes_.end() ? 0 : heldAt->second;
    const auto withinShares = [&] {
        return count + 1 <= shareCount && own + bytes <= shareBytes && atAddress + bytes <= settings_.maxStoredBytesPerAddress;
    };
    // Over its share, a player's own oldest calls make way (never another player's); when even
    // all of them would not, the new one is refused and nothing is lost.
    size_t evict = 0;
    for (const auto& b : room.buffer) {
        if (withinShares()) break;
        if (b.object || b.sender != sender.actor) continue;
        const size_t n = b.packet->size();
        --count, own -= n, --roomCount, roomBytes -= n, stored -= n;
        if (b.address == address) atAddress -= n;
        ++evict;
    }
    // The room's and the server's totals are backstops: a full one refuses, it takes nothing away.
    if (!withinShares() || roomCount + 1 > settings_.maxBufferedPerRoom ||
        roomBytes + bytes > settings_.maxBufferedBytesPerRoom || stored + bytes > settings_.maxStoredBytes)
        return false;
    removeFromBuffer(room, [&](const Room::Buffered& b) {
        if (evict == 0 || b.object || b.sender != sender.actor) return false;
        --evict;
        return true;
    });
    return true;
}

void RoomService::addToBuffer(Room& room, Player& sender, int viewId, std::string method, bool object,
                              SharedBytes packet) {
    const size_t bytes = packet->size();
    room.bufferBytes += bytes;
    stats_.storedBytes += bytes;
    chargeAddress(sender.address, 0, bytes);
    ++sender.bufferedCount;
    sender.bufferedBytes += bytes;
    room.buffer.push_back({sender.actor, viewId, std::move(method), object, std::move(packet), sender.address});
}

bool RoomService::propertiesAllowed(const NetTable& current, const NetTable& changes) const {
    // More changes than keys can be held would not fit the echo to the room either.
    if (changes.size() > settings_.maxPropertyKeys) return false;
    size_t keys = current.size();
    for (const auto& [k, v] : changes) {
        if (k.size() > settings_.maxNameLength) return false;
        if (encodedSize(v) > settings_.maxPropertyBytes) return false;
        if (!v.isNull() && !current.count(k)) ++keys;
    }
    return keys <= settings_.maxPropertyKeys;
}

void RoomService::onSetRoomProperties(Peer& peer, Room& room, NetParams p) {
    auto props = p.table(0);
    auto flags = p.table(1);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!props || !flags) return malformed(id, "room properties");
    if (peer.actor != room.master)
        for (const std::string& k : settings_.masterOnlyRoomKeys)
            if (props->count(k))
                return fail(id, NetOp::SetRoomProperties, NetErrorCode::OperationNotAllowedInCurrentState,
                            "only the master client sets " + k);
    if (!propertiesAllowed(room.properties, *props)) return fail(id, NetOp::SetRoomProperties, NetErrorCode::TooLarge, "too large");
    NetTable next = merged(room.properties, *props);
    const size_t bytes = tableBytes(next);
    if (!stateFits(room, room.propBytes, bytes))
        return fail(id, NetOp::SetRoomProperties, NetErrorCode::TooLarge, "room state too large");
    NetTable appliedFlags;
    for (const auto& [k, v] : *flags) {
        if (k == "isOpen" && v.asBool()) {
            room.open = *v.asBool();
            appliedFlags[k] = v;
        } else if (k == "isVisible" && v.asBool()) {
            room.visible = *v.asBool();
            appliedFlags[k] = v;
        } else if (k == "maxPlayers" && v.asInteger()) {
            int n = int(*v.asInteger());
            if (n <= 0 || n > settings_.maxPlayersPerRoom) n = settings_.maxPlayersPerRoom;
            room.maxPlayers = n;
            appliedFlags[k] = int32_t(n);
        }
    }
    room.properties = std::move(next);
    setStateBytes(room, room.propBytes, bytes);
    sendToRoom(room, share(encodeMessage(NetOp::RoomPropertiesChanged, {int32_t(peer.actor), *props, appliedFlags})), 0);
    publish(room);
}

void RoomService::onSetPlayerProperties(Peer& peer, Room& room, NetParams p) {
    auto target = p.integer(0);
    auto props = p.table(1);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!target || !props) return malformed(id, "player properties");
    // Players write their own; the master client may write anyone's.
    if (*target != peer.actor && room.master != peer.actor) return rejected(id, "other player's properties");
    auto it = room.players.find(*target);
    if (it == room.players.end()) return fail(id, NetOp::SetPlayerProperties, NetErrorCode::InvalidArguments, "no such actor");
    if (!propertiesAllowed(it->second.properties, *props))
        return fail(id, NetOp::SetPlayerProperties, NetErrorCode::TooLarge, "too large");
    NetTable next = merged(it->second.properties, *props);
    const size_t bytes = tableBytes(next);
    if (!playerStateFits(room, it->second, it->second.address, bytes))
        return fail(id, NetOp::SetPlayerProperties, NetErrorCode::TooLarge, "room state too large");
    it->second.properties = std::move(next);
    setPlayerBytes(room, it->second, it->second.address, bytes);
    sendToRoom(room, share(encodeMessage(NetOp::PlayerPropertiesChanged, {*target, *props, int32_t(peer.actor)})), 0);
}

int RoomService::controllerOf(const Room& room, int viewId) const {
    int owner = 0;
    if (viewId >= kViewIdsPerActor) {
        auto v = room.views.find(viewId);
        if (v == room.views.end()) return -1;
        owner = v->second.owner;
    } else {
        auto s = room.sceneOwners.find(viewId);
        if (s != room.sceneOwners.end()) owner = s->second;
    }
    auto pl = room.players.find(owner);
    // A view whose owner is away (or the room) is driven by the master client.
    if (owner <= 0 || pl == room.players.end() || pl->second.inactive) return room.master;
    return owner;
}

void RoomService::onRpc(Peer& peer, Room& room, NetParams p) {
    auto viewId = p.integer(0);
    auto method = p.string(1);
    auto target = p.integer(2);
    auto targetActor = p.integer(3);
    auto args = p.array(4);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!viewId || !method || !target || !targetActor || !args || *target < 0 || *target > int(RpcTarget::Player) ||
        method->empty() || method->size() > settings_.maxNameLength)
        return malformed(id, "rpc");
    if (*viewId <= 0 || (*viewId >= kViewIdsPerActor && !room.views.count(*viewId))) return rejected(id, "rpc on unknown view");
    const SharedBytes packet =
        share(encodeMessage(NetOp::RpcDelivered, {int32_t(peer.actor), serverTime(), *viewId, *method, *args}));
    const auto t = RpcTarget(*target);
    if (t == RpcTarget::AllBuffered || t == RpcTarget::OthersBuffered) {
        Player& sender = room.players.at(peer.actor);
        if (!makeBufferRoom(room, sender, sender.address, packet->size()))
            return fail(id, NetOp::Rpc, NetErrorCode::BufferFull, "buffer of the room is full");
        addToBuffer(room, sender, *viewId, *method, false, packet);
    }
    switch (t) {
    case RpcTarget::All:
    case RpcTarget::Others:
    case RpcTarget::AllBuffered:
    case RpcTarget::OthersBuffered: sendToRoom(room, packet, peer.actor); break;
    case RpcTarget::MasterClient:
        if (room.master != peer.actor) {
            if (auto m = room.active(room.master)) send(m->peer, packet);
        }
        break;
    case RpcTarget::Player:
        if (*targetActor != peer.actor) {
            if (auto pl = room.active(*targetActor)) send(pl->peer, packet);
        }
        break;
    }
}

void RoomService::onRemoveBufferedRpcs(Peer& peer, Room& room, NetParams p) {
    auto viewId = p.integer(0);
    auto method = p.string(1);
    if (!viewId || !method) return malformed(room.players.at(peer.actor).peer, "remove rpcs");
    // Only the sender's own calls; nobody removes another player's.
    removeFromBuffer(room, [&](const Room::Buffered& b) {
        return !b.object && b.sender == peer.actor && (*viewId == 0 || b.viewId == *viewId) &&
               (method->empty() || b.method == *method);
    });
}

void RoomService::onRaiseEvent(Peer& peer, Room& room, NetParams p, NetChannel channel) {
    auto code = p.integer(0);
    auto content = p.at(1);
    auto receivers = p.integer(2);
    auto targets = p.array(3);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!code || !content || !receivers || !targets || *code < 0 || *code > 255 || *receivers < 0 ||
        *receivers > int(EventReceivers::Actors))
        return malformed(id, "event");
    if (*code >= kFirstReservedEventCode) return rejected(id, "reserved event code");
    const SharedBytes packet = share(encodeMessage(NetOp::EventDelivered, {int32_t(peer.actor), uint8_t(*code), *content}));
    switch (EventReceivers(*receivers)) {
    case EventReceivers::Others: sendToRoom(room, packet, peer.actor, channel); break;
    case EventReceivers::All: sendToRoom(room, packet, 0, channel); break;
    case EventReceivers::MasterClient:
        if (auto m = room.active(room.master)) send(m->peer, packet, channel);
        break;
    case EventReceivers::Actors: {
        std::set<int> sent;
        for (const auto& t : *targets) {
            auto actor = t.asInteger();
            if (!actor || *actor <= 0 || *actor > INT32_MAX || !sent.insert(int(*actor)).second) continue;
            if (auto pl = room.active(int(*actor))) send(pl->peer, packet, channel);
        }
        break;
    }
    }
}

void RoomService::onInstantiate(Peer& peer, Room& room, NetParams p) {
    auto path = p.string(0);
    auto pos = p.at(1);
    auto rot = p.at(2);
    auto ids = p.array(3);
    auto data = p.array(4);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!path || !pos || !pos->asVector3() || !rot || !rot->asQuaternion() || !ids || !data || ids->empty() ||
        ids->size() > settings_.maxViewsPerObject || path->size() > settings_.maxNameLength)
        return malformed(id, "instantiate");
    std::vector<int> viewIds;
    const int64_t first = int64_t(peer.actor) * kViewIdsPerActor;
    for (const auto& v : *ids) {
        auto n = v.asInteger();
        if (!n) return malformed(id, "instantiate view id");
        // Each actor allocates from its own block only.
        if (*n <= first || *n >= first + kViewIdsPerActor || room.views.count(int(*n)) ||
            std::find(viewIds.begin(), viewIds.end(), int(*n)) != viewIds.end())
            return rejected(id, "view id not the sender's or in use");
        viewIds.push_back(int(*n));
    }
    NetArray idValues;
    for (int v : viewIds) idValues.push_back(int32_t(v));
    const SharedBytes packet = share(encodeMessage(
        NetOp::Instantiated, {int32_t(peer.actor), serverTime(), *path, *pos, *rot, std::move(idValues), *data}));
    Player& sender = room.players.at(peer.actor);
    if (!makeBufferRoom(room, sender, sender.address, packet->size()))
        return fail(id, NetOp::Instantiate, NetErrorCode::BufferFull, "buffer of the room is full");
    for (int v : viewIds) room.views[v] = {peer.actor, viewIds.front()};
    room.objects[viewIds.front()] = {peer.actor, viewIds};
    addToBuffer(room, sender, viewIds.front(), {}, true, packet);
    sendToRoom(room, packet, peer.actor);
}

void RoomService::onDestroy(Peer& peer, Room& room, NetParams p) {
    auto viewId = p.integer(0);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!viewId) return malformed(id, "destroy");
    auto obj = room.objects.find(*viewId);
    if (obj == room.objects.end()) return rejected(id, "destroy of unknown object");
    const int owner = room.views.at(*viewId).owner;
    if (owner != peer.actor && room.master != peer.actor) return rejected(id, "destroy of another player's object");
    const std::vector<int> ids = obj->second.viewIds;
    removeFromBuffer(room, [&](const Room::Buffered& b) { return std::find(ids.begin(), ids.end(), b.viewId) != ids.end(); });
    for (int v : ids) room.views.erase(v);
    room.objects.erase(obj);
    sendToRoom(room, share(encodeMessage(NetOp::Destroyed, {*viewId, int32_t(peer.actor)})), peer.actor);
}

void RoomService::onStream(Peer& peer, Room& room, NetParams p) {
    auto entries = p.array(0);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!entries) return malformed(id, "stream");
    NetArray allowed;
    allowed.reserve(entries->size());
    for (const auto& e : *entries) {
        auto fields = e.asArray();
        if (!fields || fields->size() != 3 || !(*fields)[0].asInteger() || !(*fields)[1].asInteger() ||
            !(*fields)[2].asArray())
            return malformed(id, "stream entry");
        const int viewId = int(*(*fields)[0].asInteger());
        if (controllerOf(room, viewId) != peer.actor) {
            rejected(id, "stream for a view the sender does not control");
            continue;
        }
        allowed.push_back(e);
    }
    if (allowed.empty()) return;
    ByteWriter w;
    w.value(NetValue(NetArray{int32_t(peer.actor), serverTime(), std::move(allowed)}));
    holdStream(room, peer.actor, w.bytes().data(), w.size());
}

bool RoomService::forwardStream(NetPeerId id, Peer& peer, const uint8_t* data, size_t size) {
    if (peer.kind != Peer::Kind::Game || peer.roomKey.empty()) return false;
    if (!StreamScanner::scan(data, size, streamEntries_)) return false;
    Room& room = *rooms_.at(peer.roomKey);
    size_t allowed = 0, bytes = 0;
    for (StreamEntrySpan& e : streamEntries_) {
        if (controllerOf(room, e.viewId) != peer.actor) {
            rejected(id, "stream for a view the sender does not control");
            e.data = nullptr;
            continue;
        }
        ++allowed;
        bytes += e.size;
    }
    if (allowed == 0) return true;
    // `[sender, server time, entries]` as the encoder writes it, the entries as they came.
    ByteWriter w;
    w.reserve(16 + bytes);
    w.u8(uint8_t(NetType::Array));
    w.varint(3);
    w.u8(uint8_t(NetType::Int));
    w.u32(uint32_t(int32_t(peer.actor)));
    w.u8(uint8_t(NetType::Double));
    w.f64(serverTime());
    w.u8(uint8_t(NetType::Array));
    w.varint(allowed);
    for (const StreamEntrySpan& e : streamEntries_)
        if (e.data) w.raw(e.data, e.size);
    holdStream(room, peer.actor, w.bytes().data(), w.size());
    return true;
}

void RoomService::holdStream(Room& room, int sender, const uint8_t* update, size_t size) {
    if (settings_.streamIntervalMs <= 0) {
        Bytes packet;
        packet.reserve(1 + size);
        packet.push_back(uint8_t(NetOp::StreamDelivered));
        packet.insert(packet.end(), update, update + size);
        sendToRoom(room, share(std::move(packet)), sender, NetChannel::Unreliable);
        return;
    }
    if (room.pendingStreamCount++ == 0) room.firstStreamSender = sender;
    room.pendingStreams.insert(room.pendingStreams.end(), update, update + size);
    if (room.streamDue < 0) {
        // The room's next beat: an update waits less than an interval, the first of a batch
        // no longer than the rest.
        const double interval = settings_.streamIntervalMs / 1000.0;
        const double now = clock_.now();
        const double beats = std::floor(now / interval - room.streamPhase) + 1;
        room.streamDue = (beats + room.streamPhase) * interval;
        streamRooms_.insert(&room);
    }
    if (room.pendingStreams.size() >= settings_.streamBatchBytes) relayStreams(room);
}

void RoomService::relayStreams(Room& room) {
    streamRooms_.erase(&room);
    room.streamDue = -1;
    const size_t count = room.pendingStreamCount;
    room.pendingStreamCount = 0;
    if (count == 0) {
        room.pendingStreams.clear();
        return;
    }
    ByteWriter w;
    w.reserve(room.pendingStreams.size() + 16);
    if (count == 1) {
        // A lone update is a StreamDelivered's parameters as they stand.
        w.u8(uint8_t(NetOp::StreamDelivered));
        w.raw(room.pendingStreams.data(), room.pendingStreams.size());
        room.pendingStreams.clear();
        sendToRoom(room, share(w.take()), room.firstStreamSender, NetChannel::Unreliable);
        return;
    }
    // One packet for everyone, senders too: each skips its own updates.
    w.u8(uint8_t(NetOp::StreamBatch));
    w.u8(uint8_t(NetType::Array));
    w.varint(1);
    w.u8(uint8_t(NetType::Array));
    w.varint(count);
    w.raw(room.pendingStreams.data(), room.pendingStreams.size());
    room.pendingStreams.clear();
    sendToRoom(room, share(w.take()), 0, NetChannel::Unreliable);
}

void RoomService::onTransferOwnership(Peer& peer, Room& room, NetParams p) {
    auto viewId = p.integer(0);
    auto newOwner = p.integer(1);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!viewId || !newOwner) return malformed(id, "ownership");
    if (*viewId <= 0) return rejected(id, "ownership of a bad view");
    if (*newOwner != 0 && !room.active(*newOwner)) return rejected(id, "ownership to an absent player");
    if (controllerOf(room, *viewId) != peer.actor) return rejected(id, "ownership of a view the sender does not control");
    if (*viewId >= kViewIdsPerActor) {
        room.views.at(*viewId).owner = *newOwner;
    } else if (*newOwner == 0) {
        room.sceneOwners.erase(*viewId);
    } else {
        room.sceneOwners[*viewId] = *newOwner;
    }
    sendToRoom(room, share(encodeMessage(NetOp::OwnershipChanged, {*viewId, *newOwner, int32_t(peer.actor)})), 0);
}

void RoomService::onSetMasterClient(Peer& peer, Room& room, NetParams p) {
    auto actor = p.integer(0);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!actor) return malformed(id, "master");
    if (room.master != peer.actor) return rejected(id, "master change by a non-master");
    if (!room.active(*actor)) return rejected(id, "master change to an absent player");
    room.master = *actor;
    sendToRoom(room, share(encodeMessage(NetOp::MasterChanged, {*actor})), 0);
}

// ---------------------------------------------------------------- chat

void RoomService::onChatHello(NetPeerId id, Peer& peer, NetParams p) {
    auto version = p.integer(0);
    auto appId = p.string(1), appVersion = p.string(2), region = p.string(3), userId = p.string(4);
    if (!version || !appId || !appVersion || !region || !userId) return malformed(id, "chat hello");
    if (*version != kNetProtocolVersion) return refuse(id, DisconnectCause::ProtocolMismatch);
    if (userId->empty() || userId->size() > settings_.maxNameLength || appId->size() > settings_.maxNameLength)
        return refuse(id, DisconnectCause::InvalidAuthentication);
    if (!settings_.appIds.empty() && !contains(settings_.appIds, *appId))
        return refuse(id, DisconnectCause::InvalidAuthentication);
    if (!settings_.regions.empty() && !contains(settings_.regions, *region))
        return refuse(id, DisconnectCause::InvalidRegion);
    int& count = peersPerApp_["chat\n" + *appId];
    if (count >= settings_.maxPeersPerApp) {
        if (count == 0) peersPerApp_.erase("chat\n" + *appId);
        return refuse(id, DisconnectCause::MaxCcuReached);
    }
    // A second login of the same user replaces the first, but only with the token the first got.
    const std::string* token = p.string(5);
    std::string issued;
    if (!claimIdentity(id, chatIdentity(*appId, *userId), token ? *token : std::string(), issued)) {
        if (count == 0) peersPerApp_.erase("chat\n" + *appId);
        return refuse(id, DisconnectCause::InvalidAuthentication);
    }
    ++count;
    peer.kind = Peer::Kind::Chat;
    peer.appId = *appId;
    peer.appVersion = *appVersion;
    peer.region = *region;
    peer.userId = *userId;
    peer.identity = chatIdentity(*appId, *userId);
    const std::string key = peer.appId + '\n' + peer.userId;
    auto old = chatUsers_.find(key);
    if (old != chatUsers_.end() && old->second != id) {
        const NetPeerId oldId = old->second;
        chatUsers_.erase(old);
        refuse(oldId, DisconnectCause::DisconnectByServerLogic);
    }
    chatUsers_[key] = id;
    send(id, encodeMessage(NetOp::ChatWelcome, {serverTime(), issued}));
    announceStatus(peer, peer.status, peer.statusMessage, peer.hasStatusMessage);
}

NetArray RoomService::statusRecord(const std::string& appId, const std::string& userId) const {
    auto it = chatUsers_.find(appId + '\n' + userId);
    if (it == chatUsers_.end()) return NetArray{userId, int32_t(0), false, NetValue()};
    const Peer& friendPeer = peers_.at(it->second);
    if (friendPeer.status == 1) return NetArray{userId, int32_t(0), false, NetValue()};  // invisible reads as offline
    return NetArray{userId, int32_t(friendPeer.status), friendPeer.hasStatusMessage, friendPeer.statusMessage};
}

void RoomService::onChatFriends(NetPeerId id, Peer& peer, NetParams p, bool add) {
    auto users = p.strings(0);
    if (!users) return malformed(id, "friends");
    for (const auto& u : *users) {
        if (u.empty() || u.size() > settings_.maxNameLength) continue;
        const std::string key = peer.appId + '\n' + u;
        if (add) {
            if (peer.friends.size() >= settings_.maxFriends && !peer.friends.count(u)) {
                rejected(id, "too many friends");
                break;
            }
            peer.friends.insert(u);
            chatFollowers_[key].insert(id);
            send(id, encodeMessage(NetOp::ChatStatusUpdate, statusRecord(peer.appId, u)));
        } else {
            peer.friends.erase(u);
            auto fl = chatFollowers_.find(key);
            if (fl != chatFollowers_.end()) {
                fl->second.erase(id);
                if (fl->second.empty()) chatFollowers_.erase(fl);
            }
        }
    }
}

void RoomService::announceStatus(const Peer& peer, int status, const NetValue& message, bool hasMessage) {
    auto fl = chatFollowers_.find(peer.appId + '\n' + peer.userId);
    if (fl == chatFollowers_.end()) return;
    const bool hidden = status == 1;
    const Bytes packet = encodeMessage(NetOp::ChatStatusUpdate, {peer.userId, int32_t(hidden ? 0 : status),
                                                                 hidden ? false : hasMessage,
                                                                 hidden ? NetValue() : message});
    for (NetPeerId f : fl->second) send(f, packet);
}

void RoomService::onChatStatus(NetPeerId id, Peer& peer, NetParams p) {
    auto status = p.integer(0);
    auto message = p.at(1);
    auto hasMessage = p.boolean(2);
    if (!status || !message || !hasMessage || *status < 0) return malformed(id, "status");
    if (encodedSize(*message) > settings_.maxPropertyBytes) return malformed(id, "status too large");
    peer.status = *status;
    if (*hasMessage) {
        peer.statusMessage = *message;
        peer.hasStatusMessage = true;
    }
    announceStatus(peer, peer.status, peer.statusMessage, *hasMessage);
}

void RoomService::onChatMessage(NetPeerId id, Peer& peer, NetParams p) {
    auto target = p.string(0);
    auto message = p.at(1);
    if (!target || !message) return malformed(id, "private message");
    if (encodedSize(*message) > settings_.maxPropertyBytes) return malformed(id, "message too large");
    auto it = chatUsers_.find(peer.appId + '\n' + *target);
    if (it == chatUsers_.end()) return;  // offline users get nothing, as on the hosted service
    send(it->second, encodeMessage(NetOp::ChatPrivateMessageDelivered, {peer.userId, *message}));
}

}  // namespace zup
