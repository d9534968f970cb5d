#pragma once
// The room server's logic, independent of the transport: the ENet host and
// the loopback network both feed it packets. It owns lobbies, rooms, players,
// networked objects, buffered calls and the chat directory, and enforces what
// a server can: the sender of everything it forwards is its own record of the
// peer, streams pass only from a view's controller, buffered calls are removed
// only by their sender, sizes are bounded and malformed packets are dropped
// and counted. RoomService.cpp holds connections, lobbies, sending and chat;
// RoomServiceRooms.cpp, RoomServiceProperties.cpp and RoomServiceRelay.cpp the
// rest, over the records in RoomServiceParts.h.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/NetClock.h"
#include "platform/net/NetProtocol.h"
#include "platform/net/NetTransport.h"
#include "server/RoomDirectory.h"
#include "server/StreamScanner.h"
#include "server/ServerSettings.h"

namespace zup {

struct ServerStats {
    uint64_t packetsIn = 0;
    uint64_t packetsOut = 0;
    uint64_t malformed = 0;     ///< undecodable, oversized or wrongly typed packets
    uint64_t rejected = 0;      ///< well-formed requests the sender was not allowed to make
    uint64_t wrongChannel = 0;  ///< ops that came on the channel they do not belong to
    uint64_t authFailures = 0;  ///< logins with a user id another connection holds, without its token
    uint64_t helloTimeouts = 0; ///< connections closed for not saying hello in time
    uint64_t overflowDrops = 0; ///< peers dropped because what waited for them grew past the limit
    uint64_t sendDrops = 0;     ///< packets too large to send, dropped
    size_t peers = 0;
    size_t rooms = 0;
    size_t storedBytes = 0;     ///< buffers and properties all rooms hold
};

class RoomService : public NetHostHandler {
public:
    /// link answers peers; clock gives the server time; directory may be shared (null: a private one).
    RoomService(ServerSettings settings, NetHostLink& link, const NetClock& clock,
                std::shared_ptr<RoomDirectory> directory = nullptr);
    ~RoomService() override;

    void onPeerConnected(NetPeerId peer) override;
    void onPacket(NetPeerId peer, const uint8_t* data, size_t size, NetChannel channel) override;
    void onPeerDisconnected(NetPeerId peer) override;
    void tick() override;

    const ServerStats& stats() const { return stats_; }
    const ServerSettings& settings() const { return settings_; }
    /// Server time in seconds, as clients see it.
    double serverTime() const { return clock_.now(); }

private:
    struct Room;
    struct Peer;
    struct Player;

    // connection and lobby
    void handle(NetPeerId id, Peer& peer, const NetMessage& msg, NetChannel channel);
    void onHello(NetPeerId id, Peer& peer, NetParams p);
    void onChatHello(NetPeerId id, Peer& peer, NetParams p);
    void refuse(NetPeerId id, DisconnectCause cause);
    void dropPeer(NetPeerId id, DisconnectCause cause, const char* why);
    void checkPeers(double now);
    // identities: a user id belongs to whoever first logged in with it, until nothing holds it
    bool claimIdentity(NetPeerId id, const std::string& key, const std::string& token, std::string& tokenOut);
    void holdIdentity(const std::string& key);
    void releaseIdentity(const std::string& key);
    void joinLobby(NetPeerId id, Peer& peer);
    void leaveLobby(NetPeerId id, Peer& peer, bool notify);
    void publish(Room& room);
    void sendListing(const std::string& lobby, const RoomListing& listing);

