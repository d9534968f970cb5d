// What one player, or one address, may take of what a room and the server hold
// and send: a greedy sender uses up its own share, never an honest player's.

#include "LoopbackFixture.h"

namespace zup::test {
namespace {

class Shares : public LoopbackFixture {
protected:
    static int failures(const RawPeer& p, NetErrorCode code) {
        int n = 0;
        for (const auto& m : p.received(NetOp::OpFailed))
            if (NetParams{m.params}.integer(1) == int32_t(code)) ++n;
        return n;
    }
};

NetTable bigProperties(size_t bytes) {
    NetTable t;
    for (size_t i = 0; bytes > 0; ++i) {
        const size_t n = std::min<size_t>(bytes, 60000);
        t["p" + std::to_string(i)] = std::vector<uint8_t>(n, uint8_t(i));
        bytes -= n;
    }
    return t;
}

TEST_F(Shares, APlayerOverItsShareOfTheRoomsBufferLosesItsOwnOldestCallsOnly) {
    ServerSettings s;
    s.maxBufferedPerRoom = 40;  // rooms of 4: 10 each
    restart(s);
    RawPeer greedy = raw("G");
    greedy.send(NetOp::CreateRoom, {std::string("r"), NetTable{{"maxPlayers", int32_t(4)}}, NetTable{}});
    pump(2);
    for (int i = 0; i < 50; ++i)
        greedy.send(NetOp::Rpc, {int32_t(1), std::string("RPC_Spam"), int32_t(RpcTarget::OthersBuffered), int32_t(0),
                                 NetArray{int32_t(i)}});
    pump(3);
    greedy.poll();
    EXPECT_EQ(failures(greedy, NetErrorCode::BufferFull), 0) << "its own oldest made way";

    // An honest player's new bike is taken, and a late joiner sees it beside the greedy one's newest calls.
    TestClient& honest = inRoom("H", "r");
    ASSERT_TRUE(honest.client.instantiate("Motor/NMAX", {}, Quaternion::identity()));
    pump(3);
    EXPECT_TRUE(honest.listener.opFailures.empty());

    clients.push_back(std::make_unique<TestClient>(net(), clock));
    TestClient& late = *clients.back();
    RecordingView scene;
    late.client.registerSceneView(1, &scene);
    late.client.connect(settingsFor("L"));
    ASSERT_TRUE(pumpUntil([&] { return late.client.isConnectedAndReady(); }));
    late.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return late.client.inRoom() && !late.factory.made.empty(); }));
    pump(3);
    ASSERT_EQ(scene.calls.size(), 10u);
    EXPECT_EQ(scene.calls.front().args[0], NetValue(int32_t(40)));
    EXPECT_EQ(scene.calls.back().args[0], NetValue(int32_t(49)));
    EXPECT_EQ(late.factory.made.front().info.templatePath, "Motor/NMAX");

    // Objects cannot make way for each other: past the share a new one is refused, nothing else lost.
    greedy.send(NetOp::RemoveBufferedRpcs, {int32_t(0), std::string()});
    for (int i = 0; i < 12; ++i)
        greedy.send(NetOp::Instantiate, {std::string("Motor/NMAX"), Vector3{}, Quaternion::identity(),
                                         NetArray{int32_t(1001 + i)}, NetArray{}});
    pump(3);
    greedy.poll();
    EXPECT_EQ(failures(greedy, NetErrorCode::BufferFull), 2);
    ASSERT_TRUE(honest.client.instantiate("Motor/Vespa", {}, Quaternion::identity()));
    pump(3);
    EXPECT_TRUE(honest.listener.opFailures.empty());
}

TEST_F(Shares, OneAddressHoldsNoMoreThanItsShareOfTheServer) {
    ServerSettings s;
    s.maxStoredBytes = 256 * 1024;
    s.maxStoredBytesPerAddress = 64 * 1024;
    restart(s);
    // Many rooms from one address, each filling its buffer.
    net().setSourceAddress("10.0.0.66");
    std::vector<RawPeer> greedy;
    for (int r = 0; r < 8; ++r) {
        greedy.push_back(raw("G" + std::to_string(r)));
        greedy.back().send(NetOp::CreateRoom, {"g" + std::to_string(r), NetTable{}, NetTable{}});
    }
    pump(2);
    for (auto& g : greedy)
        for (int i = 0; i < 4; ++i)
            g.send(NetOp::Rpc, {int32_t(1), std::string("RPC_Spam"), int32_t(RpcTarget::AllBuffered), int32_t(0),
                                NetArray{std::vector<uint8_t>(10000, uint8_t(i))}});
    pump(3);
    EXPECT_LE(server().stats().storedBytes, s.maxStoredBytesPerAddress);
    int refused = 0;
    for (auto& g : greedy) {
        g.poll();
        refused += failures(g, NetErrorCode::BufferFull);
    }
    EXPECT_GT(refused, 0);

    // Another address still has the rest of the server.
    net().setSourceAddress("127.0.0.1");
    TestClient& honest = inRoom("H", "h");
    RecordingView view;
    honest.client.registerSceneView(1, &view);
    for (int i = 0; i < 8; ++i) honest.client.rpc(1, "RPC_Weather", RpcTarget::AllBuffered, {std::vector<uint8_t>(10000, 1)});
    ASSERT_TRUE(honest.client.instantiate("Motor/NMAX", {}, Quaternion::identity()));
    pump(3);
    EXPECT_TRUE(honest.listener.opFailures.empty());

    // What the greedy address held comes back when its players leave.
    greedy.clear();
    for (NetPeerId p : net().peers())
        if (net().peerAddress(p) == "10.0.0.66") net().cutPeer(p);
    pump(3);
    TestClient& next = inRoom("N", "n");
    pump(1);
    (void)next;
    net().setSourceAddress("10.0.0.66");
    RawPeer again = raw("G9");
    again.send(NetOp::CreateRoom, {std::string("g9"), NetTable{}, NetTable{}});
    for (int i = 0; i < 6; ++i)
        again.send(NetOp::Rpc, {int32_t(1), std::string("RPC_Spam"), int32_t(RpcTarget::AllBuffered), int32_t(0),
                                NetArray{std::vector<uint8_t>(10000, uint8_t(i))}});
    pump(3);
    again.poll();
    EXPECT_EQ(failures(again, NetErrorCode::BufferFull), 0);
}

