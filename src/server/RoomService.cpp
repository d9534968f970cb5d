// The room service's connections, lobbies, sending, its periodic tick and the chat
// directory; rooms, properties and the relay of calls and streams have files of their own.
#include "server/RoomService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/log/Log.h"
#include "server/RoomServiceParts.h"

namespace zup {

using namespace roomparts;

namespace {

// Builds 32 hex characters from four random draws, lowest byte of each draw first: a draw of
// 0x12345678 adds "78563412".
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
    // Differences of all characters are ORed together, so the time taken does not depend on where
    // the first one is. "abc" against "abd" leaves 0x63 ^ 0x64 = 7, which is not zero, so they
    // differ.
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= uint8_t(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

RoomService::RoomService(ServerSettings settings, NetHostLink& link, const NetClock& clock,
                         std::shared_ptr<RoomDirectory> directory)
    : settings_(std::move(settings)), link_(link), clock_(clock),
      directory_(directory ? std::move(directory) : std::make_shared<LocalRoomDirectory>()) {
    // What a join sends besides properties: names of every player, listed names, scene owners.
    const size_t reserve = size_t(std::max(settings_.maxPlayersPerRoom, 1)) * (2 * settings_.maxNameLength + 64) +
                           settings_.maxPropertyKeys * (settings_.maxNameLength + 8) + size_t(kViewIdsPerActor) * 16 +
                           1024;
    // Falls to 0 instead of wrapping around when the reserve alone is larger than a packet.
    const size_t fits = settings_.maxMessageBytes > reserve ? settings_.maxMessageBytes - reserve : 0;
    stateBudget_ = std::min(settings_.maxRoomStateBytes, fits);
    if (stateBudget_ < settings_.maxRoomStateBytes)
        Log::warning("[RoomServer] room state limit lowered to " + std::to_string(stateBudget_) +
                     " bytes so a join fits one packet");
    // checkPeers drops a peer above this limit, so it must leave room for two packets of full
    // size. With maxMessageBytes at 1000 a configured 1500 becomes 2000.
    settings_.maxQueuedBytesPerPeer = std::max(settings_.maxQueuedBytesPerPeer, 2 * settings_.maxMessageBytes);
}

// The directory can be shared and outlive this service, so names left reserved in it would stay
// taken.
RoomService::~RoomService() {
    // The link may already be gone: free the names, send nothing.
    for (const auto& [key, room] : rooms_) directory_->release(room->lobby, room->name);
}

// ---------------------------------------------------------------- sending

bool RoomService::sendable(size_t bytes) {
    // A packet of exactly maxMessageBytes still passes. The caller must give up on false, since
    // the drop has been counted and logged here.
    if (bytes <= settings_.maxMessageBytes) return true;
    ++stats_.sendDrops;
    Log::error("[RoomServer] dropped a " + std::to_string(bytes) + "-byte packet over the packet size (total " +
               std::to_string(stats_.sendDrops) + ")");
    return false;
}

// Goes past the peer's backlog, so it suits only messages whose order against a join in progress
// does not matter, such as Pong or the final Disconnect. Everything else belongs in send.
void RoomService::sendNow(NetPeerId id, const Bytes& packet, NetChannel channel) {
    if (!sendable(packet.size())) return;
    ++stats_.packetsOut;
    link_.send(id, packet, channel);
}

// Wraps the bytes for sharing only when they have to wait in the backlog; with an empty backlog
// they go straight to the link.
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
        // The true marks the entry as own traffic, whose size counts in backlogOwnBytes until
        // flushBacklog takes it out again. checkPeers adds that sum to what the link has queued,
        // so a joiner that falls behind is still noticed.
        it->second.backlog.push_back({packet, true});
        it->second.backlogOwnBytes += packet->size();
        return;
    }
    sendNow(id, *packet, channel);
}

// Splits the active players in two: those with a backlog get the packet through send, which keeps
// their order, and the rest share one sendToMany call. The size is checked once up front, so an
// oversized packet counts as one drop and not one per player.
void RoomService::sendToRoom(Room& room, const SharedBytes& packet, int exceptActor, NetChannel channel) {
    if (!sendable(packet->size())) return;
    // The member vector is reused to save an allocation per packet. Nothing called before
    // sendToMany may therefore start another sendToRoom.
    std::vector<NetPeerId>& direct = roomPeers_;
    direct.clear();
    for (const auto& [actor, player] : room.players) {
        if (player.inactive || actor == exceptActor) continue;
        // Only a peer still taking in a join has anything held back (most of the time none).
        if (!joining_.empty() && joining_.count(player.peer)) send(player.peer, packet, channel);
        else direct.push_back(player.peer);
    }
    if (direct.empty()) return;
    // Counts only the direct receivers, because sendNow counts its own packets.
    stats_.packetsOut += direct.size();
    link_.sendToMany(direct, packet, channel);
}

// Feeds held packets to the link while its queue is below joinWindowBytes. The test comes before
// each packet, so the last one may overshoot: with a window of 100 and 90 queued, a packet of 50
// still goes and the loop stops at 140.
void RoomService::flushBacklog(NetPeerId id, Peer& peer) {
    while (!peer.backlog.empty() && link_.queuedBytes(id) < settings_.joinWindowBytes) {
        Peer::Pending next = std::move(peer.backlog.front());
        peer.backlog.pop_front();
        // Subtracted before the size check, so that a packet dropped there does not stay in the
        // count.
        if (next.own) peer.backlogOwnBytes -= next.packet->size();
        if (!sendable(next.packet->size())) continue;
        // Joiners share the buffer's bytes instead of a copy each.
        ++stats_.packetsOut;
        link_.sendToMany({id}, next.packet, NetChannel::Reliable);
    }
    // joining_ has to match the peers whose backlog is not empty: tick flushes only those, and
    // sendToRoom treats everyone else as direct.
    if (peer.backlog.empty()) joining_.erase(id);
    else joining_.insert(id);
}

// Uses send and not sendNow, so a failure reported during a join arrives behind the state queued
// before it.
void RoomService::fail(NetPeerId id, NetOp op, NetErrorCode code, const std::string& message) {
    send(id, encodeMessage(NetOp::OpFailed, {int32_t(op), int32_t(code), message}));
}

// For packets that cannot be read or hold values out of range. Only the packet is lost; the peer
// stays connected.
void RoomService::malformed(NetPeerId id, const char* what) {
    ++stats_.malformed;
    // Only the first few of a flood reach the log.
    if (stats_.malformed <= 20 || stats_.malformed % 1000 == 0)
        Log::warning("[RoomServer] dropped malformed packet from peer " + std::to_string(id) + ": " + what +
                     " (total " + std::to_string(stats_.malformed) + ")");
}

// For messages that are readable but not allowed in the peer's present state. The client gets no
// answer.
void RoomService::rejected(NetPeerId id, const char* what) {
    ++stats_.rejected;
    if (stats_.rejected <= 20 || stats_.rejected % 1000 == 0)
        Log::warning("[RoomServer] refused from peer " + std::to_string(id) + ": " + what);
}

// The order of the fields is what clients read by position. The user id becomes an empty string,
// not a missing field, when the room does not publish ids, so the later positions stay the same.
NetArray RoomService::playerRecord(const Room& room, const Player& p) const {
    return NetArray{int32_t(p.actor), p.nickname, room.publishUserId ? p.userId : std::string(), p.inactive, p.properties};
}

// ---------------------------------------------------------------- peers

void RoomService::onPeerConnected(NetPeerId id) {
    Peer& peer = peers_[id];
    // Starts the hello timeout, which checkPeers applies for as long as the peer's kind is New.
    peer.connectedAt = clock_.now();
    peer.address = link_.peerAddress(id);
    stats_.peers = peers_.size();
}

// Undoes everything the connection registered elsewhere, and erases the peer record last because
// the steps before it read it. refuse and dropPeer call it directly; a second call for the same id
// finds no record and does nothing.
void RoomService::onPeerDisconnected(NetPeerId id) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    Peer& peer = it->second;
    if (!peer.roomKey.empty()) leaveRoom(id, peer, true, false);
    leaveLobby(id, peer, false);
    if (peer.kind == Peer::Kind::Chat) {
        const std::string key = peer.appId + '\n' + peer.userId;
        auto cu = chatUsers_.find(key);
        // When a newer login has taken over the user id, the entry no longer belongs to this
        // connection. Without the comparison, the old one's end would remove the new login and
        // show the user as offline.
        if (cu != chatUsers_.end() && cu->second == id) {
            chatUsers_.erase(cu);
            announceStatus(peer, 0, NetValue(), false);
        }
        // Takes the peer off the follower lists it joined through its friends, so announceStatus
        // does not go on sending to a connection that is gone.
        for (const auto& f : peer.friends) {
            auto fl = chatFollowers_.find(peer.appId + '\n' + f);
            if (fl == chatFollowers_.end()) continue;
            fl->second.erase(id);
            if (fl->second.empty()) chatFollowers_.erase(fl);
        }
    }
    // A peer is counted per app only when its hello succeeds, which is also when its kind changes.
    // One that is still New must not lower the count.
    if (peer.kind != Peer::Kind::New) {
        auto& count = peersPerApp_[(peer.kind == Peer::Kind::Chat ? "chat\n" : "game\n") + peer.appId];
        if (--count <= 0) peersPerApp_.erase((peer.kind == Peer::Kind::Chat ? "chat\n" : "game\n") + peer.appId);
    }
    // Gives back this connection's hold only; the token lives on while others hold the same
    // identity.
    if (!peer.identity.empty()) releaseIdentity(peer.identity);
    joining_.erase(id);
    peers_.erase(it);
    stats_.peers = peers_.size();
}

