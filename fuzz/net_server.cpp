// The room server's packet decoder: what any client sends. Each input is a
// run of packets from a third peer that has said hello and joined the room
// where two honest clients play; the room goes on for a few frames after.
// ZUP_FUZZ_WRITE_SEEDS=<folder> writes seeds of real traffic there and exits.
#include <cstdlib>

#include "FuzzSupport.h"
#include "NetSession.h"

using namespace zup;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    if (const char* dir = std::getenv("ZUP_FUZZ_WRITE_SEEDS")) fuzz::writeTrafficSeedsAndExit(dir, fuzz::SeedSide::FromClient);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::NetSession s;
    if (!s.ready) std::abort();
    auto peer = s.service.network().open("loopback");
    peer->send(encodeMessage(NetOp::Hello, {kNetProtocolVersion, std::string("app-1"), std::string("zup-147"),
                                            std::string("asia"), std::string("m"), std::string("raw-m")}),
               NetChannel::Reliable);
    peer->send(encodeMessage(NetOp::JoinRoom, {std::string("fuzz"), NetValue(NetTable{}), NetValue(NetTable{})}),
               NetChannel::Reliable);
    s.pump(3);
    std::vector<NetTransportEvent> got;
    int n = 0;
    for (const auto& packet : fuzz::splitPackets(data, size)) {
        peer->send(packet, (n++ % 3 == 2) ? NetChannel::Unreliable : NetChannel::Reliable);
        s.frame();
        peer->poll(got);
        got.clear();
    }
    s.ordinaryTraffic();
    return 0;
}
