// The room service's properties and the budgets behind them: what a room's held
// state, a seat and an address may hold, and the room and player property changes.
#include "server/RoomService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log/Log.h"
#include "server/RoomServiceParts.h"

namespace zup {

using namespace roomparts;

// Growth is measured against both the room's budget and the server's total; a change that shrinks
// or keeps the size passes even when a total is over its limit, so a full room can still be
// trimmed. That early return also keeps the unsigned subtraction from wrapping. With 900 bytes in
// the room, going from 100 to 160 asks whether 960 is within stateBudget_.
bool RoomService::stateFits(const Room& room, size_t oldBytes, size_t newBytes) const {
    if (newBytes <= oldBytes) return true;
    const size_t more = newBytes - oldBytes;
    return room.stateBytes + more <= stateBudget_ && stats_.storedBytes + more <= settings_.maxStoredBytes;
}

// The slot must already be counted in both totals, as propBytes is, and it is overwritten last
// because both sums still need its old value. A room at 500 whose slot goes from 120 to 80 ends at
// 460. No limit is checked here; callers ask stateFits or playerStateFits first.
void RoomService::setStateBytes(Room& room, size_t& slot, size_t newBytes) {
    room.stateBytes = room.stateBytes - slot + newBytes;
    stats_.storedBytes = stats_.storedBytes - slot + newBytes;
    slot = newBytes;
}

// Moves the seat's whole charge from its old address to the given one, which may be the same. Both
// address charges come before setStateBytes, which overwrites the propBytes that the first of them
// has to give back.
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
    // A seat coming back from another address counts there in full: from 300 bytes at one address
    // to 350 at a second, the room grows by 50 but the second address must take 350. The first
    // test keeps the subtraction from wrapping and lets a seat shrink at a full address.
    return newBytes <= held || addressFits(address, newBytes - held);
}

// An address has an entry only while it holds bytes: the last release erases it, and a change of
// nothing returns before operator[] could create one. The old bytes must have been charged to this
// same address, or the unsigned sum wraps.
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

// An allowance that refills with time, up to stateBudget_, where a new address starts. With a cap
// of 1000 and 100 bytes a second, an address left with 200 has 500 after three seconds: a join of
// 600 is refused and takes nothing, and passes one second later. A granted join spends at once, so
// callers make their size checks first.
bool RoomService::takeJoinAllowance(const std::string& address, size_t bytes) {
    if (bytes == 0) return true;
    const double now = clock_.now();
    const double full = double(stateBudget_);
    auto it = joinAllowance_.try_emplace(address, JoinAllowance{full, now}).first;
    JoinAllowance& a = it->second;
    // A clock that steps back adds nothing, rather than taking allowance away.
    a.bytes = std::min(full, a.bytes + std::max(0.0, now - a.at) * double(settings_.joinBytesPerAddressPerSecond));
    a.at = now;
    if (double(bytes) > a.bytes) return false;
    a.bytes -= double(bytes);
    return true;
}

bool RoomService::propertiesAllowed(const NetTable& current, const NetTable& changes) const {
    // More changes than keys can be held would not fit the echo to the room either.
    if (changes.size() > settings_.maxPropertyKeys) return false;
    // Counts the keys held plus the new ones that are not null. A null frees no place in this
    // count: at a limit of 10 with 10 held, nulling one key while adding another counts 11 and is
    // refused. The total size is left to stateFits.
    size_t keys = current.size();
    for (const auto& [k, v] : changes) {
        if (k.size() > settings_.maxNameLength) return false;
        if (encodedSize(v) > settings_.maxPropertyBytes) return false;
        if (!v.isNull() && !current.count(k)) ++keys;
    }
    return keys <= settings_.maxPropertyKeys;
}

// Returns what to name in the refusal: "flags", or the first master-only key found. An empty
// string means that any player may make the change.
std::string RoomService::mastersPartOf(const NetTable& props, const NetTable& flags) const {
    // The flags decide who may come in and who finds the room at all.
    if (!flags.empty()) return "flags";
    for (const std::string& k : settings_.masterOnlyRoomKeys)
        if (props.count(k)) return k;
    return {};
}

void RoomService::onSetRoomProperties(Peer& peer, Room& room, NetParams p) {
    auto props = p.table(0);
    auto flags = p.table(1);
    const NetPeerId id = room.players.at(peer.actor).peer;
    if (!props || !flags) return malformed(id, "room properties");
    if (peer.actor != room.master) {
        if (const std::string what = mastersPartOf(*props, *flags); !what.empty()) {
            rejected(id, ("room's " + what + " from a non-master").c_str());
            return fail(id, NetOp::SetRoomProperties, NetErrorCode::OperationNotAllowedInCurrentState,
                        "only the master client sets " + what);
        }
    }
    if (!propertiesAllowed(room.properties, *props)) return fail(id, NetOp::SetRoomProperties, NetErrorCode::TooLarge, "too large");
    // The merged table is built beside the current one and measured before a flag or property is
    // touched, so a refused request leaves the room as it was.
    NetTable next = merged(room.properties, *props);
    const size_t bytes = tableBytes(next);
    if (!stateFits(room, room.propBytes, bytes))
        return fail(id, NetOp::SetRoomProperties, NetErrorCode::TooLarge, "room state too large");
    // Collects the flags that took effect, with the values they took. A flag with an unknown name
    // or the wrong type is skipped without an error and is missing from the broadcast.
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
            // Zero, a negative number and anything above the server's limit all become that limit:
            // with a limit of 20, both 0 and 50 give 20, while 8 stays 8. A value below the
            // present number of seats puts nobody out; it only stops new ones.
            if (n <= 0 || n > settings_.maxPlayersPerRoom) n = settings_.maxPlayersPerRoom;
            room.maxPlayers = n;
            appliedFlags[k] = int32_t(n);
        }
    }
    room.properties = std::move(next);
    setStateBytes(room, room.propBytes, bytes);
    // Carries the changes, not the merged table. The last argument is the actor to skip, and 0
    // skips nobody, so the sender gets its own change back.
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
    // Looks among all seats, not just the active ones, so the master can also write to a player
    // who is away.
    auto it = room.players.find(*target);
    if (it == room.players.end()) return fail(id, NetOp::SetPlayerProperties, NetErrorCode::InvalidArguments, "no such actor");
    if (!propertiesAllowed(it->second.properties, *props))
        return fail(id, NetOp::SetPlayerProperties, NetErrorCode::TooLarge, "too large");
    NetTable next = merged(it->second.properties, *props);
    const size_t bytes = tableBytes(next);
    if (!playerStateFits(room, it->second, it->second.address, bytes))
        return fail(id, NetOp::SetPlayerProperties, NetErrorCode::TooLarge, "room state too large");
    it->second.properties = std::move(next);
    // The bytes stay with the address the seat is charged to, also when the master is the writer.
    setPlayerBytes(room, it->second, it->second.address, bytes);
    sendToRoom(room, share(encodeMessage(NetOp::PlayerPropertiesChanged, {*target, *props, int32_t(peer.actor)})), 0);
}

}  // namespace zup