// Tells the peer the cause, closes the link and then erases the records. A caller's Peer reference
// is dead afterwards, so it must return without touching it.
void RoomService::refuse(NetPeerId id, DisconnectCause cause) {
    // Sent past the backlog, since nothing would flush a backlog once the peer's record is erased.
    sendNow(id, encodeMessage(NetOp::Disconnect, {int32_t(cause)}));
    link_.disconnect(id, cause);
    onPeerDisconnected(id);
}

// Unlike refuse, sends no Disconnect message and does not wait for queued data. As there, the
// peer's record is gone on return.
void RoomService::dropPeer(NetPeerId id, DisconnectCause cause, const char* why) {
    Log::warning(std::string("[RoomServer] dropped peer ") + std::to_string(id) + ": " + why);
    // At once: what is queued for it is what has to go.
    link_.drop(id, cause);
    onPeerDisconnected(id);
}

// Only collects ids in the first loop, because refuse and dropPeer erase from peers_ and would
// break the iteration.
void RoomService::checkPeers(double now) {
    std::vector<NetPeerId> late, overflowing;
    size_t total = 0;
    NetPeerId largest = 0;
    size_t largestBytes = 0;
    for (auto& [id, peer] : peers_) {
        // Clock values are seconds and the limit is milliseconds: connected at 10.0 and checked at
        // 15.0 gives 5000, which closes the peer if the timeout is 5000.
        if (peer.kind == Peer::Kind::New && (now - peer.connectedAt) * 1000 >= settings_.helloTimeoutMs) {
            late.push_back(id);
            continue;
        }
        // Backlog entries not marked as own are left out, so the join state still held back does
        // not count against the joiner.
        const size_t queued = link_.queuedBytes(id) + peer.backlogOwnBytes;
        total += queued;
        // Peers over their own limit are dropped anyway, so the largest is sought among the
        // others.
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
    // At most one peer goes for the shared budget in each pass. With 2 MB allowed per peer the
    // budget is 128 MB. The lookup guards against a peer that the loops above have already
    // removed.
    if (largest != 0 && total > totalLimit && peers_.count(largest)) {
        ++stats_.overflowDrops;
        dropPeer(largest, DisconnectCause::ServerTimeout, "the largest queue while the server holds too much");
    }
}

// The first to claim a free key gets a new token; anyone after that must present the same token
// while the key has holders. Each success adds one hold, which a call to releaseIdentity must give
// back. An empty token never matches an issued one, as their lengths differ.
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

// Adds a hold to an identity besides that of its connection, so its token stays valid after the
// connection lets go. An empty key is ignored.
void RoomService::holdIdentity(const std::string& key) {
    if (!key.empty()) ++identities_[key].holders;
}

void RoomService::releaseIdentity(const std::string& key) {
    auto it = identities_.find(key);
    if (it == identities_.end()) return;
    // With the last hold the token is forgotten, and the next claimant of the key is given a new
    // one.
    if (--it->second.holders <= 0) identities_.erase(it);
}

void RoomService::onPacket(NetPeerId id, const uint8_t* data, size_t size, NetChannel channel) {
    ++stats_.packetsIn;
    auto it = peers_.find(id);
    // Packets from a peer whose records are already erased are dropped silently.
    if (it == peers_.end()) return;
    if (size > settings_.maxMessageBytes) return malformed(id, "too large");
    // Streams are most of what arrives: relayed from their bytes, not decoded.
    if (channel == NetChannel::Unreliable && size > 0 && data[0] == uint8_t(NetOp::Stream) &&
        forwardStream(id, it->second, data, size))
        return;
    // Also reached by a stream that forwardStream declined, which then takes the ordinary way
    // through handle and onStream.
    auto msg = decodeMessage(data, size);
    if (!msg) return malformed(id, "undecodable");
    handle(id, it->second, *msg, channel);
}

// Narrows down in stages: the channel, then hello, ping, chat, operations that work outside a
// room, and last those that need one. A handler may erase the peer through refuse, so each call
// returns at once and nothing after it uses the reference.
void RoomService::handle(NetPeerId id, Peer& peer, const NetMessage& msg, NetChannel channel) {
    NetParams p{msg.params};
    // Streams travel unreliable, and events may; everything else is reliable and ordered.
    const bool unreliableOp = msg.op == NetOp::Stream || msg.op == NetOp::RaiseEvent;
    // RaiseEvent passes on either channel, Stream only on the unreliable one, and an Rpc sent
    // unreliably is dropped here.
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
        // Echoes the client's own time beside the server's. It skips the backlog, so a long join
        // does not inflate the measured round trip.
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
        // A missing flag counts as false.
        return leaveRoom(id, peer, p.boolean(0).value_or(false), true);
    }
    case NetOp::SetNickname: {
        auto nick = p.string(0);
        if (!nick || nick->size() > settings_.maxNameLength) return malformed(id, "nickname");
        peer.nickname = *nick;
        if (!peer.roomKey.empty()) {
            // A roomKey that is set means that the room exists and holds a player under
            // peer.actor. at() throws if that is ever broken, so whatever removes a room or a
            // player must clear the peer's key as well.
            Room& room = *rooms_.at(peer.roomKey);
            room.players.at(peer.actor).nickname = *nick;
            sendToRoom(room, share(encodeMessage(NetOp::NicknameChanged, {int32_t(peer.actor), *nick})), peer.actor);
        }
        return;
    }
    default: break;
    }
    // The handlers below take a Room by reference, so a peer without one has to be stopped here. A
    // second hello outside a room ends here too.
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

