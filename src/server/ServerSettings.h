#pragma once
// Limits and acceptance rules of a room server; every one is a setting.

#include <cstddef>
#include <string>
#include <vector>

namespace zup {

struct ServerSettings {
    /// App ids served; empty accepts any.
    std::vector<std::string> appIds;
    /// Regions served; empty accepts any.
    std::vector<std::string> regions;
    /// Connected clients per app id (game and chat counted apart); more are refused with MaxCcuReached.
    int maxPeersPerApp = 2000;
    /// Largest packet accepted, bytes (byte arrays of 512 KB must fit).
    size_t maxMessageBytes = 768 * 1024;
    /// Largest encoded single property value, bytes.
    size_t maxPropertyBytes = 64 * 1024;
    /// Most keys a room or a player may hold.
    size_t maxPropertyKeys = 128;
    /// Buffered calls and objects kept per room, and their total bytes.
    size_t maxBufferedPerRoom = 4000;
    size_t maxBufferedBytesPerRoom = 32 * 1024 * 1024;
    /// Rooms per app id and version.
    size_t maxRoomsPerLobby = 5000;
    /// Hard cap of players in one room (a room's own maximum is at most this; 0 in options means this).
    int maxPlayersPerRoom = 255;
    /// Longest room name, nickname, user id, method name or template path.
    size_t maxNameLength = 256;
    /// Views one object may carry.
    size_t maxViewsPerObject = 32;
    /// Friends one chat user may follow.
    size_t maxFriends = 1024;
};

}  // namespace zup
