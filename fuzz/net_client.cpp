// The room client's packet decoder: what the server (or anyone posing as it)
// sends. Each input is a run of packets handed to a client in a room with
// another player, after which the room goes on for a few frames.
// ZUP_FUZZ_WRITE_SEEDS=<folder> writes seeds of real traffic there and exits.
#include <cstdlib>

#include "FuzzSupport.h"
#include "NetSession.h"

using namespace zup;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    if (const char* dir = std::getenv("ZUP_FUZZ_WRITE_SEEDS")) fuzz::writeTrafficSeedsAndExit(dir, fuzz::SeedSide::ToClient);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::NetSession s;
    if (!s.ready) std::abort();
    const auto peers = s.service.network().peers();
    const NetPeerId peerOfA = peers.front();
    int n = 0;
    for (const auto& packet : fuzz::splitPackets(data, size)) {
        const NetChannel channel = (n++ % 3 == 2) ? NetChannel::Unreliable : NetChannel::Reliable;
        s.service.network().send(peerOfA, packet, channel);
        s.frame();
    }
    s.ordinaryTraffic();
    return 0;
}