// Checks everything before it changes the peer, so a refused hello leaves the kind at New and no
// count or identity behind. Parameters 0 to 5 are required, while 6, the token, may be missing.
void RoomService::onHello(NetPeerId id, Peer& peer, NetParams p) {
    auto version = p.integer(0);
    auto appId = p.string(1), appVersion = p.string(2), region = p.string(3), userId = p.string(4), nick = p.string(5);
    if (!version || !appId || !appVersion || !region || !userId || !nick) return malformed(id, "hello");
    if (*version != kNetProtocolVersion) return refuse(id, DisconnectCause::ProtocolMismatch);
    for (const std::string* s : {appId, appVersion, region, userId, nick})
        if (s->size() > settings_.maxNameLength) return refuse(id, DisconnectCause::InvalidAuthentication);
    // An empty list of apps accepts any app; the same holds for regions below.
    if (!settings_.appIds.empty() && !contains(settings_.appIds, *appId))
        return refuse(id, DisconnectCause::InvalidAuthentication);
    if (!settings_.regions.empty() && !contains(settings_.regions, *region))
        return refuse(id, DisconnectCause::InvalidRegion);
    int& count = peersPerApp_["game\n" + *appId];
    if (count >= settings_.maxPeersPerApp) {
        // The lookup above has created an entry for the app. It is erased on refusal when nobody
        // is counted, or the map would grow with every app id a client names.
        if (count == 0) peersPerApp_.erase("game\n" + *appId);
        return refuse(id, DisconnectCause::MaxCcuReached);
    }
    std::string user = *userId;
    // Runs only for a client that sent no user id, and repeats while the generated one is in use.
    // Peer 7 at clock 12.5 becomes "user-7-12500-" and six hex characters.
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
    // Count and kind change together, since onPeerDisconnected lowers the count for any peer whose
    // kind is not New.
    ++count;
    peer.kind = Peer::Kind::Game;
    peer.appId = *appId;
    peer.appVersion = *appVersion;
    peer.region = *region;
    peer.userId = user;
    peer.identity = gameIdentity(*appId, user);
    peer.nickname = *nick;
    peer.lobby = lobbyKey(peer.appId, peer.appVersion);
    // The client learns its user id here, which may be a generated one, and the token it must show
    // to claim the same id again.
    send(id, encodeMessage(NetOp::Welcome, {serverTime(), peer.userId, issued}));
}

