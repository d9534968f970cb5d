// What bounds the room server's memory and how it treats peers that stop
// taking what it sends.

#include "LoopbackFixture.h"

namespace zup::test {
namespace {

using Limits = LoopbackFixture;

// Sums what is still waiting for every open peer, so a link whose owner doesn't read shows up as a
// growing total.
size_t queuedForAll(LoopbackNetwork& net) {
    size_t n = 0;
    for (NetPeerId p : net.peers()) n += net.queuedBytes(p);
    return n;
}

// Forty calls of 100 KiB are buffered first; the test then looks at the same buffer from two
// sides, joiners that leave their queues alone and one client that reads to the end.
TEST_F(Limits, AJoinersRoomStateGoesOutAsItsLinkTakesIt) {
    ServerSettings s;
    s.joinWindowBytes = 64 * 1024;
    // One player's share of the room's buffer holds all of its calls.
    s.maxBufferedPerRoom = size_t(s.maxPlayersPerRoom) * 64;
    // By the same split a player's share is 8 MiB, and the 40 calls need about 3.9 MiB. With the 4
    // GiB totals below, no storage limit gets in the way of what is measured here.
    s.maxBufferedBytesPerRoom = size_t(s.maxPlayersPerRoom) * (8 << 20);
    s.maxStoredBytes = s.maxStoredBytesPerAddress = size_t(4) << 30;
    restart(s);
    TestClient& a = inRoom("A", "r");
    RecordingView view;
    a.client.registerSceneView(1, &view);
    constexpr int kCalls = 40;
    for (int i = 0; i < kCalls; ++i) {
        // The first byte of each payload is the call's index, which lets the replay's order be
        // checked at the end.
        a.client.rpc(1, "RPC_TerimaLiveryTexture", RpcTarget::OthersBuffered,
                     {std::vector<uint8_t>(100 * 1024, uint8_t(i))});
        pump(1);
    }
    const size_t buffered = server().stats().storedBytes;
    // Strictly greater than the 4,096,000 payload bytes, as each stored call costs a little more
    // than its payload.
    ASSERT_GT(buffered, size_t(kCalls) * 100 * 1024);

    // Joiners that take nothing in: each holds a window's worth, not the whole buffer.
    std::vector<RawPeer> joiners;
    for (int k = 0; k < 20; ++k) joiners.push_back(raw("J" + std::to_string(k), "r"));
    pump(10);
    for (auto& j : joiners) EXPECT_EQ(j.received(NetOp::RoomJoined).size(), 1u);
    // 20 * (64 + 110) KiB is 3480 KiB, less than a single full copy of the buffer (4000 KiB). The
    // 110 KiB leaves room for one 100 KiB call that runs past the window.
    EXPECT_LT(queuedForAll(net()), joiners.size() * (s.joinWindowBytes + 110 * 1024));
    EXPECT_EQ(server().stats().storedBytes, buffered) << "joiners share the buffer, they do not copy it";

    // A joiner that reads gets every call, in order, and what the room sends meanwhile after them.
    clients.push_back(std::make_unique<TestClient>(net(), clock));
    TestClient& late = *clients.back();
    RecordingView lateView;
    // The view has to be registered before the join, or the replayed calls would find no target;
    // this is why the client is built by hand instead of with inRoom().
    late.client.registerSceneView(1, &lateView);
    late.client.connect(settingsFor("L"));
    ASSERT_TRUE(pumpUntil([&] { return late.client.isConnectedAndReady(); }));
    late.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return late.client.inRoom(); }));
    // Sent once the joiner is in the room, when its replay may still be under way; it must come
    // 41st and not overtake a buffered call.
    a.client.rpc(1, "RPC_Live", RpcTarget::Others);
    ASSERT_TRUE(pumpUntil([&] { return lateView.calls.size() == kCalls + 1; }));
    for (int i = 0; i < kCalls; ++i)
        EXPECT_EQ((*lateView.calls[size_t(i)].args[0].asByteArray())[0], uint8_t(i));
    EXPECT_EQ(lateView.calls.back().method, "RPC_Live");
}

