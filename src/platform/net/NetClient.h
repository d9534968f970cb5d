#pragma once
// The game's client of the room service. One interface whatever carries it:
// the connector decides (loopback network in tests, UDP to zup-room-server
// otherwise). Nothing happens between service() calls: the game pumps the
// client once per frame, and every callback runs inside that call, on the
// caller's thread. Several independent clients may live in one process.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetStream.h"
#include "platform/net/NetTransport.h"
#include "platform/net/NetTypes.h"

namespace zup {

/// Callbacks of the connection, lobby and room; override what you need.
class NetClientListener {
public:
    virtual ~NetClientListener() = default;
    virtual void onConnectedToMaster() {}
    virtual void onDisconnected(DisconnectCause cause) {}
    virtual void onJoinedLobby() {}
    virtual void onLeftLobby() {}
    /// Changed entries only; removed ones carry removedFromList.
    virtual void onRoomListUpdate(const std::vector<RoomInfo>& changed) {}
    virtual void onCreatedRoom() {}
    virtual void onCreateRoomFailed(int code, const std::string& message) {}
    virtual void onJoinedRoom() {}
    virtual void onJoinRoomFailed(int code, const std::string& message) {}
    virtual void onLeftRoom() {}
    virtual void onPlayerEnteredRoom(const NetPlayer& player) {}
    /// player.isInactive tells a player who may come back from one who left.
    virtual void onPlayerLeftRoom(const NetPlayer& player) {}
    /// Every client, the writer included, once the server accepted the change; null values were removed.
    virtual void onRoomPropertiesUpdate(const NetTable& changed) {}
    virtual void onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) {}
    virtual void onMasterClientSwitched(const NetPlayer& newMaster) {}
    virtual void onEvent(const NetEventData& event) {}
    /// Failures of other operations (a full call buffer, properties too large...).
    virtual void onOperationFailed(NetOp op, int code, const std::string& message) {}
};

/// What a networked view does with calls and streams; bound by the game object.
class NetViewHandler {
public:
    virtual ~NetViewHandler() = default;
    virtual void onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) {}
    /// Called at the send rate while this client controls the view; write nothing to send nothing.
    virtual void onSerialize(NetStreamWriter& stream, const NetMessageInfo& info) {}
    /// An update from the view's controller, newest only (stale ones are dropped).
    virtual void onDeserialize(NetStreamReader& stream, const NetMessageInfo& info) {}
    virtual void onOwnershipChanged(int previousOwner, int newOwner) {}
};

using NetObjectHandle = uint64_t;

struct NetInstantiateInfo {
    std::string templatePath;
    Vector3 position;
    Quaternion rotation;
    std::vector<int> viewIds;  ///< the object's views, first is the root
    NetArray data;             ///< instantiation data
    int creatorActor = 0;
    double serverTime = 0;
    bool isLocal = false;  ///< made by this client
};

/// The game side of networked objects: makes and removes the object for a template.
class NetObjectFactory {
public:
    virtual ~NetObjectFactory() = default;
    /// Builds the object and binds its views (NetClient::bindView) before it starts; none on failure.
    virtual std::optional<NetObjectHandle> instantiate(const NetInstantiateInfo& info) = 0;
    virtual void destroy(NetObjectHandle handle) = 0;
};

class NetClient {
public:
    /// connector opens connections; clock gives local time (both must outlive the client).
    explicit NetClient(NetConnector& connector, const NetClock& clock = SteadyNetClock::shared());
    ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    /// @name Pumping and callbacks
    ///@{
    /// Handles what arrived, runs callbacks, sends streams and clock samples. Call once per frame.
    void service();
    void addListener(NetClientListener* listener);
    void removeListener(NetClientListener* listener);
    void setObjectFactory(NetObjectFactory* factory) { factory_ = factory; }
    /// While paused (a scene loading after a join), what arrives is held back in order and
    /// streams are not sent; the link and the clock keep going. Resuming delivers the held
    /// messages at the next service().
    void setMessageQueueRunning(bool running) { queueRunning_ = running; }
    bool isMessageQueueRunning() const { return queueRunning_; }
    ///@}

