// The room service's relay: calls (buffered within each sender's share), events,
// networked objects, stream updates and the hand-over of views and of the master role.
#include "server/RoomService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log/Log.h"
#include "server/RoomServiceParts.h"

namespace zup {

using namespace roomparts;

// Decides on copies of the counters first and touches the buffer only once the new call is known
// to fit, so a refusal costs the sender none of its older calls. The caller must add the packet
// afterwards with addToBuffer; nothing is reserved here.
bool RoomService::makeBufferRoom(Room& room, Player& sender, const std::string& address, size_t bytes) {
    const size_t seats = size_t(std::max(room.maxPlayers, 1));
    // With 1000 calls per room and 4 seats, each player may hold 250. The floor of one lets a
    // player buffer a call even when there are more seats than calls allowed. The byte share has
    // no such floor.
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
    // addToBuffer appends, so walking from the front meets the oldest calls first. With a share of
    // 3 and 3 calls held, the first is given up, the count falls to 2, and the new call makes 3
    // again.
    for (const auto& b : room.buffer) {
        if (withinShares()) break;
        // Objects count towards their sender's share but are never given up here; dropping one
        // would hide a live object from late joiners.
        if (b.object || b.sender != sender.actor) continue;
        const size_t n = b.packet->size();
        --count, own -= n, --roomCount, roomBytes -= n, stored -= n;
        // An older call may be charged to an address the seat has since left; dropping it then
        // frees nothing at the current one.
        if (b.address == address) atAddress -= n;
        ++evict;
    }
    // The room's and the server's totals are backstops: a full one refuses, it takes nothing away.
    if (!withinShares() || roomCount + 1 > settings_.maxBufferedPerRoom ||
        roomBytes + bytes > settings_.maxBufferedBytesPerRoom || stored + bytes > settings_.maxStoredBytes)
        return false;
    // Repeats the choice of the loop above by counting evict down. The two conditions must stay
    // alike, and the entries must be asked about once each from the front, or other calls go than
    // those that were counted.
    removeFromBuffer(room, [&](const Room::Buffered& b) {
        if (evict == 0 || b.object || b.sender != sender.actor) return false;
        --evict;
        return true;
    });
    return true;
}

// Raises the room's, the server's, the address's and the sender's sums together; makeBufferRoom
// decides by them, so an entry must not be pushed any other way. The size is read first because
// the packet is moved into the entry.
void RoomService::addToBuffer(Room& room, Player& sender, int viewId, std::string method, bool object,
                              SharedBytes packet) {
    const size_t bytes = packet->size();
    room.bufferBytes += bytes;
    stats_.storedBytes += bytes;
    chargeAddress(sender.address, 0, bytes);
    ++sender.bufferedCount;
    sender.bufferedBytes += bytes;
    // The entry keeps its own copy of the address, so its bytes can later be given back where they
    // were charged, even if the player has returned from elsewhere.
    room.buffer.push_back({sender.actor, viewId, std::move(method), object, std::move(packet), sender.address});
}

// Ids below kViewIdsPerActor are scene views: they need no registration, and without an entry in
// sceneOwners they have owner 0 and fall to the master. Ids from there up must be in room.views;
// an unknown one gives -1, so that comparing the result with a sender's actor number fails.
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
    // The target is checked against the range of RpcTarget before it is cast below, so the switch
    // meets only known values.
    if (!viewId || !method || !target || !targetActor || !args || *target < 0 || *target > int(RpcTarget::Player) ||
        method->empty() || method->size() > settings_.maxNameLength)
        return malformed(id, "rpc");
    // Only ids in the actors' blocks can be looked up; the server keeps no list of scene views, so
    // any positive id below kViewIdsPerActor passes.
    if (*viewId <= 0 || (*viewId >= kViewIdsPerActor && !room.views.count(*viewId))) return rejected(id, "rpc on unknown view");
    // Encoded once: the buffer and every receiver share these bytes, so a late joiner gets the
    // call with its original server time.
    const SharedBytes packet =
        share(encodeMessage(NetOp::RpcDelivered, {int32_t(peer.actor), serverTime(), *viewId, *method, *args}));
    const auto t = RpcTarget(*target);
    // Buffering comes before sending. If the buffer is full the call reaches nobody, so the
    // players present do not see a buffered call that later joiners would miss.
    if (t == RpcTarget::AllBuffered || t == RpcTarget::OthersBuffered) {
        Player& sender = room.players.at(peer.actor);
        if (!makeBufferRoom(room, sender, sender.address, packet->size()))
            return fail(id, NetOp::Rpc, NetErrorCode::BufferFull, "buffer of the room is full");
        addToBuffer(room, sender, *viewId, *method, false, packet);
    }
    switch (t) {
    // The sender is skipped for All just as for Others. The two cases below keep to the same rule:
    // a master calling the master, or a player naming itself, is sent nothing. A target who is not
    // active is passed over without an error.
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
        // View 0 stands for any view and an empty method for any method: 0 with "Fire" drops the
        // sender's "Fire" calls on every view, and 0 with an empty name drops all its calls.
        // Entries of objects stay until the object is destroyed or its creator's seat is removed.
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
    // Both numbers are bounded before they are cast: the code goes out as one byte, and the
    // receivers value selects the case below.
    if (!code || !content || !receivers || !targets || *code < 0 || *code > 255 || *receivers < 0 ||
        *receivers > int(EventReceivers::Actors))
        return malformed(id, "event");
    if (*code >= kFirstReservedEventCode) return rejected(id, "reserved event code");
    const SharedBytes packet = share(encodeMessage(NetOp::EventDelivered, {int32_t(peer.actor), uint8_t(*code), *content}));
    switch (EventReceivers(*receivers)) {
    case EventReceivers::Others: sendToRoom(room, packet, peer.actor, channel); break;
    // Unlike a call to All, an event to All goes back to its sender too.
    case EventReceivers::All: sendToRoom(room, packet, 0, channel); break;
    case EventReceivers::MasterClient:
        if (auto m = room.active(room.master)) send(m->peer, packet, channel);
        break;
    case EventReceivers::Actors: {
        std::set<int> sent;
        for (const auto& t : *targets) {
            auto actor = t.asInteger();
            // A bad or repeated entry is skipped and the rest still go out: [3, 3, -1, 5] reaches
            // actors 3 and 5 once each, if they are active. The range is tested before the number
            // is narrowed to int.
            if (!actor || *actor <= 0 || *actor > INT32_MAX || !sent.insert(int(*actor)).second) continue;
            if (auto pl = room.active(int(*actor))) send(pl->peer, packet, channel);
        }
        break;
    }
    }
}

// Everything is checked and buffer space is found before a view is registered, so a refusal leaves
// no half-made object. Making that space may still drop the sender's own oldest buffered calls.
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
    // Each view records its owner and the object's first id. The object is keyed by that first id
    // and its buffer entry carries it, which is how onDestroy finds all three.
    for (int v : viewIds) room.views[v] = {peer.actor, viewIds.front()};
    room.objects[viewIds.front()] = {peer.actor, viewIds};
    addToBuffer(room, sender, viewIds.front(), {}, true, packet);
    sendToRoom(room, packet, peer.actor);
}

