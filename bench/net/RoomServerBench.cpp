// The room server's own work (decode, checks, fan-out encode) with the network
// taken away, timed on the process CPU clock: a rider sends a 10 Hz stream
// update (position, rotation, speed, lean, gear) and one call a second to the
// others in its room; rooms hold 16 riders. This is not what a server holds:
// sockets, ENet and delivery are left out (bench_net_load measures those).

#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/log/Log.h"
#include "server/RoomService.h"

namespace zup {
namespace {

constexpr int kRidersPerRoom = 16;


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
    // Simulated rider-seconds per CPU second of logic alone.
    state.counters["logic_rider_s_per_cpu_s"] =
        benchmark::Counter(double(riders) * simulated, benchmark::Counter::kIsRate);
    state.counters["out_MB_per_sim_s"] = double(link.bytes) / simulated / 1e6;
}
BENCHMARK(RoomLogic)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);


}  // namespace
}  // namespace zup
