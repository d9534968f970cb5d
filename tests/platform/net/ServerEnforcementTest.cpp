#include <random>

#include "LoopbackFixture.h"

namespace zup::test {
namespace {

using Enforcement = LoopbackFixture;

TEST_F(Enforcement, StreamsPassOnlyFromTheViewsController) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    a.client.instantiate("Motor/NMAX", {}, Quaternion::identity());
    pump();
    const int id = a.factory.made[0].info.viewIds[0];
    RecordingView sceneView;
    b.client.registerSceneView(9, &sceneView);

    RawPeer mallory = raw("M", "r");
    ASSERT_EQ(mallory.received(NetOp::RoomJoined).size(), 1u);
    const uint64_t rejectedBefore = server().stats().rejected;
    // A's bike, a scene view (the master's) and a view nobody made.
    mallory.send(NetOp::Stream,
                 {NetValue(NetArray{NetArray{int32_t(id), int32_t(1000), NetArray{"teleport"}},
                           NetArray{int32_t(9), int32_t(1000), NetArray{"weather"}},
                           NetArray{int32_t(5001), int32_t(1), NetArray{"ghost"}}})},
                 NetChannel::Unreliable);
    pump();
    EXPECT_TRUE(b.factory.viewOf(id)->updates.empty());
    EXPECT_TRUE(sceneView.updates.empty());
    EXPECT_EQ(server().stats().rejected, rejectedBefore + 3);
}

TEST_F(Enforcement, SendersCannotBeForgedAndOnlyOwnBufferedCallsAreRemoved) {
    TestClient& a = inRoom("A", "r");
    RecordingView view;
    a.client.registerSceneView(4, &view);
    RawPeer mallory = raw("M", "r");
    // Extra parameters claiming to be actor 1 are ignored: the sender is the connection's.
    mallory.send(NetOp::Rpc, {int32_t(4), std::string("RPC_Kick"), uint8_t(RpcTarget::Others), int32_t(0), NetArray{},
                              int32_t(1)});
    mallory.send(NetOp::RaiseEvent, {uint8_t(177), NetValue(), uint8_t(EventReceivers::Others), NetArray{}, true,
                                     int32_t(1)});
    pump();
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(view.calls[0].sender, 2);
    ASSERT_EQ(a.listener.events.size(), 1u);
    EXPECT_EQ(a.listener.events[0].senderActor, 2);

    // A buffers a call; Mallory's removal touches only Mallory's calls.
    a.client.rpc(4, "RPC_Weather", RpcTarget::OthersBuffered, {int32_t(1)});
    pump();
    mallory.send(NetOp::RemoveBufferedRpcs, {int32_t(0), std::string()});
    pump();
    RecordingView lateView;
    clients.push_back(std::make_unique<TestClient>(net(), clock));
    TestClient& late = *clients.back();
    late.client.registerSceneView(4, &lateView);
    late.client.connect(settingsFor("L"));
    ASSERT_TRUE(pumpUntil([&] { return late.client.isConnectedAndReady(); }));
    late.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return late.client.inRoom(); }));
    pump();
    ASSERT_EQ(lateView.calls.size(), 1u);
    EXPECT_EQ(lateView.calls[0].method, "RPC_Weather");

    // Objects only from the sender's own view-id block; others' objects are not theirs to destroy.
    a.client.instantiate("Motor/NMAX", {}, Quaternion::identity());
    pump();
    const int bike = a.factory.made[0].info.viewIds[0];
    const uint64_t rejected = server().stats().rejected;
    mallory.send(NetOp::Instantiate, {std::string("Motor/Fake"), Vector3{}, Quaternion::identity(),
                                      NetArray{int32_t(1500)}, NetArray{}});
    mallory.send(NetOp::Destroy, {int32_t(bike)});
    mallory.send(NetOp::TransferOwnership, {int32_t(bike), int32_t(2)});
    mallory.send(NetOp::SetPlayerProperties, {int32_t(1), NetTable{{"score", int32_t(-1)}}});
    pump();
    EXPECT_EQ(server().stats().rejected, rejected + 4);
    EXPECT_EQ(late.factory.made.size(), 1u);
    EXPECT_FALSE(late.factory.made[0].destroyed);
    EXPECT_EQ(a.client.viewOwner(bike), 1);
    EXPECT_TRUE(a.listener.playerChanges.empty());
}

