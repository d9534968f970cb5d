// How many riders one room server process serves per CPU core. A rider sends
// a 10 Hz stream update (position, rotation, speed, lean, gear) and one call a
// second to the others in its room; rooms hold 16 riders.
//
// RoomLogic: the server's own work (decode, checks, fan-out encode) with the
// network taken away, timed on the process CPU clock.
// Udp: the real zup-room-server loop over ENet on loopback, its thread's CPU
// time only (the simulated riders run on another thread).

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/log/Log.h"
#include "platform/net/EnetConnector.h"
#include "server/EnetServerHost.h"
#include "server/RoomService.h"

namespace zup {
namespace {

constexpr int kRidersPerRoom = 16;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

Bytes hello(int rider) {
    return encodeMessage(NetOp::Hello, {kNetProtocolVersion, std::string("app"), std::string("zup-147"),
                                        std::string("asia"), "rider" + std::to_string(rider), "R" + std::to_string(rider)});
}
Bytes join(int room) { return encodeMessage(NetOp::JoinOrCreateRoom, {"room" + std::to_string(room), NetTable{}, NetTable{}}); }
Bytes instantiate(int actor) {
    return encodeMessage(NetOp::Instantiate, {std::string("Motor/NMAX"), Vector3{}, Quaternion::identity(),
                                              NetArray{int32_t(actor * kViewIdsPerActor + 1)}, NetArray{"mods"}});
}
Bytes stream(int actor, int seq) {
    NetArray values{Vector3{float(seq), 0, 1}, Quaternion{0, 0.1f, 0, 0.99f}, 21.5f, -3.0f, uint8_t(3)};
    return encodeMessage(NetOp::Stream,
                         {NetArray{NetArray{int32_t(actor * kViewIdsPerActor + 1), int32_t(seq), std::move(values)}}});
}
Bytes call(int actor) {
    return encodeMessage(NetOp::Rpc, {int32_t(actor * kViewIdsPerActor + 1), std::string("RPC_SyncFly"),
                                      uint8_t(RpcTarget::Others), int32_t(0), NetArray{true, 1.5f}});
}

struct CountingLink : NetHostLink {
    uint64_t packets = 0, bytes = 0;
    void send(NetPeerId, const Bytes& p, NetChannel) override {
        ++packets;
        bytes += p.size();
    }
    void disconnect(NetPeerId, DisconnectCause) override {}
};

void RoomLogic(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    const int rooms = int(state.range(0));
    const int riders = rooms * kRidersPerRoom;
    ManualNetClock clock;
    CountingLink link;
    RoomService service({}, link, clock);
    for (int r = 0; r < riders; ++r) {
        const NetPeerId id = NetPeerId(r + 1);
        service.onPeerConnected(id);
        const Bytes h = hello(r), j = join(r / kRidersPerRoom), o = instantiate(r % kRidersPerRoom + 1);
        service.onPacket(id, h.data(), h.size(), NetChannel::Reliable);
        service.onPacket(id, j.data(), j.size(), NetChannel::Reliable);
        service.onPacket(id, o.data(), o.size(), NetChannel::Reliable);
    }
    // Packets as the riders' clients encoded them; encoding is the clients' work.
    std::vector<std::vector<Bytes>> streams(static_cast<size_t>(riders));
    std::vector<Bytes> calls(static_cast<size_t>(riders));
    for (int r = 0; r < riders; ++r) {
        for (int s = 0; s < 10; ++s) streams[size_t(r)].push_back(stream(r % kRidersPerRoom + 1, s + 1));
        calls[size_t(r)] = call(r % kRidersPerRoom + 1);
    }
    double simulated = 0;
    for (auto _ : state) {
        // One simulated second: ten stream ticks and one call per rider.
        for (int tick = 0; tick < 10; ++tick) {
            clock.advance(0.1);
            for (int r = 0; r < riders; ++r) {
                const Bytes& s = streams[size_t(r)][size_t(tick)];
                service.onPacket(NetPeerId(r + 1), s.data(), s.size(), NetChannel::Unreliable);
                if (tick == r % 10) {
                    const Bytes& c = calls[size_t(r)];
                    service.onPacket(NetPeerId(r + 1), c.data(), c.size(), NetChannel::Reliable);
                }
            }
            service.tick();
        }
        simulated += 1;
    }
    state.counters["riders"] = riders;
    // riders served per core = riders x simulated seconds / CPU seconds spent.
    state.counters["riders_per_core"] =
        benchmark::Counter(double(riders) * simulated, benchmark::Counter::kIsRate);
    state.counters["out_MB_per_sim_s"] = double(link.bytes) / simulated / 1e6;
}
BENCHMARK(RoomLogic)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void Udp(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    const int riders = int(state.range(0));
    EnetServerHost host;
    EnetHostSettings hs;
    hs.bindAddress = "127.0.0.1";
    hs.port = 0;
    if (!host.start(hs)) {
        state.SkipWithError("cannot bind");
        return;
    }
    RoomService service({}, host, SteadyNetClock::shared());
    std::atomic<bool> measuring{false}, done{false};
    std::atomic<double> serverCpu{0};
    std::atomic<int> reports{0};
    std::thread server([&] {
        double start = 0;
        bool was = false;
        while (!done) {
            host.serviceOnce(service, 10);  // as zup-room-server runs it
            if (measuring && !was) start = threadCpuSeconds();
            if (!measuring && was) {
                serverCpu = serverCpu + (threadCpuSeconds() - start);
                ++reports;
            }
            was = measuring;
        }
    });

    EnetConnector connector;
    std::vector<std::unique_ptr<NetTransport>> peers;
    std::vector<NetTransportEvent> events;
    const std::string address = "127.0.0.1:" + std::to_string(host.port());
    for (int r = 0; r < riders; ++r) peers.push_back(connector.open(address));
    // Connect, say hello, join rooms of 16 and make each rider's bike.
    std::vector<int> stage(static_cast<size_t>(riders), 0);
    for (int spin = 0; spin < 5000; ++spin) {
        int ready = 0;
        for (int r = 0; r < riders; ++r) {
            events.clear();
            peers[size_t(r)]->poll(events);
            for (const auto& e : events) {
                if (e.kind == NetTransportEvent::Kind::Connected) {
                    peers[size_t(r)]->send(hello(r), NetChannel::Reliable);
                    peers[size_t(r)]->send(join(r / kRidersPerRoom), NetChannel::Reliable);
                    stage[size_t(r)] = 1;
                } else if (e.kind == NetTransportEvent::Kind::Received) {
                    auto m = decodeMessage(e.data.data(), e.data.size());
                    if (m && m->op == NetOp::RoomJoined && stage[size_t(r)] == 1) {
                        const int actor = NetParams{m->params}.integer(2).value_or(0);
                        peers[size_t(r)]->send(instantiate(actor), NetChannel::Reliable);
                        stage[size_t(r)] = 2 + actor;
                    }
                }
            }
            ready += stage[size_t(r)] >= 2;
        }
        if (ready == riders) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int seq = 0;
    int measured = 0;
    for (auto _ : state) {
        measuring = true;
        const auto start = std::chrono::steady_clock::now();
        // One second of riding: ten 100 ms ticks.
        for (int tick = 0; tick < 10; ++tick) {
            ++seq;
            const auto tickEnd = start + std::chrono::milliseconds(100 * (tick + 1));
            for (int r = 0; r < riders; ++r) {
                const int actor = stage[size_t(r)] - 2;
                if (actor <= 0) continue;
                peers[size_t(r)]->send(stream(actor, seq), NetChannel::Unreliable);
                if (tick == r % 10) peers[size_t(r)]->send(call(actor), NetChannel::Reliable);
            }
            while (std::chrono::steady_clock::now() < tickEnd) {
                for (auto& p : peers) {
                    events.clear();
                    p->poll(events);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        measuring = false;
        ++measured;
        while (reports < measured) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.SetIterationTime(serverCpu.exchange(0));
    }
    done = true;
    server.join();
    state.counters["riders"] = riders;
    // Each iteration is one second of riding; its time is the server thread's CPU.
    state.counters["riders_per_core"] = benchmark::Counter(double(riders) * double(state.iterations()),
                                                           benchmark::Counter::kIsRate);
    state.counters["joined"] = double(std::count_if(stage.begin(), stage.end(), [](int s) { return s >= 2; }));
    state.counters["packets_out_per_s"] = double(service.stats().packetsOut) / double(state.iterations());
}
BENCHMARK(Udp)->Arg(64)->Arg(256)->Arg(512)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