void RoomService::joinLobby(NetPeerId id, Peer& peer) {
    peer.inLobby = true;
    // Registered before the list is built, so later changes reach this peer as single updates.
    // Joining again adds no second entry but sends the whole list once more.
    lobbies_[peer.lobby].insert(id);
    send(id, encodeMessage(NetOp::LobbyJoined, {}));
    NetArray entries;
    for (const auto& l : directory_->visibleRooms(peer.lobby)) entries.push_back(listingValue(l));
    // True marks a complete list that starts afresh; sendListing sends false for a change to one
    // room.
    send(id, encodeMessage(NetOp::RoomList, {true, std::move(entries)}));
}

// The notify flag is false when the connection is ending, as there is nobody left to tell. Calling
// it outside a lobby does nothing.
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
    // Encoded once for all members, and only after the check that somebody is there to receive it.
    const Bytes packet = encodeMessage(NetOp::RoomList, {false, NetArray{listingValue(listing)}});
    for (NetPeerId id : it->second) send(id, packet);
}

void RoomService::publish(Room& room) {
    // Must be read before the new listing is stored, as the comparison below decides whether the
    // lobby hears of it.
    auto before = directory_->find(room.lobby, room.name);
    RoomListing l;
    l.name = room.name;
    l.playerCount = room.activeCount();
    l.maxPlayers = room.maxPlayers;
    l.open = room.open;
    l.visible = room.visible;
    // Copies only the properties the room chose to show in the lobby; chosen keys that have no
    // value are skipped.
    for (const auto& k : room.lobbyProperties) {
        auto it = room.properties.find(k);
        if (it != room.properties.end()) l.lobbyProperties[k] = it->second;
    }
    directory_->publish(room.lobby, l);
    const bool wasVisible = before && before->visible;
    if (l.visible) {
        // A visible room is announced only when something listed differs: going from 3 to 4
        // players sends an update, publishing the same values again sends none.
        if (!before || before->playerCount != l.playerCount || before->maxPlayers != l.maxPlayers ||
            before->open != l.open || !wasVisible || before->lobbyProperties != l.lobbyProperties)
            sendListing(room.lobby, l);
    } else if (wasVisible) {
        // Set after the directory got its copy, so the mark travels to the clients but is not
        // stored.
        l.removed = true;
        sendListing(room.lobby, l);
    }
}

