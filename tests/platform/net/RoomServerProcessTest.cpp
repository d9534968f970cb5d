// Starts the real zup-room-server on a free loopback port and talks UDP to it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "ServerProcess.h"
#include "platform/log/Log.h"
#include "platform/net/EnetConnector.h"

namespace zup::test {
namespace {

class RoomServerProcess : public ::testing::Test {
protected:
    RoomServerProcess() : server({"--port=0", "--bind=127.0.0.1", "--app-id=app-1", "--max-message-bytes=800000"}) {
        Log::setConsoleEnabled(false);
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(server.port()); }

    TestClient& client(const std::string& user) {
        clients.push_back(std::make_unique<TestClient>(connector, SteadyNetClock::shared()));
        clients.back()->client.connect(testSettings(address(), user));
        return *clients.back();
    }
    template <typename Pred>
    bool pumpUntil(Pred pred, int timeoutMs = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            for (auto& c : clients) c->client.service();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    ServerProcess server;
    EnetConnector connector;
    std::vector<std::unique_ptr<TestClient>> clients;
};

TEST_F(RoomServerProcess, ThreeClientsMeetInARoomOverUdp) {
    ASSERT_GT(server.port(), 0);
    TestClient& a = client("A");
    TestClient& b = client("B");
    TestClient& c = client("C");
    ASSERT_TRUE(pumpUntil([&] { return a.client.isConnectedAndReady() && b.client.isConnectedAndReady() &&
                                       c.client.isConnectedAndReady(); }));
    a.client.createRoom("udp-room", {});
    ASSERT_TRUE(pumpUntil([&] { return a.client.inRoom(); }));
    b.client.joinRoom("udp-room");
    c.client.joinRoom("udp-room");
    ASSERT_TRUE(pumpUntil([&] { return b.client.inRoom() && c.client.inRoom() && a.client.room()->playerCount() == 3; }));
    EXPECT_EQ(c.client.localActor(), 3);

    a.client.instantiate("Motor/NMAX", {1, 0, 0}, Quaternion::identity(), {"mods"});
    ASSERT_TRUE(pumpUntil([&] { return b.factory.made.size() == 1 && c.factory.made.size() == 1; }));
    const int id = a.factory.made[0].info.viewIds[0];
    a.factory.viewOf(id)->toWrite = {Vector3{4, 5, 6}};
    const std::vector<uint8_t> picture(512 * 1024, 0x5a);
    a.client.rpc(id, "RPC_TerimaLiveryTexture", RpcTarget::Others, {picture});
    EventOptions toC;
    toC.receivers = EventReceivers::Actors;
    toC.targetActors = {3};
    b.client.raiseEvent(178, int32_t(1), toC);
    ASSERT_TRUE(pumpUntil([&] {
        return !c.factory.viewOf(id)->updates.empty() && b.factory.viewOf(id)->calls.size() == 1 &&
               c.listener.events.size() == 1;
    }));
    EXPECT_EQ(*b.factory.viewOf(id)->calls[0].args[0].asByteArray(), picture);
    EXPECT_EQ(c.listener.events[0].senderActor, 2);
    EXPECT_TRUE(a.listener.events.empty());
    EXPECT_GT(a.client.roundTripTimeMs(), -1);

    a.client.leaveRoom();
    ASSERT_TRUE(pumpUntil([&] { return b.client.isMasterClient(); }));
    EXPECT_TRUE(c.factory.made[0].destroyed);
}

TEST_F(RoomServerProcess, MalformedTrafficIsDroppedAndServingGoesOn) {
    ASSERT_GT(server.port(), 0);
    TestClient& a = client("A");
    ASSERT_TRUE(pumpUntil([&] { return a.client.isConnectedAndReady(); }));
    a.client.createRoom("r", {});
    ASSERT_TRUE(pumpUntil([&] { return a.client.inRoom(); }));

    // Raw datagrams that are not ENet at all.
    int sock = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(server.port()));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    std::mt19937 rng(11);
    for (int i = 0; i < 500; ++i) {
        uint8_t junk[256];
        const size_t n = 1 + rng() % sizeof junk;
        for (size_t k = 0; k < n; ++k) junk[k] = uint8_t(rng());
        sendto(sock, junk, n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    close(sock);

    // An ENet peer sending packets the protocol does not allow.
    auto fuzz = connector.open(address());
    std::vector<NetTransportEvent> events;
    const auto waitConnected = [&] {
        for (int i = 0; i < 2500; ++i) {
            fuzz->poll(events);
            for (const auto& e : events)
                if (e.kind == NetTransportEvent::Kind::Connected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    ASSERT_TRUE(waitConnected());
    fuzz->send(encodeMessage(NetOp::Hello, {kNetProtocolVersion, std::string("app-1"), std::string("zup-147"),
                                            std::string("asia"), std::string("F"), std::string("F")}),
               NetChannel::Reliable);
    fuzz->send(encodeMessage(NetOp::JoinRoom, {std::string("r"), NetTable{}, NetTable{}}), NetChannel::Reliable);
    const Bytes valid = encodeMessage(NetOp::RaiseEvent, {uint8_t(1), NetArray{int32_t(1)}, uint8_t(0), NetArray{}, true});
    for (int i = 0; i < 600; ++i) {
        Bytes b;
        if (i % 3 == 0) {
            b.resize(rng() % 48);
            for (auto& x : b) x = uint8_t(rng());
        } else if (i % 3 == 1) {
            b.assign(valid.begin(), valid.begin() + long(rng() % valid.size()));
        } else {
            b = valid;
            b[rng() % b.size()] ^= uint8_t(1 + rng() % 255);
        }
        fuzz->send(b, i % 2 ? NetChannel::Unreliable : NetChannel::Reliable);
        if (i % 50 == 0) fuzz->poll(events);
    }
    // Larger than the server takes.
    fuzz->send(Bytes(900000, 1), NetChannel::Reliable);
    for (int i = 0; i < 200; ++i) {
        fuzz->poll(events);
        a.client.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    EXPECT_TRUE(server.alive());
    TestClient& b = client("B");
    ASSERT_TRUE(pumpUntil([&] { return b.client.isConnectedAndReady(); }));
    b.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return b.client.inRoom(); }));
    EXPECT_TRUE(a.client.inRoom());
    RecordingView va, vb;
    a.client.registerSceneView(1, &va);
    b.client.registerSceneView(1, &vb);
    a.client.rpc(1, "still-serving", RpcTarget::Others);
    ASSERT_TRUE(pumpUntil([&] { return vb.calls.size() == 1; }));

    fuzz.reset();
    clients.clear();
    const std::string counters = server.stop();
    const auto at = counters.find("malformed=");
    ASSERT_NE(at, std::string::npos) << counters;
    EXPECT_GT(std::stoi(counters.substr(at + 10)), 100) << counters;
}

// At the server's own limits: one player's flood of buffered calls stays within its share of the
// room's buffer, so an honest player's new bike is still taken and a late joiner sees it.
TEST_F(RoomServerProcess, OnePlayersBufferedCallsLeaveTheOthersTheirShare) {
    ASSERT_GT(server.port(), 0);
    TestClient& greedy = client("G");
    ASSERT_TRUE(pumpUntil([&] { return greedy.client.isConnectedAndReady(); }));
    RoomOptions twenty;
    twenty.maxPlayers = 20;
    greedy.client.createRoom("r", twenty);
    ASSERT_TRUE(pumpUntil([&] { return greedy.client.inRoom(); }));
    RecordingView scene;
    greedy.client.registerSceneView(1, &scene);
    for (int i = 0; i < 4010; ++i) {
        greedy.client.rpc(1, "RPC_Spam", RpcTarget::OthersBuffered, {int32_t(i)});
        if (i % 100 == 0) greedy.client.service();
    }
    TestClient& honest = client("H");
    ASSERT_TRUE(pumpUntil([&] { return honest.client.isConnectedAndReady(); }));
    honest.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return honest.client.inRoom(); }, 10000));
    ASSERT_TRUE(honest.client.instantiate("Motor/NMAX", {}, Quaternion::identity()));

