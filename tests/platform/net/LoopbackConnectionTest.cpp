/*
 * Runs clients through connecting, refusal, a lost link and clock agreement against a room service
 * in the same process. Each test changes the service or the network, starts a connect, and runs
 * frames until the client's state or flags show the result. Nothing moves between frames, so a
 * check placed straight after a call sees the client before an answer can arrive. The listener's
 * log and disconnect list then tell in what order, and for which cause, things were reported.
 */
#include "LoopbackFixture.h"

namespace zup::test {
namespace {

using Connection = LoopbackFixture;

// Follows one client from its first connect to a reconnect, reading state, flags and callbacks at
// each stop.
TEST_F(Connection, StatesAndFlagsFollowTheConnection) {
    clients.push_back(std::make_unique<TestClient>(net(), clock));
    NetClient& c = clients.back()->client;
    EXPECT_FALSE(c.isConnected());
    ASSERT_TRUE(c.connect(settingsFor("AAAAAA")));
    EXPECT_EQ(c.state(), ClientState::Connecting);
    EXPECT_FALSE(c.connect(settingsFor("AAAAAA"))) << "a second connect while connecting";
    ASSERT_TRUE(pumpUntil([&] { return c.isConnectedAndReady(); }));
    EXPECT_EQ(c.state(), ClientState::ConnectedToMaster);
    EXPECT_EQ(c.userId(), "AAAAAA");

    ASSERT_TRUE(c.joinLobby());
    // No frame has run since joinLobby, so the answer cannot be in yet. The flag drops while an
    // operation is pending, although the connection itself is up.
    EXPECT_FALSE(c.isConnectedAndReady()) << "between operations";
    ASSERT_TRUE(pumpUntil([&] { return c.inLobby(); }));
    ASSERT_TRUE(c.createRoom("r", {}));
    ASSERT_TRUE(pumpUntil([&] { return c.inRoom(); }));
    EXPECT_TRUE(c.isConnectedAndReady());
    EXPECT_TRUE(c.isMasterClient());

    c.disconnect();
    ASSERT_TRUE(pumpUntil([&] { return c.state() == ClientState::Disconnected; }));
    const auto& log = clients.back()->listener.log;
    // The whole log is compared, so a missing, extra or swapped entry fails. Disconnecting from
    // inside a room reports leaving it first, and the refused second connect leaves no entry.
    const std::vector<std::string> expected = {"connected", "lobby", "created", "joined", "left room",
                                               "disconnected DisconnectByClientLogic"};
    EXPECT_EQ(log, expected);
    // Disconnected clients may connect again.
    EXPECT_TRUE(c.connect(settingsFor("AAAAAA")));
    EXPECT_TRUE(pumpUntil([&] { return c.isConnectedAndReady(); }));
}

TEST_F(Connection, RefusalsCarryTheirCause) {
    struct Case {
        const char* name;
        ServerSettings settings;
        // Runs on a fresh copy of the settings just before connect, so a case can spoil one field
        // and keep the rest valid.
        std::function<void(NetSettings&)> tweak;
        DisconnectCause cause;
    };
    ServerSettings onlyApp;
    onlyApp.appIds = {"app-1"};
    ServerSettings onlyEurope;
    onlyEurope.regions = {"eu"};
    ServerSettings full;
    // Zero means no seats at all, not "no limit": the very first client is turned away.
    full.maxPeersPerApp = 0;
    const Case cases[] = {
        {"unknown app id", onlyApp, [](NetSettings& s) { s.appId = "other"; }, DisconnectCause::InvalidAuthentication},
        {"region not served", onlyEurope, [](NetSettings&) {}, DisconnectCause::InvalidRegion},
        {"server full", full, [](NetSettings&) {}, DisconnectCause::MaxCcuReached},
    };
    for (const auto& c : cases) {
        // Drops the clients of the case before along with its service, so the peer count checked
        // below belongs to this case alone.
        restart(c.settings);
        clients.push_back(std::make_unique<TestClient>(net(), clock));
        TestClient& t = *clients.back();
        NetSettings s = settingsFor("AAAAAA");
        c.tweak(s);
        t.client.connect(s);
        ASSERT_TRUE(pumpUntil([&] { return t.client.state() == ClientState::Disconnected; })) << c.name;
        EXPECT_EQ(t.listener.disconnects, std::vector<DisconnectCause>{c.cause}) << c.name;
        // rfind with position 0 matches only at the start of the string, which makes this a prefix
        // test on the very first log entry.
        EXPECT_EQ(t.listener.log.front().rfind("disconnected", 0), 0u) << c.name << ": never reached the master";
        EXPECT_EQ(server().stats().peers, 0u) << c.name;
    }
}

// With a limit of 2, A and B take both seats and C is refused. After A goes, the same client
// object of C gets in.
TEST_F(Connection, PerServerLimitCountsConnectedClients) {
    ServerSettings two;
    two.maxPeersPerApp = 2;
    restart(two);
    TestClient& a = connected("A");
    connected("B");
    clients.push_back(std::make_unique<TestClient>(net(), clock));
    TestClient& c = *clients.back();
    c.client.connect(settingsFor("C"));
    ASSERT_TRUE(pumpUntil([&] { return c.client.state() == ClientState::Disconnected; }));
    EXPECT_EQ(c.client.lastDisconnectCause(), DisconnectCause::MaxCcuReached);
    // A seat frees when someone leaves.
    a.client.disconnect();
    // Gives the service five frames to see A go. If C asked earlier, A's seat could still be
    // counted.
    pump();
    c.client.connect(settingsFor("C"));
    EXPECT_TRUE(pumpUntil([&] { return c.client.isConnectedAndReady(); }));
}

TEST_F(Connection, LostLinksAndUnreachableServers) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    // A connected first, so the front peer is taken to be A's link.
    net().cutPeer(net().peers().front(), DisconnectCause::ClientTimeout);
    ASSERT_TRUE(pumpUntil([&] { return a.client.state() == ClientState::Disconnected; }));
    EXPECT_EQ(a.listener.disconnects, std::vector<DisconnectCause>{DisconnectCause::ClientTimeout});
    // The last entry is the disconnect, so the one before it shows what was reported just ahead of
    // it.
    EXPECT_EQ(a.listener.log[a.listener.log.size() - 2], "left room") << "leaving the room is reported first";
    ASSERT_TRUE(pumpUntil([&] { return b.listener.left.size() == 1; }));
    // A made the room and is therefore actor 1.
    EXPECT_EQ(b.listener.left[0].actorNumber, 1);