    /// @name Connection
    ///@{
    /// Starts connecting with the settings; false when not disconnected.
    bool connect(const NetSettings& settings);
    /// Leaves everything; onDisconnected(DisconnectByClientLogic) follows.
    void disconnect();
    NetSettings& settings() { return settings_; }
    /// The game version sent when the connection is made (may be set right after connect()).
    void setAppVersion(const std::string& version) { settings_.appVersion = version; }
    ClientState state() const { return state_; }
    bool isConnected() const;
    /// Connected and not between operations: in the master, the lobby or a room.
    bool isConnectedAndReady() const;
    bool inLobby() const { return state_ == ClientState::JoinedLobby; }
    bool inRoom() const { return state_ == ClientState::Joined; }
    DisconnectCause lastDisconnectCause() const { return lastCause_; }
    /// Round-trip time to the server, milliseconds (0 before the first sample).
    int roundTripTimeMs() const { return int(rtt_ * 1000 + 0.5); }
    /// The shared server clock, seconds; clients agree on it within their ping.
    double serverTime() const { return clock_.now() + clockOffset_; }
    const std::string& userId() const { return settings_.userId; }
    /// The secret the server issued for the user id at the first login; later connections with
    /// the same id (a rejoin after a lost link) present it. Kept in memory only, never logged.
    const std::string& userToken() const { return userToken_; }
    const std::string& nickname() const { return settings_.nickname; }
    /// Sets the nickname, in the room too when in one.
    void setNickname(const std::string& nickname);
    ///@}

    /// @name Lobby and rooms
    ///@{
    /// Each returns false (and logs) when the state does not allow it.
    bool joinLobby();
    bool leaveLobby();
    /// Rooms the lobby listed and did not remove, by name.
    const std::map<std::string, RoomInfo>& roomList() const { return roomList_; }
    bool createRoom(const std::string& name, const RoomOptions& options);
    bool joinRoom(const std::string& name);
    bool joinOrCreateRoom(const std::string& name, const RoomOptions& options);
    /// becomeInactive keeps the seat (rooms with a player time-to-live).
    bool leaveRoom(bool becomeInactive = false);
    /// The room, or null while not in one.
    const NetRoom* room() const { return inRoom() ? &room_ : nullptr; }
    int localActor() const { return localActor_; }
    /// The player, or null when not in the room.
    const NetPlayer* player(int actor) const;
    const NetPlayer* localPlayer() const { return player(localActor_); }
    bool isMasterClient() const { return inRoom() && room_.masterClientActor == localActor_; }
    bool setRoomProperties(const NetTable& changes);
    /// Room property keys only the master client writes: changes to them from anyone else are
    /// dropped as they arrive (the rest of the change still applies). The room's flags (open,
    /// visible, player limit) are always the master's.
    void setMasterOnlyRoomKeys(std::vector<std::string> keys) { masterOnlyRoomKeys_ = std::move(keys); }
    bool setRoomOpen(bool open);
    bool setRoomVisible(bool visible);
    bool setRoomMaxPlayers(int maxPlayers);
    /// Own properties (kept and sent with the next join when not in a room).
    bool setLocalPlayerProperties(const NetTable& changes);
    /// Own properties as this client holds them, in a room or kept for the next join.
    const NetTable& localPlayerProperties() const { return pendingLocalProps_; }
    /// Another player's properties: allowed for the master client only.
    bool setPlayerProperties(int actor, const NetTable& changes);
    /// The master client hands its role over.
    bool setMasterClient(int actor);
    ///@}

    /// @name Networked objects and views
    ///@{
    /// Makes the object here at once and on every other client; none when not in a room,
    /// out of view ids, or the factory failed.
    std::optional<NetObjectHandle> instantiate(const std::string& templatePath, const Vector3& position,
                                               const Quaternion& rotation, const NetArray& data = {},
                                               int viewCount = 1);
    /// Removes an object (by its root view) here and everywhere; only its owner or the master client.
    bool destroy(int rootViewId);
    /// Views of the room's scene (ids 1..999), the same on every client; owned by the room.
    bool registerSceneView(int viewId, NetViewHandler* handler);
    /// Attaches the handler of a view made by instantiation.
    bool bindView(int viewId, NetViewHandler* handler);
    void unbindView(int viewId);
    /// 0 for room-owned views, -1 for unknown ones.
    int viewOwner(int viewId) const;
    /// Who drives the view: its owner while active, else the master client; -1 when unknown.
    int viewController(int viewId) const;
    bool isMine(int viewId) const { return inRoom() && viewController(viewId) == localActor_; }
    /// The object made for a root view, or none.
    std::optional<NetObjectHandle> objectOf(int rootViewId) const;
    /// Asks the server to give the view to actor (0: back to the room); only its controller may.
    bool transferOwnership(int viewId, int actor);
    ///@}

