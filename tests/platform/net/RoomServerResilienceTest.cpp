// The real zup-room-server against what operators and attackers throw at it:
// its command line, clients that vanish or never say hello, and rooms whose
// state would no longer fit one packet.

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <memory>

#include "NetTestSupport.h"
#include "ServerProcess.h"
#include "platform/log/Log.h"
#include "platform/net/EnetConnector.h"

namespace zup::test {
namespace {

using Clock = std::chrono::steady_clock;

double seconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

/// The value of one "name=N" counter in the server's last line, -1 when absent.
long long counter(const std::string& line, const std::string& name) {
    const auto at = line.find(name + "=");
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + name.size() + 1));
}

NetSettings settingsFor(int port, const std::string& user) {
    return testSettings("127.0.0.1:" + std::to_string(port), user);
}

struct Clients {
    EnetConnector connector;
    std::vector<std::unique_ptr<TestClient>> all;
    TestClient& add(int port, const std::string& user) {
        all.push_back(std::make_unique<TestClient>(connector, SteadyNetClock::shared()));
        all.back()->client.connect(settingsFor(port, user));
        return *all.back();
    }
    void service() {
        for (auto& c : all) c->client.service();
    }
    template <typename Pred>
    bool until(Pred pred, int timeoutMs = 5000) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (Clock::now() > end) return false;
            service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST(RoomServerCommandLine, OptionsTakeBothFormsHelpAndMistakesExitAsOperatorsExpect) {
    const ServerRun help = runServerToEnd({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: zup-room-server"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--port"), std::string::npos);
    EXPECT_NE(help.out.find("--peer-timeout-ms"), std::string::npos);

    const std::vector<std::vector<std::string>> mistakes = {
        {"--bogus"}, {"--port"}, {"--port", "abc"}, {"--port=70000"}, {"--max-rooms", "-1"}, {"stray"},
    };
    for (const auto& args : mistakes) {
        const ServerRun bad = runServerToEnd(args);
        EXPECT_EQ(bad.exitCode, 2) << args[0];
        EXPECT_NE(bad.err.find("usage: zup-room-server"), std::string::npos) << args[0] << ": " << bad.err;
        EXPECT_TRUE(bad.out.empty()) << args[0] << ": never started";
    }

    Log::setConsoleEnabled(false);
    for (bool separate : {true, false}) {
        // A free port can be taken by a test running beside this one before the server binds it:
        // a few tries, each on a port found free just before.
        int port = 0;
        std::unique_ptr<ServerProcess> server;
        for (int attempt = 0; attempt < 5 && (!server || server->port() != port); ++attempt) {
            port = freeUdpPort();
            std::vector<std::string> args = separate ? std::vector<std::string>{"--port", std::to_string(port), "--bind",
                                                                                 "127.0.0.1"}
                                                     : std::vector<std::string>{"--port=" + std::to_string(port),
                                                                                "--bind=127.0.0.1"};
            server = std::make_unique<ServerProcess>(args);
        }
        ASSERT_EQ(server->port(), port) << (separate ? "--port N" : "--port=N");
        Clients c;
        TestClient& a = c.add(port, "A");
        EXPECT_TRUE(c.until([&] { return a.client.isConnectedAndReady(); }));
    }
}

TEST(RoomServerResilience, SilentConnectionsTimeOutAndOneAddressCannotTakeEveryPlace) {
    Log::setConsoleEnabled(false);
    ServerProcess server({"--port=0", "--bind=127.0.0.1", "--hello-timeout-ms=1000", "--max-peers-per-address=8"});
    ASSERT_GT(server.port(), 0);
    EnetTimeouts impatient;
    impatient.connectMs = 600;
    EnetConnector connector(impatient);
    const std::string address = "127.0.0.1:" + std::to_string(server.port());
    std::vector<std::unique_ptr<NetTransport>> silent;
    std::vector<std::vector<NetTransportEvent>> events(30);
    for (int i = 0; i < 30; ++i) silent.push_back(connector.open(address));
    const auto end = Clock::now() + std::chrono::milliseconds(2500);
    while (Clock::now() < end) {
        for (size_t i = 0; i < silent.size(); ++i) silent[i]->poll(events[i]);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    int connected = 0, timedOut = 0, refused = 0;
    for (const auto& ev : events) {
        bool got = false;
        for (const auto& e : ev) {
            if (e.kind == NetTransportEvent::Kind::Connected) got = true;
            if (e.kind != NetTransportEvent::Kind::Disconnected) continue;
            if (e.cause == DisconnectCause::ServerTimeout) ++timedOut;
            if (e.cause == DisconnectCause::ExceptionOnConnect) ++refused;
        }
        connected += got;
    }
    EXPECT_EQ(connected, 8) << "one address gets its share, no more";
    EXPECT_EQ(timedOut, 8) << "who never says hello is closed";
    EXPECT_EQ(refused, 22);

    Clients c;
    TestClient& a = c.add(server.port(), "A");
    EXPECT_TRUE(c.until([&] { return a.client.isConnectedAndReady(); }));
    c.all.clear();
    silent.clear();
    EXPECT_EQ(counter(server.stop(), "hello_timeouts"), 8);
}

/// An ENet client that joins the room and then vanishes without a goodbye.
struct Vanisher {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool joined = false;
    double born = 0;
    explicit Vanisher(int port) : born(seconds()) {
        host = enet_host_create(nullptr, 1, kNetChannelCount, 0, 0);
        ENetAddress addr{};
        enet_address_set_host(&addr, "127.0.0.1");
        addr.port = uint16_t(port);
        peer = enet_host_connect(host, &addr, kNetChannelCount, uint32_t(kNetProtocolVersion));
    }
    void send(const Bytes& b, uint8_t channel, uint32_t flags) {
        enet_peer_send(peer, channel, enet_packet_create(b.data(), b.size(), flags));
    }
    void service(int n) {
        ENetEvent ev;
        while (host && enet_host_service(host, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                send(encodeMessage(NetOp::Hello, {kNetProtocolVersion, std::string("app-1"), std::string("zup-147"),
                                                  std::string("asia"), "V" + std::to_string(n), std::string("v")}),
                     0, ENET_PACKET_FLAG_RELIABLE);
                send(encodeMessage(NetOp::JoinRoom, {std::string("r"), NetTable{}, NetTable{}}), 0,
                     ENET_PACKET_FLAG_RELIABLE);
                // Not how a client sends a call: unreliable on the reliable channel.
                send(encodeMessage(NetOp::Ping, {1.0}), 0, 0);
            } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                if (ev.packet->dataLength > 0 && ev.packet->data[0] == uint8_t(NetOp::RoomJoined)) joined = true;
                enet_packet_destroy(ev.packet);
            }
        }
    }
    void vanish() {
        // No disconnect: the socket just goes away.
        if (host) enet_host_destroy(host);
        host = nullptr;
    }
    ~Vanisher() { vanish(); }
};

TEST(RoomServerResilience, ClientsThatVanishDoNotStallTheHonestOnes) {
    Log::setConsoleEnabled(false);
    ASSERT_TRUE(EnetConnector::initialize());
    ServerProcess server({"--port=0", "--bind=127.0.0.1", "--peer-timeout-ms=1000", "--max-peers-per-address=0"});
    ASSERT_GT(server.port(), 0);
    Clients c;
    TestClient& a = c.add(server.port(), "A");
    ASSERT_TRUE(c.until([&] { return a.client.isConnectedAndReady(); }));
    a.client.createRoom("r", {});
    ASSERT_TRUE(c.until([&] { return a.client.inRoom(); }));
    TestClient& b = c.add(server.port(), "B");
    ASSERT_TRUE(c.until([&] { return b.client.isConnectedAndReady(); }));
    b.client.joinRoom("r");
    ASSERT_TRUE(c.until([&] { return b.client.inRoom(); }));
    RecordingView va, vb;
    a.client.registerSceneView(1, &va);
    b.client.registerSceneView(1, &vb);

    // Two seconds of 40 joiners a second that vanish, while A and B call each other every 20 ms.
    std::vector<std::unique_ptr<Vanisher>> live;
    int vanished = 0, sent = 0;
    const double start = seconds();
    double nextJoin = start, nextCall = start;
    while (seconds() - start < 2.0) {
        const double now = seconds();
        if (now >= nextJoin) {
            live.push_back(std::make_unique<Vanisher>(server.port()));
            nextJoin += 0.025;
        }
        if (now >= nextCall) {
            a.client.rpc(1, "RPC_Tick", RpcTarget::Others, {int32_t(sent), std::vector<uint8_t>(1024, 3)});
            b.client.rpc(1, "RPC_Tock", RpcTarget::Others, {int32_t(sent), std::vector<uint8_t>(1024, 4)});
            ++sent;
            nextCall += 0.02;
        }
        for (size_t i = 0; i < live.size(); ++i) live[i]->service(int(i));
        for (auto& v : live)
            if (v->host && (v->joined || seconds() - v->born > 0.5)) {
                v->vanish();
                ++vanished;
            }
        c.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(live.size(), 70u);
    EXPECT_GE(vanished, 60);

    // Every call arrives, in order, without waiting behind the vanished ones.
    ASSERT_TRUE(c.until([&] { return int(vb.calls.size()) == sent && int(va.calls.size()) == sent; }, 2000))
        << vb.calls.size() << " and " << va.calls.size() << " of " << sent;
    EXPECT_TRUE(a.client.inRoom() && b.client.inRoom()) << "the honest ones did not time out";
    for (int i = 0; i < sent; ++i) {
        EXPECT_EQ(vb.calls[size_t(i)].args[0], NetValue(int32_t(i)));
        EXPECT_EQ(va.calls[size_t(i)].args[0], NetValue(int32_t(i)));
    }
    // The vanished leave within the time-out, so the room is the two of them again.
    EXPECT_TRUE(c.until([&] { return a.client.room() && a.client.room()->playerCount() == 2; }, 4000))
        << a.client.room()->playerCount();
    c.all.clear();
    live.clear();
    EXPECT_GE(counter(server.stop(), "wrong_channel"), 60);
}

TEST(RoomServerResilience, NoMemberCanMakeARoomUnjoinable) {
    Log::setConsoleEnabled(false);
    ServerProcess server({"--port=0", "--bind=127.0.0.1"});
    ASSERT_GT(server.port(), 0);
    Clients c;
    TestClient& a = c.add(server.port(), "A");
    ASSERT_TRUE(c.until([&] { return a.client.isConnectedAndReady(); }));
    a.client.createRoom("r", {});
    ASSERT_TRUE(c.until([&] { return a.client.inRoom(); }));
    // 20 values of 60 KB: each allowed alone, together far more than one packet.
    for (int call = 0; call < 5; ++call) {
        NetTable big;
        for (int k = 0; k < 4; ++k) big["p" + std::to_string(call * 4 + k)] = std::vector<uint8_t>(60 * 1024, 1);
        a.client.setRoomProperties(big);
    }
    ASSERT_TRUE(c.until([&] { return !a.listener.opFailures.empty(); }));
    EXPECT_EQ(a.listener.opFailures.front(), std::make_pair(NetOp::SetRoomProperties, int(NetErrorCode::TooLarge)));

    TestClient& b = c.add(server.port(), "B");
    ASSERT_TRUE(c.until([&] { return b.client.isConnectedAndReady(); }));
    b.client.joinRoom("r");
    ASSERT_TRUE(c.until([&] { return b.client.inRoom(); })) << "the room's state reaches a joiner";
    EXPECT_GE(b.client.room()->customProperties.size(), 4u);
    EXPECT_EQ(b.client.room()->customProperties, a.client.room()->customProperties);
    c.all.clear();
    EXPECT_EQ(counter(server.stop(), "send_drops"), 0);
}

TEST(RoomServerResilience, PastOneSocketsPeersTheServerSharesItsPortAndStillKeepsTheAddressLimit) {
    Log::setConsoleEnabled(false);
    // Two ENet hosts on one port: the kernel spreads the clients over them.
    ServerProcess server({"--port=0", "--bind=127.0.0.1", "--max-peers=6000", "--max-peers-per-address=12",
                          "--hello-timeout-ms=4000"});
    ASSERT_GT(server.port(), 0);
    Clients c;
    RecordingView views[10];
    for (int i = 0; i < 10; ++i) c.add(server.port(), "P" + std::to_string(i));
    ASSERT_TRUE(c.until([&] {
        return std::all_of(c.all.begin(), c.all.end(), [](const auto& t) { return t->client.isConnectedAndReady(); });
    }));
    for (size_t i = 0; i < c.all.size(); ++i) {
        c.all[i]->client.joinOrCreateRoom("r", {});
        ASSERT_TRUE(c.until([&] { return c.all[i]->client.inRoom(); }));
        c.all[i]->client.registerSceneView(1, &views[i]);
    }
    ASSERT_TRUE(c.until([&] { return c.all.front()->client.room()->playerCount() == 10; }));
    for (size_t i = 0; i < c.all.size(); ++i)
        c.all[i]->client.rpc(1, "RPC_Hi", RpcTarget::Others, {int32_t(i)});
    EXPECT_TRUE(c.until([&] {
        return std::all_of(std::begin(views), std::end(views), [](const RecordingView& v) { return v.calls.size() == 9; });
    })) << "everyone hears everyone, whichever socket took them";

    // Ten are in; of eight more from the same address two get a place.
    EnetTimeouts impatient;
    impatient.connectMs = 800;
    EnetConnector connector(impatient);
    std::vector<std::unique_ptr<NetTransport>> more;
    std::vector<std::vector<NetTransportEvent>> events(8);
    for (int i = 0; i < 8; ++i) more.push_back(connector.open("127.0.0.1:" + std::to_string(server.port())));
    const auto end = Clock::now() + std::chrono::milliseconds(2000);
    while (Clock::now() < end) {
        for (size_t i = 0; i < more.size(); ++i) more[i]->poll(events[i]);
        c.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    int kept = 0;
    for (const auto& ev : events) {
        bool connected = false, closed = false;
        for (const auto& e : ev) {
            connected = connected || e.kind == NetTransportEvent::Kind::Connected;
            closed = closed || e.kind == NetTransportEvent::Kind::Disconnected;
        }
        kept += connected && !closed;
    }
    EXPECT_EQ(kept, 2);
    more.clear();
    c.all.clear();
    const std::string counters = server.stop();
    // The sends left in batches, several datagrams to a system call.
    EXPECT_GT(counter(counters, "datagrams_out"), counter(counters, "send_calls")) << counters;
    EXPECT_GT(counter(counters, "send_calls"), 0) << counters;
    EXPECT_GT(counter(counters, "datagrams_in"), 0) << counters;
}

TEST(RoomServerResilience, PastOneSocketsPeersEveryPlaceAskedForIsThereWhicheverSocketTheKernelPicks) {
    // The kernel spreads clients over the port's sockets by a hash, not in turns: each
    // socket must take more than its even share while the total stays as asked.
    constexpr int kAsked = 4100;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_max != RLIM_INFINITY && files.rlim_max < rlim_t(kAsked + 256)) GTEST_SKIP() << "too few file handles";
    files.rlim_cur = files.rlim_max == RLIM_INFINITY ? rlim_t(kAsked + 256) : files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    Log::setConsoleEnabled(false);
    ServerProcess server({"--port=0", "--bind=127.0.0.1", "--max-peers=" + std::to_string(kAsked),
                          "--max-peers-per-address=0", "--max-peers-per-app=100000", "--hello-timeout-ms=120000"});
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(EnetConnector::initialize());
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = uint16_t(server.port());
    struct Raw {
        ENetHost* host = nullptr;
        bool connected = false, closed = false;
    };
    std::vector<Raw> raws(kAsked + 1);
    const auto service = [](Raw& r) {
        ENetEvent ev;
        while (r.host && enet_host_service(r.host, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) r.connected = true;
            if (ev.type == ENET_EVENT_TYPE_DISCONNECT) r.closed = true;
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
        }
    };
    const auto connect = [&](Raw& r) {
        r.host = enet_host_create(nullptr, 1, kNetChannelCount, 0, 0);
        if (r.host) enet_host_connect(r.host, &address, kNetChannelCount, uint32_t(kNetProtocolVersion));
    };
    for (int i = 0; i < kAsked; ++i) connect(raws[size_t(i)]);
    const auto settled = [&](int count) {
        return std::all_of(raws.begin(), raws.begin() + count, [](const Raw& r) { return r.connected || r.closed; });
    };
    const double end = seconds() + 60;
    while (!settled(kAsked) && seconds() < end)
        for (int i = 0; i < kAsked; ++i) service(raws[size_t(i)]);
    const auto count = [&](bool Raw::*flag) {
        return std::count_if(raws.begin(), raws.end(), [&](const Raw& r) { return r.*flag; });
    };
    EXPECT_EQ(count(&Raw::connected), kAsked) << "every place asked for takes a client";
    EXPECT_EQ(count(&Raw::closed), 0);

    // One past the total is told so, not left waiting: the extra one, or one whose
    // handshake the server had not finished when the extra's came in.
    connect(raws.back());
    const double late = seconds() + 10;
    while (count(&Raw::closed) == 0 && seconds() < late)
        for (Raw& r : raws) service(r);
    const double settle = seconds() + 0.5;
    while (seconds() < settle)
        for (Raw& r : raws) service(r);
    EXPECT_EQ(count(&Raw::closed), 1) << "the server is full";
    for (Raw& r : raws)
        if (r.host) enet_host_destroy(r.host);
}

}  // namespace
}  // namespace zup::test