TEST_F(Limits, TimeToLivesAreCappedAndTheirMemoryComesBack) {
    ServerSettings s;
    s.maxPlayerTtlMs = 1000;
    s.maxEmptyRoomTtlMs = 1000;
    restart(s);
    RoomOptions forever;
    // A negative value asks for no limit, so a plain minimum would let it through; it has to come
    // back as the cap, like the huge value below.
    forever.playerTtlMs = -1;
    forever.emptyRoomTtlMs = 1000000000;
    forever.customProperties = {{"map", std::string("InGameMabar")}};
    TestClient& a = inRoom("A", "r", forever);
    EXPECT_EQ(a.client.room()->playerTtlMs, 1000);
    EXPECT_EQ(a.client.room()->emptyRoomTtlMs, 1000);
    RecordingView view;
    a.client.registerSceneView(1, &view);
    a.client.rpc(1, "RPC_Weather", RpcTarget::AllBuffered, {std::vector<uint8_t>(50000, 1)});
    pump();
    EXPECT_GT(server().stats().storedBytes, 50000u);

    // A's is the only connection, hence the last. Cutting it, rather than leaving, keeps the seat
    // as inactive and starts the player's wait.
    net().cutPeer(net().peers().back());
    pump(40, 0.02);  // 0.8 s: still inactive, the room still there
    EXPECT_EQ(server().stats().rooms, 1u);
    pump(20, 0.02);  // 1.2 s: past the player's cap, inside the room's wait
    EXPECT_EQ(server().stats().rooms, 1u);
    // The room's wait begins only when the last seat lapses, at about 1.0 s, so it ends near 2.0
    // s; the 120 steps so far and here reach 2.4 s.
    pump(60, 0.02);  // past the room's cap too
    EXPECT_EQ(server().stats().rooms, 0u);
    // Exactly zero: the room's property and the buffered call must both be given back.
    EXPECT_EQ(server().stats().storedBytes, 0u);
}

TEST_F(Limits, RoomsAndMemoryAreBoundedOverTheWholeServer) {
    ServerSettings s;
    s.maxRooms = 3;
    s.maxStoredBytes = 400 * 1024;
    // This makes a player's share 1 MiB, while each host buffers at most 4 * 40 KiB.
    s.maxBufferedBytesPerRoom = size_t(s.maxPlayersPerRoom) << 20;  // shares do not bound them first
    restart(s);
    // Versions are the client's to choose: they do not make room for more rooms.
    std::vector<TestClient*> hosts;
    for (int v = 0; v < 4; ++v) {
        TestClient& c = connected("H" + std::to_string(v), "zup-" + std::to_string(v));
        c.client.createRoom("r", {});
        pump();
        hosts.push_back(&c);
    }
    for (int v = 0; v < 3; ++v) EXPECT_TRUE(hosts[size_t(v)]->client.inRoom()) << v;
    // The room limit is reported with the code of a taken name, though no "r" exists under zup-3.
    EXPECT_EQ(hosts[3]->listener.createFailures, std::vector<int>{int(NetErrorCode::GameIdAlreadyExists)});

    // Buffers of all rooms share one budget.
    std::vector<RecordingView> views(3);
    for (int v = 0; v < 3; ++v) hosts[size_t(v)]->client.registerSceneView(1, &views[size_t(v)]);
    // 12 calls of 40 KiB come to 480 KiB against a budget of 400 KiB.
    for (int round = 0; round < 4; ++round) {
        for (int v = 0; v < 3; ++v) {
            hosts[size_t(v)]->client.rpc(1, "RPC_Big", RpcTarget::OthersBuffered, {std::vector<uint8_t>(40 * 1024, 1)});
        }
        pump();
    }
    EXPECT_LE(server().stats().storedBytes, s.maxStoredBytes);
    int full = 0;
    for (int v = 0; v < 3; ++v)
        for (const auto& f : hosts[size_t(v)]->listener.opFailures) full += f.second == int(NetErrorCode::BufferFull);
    // The 64 stands for the cost of a call beyond its payload: 409600 / 41024 gives 9 calls that
    // fit, so 3 are refused. Payload alone would let exactly 10 in.
    EXPECT_EQ(full, 12 - int(s.maxStoredBytes / (40 * 1024 + 64))) << "every call past the budget is refused";
}