// The weather and a brawl room's flag are the master's: a non-master's change is refused by the
// server, and a client that is told to drops it too should a server relay it anyway.
TEST_F(Enforcement, MasterOnlyRoomPropertiesAreRefusedFromOthers) {
    for (const bool serverChecks : {true, false}) {
        SCOPED_TRACE(serverChecks ? "server checks" : "server relays all");
        ServerSettings s;
        if (!serverChecks) s.masterOnlyRoomKeys.clear();
        restart(s);
        TestClient& a = inRoom("A", "r");
        a.client.setMasterOnlyRoomKeys({"WX", "Rusuh"});
        RawPeer mallory = raw("M", "r");
        ASSERT_EQ(mallory.received(NetOp::RoomJoined).size(), 1u);
        mallory.send(NetOp::SetRoomProperties, {NetTable{{"WX", uint8_t(100)}}, NetTable{}});
        mallory.send(NetOp::SetRoomProperties, {NetTable{{"Rusuh", false}, {"pintu", true}}, NetTable{}});
        pump();
        mallory.poll();
        EXPECT_FALSE(a.client.room()->customProperties.count("WX"));
        EXPECT_FALSE(a.client.room()->customProperties.count("Rusuh"));
        // Refused whole by the server; without that check the client keeps the rest of the change.
        EXPECT_EQ(mallory.received(NetOp::OpFailed).size(), serverChecks ? 2u : 0u);
        EXPECT_EQ(a.client.room()->customProperties.count("pintu"), serverChecks ? 0u : 1u);
        // The master's own change goes through, and a non-master's other keys do.
        a.client.setRoomProperties({{"WX", uint8_t(40)}});
        mallory.send(NetOp::SetRoomProperties, {NetTable{{"pintu", false}}, NetTable{}});
        pump();
        EXPECT_EQ(a.client.room()->customProperties.at("WX").asInteger(), 40);
        EXPECT_EQ(a.client.room()->customProperties.at("pintu").asBool(), false);
    }
}