    net().setReachable(false);
    a.client.connect(settingsFor("A"));
    ASSERT_TRUE(pumpUntil([&] { return a.client.state() == ClientState::Disconnected; }));
    // The state was already Disconnected before this connect. The new cause proves that a second
    // attempt ran and failed, since the earlier one ended with ClientTimeout.
    EXPECT_EQ(a.client.lastDisconnectCause(), DisconnectCause::ExceptionOnConnect);
}

TEST_F(Connection, ServerClockIsSharedWithinThePing) {
    LinkConditions slow;
    slow.latency = 0.06;
    slow.jitter = 0.02;
    net().setConditions(slow);
    // The fixture's constructor has already built the service, but the clients are made after this
    // jump, so they start at a different time.
    clock.set(100);  // the server's clock is not the client's start
    TestClient& a = connected("A");
    TestClient& b = connected("B");
    pump(150);  // a few clock samples
    // Read with no frame in between, so the server and both clients are compared at the same
    // instant.
    const double truth = server().serverTime();
    for (TestClient* c : {&a, &b}) {
        // The tolerance is half the one-way latency. A client that took the server's time without
        // allowing for the trip would be about 0.06 s behind and fail.
        EXPECT_NEAR(c->client.serverTime(), truth, 0.03);
        // Two trips of 60 ms make 120 ms. The accepted range of 110 to 170 leaves room for jitter
        // and for waiting on the next 20 ms frame.
        EXPECT_NEAR(c->client.roundTripTimeMs(), 140, 30);
    }
}

TEST_F(Connection, IndependentClientsInOneProcess) {
    // The population probe: a second client with its own settings, pumped on its own.
    TestClient& game = inRoom("A", "r");
    clients.push_back(std::make_unique<TestClient>(net(), clock));
    TestClient& probe = *clients.back();
    probe.client.connect(settingsFor(""));
    ASSERT_TRUE(pumpUntil([&] { return probe.client.isConnectedAndReady(); }));
    EXPECT_FALSE(probe.client.userId().empty()) << "the server names users who bring no id";
    probe.client.joinLobby();
    ASSERT_TRUE(pumpUntil([&] { return probe.client.roomList().size() == 1; }));
    // The probe sees the room from the lobby and is not counted as a player in it.
    EXPECT_EQ(probe.client.roomList().at("r").playerCount, 1);
    probe.client.disconnect();
    pump();
    EXPECT_TRUE(game.client.inRoom());
}

}  // namespace
}  // namespace zup::test
