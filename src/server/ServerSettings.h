#pragma once
// Limits and acceptance rules of a room server; every one is a setting.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/net/NetLimits.h"

namespace zup {

struct ServerSettings {
    /// App ids served; empty accepts any.
    std::vector<std::string> appIds;
    /// Regions served; empty accepts any.
    std::vector<std::string> regions;
    /// Connected clients per app id (game and chat counted apart); more are refused with MaxCcuReached.
    int maxPeersPerApp = 2000;
    /// Largest packet accepted or sent, bytes (byte arrays of 512 KB must fit).
    size_t maxMessageBytes = 768 * 1024;
    /// Largest encoded single property value, bytes.
    size_t maxPropertyBytes = kNetPropertyValueBytes;
    /// Most keys a room or a player may hold.
    size_t maxPropertyKeys = 128;
    /// Encoded size of a room's properties and all its players' properties together, so the
    /// state a joiner gets always fits one packet (lowered at start when it would not).
    size_t maxRoomStateBytes = 512 * 1024;
    /// Buffered calls and objects kept per room, and their total bytes. Each player may hold its
    /// share of them (these over the room's maximum of players).
    size_t maxBufferedPerRoom = 4000;
    size_t maxBufferedBytesPerRoom = 32 * 1024 * 1024;
    /// Everything rooms hold (buffers and properties) over the whole server, bytes.
    size_t maxStoredBytes = size_t(1) << 30;
    /// What the players from one address may hold of that (buffered calls, objects and their
    /// properties), so one address cannot fill the server for everyone.
    size_t maxStoredBytesPerAddress = size_t(64) << 20;
    /// Player properties that joins from one address may carry to the rooms, bytes a second;
    /// up to a full room state may go at once. A join past it is refused until it refills.
    size_t joinBytesPerAddressPerSecond = 256 * 1024;
    /// Rooms over the whole server (and so per lobby too).
    size_t maxRooms = 5000;
    /// Hard cap of players in one room (a room's own maximum is at most this; 0 in options means this).
    int maxPlayersPerRoom = 255;
    /// Longest a dropped player may stay inactive, and a room without players may wait, ms;
    /// longer (or "for ever") requests get this.
    int maxPlayerTtlMs = 5 * 60 * 1000;
    int maxEmptyRoomTtlMs = 5 * 60 * 1000;
    /// A connection that has not said hello within this is closed, ms.
    int helloTimeoutMs = 5000;
    /// Bytes waiting for one peer (in the link and behind its join state) before it is dropped as
    /// not keeping up; never below twice the packet size.
    size_t maxQueuedBytesPerPeer = 4 * 1024 * 1024;
    /// Bytes of a joiner's room state in flight at once; the rest follows as the link drains.
    size_t joinWindowBytes = 256 * 1024;
    /// Stream updates relayed in a room wait at most this and leave together, one packet for the
    /// whole room, so each rider gets one datagram per interval; 0 relays each update at once.
    int streamIntervalMs = 25;
    /// A room's waiting updates leave early once they reach this many bytes (one datagram's worth).
    size_t streamBatchBytes = 1100;
    /// Longest room name, nickname, user id, method name or template path.
    size_t maxNameLength = 256;
    /// Views one object may carry.
    size_t maxViewsPerObject = 32;
    /// Friends one chat user may follow.
    size_t maxFriends = 1024;
    /// Room property keys only the master client may write (the server the room lives on, its map,
    /// the weather, a brawl room's flag); a change naming one from anyone else is refused whole.
    /// The room's flags (open, visible, player limit) are the master's whatever this holds.
    std::vector<std::string> masterOnlyRoomKeys = {"AppID", "Map", "WX", "Rusuh"};
};

}  // namespace zup