// Who may come in, who finds the room, its server and its map are the master's: a joiner cannot
// close, hide, shrink or move the master's room, nor list a password room for everyone. Once the
// master has left, the new master may.
TEST_F(Enforcement, TheRoomsFlagsServerAndMapAreTheMastersAlone) {
    TestClient& watcher = connected("W");
    watcher.client.joinLobby();
    ASSERT_TRUE(pumpUntil([&] { return watcher.client.inLobby(); }));
    RoomOptions listed;
    listed.maxPlayers = 10;
    listed.customProperties = {{"AppID", "app-1"}, {"Map", "InGameMabar"}, {"Rusuh", false}};
    listed.lobbyProperties = {"AppID", "Map", "Rusuh"};
    TestClient& a = inRoom("A", "r", listed);
    RoomOptions unlisted = listed;
    unlisted.isVisible = false;
    inRoom("C", "RAHASIA§0123456789", unlisted);
    RawPeer mallory = raw("M", "r");
    RawPeer eve = raw("E", "RAHASIA§0123456789");
    ASSERT_EQ(mallory.received(NetOp::RoomJoined).size(), 1u);
    ASSERT_EQ(eve.received(NetOp::RoomJoined).size(), 1u);
    pump();
    const auto& list = watcher.client.roomList();
    ASSERT_EQ(list.size(), 1u);
    const RoomInfo before = list.at("r");
    ASSERT_EQ(before.playerCount, 2);

    const uint64_t rejected = server().stats().rejected;
    const std::vector<std::pair<NetTable, NetTable>> forged = {
        {{}, {{"isOpen", false}}},
        {{}, {{"isVisible", false}}},
        {{}, {{"maxPlayers", int32_t(2)}}},
        {{{"Map", "InGameMabarSirkuit"}}, {}},
        {{{"AppID", "app-2"}}, {}},
        {{{"PT_Garasi", true}}, {{"isOpen", false}}},  // refused whole, the door with it
    };
    for (const auto& [props, flags] : forged) mallory.send(NetOp::SetRoomProperties, {props, flags});
    eve.send(NetOp::SetRoomProperties, {NetTable{}, NetTable{{"isVisible", true}}});
    pump();
    mallory.poll();
    eve.poll();
    EXPECT_EQ(server().stats().rejected, rejected + forged.size() + 1);
    for (const RawPeer* p : {&mallory, &eve})
        for (const NetMessage& m : p->received(NetOp::OpFailed))
            EXPECT_EQ(m.params.at(1).asInteger(), int(NetErrorCode::OperationNotAllowedInCurrentState));
    EXPECT_EQ(mallory.received(NetOp::OpFailed).size(), forged.size());
    EXPECT_EQ(eve.received(NetOp::OpFailed).size(), 1u);
    EXPECT_TRUE(mallory.received(NetOp::RoomPropertiesChanged).empty());

    // The lobby and the room stay as the master made them; the password room stays unlisted.
    ASSERT_EQ(list.size(), 1u);
    const RoomInfo& after = list.at("r");
    EXPECT_TRUE(after.isOpen);
    EXPECT_EQ(after.maxPlayers, 10);
    EXPECT_EQ(after.customProperties, before.customProperties);
    const NetRoom& room = *a.client.room();
    EXPECT_TRUE(room.isOpen && room.isVisible);
    EXPECT_EQ(room.maxPlayers, 10);
    EXPECT_EQ(room.customProperties.at("Map"), NetValue("InGameMabar"));
    EXPECT_FALSE(room.customProperties.count("PT_Garasi"));
    EXPECT_TRUE(a.listener.roomChanges.empty());
    // A later joiner still gets in and finds the master's map; a joiner's door key still goes through.
    TestClient& b = inRoom("B", "r");
    EXPECT_EQ(b.client.room()->customProperties.at("Map"), NetValue("InGameMabar"));
    mallory.send(NetOp::SetRoomProperties, {NetTable{{"PT_Garasi", true}}, NetTable{}});
    pump();
    EXPECT_EQ(a.client.room()->customProperties.count("PT_Garasi"), 1u);

    // The master leaves: the lowest actor left takes over and may close the room.
    a.client.leaveRoom();
    pump();
    ASSERT_EQ(b.client.room()->masterClientActor, 2);
    mallory.send(NetOp::SetRoomProperties, {NetTable{{"Map", "InGameMabarBandung"}}, NetTable{{"isOpen", false}}});
    pump();
    EXPECT_FALSE(list.at("r").isOpen);
    EXPECT_EQ(list.at("r").customProperties.at("Map"), NetValue("InGameMabarBandung"));
    EXPECT_FALSE(b.client.room()->isOpen);
    EXPECT_EQ(b.client.room()->customProperties.at("Map"), NetValue("InGameMabarBandung"));
}

TEST_F(Enforcement, SizesAreBounded) {
    ServerSettings small;
    small.maxMessageBytes = 4096;
    small.maxPropertyBytes = 256;
    small.maxPropertyKeys = 4;
    small.maxBufferedPerRoom = 3;
    restart(small);
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    RecordingView va, vb;
    a.client.registerSceneView(2, &va);
    b.client.registerSceneView(2, &vb);

    a.client.setRoomProperties({{"big", std::string(300, 'x')}});
    a.client.setLocalPlayerProperties({{"k1", 1}, {"k2", 2}, {"k3", 3}, {"k4", 4}, {"k5", 5}});
    for (int i = 0; i < 5; ++i) a.client.rpc(2, "buffered", RpcTarget::OthersBuffered, {int32_t(i)});
    const uint64_t malformed = server().stats().malformed;
    a.client.rpc(2, "huge", RpcTarget::Others, {std::vector<uint8_t>(5000, 1)});
    pump();

    EXPECT_TRUE(b.listener.roomChanges.empty());
    EXPECT_TRUE(b.listener.playerChanges.empty());
    const std::vector<std::pair<NetOp, int>> failures = {
        {NetOp::SetRoomProperties, int(NetErrorCode::TooLarge)},
        {NetOp::SetPlayerProperties, int(NetErrorCode::TooLarge)},
    };
    EXPECT_EQ(a.listener.opFailures, failures);
    // A's share of the buffer is one call: each new one took the place of its last.
    EXPECT_EQ(vb.calls.size(), 5u);
    EXPECT_EQ(server().stats().malformed, malformed + 1) << "oversized packets are dropped and counted";
}

