#pragma once
// What the room service's parts share: its records of players, peers and rooms,
// small helpers over tables and keys, and the removal of buffered calls. Only the
// service's own files include this.

#include <algorithm>
#include <string>
#include <vector>

#include "server/RoomService.h"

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

namespace roomparts {

inline std::string lobbyKey(const std::string& appId, const std::string& version) { return appId + '\n' + version; }
inline std::string roomKeyOf(const std::string& lobby, const std::string& name) { return lobby + '\n' + name; }

inline NetValue listingValue(const RoomListing& l) {
    return NetArray{l.name, int32_t(l.playerCount), int32_t(l.maxPlayers), l.open, l.visible, l.lobbyProperties, l.removed};
}

inline bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

/// Encoded size of a table's entries (close enough for budgets: the header is a few bytes).
inline size_t tableBytes(const NetTable& t) {
    size_t n = 0;
    for (const auto& [k, v] : t) n += k.size() + 2 + encodedSize(v);
    return n;
}

inline NetTable merged(NetTable base, const NetTable& changes) {
    for (const auto& [k, v] : changes) {
        if (v.isNull()) base.erase(k);
        else base[k] = v;
    }
    return base;
}

inline SharedBytes share(Bytes b) { return std::make_shared<const Bytes>(std::move(b)); }

inline std::string gameIdentity(const std::string& app, const std::string& user) { return "game\n" + app + '\n' + user; }
inline std::string chatIdentity(const std::string& app, const std::string& user) { return "chat\n" + app + '\n' + user; }

}  // namespace roomparts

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

}  // namespace zup
