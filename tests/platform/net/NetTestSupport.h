#pragma once
// Clients that record their callbacks, a factory that records objects, and a
// loopback room service driven by a manual clock.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/ChatClient.h"
#include "platform/net/NetClient.h"
#include "server/LoopbackService.h"

namespace zup::test {

struct RecordedCall {
    int viewId;
    std::string method;
    NetArray args;
    int sender;
    double serverTime;
};

/// A view that records calls and stream updates and writes what it is told to.
struct RecordingView : NetViewHandler {
    std::vector<RecordedCall> calls;
    std::vector<NetArray> updates;
    std::vector<int> updateSenders;
    std::vector<std::pair<int, int>> ownerChanges;
    NetArray toWrite;  // written at each send while controlled here

    void onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) override {
        calls.push_back({info.viewId, method, args, info.senderActor, info.serverTime});
    }
    void onSerialize(NetStreamWriter& s, const NetMessageInfo&) override {
        for (const auto& v : toWrite) s.sendNext(v);
    }
    void onDeserialize(NetStreamReader& s, const NetMessageInfo& info) override {
        NetArray got;
        while (s.remaining()) got.push_back(s.receiveNext());
        updates.push_back(got);
        updateSenders.push_back(info.senderActor);
    }
    void onOwnershipChanged(int previous, int now) override { ownerChanges.push_back({previous, now}); }
};

/// Objects made by instantiation: each gets a RecordingView on every view.
struct RecordingFactory : NetObjectFactory {
    NetClient* client = nullptr;
    struct Made {
        NetInstantiateInfo info;
        std::vector<std::unique_ptr<RecordingView>> views;
        bool destroyed = false;
    };
    std::vector<Made> made;
    std::function<bool(const NetInstantiateInfo&)> refuse;

    std::optional<NetObjectHandle> instantiate(const NetInstantiateInfo& info) override {
        if (refuse && refuse(info)) return std::nullopt;
        Made m;
        m.info = info;
        for (int id : info.viewIds) {
            m.views.push_back(std::make_unique<RecordingView>());
            client->bindView(id, m.views.back().get());
        }
        made.push_back(std::move(m));
        return NetObjectHandle(made.size() - 1);
    }
    void destroy(NetObjectHandle h) override { made.at(h).destroyed = true; }
    RecordingView* viewOf(int viewId) {
        for (auto& m : made)
            for (size_t i = 0; i < m.info.viewIds.size(); ++i)
                if (m.info.viewIds[i] == viewId && !m.destroyed) return m.views[i].get();
        return nullptr;
    }
};

/// Every callback as one line of text, in order, plus the data tests look at.
struct RecordingListener : NetClientListener {
    std::vector<std::string> log;
    std::vector<DisconnectCause> disconnects;
    std::vector<int> joinFailures, createFailures;
    std::vector<std::pair<NetOp, int>> opFailures;
    std::vector<NetTable> roomChanges;
    std::vector<std::pair<int, NetTable>> playerChanges;
    std::vector<NetEventData> events;
    std::vector<NetPlayer> left, entered;
    std::vector<int> masters;
    std::vector<std::vector<RoomInfo>> roomLists;

    void onConnectedToMaster() override { log.push_back("connected"); }
    void onDisconnected(DisconnectCause c) override {
        log.push_back(std::string("disconnected ") + disconnectCauseName(c));
        disconnects.push_back(c);
    }
    void onJoinedLobby() override { log.push_back("lobby"); }
    void onLeftLobby() override { log.push_back("left lobby"); }
    void onRoomListUpdate(const std::vector<RoomInfo>& l) override { roomLists.push_back(l); }
    void onCreatedRoom() override { log.push_back("created"); }
    void onCreateRoomFailed(int code, const std::string&) override {
        log.push_back("create failed " + std::to_string(code));
        createFailures.push_back(code);
    }
    void onJoinedRoom() override { log.push_back("joined"); }
    void onJoinRoomFailed(int code, const std::string&) override {
        log.push_back("join failed " + std::to_string(code));
        joinFailures.push_back(code);
    }
    void onLeftRoom() override { log.push_back("left room"); }
    void onPlayerEnteredRoom(const NetPlayer& p) override { entered.push_back(p); }
    void onPlayerLeftRoom(const NetPlayer& p) override { left.push_back(p); }
    void onRoomPropertiesUpdate(const NetTable& t) override { roomChanges.push_back(t); }
    void onPlayerPropertiesUpdate(const NetPlayer& p, const NetTable& t) override {
        playerChanges.push_back({p.actorNumber, t});
    }
    void onMasterClientSwitched(const NetPlayer& p) override { masters.push_back(p.actorNumber); }
    void onEvent(const NetEventData& e) override { events.push_back(e); }
    void onOperationFailed(NetOp op, int code, const std::string&) override { opFailures.push_back({op, code}); }
};

/// One game client with its recorders.
struct TestClient {
    TestClient(NetConnector& connector, const NetClock& clock) : client(connector, clock) {
        client.addListener(&listener);
        factory.client = &client;
        client.setObjectFactory(&factory);
    }
    NetClient client;
    RecordingListener listener;
    RecordingFactory factory;
};

struct ChatRecorder : ChatClientListener {
    struct Status {
        std::string user;
        int status;
        bool gotMessage;
        NetValue message;
    };
    std::vector<Status> statuses;
    std::vector<std::pair<std::string, NetValue>> messages;
    bool connected = false;
    std::vector<DisconnectCause> disconnects;
    void onConnected() override { connected = true; }
    void onDisconnected(DisconnectCause c) override {
        connected = false;
        disconnects.push_back(c);
    }
    void onStatusUpdate(const std::string& u, int s, bool g, const NetValue& m) override { statuses.push_back({u, s, g, m}); }
    void onPrivateMessage(const std::string& s, const NetValue& m) override { messages.push_back({s, m}); }
};

/// A test user's connection settings for the test app at the address; the nickname is the user.
inline NetSettings testSettings(const std::string& address, const std::string& user,
                                const std::string& version = "zup-147") {
    NetSettings s;
    s.serverAddress = address;
    s.appId = "app-1";
    s.region = "asia";
    s.appVersion = version;
    s.userId = user;
    s.nickname = user;
    return s;
}

}  // namespace zup::test