TEST_F(Enforcement, MalformedPacketsAreDroppedAndCountedWhileServingGoesOn) {
    TestClient& a = inRoom("A", "r");
    RecordingView va;
    a.client.registerSceneView(1, &va);
    RawPeer fuzz = raw("F", "r");
    std::mt19937 rng(7);
    const Bytes valid = encodeMessage(NetOp::Rpc, {int32_t(1), std::string("RPC_X"), uint8_t(1), int32_t(0),
                                                   NetArray{int32_t(1), NetTable{{"a", "b"}}}});
    int sent = 0;
    for (int i = 0; i < 2000; ++i) {
        Bytes b;
        switch (i % 4) {
        case 0:  // noise
            b.resize(rng() % 64);
            for (auto& x : b) x = uint8_t(rng());
            break;
        case 1:  // a valid call cut short
            b.assign(valid.begin(), valid.begin() + long(rng() % valid.size()));
            break;
        case 2:  // a valid call with flipped bytes
            b = valid;
            for (int k = 0; k < 3; ++k) b[rng() % b.size()] ^= uint8_t(1 + rng() % 255);
            break;
        case 3:  // the right op with parameters of the wrong types
            b = encodeMessage(NetOp(1 + rng() % 20), {std::string("x"), 1.5, NetArray{}, NetValue()});
            break;
        }
        fuzz.sendBytes(b);
        ++sent;
    }
    pump();
    const auto& s = server().stats();
    EXPECT_GT(s.malformed + s.rejected, uint64_t(sent) / 2);
    // Still serving: the honest client's traffic and a newcomer.
    a.client.rpc(1, "ok", RpcTarget::All);
    TestClient& b = inRoom("B", "r");
    RecordingView vb;
    b.client.registerSceneView(1, &vb);
    a.client.rpc(1, "after", RpcTarget::Others);
    pump();
    ASSERT_FALSE(vb.calls.empty());
    EXPECT_EQ(vb.calls.back().method, "after");
    EXPECT_TRUE(a.client.inRoom());
}

TEST_F(Enforcement, OpsOutOfStateAreRefused) {
    RawPeer early{net().open("loopback"), {}};
    early.send(NetOp::JoinRoom, {std::string("r"), NetTable{}, NetTable{}});
    pump();
    early.poll();
    EXPECT_TRUE(early.received(NetOp::RoomJoined).empty()) << "nothing before hello";

    RawPeer lobbyOnly = raw("X");
    const uint64_t rejected = server().stats().rejected;
    lobbyOnly.send(NetOp::Rpc, {int32_t(1), std::string("m"), uint8_t(0), int32_t(0), NetArray{}});
    lobbyOnly.send(NetOp::Stream, {NetValue(NetArray{})}, NetChannel::Unreliable);
    pump();
    EXPECT_EQ(server().stats().rejected, rejected + 2);

    RawPeer oldBuild{net().open("loopback"), {}};
    oldBuild.send(NetOp::Hello, {int32_t(kNetProtocolVersion + 1), std::string("app-1"), std::string("v"),
                                 std::string("asia"), std::string("u"), std::string("n")});
    pump();
    oldBuild.poll();
    ASSERT_FALSE(oldBuild.got.empty());
    EXPECT_EQ(oldBuild.got.back().kind, NetTransportEvent::Kind::Disconnected);
    EXPECT_EQ(oldBuild.got.back().cause, DisconnectCause::ProtocolMismatch);
}

}  // namespace
}  // namespace zup::test