    TestClient& late = client("L");
    RecordingView lateScene;
    late.client.registerSceneView(1, &lateScene);
    ASSERT_TRUE(pumpUntil([&] { return late.client.isConnectedAndReady(); }));
    // After the bike is in the buffer: the honest player's own ops are handled in order.
    ASSERT_TRUE(pumpUntil([&] { return greedy.factory.made.size() == 1; }, 10000));
    late.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return late.client.inRoom() && late.factory.made.size() == 1 &&
                                       lateScene.calls.size() == 4000 / 20; }, 10000))
        << lateScene.calls.size();
    EXPECT_TRUE(honest.listener.opFailures.empty());
    EXPECT_TRUE(greedy.listener.opFailures.empty()) << "its own oldest calls made way";
    EXPECT_EQ(lateScene.calls.back().args[0], NetValue(int32_t(4009)));
}

TEST_F(RoomServerProcess, ConnectionFailuresCarryTheirCause) {
    ASSERT_GT(server.port(), 0);
    // A free UDP port nobody listens on.
    const std::string closedPort = "127.0.0.1:" + std::to_string(freeUdpPort());

    EnetTimeouts quick;
    quick.connectMs = 300;
    EnetConnector impatient(quick);
    struct Case {
        std::string address;
        std::string appId;
        DisconnectCause cause;
    };
    const Case cases[] = {
        {"no-port", "app-1", DisconnectCause::ServerAddressInvalid},
        {"127.0.0.1:99999", "app-1", DisconnectCause::ServerAddressInvalid},
        {"no.such.host.invalid:5055", "app-1", DisconnectCause::DnsExceptionOnConnect},
        {closedPort, "app-1", DisconnectCause::ExceptionOnConnect},
        {address(), "not-served", DisconnectCause::InvalidAuthentication},
    };
    for (const auto& c : cases) {
        clients.push_back(std::make_unique<TestClient>(impatient, SteadyNetClock::shared()));
        TestClient& t = *clients.back();
        NetSettings s;
        s.serverAddress = c.address;
        s.appId = c.appId;
        s.region = "asia";
        s.appVersion = "zup-147";
        t.client.connect(s);
        ASSERT_TRUE(pumpUntil([&] { return t.client.state() == ClientState::Disconnected; })) << c.address;
        EXPECT_EQ(t.listener.disconnects, std::vector<DisconnectCause>{c.cause}) << c.address;
    }

    // A client that leaves on its own says so.
    TestClient& a = client("A");
    ASSERT_TRUE(pumpUntil([&] { return a.client.isConnectedAndReady(); }));
    a.client.disconnect();
    ASSERT_TRUE(pumpUntil([&] { return a.client.state() == ClientState::Disconnected; }));
    EXPECT_EQ(a.client.lastDisconnectCause(), DisconnectCause::DisconnectByClientLogic);
}

}  // namespace
}  // namespace zup::test
