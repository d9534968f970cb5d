// The room service's rooms: creating and joining them, a player's entry, leaving
// and removal, the master's election and a room's closing.
#include "server/RoomService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log/Log.h"
#include "server/RoomServiceParts.h"

namespace zup {

using namespace roomparts;

// ---------------------------------------------------------------- rooms

void RoomService::onCreateOrJoin(NetPeerId id, Peer& peer, NetOp op, NetParams p) {
    // Creating, joining and join-or-create all pass here. An existing room is joined unless the
    // request is to create; a missing one is made unless the request is only to join. Every
    // refusal comes before the peer is seated.
    auto name = p.string(0);
    auto options = p.table(1);
    auto playerProps = p.table(2);
    if (!name || !options || !playerProps || name->size() > settings_.maxNameLength) return malformed(id, "join");
    if (!peer.roomKey.empty()) return fail(id, op, NetErrorCode::OperationNotAllowedInCurrentState, "already in a room");
    if (!propertiesAllowed({}, *playerProps)) return fail(id, op, NetErrorCode::TooLarge, "player properties too large");

    std::string roomName = *name;
    // Only a create request may leave the name empty: after serial 7 it gets "room-8". The other
    // requests are refused without a name.
    if (op == NetOp::CreateRoom && roomName.empty()) roomName = "room-" + std::to_string(++roomSerial_);
    if (roomName.empty()) return fail(id, op, NetErrorCode::GameDoesNotExist, "Game does not exist");
    const std::string key = roomKeyOf(peer.lobby, roomName);
    auto existing = rooms_.find(key);
    // Shared by joining and creating, for a seat that is new to the room. It checks nothing: the
    // limits must have been tested, and the room's own bytes counted, before it runs. The actor
    // number advances with each seat, so a newcomer does not get the number of someone who left.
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
            // An empty user id matches no seat; otherwise any two players without one would be
            // taken for the same person.
            if (pl.userId != peer.userId || peer.userId.empty()) continue;
            // A seat still in use is not taken over, and a closed room refuses returning players
            // as well. Fullness is not tested, because an inactive seat is still counted among the
            // players.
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
                // A null is a change only if the seat has the key, any other value only if it is
                // new or different. For a seat with a=1 and b=2, sending a=1, b=3 and c=null
                // leaves just b=3.
                if (v.isNull() ? had != pl.properties.end() : had == pl.properties.end() || !(had->second == v))
                    changes[k] = v;
            }
            // Only the changes are charged, as they are what goes out to the others. This spends
            // allowance, so it is the last of the refusals, and from here on the return succeeds.
            if (!takeJoinAllowance(peer.address, tableBytes(changes)))
                return fail(id, op, NetErrorCode::TooLarge, "joins from this address carry too much; try again later");
            pl.inactive = false;
            pl.peer = id;
            pl.nickname = peer.nickname;
            pl.properties = std::move(props);
            // Moves the seat's bytes to the address the player has now. The identity is left
            // alone: the seat held it throughout the absence.
            setPlayerBytes(room, pl, peer.address, bytes);
            peer.roomKey = key;
            peer.actor = actor;
            enterRoom(id, peer, room, false, &changes);
            return;
        }
        if (!room.open) return fail(id, op, NetErrorCode::GameClosed, "Game closed");
        // Seats of absent players count: with maxPlayers at 4, three active players and one
        // inactive seat make a full room.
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
    // Built apart from rooms_ and from the stored totals, so any refusal below simply drops it and
    // there is nothing to give back.
    auto room = std::make_unique<Room>();
    room->key = key;
    ++roomsMade_;
    // Spreads the rooms' stream beats over the interval: the first three rooms get phases of about
    // 0.618, 0.236 and 0.854. holdStream needs a value from 0 up to, but not including, 1.
    room->streamPhase = std::fmod(double(roomsMade_) * 0.6180339887498949, 1.0);
    room->lobby = peer.lobby;
    room->name = roomName;
    auto opt = [&](const char* k) -> const NetValue* {
        auto it = options->find(k);
        return it == options->end() ? nullptr : &it->second;
    };
    int maxPlayers = 0;
    // A value that is not an integer reads as 0 and so becomes the server's limit, like any other
    // value out of range.
    if (auto v = opt("maxPlayers")) maxPlayers = int(v->asInteger().value_or(0));
    if (maxPlayers <= 0 || maxPlayers > settings_.maxPlayersPerRoom) maxPlayers = settings_.maxPlayersPerRoom;
    room->maxPlayers = maxPlayers;
    if (auto v = opt("isOpen")) room->open = v->asBool().value_or(true);
    if (auto v = opt("isVisible")) room->visible = v->asBool().value_or(true);
    if (auto v = opt("publishUserId")) room->publishUserId = v->asBool().value_or(false);
    // Time-to-lives hold memory with nobody connected: the server's maximum bounds them.
    if (auto v = opt("playerTtl")) {
        const int ttl = int(v->asInteger().value_or(0));
        // A negative time means the longest allowed, while 0 stays 0 and makes leaveRoom remove
        // the seat at once. The empty room's time below differs: there a negative value becomes 0.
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
    // Set directly, not through setStateBytes, because the server's total must not include the
    // room until it is really kept.
    room->stateBytes = room->propBytes;
    // Includes the creator's properties, which the seat will add. The address is tested for those
    // alone, since the room's own properties are not charged to an address.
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
    // Claims the name in the directory, so it comes after every other refusal; closeRoom is what
    // releases it.
    if (!directory_->reserve(peer.lobby, roomName, settings_.maxRooms))
        return fail(id, op, NetErrorCode::GameIdAlreadyExists, "No room for more games");
    // Adds only the room's own properties. The seat's bytes are added by setPlayerBytes inside
    // seat, and adding wanted here would count them twice.
    stats_.storedBytes += room->stateBytes;
    // Taken before the pointer is moved into the map; the room itself stays where it is on the
    // heap, so the reference holds.
    Room& r = *room;
    rooms_.emplace(key, std::move(room));
    stats_.rooms = rooms_.size();
    seat(r);
    enterRoom(id, peer, r, true, nullptr);
}

