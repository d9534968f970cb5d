#pragma once
// Records the client hands to the game: settings, rooms, players, call and
// event information.

#include <map>
#include <string>
#include <vector>

#include "platform/net/NetProtocol.h"
#include "platform/net/NetValue.h"

namespace zup {

/// The client's state; the numbers are stable (logs and the game show them).
enum class ClientState : int {
    Disconnected = 0,
    Connecting = 1,
    ConnectedToMaster = 2,
    JoiningLobby = 3,
    JoinedLobby = 4,
    Joining = 5,
    Joined = 6,
    Leaving = 7,
    Disconnecting = 8,
};
const char* clientStateName(ClientState state);

struct NetSettings {
    std::string serverAddress;  ///< "host:port" for UDP; any text for the loopback network
    std::string appId;
    std::string region;
    std::string appVersion;  ///< the game version; clients of different versions never meet
    std::string userId;      ///< empty: the server makes one
    std::string nickname;
    double pingInterval = 1.0;        ///< seconds between clock samples
    double serializationRate = 10.0;  ///< stream updates written per second
    double sendRate = 10.0;           ///< packets of stream updates sent per second (newest per view)
};

struct RoomOptions {
    int maxPlayers = 0;  ///< 0: the server's maximum
    bool isOpen = true;
    bool isVisible = true;
    NetTable customProperties;
    std::vector<std::string> lobbyProperties;  ///< names of the properties the lobby lists
    bool publishUserId = false;
    int playerTtlMs = 0;     ///< how long a dropped player stays inactive; <0 for ever, 0 not at all
    int emptyRoomTtlMs = 0;  ///< how long a room without players stays
};

/// A room as the lobby lists it.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    NetTable customProperties;  ///< the lobby-listed ones
    bool removedFromList = false;
};

struct NetPlayer {
    int actorNumber = 0;
    std::string nickname;
    std::string userId;  ///< empty unless the room publishes user ids (the local player always knows its own)
    bool isLocal = false;
    bool isMasterClient = false;
    bool isInactive = false;
    NetTable customProperties;
};

struct NetRoom {
    std::string name;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    NetTable customProperties;
    std::vector<std::string> lobbyProperties;
    bool publishUserId = false;
    int playerTtlMs = 0;
    int emptyRoomTtlMs = 0;
    int masterClientActor = 0;
    std::map<int, NetPlayer> players;  ///< by actor number, inactive ones included
    /// Active players.
    int playerCount() const;
};

/// Who sent a call, stream update or event, and when on the server clock.
struct NetMessageInfo {
    int senderActor = 0;
    double serverTime = 0;
    int viewId = 0;
};

struct NetEventData {
    uint8_t code = 0;
    NetValue content;
    int senderActor = 0;
};

struct EventOptions {
    EventReceivers receivers = EventReceivers::Others;
    std::vector<int> targetActors;  ///< for EventReceivers::Actors
    bool reliable = true;
};

}  // namespace zup