void RoomService::onDestroy(Peer& peer, Room& room, NetParams p) {
    auto viewId = p.integer(0);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!viewId) return malformed(id, "destroy");
    // Only an object's first view id finds it; naming one of its other views is refused as
    // unknown.
    auto obj = room.objects.find(*viewId);
    if (obj == room.objects.end()) return rejected(id, "destroy of unknown object");
    // The owner of the first view decides, not the creator: after a transfer the new owner may
    // destroy the object, and the creator may not unless it is the master.
    const int owner = room.views.at(*viewId).owner;
    if (owner != peer.actor && room.master != peer.actor) return rejected(id, "destroy of another player's object");
    const std::vector<int> ids = obj->second.viewIds;
    // Takes out the object's own entry and everyone's buffered calls on its views, so late joiners
    // get neither the object nor calls for views that are gone.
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
        // One misshapen entry discards the whole message, whereas an entry for a view the sender
        // does not control is dropped alone and the others go on.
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
    // Must stay the same layout as forwardStream writes by hand, since both end up in one pending
    // batch.
    w.value(NetValue(NetArray{int32_t(peer.actor), serverTime(), std::move(allowed)}));
    holdStream(room, peer.actor, w.bytes().data(), w.size());
}

// Does the work of onStream without decoding the entries' values. False means that the room was
// given nothing and the message is still to be handled; true means that it is dealt with, even
// when every entry was refused.
bool RoomService::forwardStream(NetPeerId id, Peer& peer, const uint8_t* data, size_t size) {
    if (peer.kind != Peer::Kind::Game || peer.roomKey.empty()) return false;
    if (!StreamScanner::scan(data, size, streamEntries_)) return false;
    Room& room = *rooms_.at(peer.roomKey);
    size_t allowed = 0, bytes = 0;
    for (StreamEntrySpan& e : streamEntries_) {
        if (controllerOf(room, e.viewId) != peer.actor) {
            rejected(id, "stream for a view the sender does not control");
            // A null pointer marks a refused entry for the writing loop below.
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
    // The count precedes the entries, which is why they are checked in a loop of their own first:
    // with three entries and one refused, 2 is written and then two spans. A count that differs
    // would make the array unreadable.
    w.varint(allowed);
    for (const StreamEntrySpan& e : streamEntries_)
        if (e.data) w.raw(e.data, e.size);
    holdStream(room, peer.actor, w.bytes().data(), w.size());
    return true;
}

// Takes one encoded update. Without an interval it goes out at once behind its operation byte;
// otherwise it is appended to the room's pending bytes, to leave at the next beat or as soon as
// the batch is large enough.
void RoomService::holdStream(Room& room, int sender, const uint8_t* update, size_t size) {
    if (settings_.streamIntervalMs <= 0) {
        Bytes packet;
        packet.reserve(1 + size);
        packet.push_back(uint8_t(NetOp::StreamDelivered));
        packet.insert(packet.end(), update, update + size);
        sendToRoom(room, share(std::move(packet)), sender, NetChannel::Unreliable);
        return;
    }
    // The first sender matters only if its update stays alone: relayStreams then skips that
    // player.
    if (room.pendingStreamCount++ == 0) room.firstStreamSender = sender;
    room.pendingStreams.insert(room.pendingStreams.end(), update, update + size);
    if (room.streamDue < 0) {
        // The room's next beat: an update waits less than an interval, the first of a batch
        // no longer than the rest.
        const double interval = settings_.streamIntervalMs / 1000.0;
        const double now = clock_.now();
        // Beats lie at (n + phase) * interval. With 50 ms, a phase of 0.25 and now at 1.000 s, 20
        // - 0.25 floors to 19, the beat is 20, and the batch is due at 1.0125 s. Rooms with
        // different phases therefore do not all send at the same moment.
        const double beats = std::floor(now / interval - room.streamPhase) + 1;
        room.streamDue = (beats + room.streamPhase) * interval;
        // The set holds plain pointers, so a room has to be taken out before it is destroyed, as
        // closeRoom does.
        streamRooms_.insert(&room);
    }
    if (room.pendingStreams.size() >= settings_.streamBatchBytes) relayStreams(room);
}

// Unschedules the room before anything else, so the next update held starts a new batch with a
// beat of its own. Calling it with nothing pending sends nothing.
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
    // The message has one parameter, an array of count updates. The pending bytes are whole
    // encoded updates back to back, so they can follow the header as they are: two updates of 40
    // and 60 bytes give a count of 2 and 100 raw bytes.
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
    // Needed before controllerOf, which would take a negative id for a scene view and name the
    // master.
    if (*viewId <= 0) return rejected(id, "ownership of a bad view");
    // Owner 0 gives the view back to the room, and the master then drives it. Anyone else must be
    // active.
    if (*newOwner != 0 && !room.active(*newOwner)) return rejected(id, "ownership to an absent player");
    if (controllerOf(room, *viewId) != peer.actor) return rejected(id, "ownership of a view the sender does not control");
    if (*viewId >= kViewIdsPerActor) {
        // The entry is sure to exist: controllerOf gives -1 for an unregistered id, which was
        // refused above.
        room.views.at(*viewId).owner = *newOwner;
    } else if (*newOwner == 0) {
        // No entry already means owner 0, so the map holds only scene views that a player owns.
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
    // Views without an active owner change hands at this moment too, since controllerOf reads
    // room.master on each call.
    room.master = *actor;
    sendToRoom(room, share(encodeMessage(NetOp::MasterChanged, {*actor})), 0);
}

}  // namespace zup