TEST_F(Shares, AReturningPlayerResendsOnlyWhatChanged) {
    RoomOptions keep;
    keep.playerTtlMs = 60000;
    TestClient& host = inRoom("O", "k", keep);
    RawPeer watcher = raw("W", "k");
    const NetTable props = bigProperties(120 * 1024);
    RawPeer away = raw("P", "k");
    away.send(NetOp::SetNickname, {std::string("P")});
    pump(3);
    away.poll();
    ASSERT_FALSE(away.received(NetOp::Welcome).empty());
    const std::string token = *NetParams{away.received(NetOp::Welcome).front().params}.string(2);
    away.send(NetOp::SetPlayerProperties, {int32_t(3), props});
    pump(3);
    net().cutPeer(net().peers().back());
    pump(3);
    ASSERT_TRUE(host.client.player(3) && host.client.player(3)->isInactive);

    // Back with the same properties and one new key: the room hears only the new key.
    watcher.poll();
    watcher.got.clear();
    NetTable again = props;
    again["x"] = int32_t(2);
    RawPeer back{net().open("loopback"), {}};
    back.send(NetOp::Hello, {kNetProtocolVersion, std::string("app-1"), std::string("zup-147"), std::string("asia"),
                             std::string("P"), std::string("raw-P"), token});
    back.send(NetOp::JoinRoom, {std::string("k"), NetTable{}, again});
    pump(3);
    watcher.poll();
    const auto joined = watcher.received(NetOp::PlayerJoined);
    ASSERT_EQ(joined.size(), 1u);
    const NetArray& record = *NetParams{joined.front().params}.array(0);
    ASSERT_EQ(record.size(), 6u);
    EXPECT_EQ(*record[4].asTable(), (NetTable{{"x", int32_t(2)}}));
    EXPECT_EQ(record[5], NetValue(true));
    // A client merges it into what it held.
    ASSERT_TRUE(host.client.player(3));
    EXPECT_FALSE(host.client.player(3)->isInactive);
    EXPECT_EQ(host.client.player(3)->customProperties, again);
}

TEST_F(Shares, JoinsWithLargePropertiesFromOneAddressAreBounded) {
    TestClient& honest = inRoom("H", "r");
    RawPeer watcher = raw("W", "r");
    const NetTable props = bigProperties(200 * 1024);
    // Forty connections from one address join and leave over and over for a second.
    net().setSourceAddress("10.0.0.66");
    std::vector<RawPeer> greedy;
    for (int i = 0; i < 40; ++i) greedy.push_back(raw("G" + std::to_string(i)));
    watcher.got.clear();
    int accepted = 0;
    size_t heard = 0;
    const auto settle = [&] {
        pump(5);  // 0.1 s
        for (auto& g : greedy) {
            g.poll();
            accepted += int(g.received(NetOp::RoomJoined).size());
            g.got.clear();
        }
        watcher.poll();
        for (const auto& e : watcher.got)
            if (e.kind == NetTransportEvent::Kind::Received) heard += e.data.size();
        watcher.got.clear();
    };
    for (int round = 0; round < 5; ++round) {
        for (auto& g : greedy) g.send(NetOp::JoinRoom, {std::string("r"), NetTable{}, props});
        settle();
        for (auto& g : greedy) g.send(NetOp::LeaveRoom, {false});
        settle();
    }
    // A full room state at once, then the address's allowance for the second that went by.
    const ServerSettings s;
    EXPECT_LE(heard, s.maxRoomStateBytes + 2 * s.joinBytesPerAddressPerSecond + 64 * 1024);
    EXPECT_GE(accepted, 1);
    EXPECT_LE(accepted, 5);

    // Another address joins with as much at once.
    net().setSourceAddress("127.0.0.1");
    clients.push_back(std::make_unique<TestClient>(net(), clock));
    TestClient& other = *clients.back();
    other.client.setLocalPlayerProperties(props);
    other.client.connect(settingsFor("O"));
    ASSERT_TRUE(pumpUntil([&] { return other.client.isConnectedAndReady(); }));
    other.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return other.client.inRoom(); }));
    EXPECT_TRUE(pumpUntil([&] { return honest.client.player(other.client.localActor()) != nullptr; }));
}

}  // namespace
}  // namespace zup::test