// The last step of every entry. The seat must already be in room.players, because the list sent to
// the newcomer includes the newcomer. Leaving a null changesOnly marks a new seat; a table marks a
// returning one.
void RoomService::enterRoom(NetPeerId id, Peer& peer, Room& room, bool created, const NetTable* changesOnly) {
    leaveLobby(id, peer, false);
    // Stops the empty room's countdown, so a later emptying is timed from its own start.
    room.emptySince = -1;
    // A room where everyone was away has no master, so the first to enter takes the role. It is
    // settled before RoomJoined is encoded, which carries it.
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
    // The room is looked up before the key is cleared, and the actor number is saved below for the
    // same reason.
    auto it = rooms_.find(peer.roomKey);
    peer.roomKey.clear();
    const int actor = peer.actor;
    peer.actor = 0;
    if (notifyLeaver) send(id, encodeMessage(NetOp::RoomLeft, {}));
    if (it == rooms_.end()) return;
    Room& room = *it->second;
    auto pl = room.players.find(actor);
    if (pl == room.players.end()) return;
    // An inactive seat keeps its properties, buffered calls, objects and charged bytes for the
    // player's return. With a time of 0 the seat is removed even if it was meant to stay.
    if (becomeInactive && room.playerTtlMs != 0) {
        pl->second.inactive = true;
        pl->second.peer = 0;
        pl->second.inactiveSince = clock_.now();
        sendToRoom(room, share(encodeMessage(NetOp::PlayerLeft, {int32_t(actor), true})), actor);
        // Must follow the inactive mark, or the leaver could be elected again.
        if (room.master == actor) electMaster(room);
        publish(room);
    } else {
        removePlayer(room, actor);
    }
    // May destroy the room, so the reference must not be used after this call.
    closeRoomIfEmpty(room);
}

// Ends a seat for good. The bytes and the identity are given back while the seat still exists, and
// the others are told once its objects are gone. It does not close the room; leaveRoom does that
// afterwards.
void RoomService::removePlayer(Room& room, int actor) {
    auto seat = room.players.find(actor);
    if (seat == room.players.end()) return;
    setPlayerBytes(room, seat->second, seat->second.address, 0);
    releaseIdentity(seat->second.identity);
    // Whatever the leaver buffered, and the objects it made, go with it.
    removeFromBuffer(room, [&](const Room::Buffered& b) { return b.sender == actor; });
    room.players.erase(seat);
    for (auto it = room.objects.begin(); it != room.objects.end();) {
        // The creator decides here, not the owner: objects the leaver made go even if their views
        // were handed to others. Objects it had merely been given stay, and controllerOf passes
        // them to the master.
        if (it->second.creator == actor) {
            for (int v : it->second.viewIds) room.views.erase(v);
            it = room.objects.erase(it);
        } else {
            ++it;
        }
    }
    // Without an entry a scene view belongs to the room again.
    for (auto it = room.sceneOwners.begin(); it != room.sceneOwners.end();)
        it = it->second == actor ? room.sceneOwners.erase(it) : std::next(it);
    sendToRoom(room, share(encodeMessage(NetOp::PlayerLeft, {int32_t(actor), false})), actor);
    if (room.master == actor) electMaster(room);
    publish(room);
}

// Picks the first active seat in the order of room.players. If all are away the master stays 0,
// nothing is sent, and enterRoom gives the role to whoever comes next.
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
    // Inactive seats keep the room from being empty.
    if (!room.players.empty()) return;
    if (room.emptyRoomTtlMs > 0) {
        // Set only when the countdown is not yet running, so asking again does not prolong the
        // room's life.
        if (room.emptySince < 0) room.emptySince = clock_.now();
        return;
    }
    closeRoom(room.key);
}

// The key may be the room's own, as when closeRoomIfEmpty calls, so it must not be read after the
// room is erased; the erase therefore goes by iterator.
void RoomService::closeRoom(const std::string& key) {
    auto it = rooms_.find(key);
    if (it == rooms_.end()) return;
    Room& room = *it->second;
    streamRooms_.erase(&room);
    // Fetched before the name is released. Only a visible listing is announced as removed.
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
    // Takes off the whole room at once: its own properties, all seats and the buffer. Going
    // through setPlayerBytes as well would subtract the seats twice.
    stats_.storedBytes -= room.stateBytes + room.bufferBytes;
    // Address charges have no total per room, so they are returned entry by entry and then seat by
    // seat. Inactive seats are included, since they stay charged and keep their identity while
    // away.
    for (const auto& b : room.buffer) chargeAddress(b.address, b.packet->size(), 0);
    for (auto& [actor, pl] : room.players) {
        chargeAddress(pl.address, pl.propBytes, 0);
        releaseIdentity(pl.identity);
    }
    rooms_.erase(it);
    stats_.rooms = rooms_.size();
}

}  // namespace zup