    /// @name Calls and events
    ///@{
    /// A remote call on a view; for All and AllBuffered the local copy runs before this returns.
    bool rpc(int viewId, const std::string& method, RpcTarget target, const NetArray& args = {});
    /// A remote call to one player (runs locally when that player is this client).
    bool rpcToPlayer(int viewId, const std::string& method, int actor, const NetArray& args = {});
    /// Removes this client's buffered calls, of one view (0: all) and one method (empty: all).
    bool removeBufferedRpcs(int viewId = 0, const std::string& method = {});
    /// A raised event (codes below 200); never buffered.
    bool raiseEvent(uint8_t code, const NetValue& content, const EventOptions& options = {});
    ///@}

private:
    struct View {
        int owner = 0;
        int creator = 0;
        bool scene = false;
        int root = 0;
        NetViewHandler* handler = nullptr;
        int32_t sendSeq = 0;
        /// The newest stream number taken, and whose count it belongs to (0: none yet).
        int64_t lastReceivedSeq = 0;
        int lastStreamSender = 0;
    };
    /// How far behind the newest a stream number counts as a late copy rather than a new count.
    static constexpr int64_t kStreamSeqWindow = 1024;
    static bool acceptStreamSeq(View& view, int sender, int64_t seq);
    struct Object {
        int creator = 0;
        std::vector<int> viewIds;
        std::optional<NetObjectHandle> handle;
    };

    void onTransport(NetTransportEvent& e);
    void onMessage(const NetMessage& msg);
    void onRoomJoined(NetParams p);
    void onPlayerLeft(int actor, bool inactive);
    NetTable withoutForeignMasterKeys(const NetTable& changes, int sender) const;
    void applyRoomFlags(const NetTable& flags, int sender);
    void onInstantiated(NetParams p);
    void onStream(NetParams p);
    void deliverRpc(int viewId, const std::string& method, const NetArray& args, const NetMessageInfo& info);
    void destroyLocal(int rootViewId);
    void clearRoom();
    void finishDisconnect(DisconnectCause cause);
    void serializeStreams();
    void sendStreams();
    void sendOp(NetOp op, NetArray params, NetChannel channel = NetChannel::Reliable);
    bool requireRoom(const char* what) const;
    NetPlayer playerFromRecord(const NetArray& record) const;
    void refreshMasterFlags();
    template <typename Fn>
    void notify(Fn&& fn);

    NetConnector& connector_;
    const NetClock& clock_;
    NetSettings settings_;
    std::string userToken_, tokenUser_;
    std::unique_ptr<NetTransport> transport_;
    ClientState state_ = ClientState::Disconnected;
    ClientState stateBeforeJoin_ = ClientState::ConnectedToMaster;
    DisconnectCause lastCause_ = DisconnectCause::None;
    DisconnectCause serverCause_ = DisconnectCause::None;
    std::vector<NetClientListener*> listeners_;
    bool queueRunning_ = true;
    std::deque<NetTransportEvent> held_;
    NetObjectFactory* factory_ = nullptr;

    std::map<std::string, RoomInfo> roomList_;
    NetRoom room_;
    std::vector<std::string> masterOnlyRoomKeys_;
    int localActor_ = 0;
    NetTable pendingLocalProps_;
    std::map<int, View> views_;
    std::map<int, Object> objects_;  // by root view id
    int nextViewSuffix_ = 1;

    double nextPing_ = 0;
    double nextStreamSerialize_ = 0;
    double nextStreamSend_ = 0;
    std::map<int, NetArray> pendingStreams_;  // written, not yet sent; by view id
    double rtt_ = 0;
    double clockOffset_ = 0;
    std::deque<std::pair<double, double>> clockSamples_;  // rtt, offset
};

}  // namespace zup