// Each round brings 100 new key names to a seat that already holds 100. If a rejoin merged them
// unchecked, five rounds would leave 600.
TEST_F(Limits, ARejoinCannotGrowAPlayerPastTheKeyLimit) {
    RoomOptions keep;
    keep.playerTtlMs = 60000;
    TestClient& a = inRoom("A", "r", keep);
    TestClient& b = connected("B");
    NetTable first;
    for (int k = 0; k < 100; ++k) first["k" + std::to_string(k)] = int32_t(k);
    b.client.setLocalPlayerProperties(first);
    b.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return b.client.inRoom(); }));

    for (int round = 1; round <= 5; ++round) {
        net().cutPeer(net().peers().back());
        // The seat must be inactive before B returns, so that the join is a rejoin to seat 2.
        ASSERT_TRUE(pumpUntil([&] { return a.client.player(2)->isInactive; }));
        b.client.connect(settingsFor("B"));
        ASSERT_TRUE(pumpUntil([&] { return b.client.isConnectedAndReady(); }));
        NetTable more;
        for (int k = 0; k < 100; ++k) more["r" + std::to_string(round) + "k" + std::to_string(k)] = int32_t(k);
        b.client.setLocalPlayerProperties(more);
        b.client.joinRoom("r");
        ASSERT_TRUE(pumpUntil([&] { return !b.listener.joinFailures.empty(); })) << round;
        EXPECT_EQ(b.listener.joinFailures.back(), int(NetErrorCode::TooLarge));
        // Without this the next round's wait would end at once on the old failure.
        b.listener.joinFailures.clear();
        // Taking the new keys back makes the rejoin fit.
        NetTable undo;
        // An empty value removes its key, which brings B back to its first 100.
        for (const auto& [k, v] : more) undo[k] = NetValue();
        b.client.setLocalPlayerProperties(undo);
        b.client.joinRoom("r");
        ASSERT_TRUE(pumpUntil([&] { return b.client.inRoom(); })) << round;
        EXPECT_EQ(b.client.localActor(), 2);
    }
    pump();
    EXPECT_EQ(a.client.player(2)->customProperties.size(), 100u);
}

// Each 4 KiB chunk is well under the message limit; only the sum, 400 KiB against a 128 KiB queue,
// is too much, and the ghost's queue is full after about 32 of them.
TEST_F(Limits, APeerThatTakesNothingInIsDroppedWhenItsQueueOverflows) {
    ServerSettings s;
    s.maxMessageBytes = 32 * 1024;
    s.maxQueuedBytesPerPeer = 128 * 1024;
    restart(s);
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    RecordingView va, vb;
    a.client.registerSceneView(1, &va);
    b.client.registerSceneView(1, &vb);
    RawPeer ghost = raw("G", "r");  // joined, and never reads again
    ASSERT_EQ(a.client.room()->playerCount(), 3);

    for (int i = 0; i < 100; ++i) {
        a.client.rpc(1, "RPC_Chunk", RpcTarget::Others, {int32_t(i), std::vector<uint8_t>(4096, 7)});
        // The frame after each call lets B take it in. Sent in one go, the chunks could overflow
        // B's queue as well.
        frame();
    }
    pump(10);
    EXPECT_EQ(server().stats().overflowDrops, 1u);
    EXPECT_EQ(a.client.room()->playerCount(), 2);
    ASSERT_EQ(vb.calls.size(), 100u) << "the honest peer misses nothing";
    for (int i = 0; i < 100; ++i) EXPECT_EQ(vb.calls[size_t(i)].args[0], NetValue(int32_t(i)));
    // The first read since joining; the disconnect comes after whatever else was delivered, so the
    // last event is checked.
    ghost.poll();
    ASSERT_FALSE(ghost.got.empty());
    EXPECT_EQ(ghost.got.back().kind, NetTransportEvent::Kind::Disconnected);
    EXPECT_EQ(ghost.got.back().cause, DisconnectCause::ServerTimeout);
}

TEST_F(Limits, SilentConnectionsAndWrongChannelsAreCut) {
    ServerSettings s;
    s.helloTimeoutMs = 500;
    restart(s);
    // Opened before A joins, so its wait is already running when the 0.6 s below begin.
    RawPeer silent{net().open("loopback"), {}};
    TestClient& a = inRoom("A", "r");
    RecordingView va;
    a.client.registerSceneView(1, &va);
    pump(30);  // 0.6 s
    silent.poll();
    ASSERT_FALSE(silent.got.empty());
    EXPECT_EQ(silent.got.back().kind, NetTransportEvent::Kind::Disconnected);
    EXPECT_EQ(silent.got.back().cause, DisconnectCause::ServerTimeout);
    EXPECT_EQ(server().stats().helloTimeouts, 1u);
    EXPECT_TRUE(a.client.inRoom()) << "a client that said hello stays";

    RawPeer odd = raw("O", "r");
    // The two ops swap channels: a call goes out unreliable and a stream reliable. Both are
    // counted, and the call never reaches A's view.
    odd.send(NetOp::Rpc, {int32_t(1), std::string("RPC_X"), uint8_t(RpcTarget::Others), int32_t(0), NetArray{}},
             NetChannel::Unreliable);
    odd.send(NetOp::Stream, {NetValue(NetArray{})}, NetChannel::Reliable);
    pump();
    EXPECT_EQ(server().stats().wrongChannel, 2u);
    EXPECT_TRUE(va.calls.empty());
}

}  // namespace
}  // namespace zup::test
