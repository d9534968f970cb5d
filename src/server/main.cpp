// zup-room-server: serves rooms, lobbies and the chat directory over UDP.
// Prints "listening on port N" once bound (port 0 picks a free one) and the
// counters when stopped with SIGINT or SIGTERM. --help lists the options.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "serverkit/CommandOptions.h"
#include "server/DatagramBatch.h"
#include "server/EnetMemoryPool.h"
#include "server/EnetServerHost.h"
#include "server/RoomService.h"

namespace {

using zup::serverkit::count;
using zup::serverkit::Option;

// A signal handler receives just the signal number, so onSignal reaches the host through this
// pointer. It stays null until main has a started host.
zup::EnetServerHost* g_host = nullptr;

// Asks the host to stop and does nothing more. The counters are printed by main after run has
// returned, not from inside the handler.
void onSignal(int) {
    if (g_host) g_host->stop();
}

}  // namespace

// Options are parsed before anything is opened, so --help or a bad value ends the program without
// touching the network. Then come the allocator, the host, the service built on that host, and the
// signal handlers. Returns parse's code if that ends the run, 1 when the host cannot start, and 0
// after a normal stop.
int main(int argc, char** argv) {
    zup::ServerSettings settings;
    zup::EnetHostSettings host;
    // The two memory limits are set in MiB but kept in bytes. Starting from the defaults shifted
    // down means an option that isn't given converts back to the same number: 1 << 30 bytes
    // becomes 1024 here and 1 << 30 again after parsing.
    size_t maxStoredMb = settings.maxStoredBytes >> 20;
    size_t maxStoredMbPerAddress = settings.maxStoredBytesPerAddress >> 20;
    // Ceiling for size_t fields. It does not fit an int, and count casts without checking the
    // field's width, so int settings need a smaller maximum such as 1 << 30.
    const long long kBig = 1LL << 40;
    // Each entry writes straight into settings, host or the two MiB locals by reference, so these
    // must outlive parse. In the text options the comma expression stores the value and yields
    // true, while an empty value is refused before anything is stored.
    const std::vector<Option> options = {
        {"--port", "UDP port, 0 picks a free one (5055)", count(host.port, 65535)},
        {"--bind", "address to listen on (0.0.0.0)",
         [&](const std::string& v) { return !v.empty() && (host.bindAddress = v, true); }},
        {"--app-id", "app id served, repeatable (any)",
         [&](const std::string& v) { return !v.empty() && (settings.appIds.push_back(v), true); }},
        {"--region", "region served, repeatable (any)",
         [&](const std::string& v) { return !v.empty() && (settings.regions.push_back(v), true); }},
        {"--max-peers", "connections in all; past 4095 more sockets share the port (4000)", count(host.maxPeers, 8 * 4095)},
        {"--max-peers-per-address", "connections from one address, 0 no limit (64)", count(host.maxPeersPerAddress, 4095)},
        {"--max-peers-per-app", "clients per app id (2000)", count(settings.maxPeersPerApp, 1 << 30)},
        {"--peer-timeout-ms", "a silent peer is gone after this (10000)", count(host.peerTimeoutMs, 600000)},
        {"--hello-timeout-ms", "a connection must say hello within this (5000)", count(settings.helloTimeoutMs, 600000)},
        {"--max-queued-bytes-per-peer", "bytes waiting for one peer before it is dropped (4194304)",
         count(settings.maxQueuedBytesPerPeer, kBig)},
        {"--max-message-bytes", "largest packet (786432)", count(settings.maxMessageBytes, 64 << 20)},
        {"--max-property-bytes", "largest property value (65536)", count(settings.maxPropertyBytes, kBig)},
        {"--max-room-state-bytes", "properties of a room and its players together (524288)",
         count(settings.maxRoomStateBytes, kBig)},
        {"--max-buffered-per-room", "buffered calls and objects per room (4000)", count(settings.maxBufferedPerRoom, kBig)},
        {"--max-buffered-bytes-per-room", "their bytes per room (33554432)", count(settings.maxBufferedBytesPerRoom, kBig)},
        {"--max-memory-mb", "what all rooms hold together, MiB (1024)", count(maxStoredMb, 1 << 30)},
        {"--max-memory-mb-per-address", "what the players from one address hold of it, MiB (64)",
         count(maxStoredMbPerAddress, 1 << 30)},
        {"--join-bytes-per-address", "player properties joins from one address carry, bytes a second (262144)",
         count(settings.joinBytesPerAddressPerSecond, kBig)},
        {"--stream-interval-ms", "stream updates of a room wait at most this and leave as one packet, 0 at once (25)",
         count(settings.streamIntervalMs, 1000)},
        {"--master-only-room-key", "room property only the master client may set, repeatable (AppID, Map, WX, Rusuh)",
         [&, first = true](const std::string& v) mutable {
             // The first key given drops the defaults, so the options replace the list instead of
             // adding to it: Map and then WX leaves just those two. The flag lives in the lambda
             // and lasts because parse calls the stored option itself, not a copy.
             if (first) settings.masterOnlyRoomKeys.clear(), first = false;
             return !v.empty() && (settings.masterOnlyRoomKeys.push_back(v), true);
         }},
        {"--max-rooms", "rooms in all (5000)", count(settings.maxRooms, kBig)},
        {"--max-players-per-room", "players in one room (255)", count(settings.maxPlayersPerRoom, 255)},
        {"--max-player-ttl-ms", "longest an inactive player keeps its seat (300000)", count(settings.maxPlayerTtlMs, 1 << 30)},
        {"--max-empty-room-ttl-ms", "longest an empty room waits (300000)", count(settings.maxEmptyRoomTtlMs, 1 << 30)},
        {"--receive-buffer-bytes", "socket receive buffer (4194304)", count(host.receiveBufferBytes, 1 << 30)},
        {"--send-interval-ms", "what is sent waits at most this and leaves together (5)", count(host.sendIntervalMs, 1000)},
        {"--service-interval-ms", "rounds of taking in what arrived start at most this often (5)",
         count(host.serviceIntervalMs, 1000)},
    };

    // A negative code means carry on; 0 and 2 are exit codes. The width of 30 fits the longest
    // name, --max-buffered-bytes-per-room, at 29 characters.
    if (const int code = zup::serverkit::parse("zup-room-server", argc, argv, options, 30); code >= 0) return code;
    // Has to follow parse, which changed just the MiB locals: 2048 becomes 2147483648 bytes.
    settings.maxStoredBytes = maxStoredMb << 20;
    settings.maxStoredBytesPerAddress = maxStoredMbPerAddress << 20;
    // Host and service each have a packet limit; one option sets both, so they cannot disagree.
    host.maxMessageBytes = settings.maxMessageBytes;

    // Before ENet starts: every block it takes from then on comes from the pool.
    if (!zup::EnetMemoryPool::install()) zup::Log::warning("[RoomServer] ENet kept its own allocator");
    zup::EnetServerHost server;
    if (!server.start(host)) return 1;
    // Declared after the server it refers to, so it is destroyed first.
    zup::RoomService service(settings, server, zup::SteadyNetClock::shared());
    // Set before the handlers are registered, so a signal they catch finds the host.
    g_host = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Asks the server for its port because host.port may be 0, meaning any free one.
    std::printf("listening on port %u\n", unsigned(server.port()));
    // Output to a pipe is buffered; without the flush, a program waiting for this line would not
    // see it while run is busy.
    std::fflush(stdout);
    server.run(service);
    const auto& s = service.stats();
    const auto& h = server.stats();
    const auto& b = zup::DatagramBatch::stats();
    // wrong_channel and send_drops are counted by both service and host, so their sums are
    // printed.
    std::printf("stopped: packets_in=%llu packets_out=%llu malformed=%llu rejected=%llu wrong_channel=%llu "
                "auth_failures=%llu hello_timeouts=%llu overflow_drops=%llu send_drops=%llu datagrams_out=%llu "
                "send_calls=%llu datagrams_in=%llu receive_calls=%llu\n",
                (unsigned long long)s.packetsIn, (unsigned long long)s.packetsOut, (unsigned long long)s.malformed,
                (unsigned long long)s.rejected, (unsigned long long)(s.wrongChannel + h.wrongChannel),
                (unsigned long long)s.authFailures, (unsigned long long)s.helloTimeouts,
                (unsigned long long)s.overflowDrops, (unsigned long long)(s.sendDrops + h.sendDrops),
                (unsigned long long)b.datagramsSent, (unsigned long long)b.sendCalls,
                (unsigned long long)b.datagramsReceived, (unsigned long long)b.receiveCalls);
    std::fflush(stdout);
    return 0;
}