    // rooms
    void onCreateOrJoin(NetPeerId id, Peer& peer, NetOp op, NetParams p);
    /// changesOnly: a returning seat, whose record reaches the others with only these properties.
    void enterRoom(NetPeerId id, Peer& peer, Room& room, bool created, const NetTable* changesOnly);
    void leaveRoom(NetPeerId id, Peer& peer, bool becomeInactive, bool notifyLeaver);
    void removePlayer(Room& room, int actor);
    void closeRoomIfEmpty(Room& room);
    void closeRoom(const std::string& key);
    void electMaster(Room& room);
    void onSetRoomProperties(Peer& peer, Room& room, NetParams p);
    void onSetPlayerProperties(Peer& peer, Room& room, NetParams p);
    void onRpc(Peer& peer, Room& room, NetParams p);
    void onRemoveBufferedRpcs(Peer& peer, Room& room, NetParams p);
    void onRaiseEvent(Peer& peer, Room& room, NetParams p, NetChannel channel);
    void onInstantiate(Peer& peer, Room& room, NetParams p);
    void onDestroy(Peer& peer, Room& room, NetParams p);
    void onStream(Peer& peer, Room& room, NetParams p);
    /// A stream relayed from its bytes; false leaves the packet to the ordinary decoding
    /// (not in a room, malformed, or a form only the full decoder reads).
    bool forwardStream(NetPeerId id, Peer& peer, const uint8_t* data, size_t size);
    /// Holds one encoded update `[sender, server time, entries]` for the room's next relay.
    void holdStream(Room& room, int sender, const uint8_t* update, size_t size);
    /// Sends the room's waiting stream updates, as one packet when there are several.
    void relayStreams(Room& room);
    void onTransferOwnership(Peer& peer, Room& room, NetParams p);
    void onSetMasterClient(Peer& peer, Room& room, NetParams p);
    int controllerOf(const Room& room, int viewId) const;
    bool propertiesAllowed(const NetTable& current, const NetTable& changes) const;
    /// What of a room property change is the master's alone ("flags" or the key); empty when none.
    std::string mastersPartOf(const NetTable& props, const NetTable& flags) const;
    /// Whether a room's held state may change from oldBytes to newBytes of one table.
    bool stateFits(const Room& room, size_t oldBytes, size_t newBytes) const;
    void setStateBytes(Room& room, size_t& slot, size_t newBytes);
    /// A seat's properties, held at the address they are written from.
    void setPlayerBytes(Room& room, Player& player, const std::string& address, size_t newBytes);
    bool playerStateFits(const Room& room, const Player& player, const std::string& address, size_t newBytes) const;
    void chargeAddress(const std::string& address, size_t oldBytes, size_t newBytes);
    bool addressFits(const std::string& address, size_t more) const;
    /// Takes bytes from the address's allowance for properties carried by joins; false when short.
    bool takeJoinAllowance(const std::string& address, size_t bytes);
    /// Whether the sender may buffer bytes more, after its own oldest calls made way if it must.
    bool makeBufferRoom(Room& room, Player& sender, const std::string& address, size_t bytes);
    void addToBuffer(Room& room, Player& sender, int viewId, std::string method, bool object, SharedBytes packet);
    template <typename Pred>
    void removeFromBuffer(Room& room, Pred pred);

    // chat
    void onChatFriends(NetPeerId id, Peer& peer, NetParams p, bool add);
    void onChatStatus(NetPeerId id, Peer& peer, NetParams p);
    void onChatMessage(NetPeerId id, Peer& peer, NetParams p);
    void announceStatus(const Peer& peer, int status, const NetValue& message, bool hasMessage);
    NetArray statusRecord(const std::string& appId, const std::string& userId) const;

    // sending
    void send(NetPeerId id, const Bytes& packet, NetChannel channel = NetChannel::Reliable);
    void send(NetPeerId id, const SharedBytes& packet, NetChannel channel = NetChannel::Reliable);
    /// Straight to the link, past any join state still going out (pongs, refusals).
    void sendNow(NetPeerId id, const Bytes& packet, NetChannel channel = NetChannel::Reliable);
    void sendToRoom(Room& room, const SharedBytes& packet, int exceptActor, NetChannel channel = NetChannel::Reliable);
    bool sendable(size_t bytes);
    /// Sends what waits behind a join while the peer's link has room for it.
    void flushBacklog(NetPeerId id, Peer& peer);
    void fail(NetPeerId id, NetOp op, NetErrorCode code, const std::string& message);
    void malformed(NetPeerId id, const char* what);
    void rejected(NetPeerId id, const char* what);
    NetArray playerRecord(const Room& room, const Player& player) const;

    ServerSettings settings_;
    NetHostLink& link_;
    const NetClock& clock_;
    std::shared_ptr<RoomDirectory> directory_;
    std::unordered_map<NetPeerId, Peer> peers_;
    std::map<std::string, std::unique_ptr<Room>> rooms_;  // by lobby key + name
    std::map<std::string, std::set<NetPeerId>> lobbies_;  // peers in each lobby
    std::map<std::string, int> peersPerApp_;
    // chat: app + user id -> the connected peer, and the peers following that user
    std::map<std::string, NetPeerId> chatUsers_;
    std::map<std::string, std::set<NetPeerId>> chatFollowers_;
    struct Identity {
        std::string token;
        int holders = 0;  // connections and seats using the user id
    };
    std::map<std::string, Identity> identities_;  // by kind, app id and user id
    std::unordered_map<std::string, size_t> addressBytes_;  // what each address's players hold
    struct JoinAllowance {
        double bytes = 0;
        double at = 0;
    };
    std::unordered_map<std::string, JoinAllowance> joinAllowance_;
    std::set<NetPeerId> joining_;  // peers whose join state is still going out
    std::set<Room*> streamRooms_;  // rooms with stream updates waiting
    std::vector<StreamEntrySpan> streamEntries_;  // scratch of forwardStream
    std::vector<NetPeerId> roomPeers_;            // scratch of sendToRoom
    size_t stateBudget_ = 0;  // maxRoomStateBytes, lowered so a join always fits one packet
    ServerStats stats_;
    uint64_t roomSerial_ = 0;
    uint64_t roomsMade_ = 0;
    double lastTick_ = -1;
};

}  // namespace zup