// Join backlogs and due streams are served on every call, as they depend on quick turns. The
// checks over all peers and rooms run at most about 20 times a second.
void RoomService::tick() {
    for (auto it = joining_.begin(); it != joining_.end();) {
        const NetPeerId id = *it++;  // flushing may finish the join and erase it
        auto peer = peers_.find(id);
        if (peer == peers_.end()) joining_.erase(id);
        else flushBacklog(id, peer->second);
    }
    const double now = clock_.now();
    if (!streamRooms_.empty()) {
        // The due rooms are gathered first, so the loop over streamRooms_ is finished before any
        // relaying starts.
        std::vector<Room*> due;
        for (Room* room : streamRooms_)
            if (room->streamDue <= now) due.push_back(room);
        for (Room* room : due) relayStreams(*room);
    }
    // The second condition lets the checks run when the clock has gone backwards; otherwise they
    // would pause until it caught up with lastTick_.
    if (now - lastTick_ < 0.05 && now >= lastTick_) return;
    lastTick_ = now;
    checkPeers(now);
    // Allowances that have refilled are as good as none.
    const double refill = double(std::max<size_t>(settings_.joinBytesPerAddressPerSecond, 1));
    // An entry is dropped once its bytes plus the refill since then reach the full budget. With
    // 1000 left, 500 a second and a budget of 2000 that takes 2 seconds.
    std::erase_if(joinAllowance_, [&](const auto& a) {
        return a.second.bytes + (now - a.second.at) * refill >= double(stateBudget_);
    });
    std::vector<std::string> toClose;
    for (auto& [key, room] : rooms_) {
        std::vector<int> expired;
        for (const auto& [actor, pl] : room->players)
            if (pl.inactive && room->playerTtlMs > 0 && now - pl.inactiveSince >= room->playerTtlMs / 1000.0)
                expired.push_back(actor);
        // Removed after the loop over the players, which must not change while it is being walked.
        for (int actor : expired) removePlayer(*room, actor);
        // Inactive players still hold their seats, so a room counts as empty only when these have
        // expired too. A negative emptySince means the wait has not begun; with a limit of 0 the
        // room closes in the same pass.
        if (room->players.empty()) {
            if (room->emptySince < 0) room->emptySince = now;
            if (now - room->emptySince >= room->emptyRoomTtlMs / 1000.0) toClose.push_back(key);
        }
    }
    // Closed only now, so that rooms_ does not change under the loop above.
    for (const auto& key : toClose) closeRoom(key);
}

// ---------------------------------------------------------------- chat

void RoomService::onChatHello(NetPeerId id, Peer& peer, NetParams p) {
    auto version = p.integer(0);
    auto appId = p.string(1), appVersion = p.string(2), region = p.string(3), userId = p.string(4);
    if (!version || !appId || !appVersion || !region || !userId) return malformed(id, "chat hello");
    if (*version != kNetProtocolVersion) return refuse(id, DisconnectCause::ProtocolMismatch);
    // Unlike the game hello, an empty user id is refused and not replaced by a generated one,
    // because friends address a chat user by it.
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
    // Comes before the old login is refused: that lowers the same count, and with this one
    // included it goes from 2 to 1 instead of being erased at 0. The identity claimed above
    // likewise keeps its token when the old hold is released.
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
        // Erased before refuse, so that onPeerDisconnected finds no entry of the old connection
        // and does not announce the user as offline in the middle of the change.
        chatUsers_.erase(old);
        refuse(oldId, DisconnectCause::DisconnectByServerLogic);
    }
    chatUsers_[key] = id;
    send(id, encodeMessage(NetOp::ChatWelcome, {serverTime(), issued}));
    announceStatus(peer, peer.status, peer.statusMessage, peer.hasStatusMessage);
}

// Gives the same four fields that announceStatus sends, with 0 and no message for an unknown or
// offline user.
NetArray RoomService::statusRecord(const std::string& appId, const std::string& userId) const {
    auto it = chatUsers_.find(appId + '\n' + userId);
    if (it == chatUsers_.end()) return NetArray{userId, int32_t(0), false, NetValue()};
    // Relies on chatUsers_ naming only peers that still exist, which onPeerDisconnected and the
    // replacement in onChatHello keep true.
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
            // A friend already listed passes even at the limit, which just sends the status again.
            // At the limit the rest of the list is skipped, but those added before stay.
            if (peer.friends.size() >= settings_.maxFriends && !peer.friends.count(u)) {
                rejected(id, "too many friends");
                break;
            }
            peer.friends.insert(u);
            // Recorded even when that user is offline or unknown, so a later login reaches this
            // follower through announceStatus.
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

// Sends one encoded packet to all followers of the user within the same app. The peer's stored
// status is not read, so onPeerDisconnected can pass 0 while the record still holds the old one.
void RoomService::announceStatus(const Peer& peer, int status, const NetValue& message, bool hasMessage) {
    auto fl = chatFollowers_.find(peer.appId + '\n' + peer.userId);
    if (fl == chatFollowers_.end()) return;
    // Status 1 goes out as 0 without a message, so followers cannot tell an invisible user from an
    // offline one. statusRecord applies the same rule and has to be changed along with it.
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
    // Without a new message the stored one is kept: current followers get an update marked as
    // having none, while statusRecord still gives the old message to anyone who asks later.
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
    // The key holds the sender's own app id, so messages stay within one app. Invisible users are
    // in this map as well and do receive them.
    auto it = chatUsers_.find(peer.appId + '\n' + *target);
    if (it == chatUsers_.end()) return;  // offline users get nothing, as on the hosted service
    send(it->second, encodeMessage(NetOp::ChatPrivateMessageDelivered, {peer.userId, *message}));
}

}  // namespace zup
