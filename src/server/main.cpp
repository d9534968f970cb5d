// zup-room-server: serves rooms, lobbies and the chat directory over UDP.
// Usage: zup-room-server [--port=N] [--bind=ADDR] [--app-id=ID]... [--region=R]...
//        [--max-peers-per-app=N] [--max-message-bytes=N] [--max-property-bytes=N]
//        [--max-buffered-per-room=N] [--max-players-per-room=N] [--max-rooms=N]
// Prints "listening on port N" once bound (port 0 picks a free one) and the
// counters when stopped with SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/log/Log.h"
#include "server/EnetServerHost.h"
#include "server/RoomService.h"

namespace {

zup::EnetServerHost* g_host = nullptr;

void onSignal(int) {
    if (g_host) g_host->stop();
}

bool number(const std::string& text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end && *end == 0 && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    zup::ServerSettings settings;
    zup::EnetHostSettings host;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        const std::string key = arg.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        long long n = 0;
        const bool isNumber = number(value, n);
        if (key == "--bind") host.bindAddress = value;
        else if (key == "--port" && isNumber && n <= 65535) host.port = uint16_t(n);
        else if (key == "--app-id") settings.appIds.push_back(value);
        else if (key == "--region") settings.regions.push_back(value);
        else if (key == "--max-peers-per-app" && isNumber) settings.maxPeersPerApp = int(n);
        else if (key == "--max-message-bytes" && isNumber) settings.maxMessageBytes = size_t(n);
        else if (key == "--max-property-bytes" && isNumber) settings.maxPropertyBytes = size_t(n);
        else if (key == "--max-buffered-per-room" && isNumber) settings.maxBufferedPerRoom = size_t(n);
        else if (key == "--max-players-per-room" && isNumber && n <= 255) settings.maxPlayersPerRoom = int(n);
        else if (key == "--max-rooms" && isNumber) settings.maxRoomsPerLobby = size_t(n);
        else if (key == "--max-peers" && isNumber) host.maxPeers = size_t(n);
        else {
            std::fprintf(stderr, "zup-room-server: bad argument '%s'\n", arg.c_str());
            return 2;
        }
    }
    host.maxMessageBytes = settings.maxMessageBytes;

    zup::EnetServerHost server;
    if (!server.start(host)) return 1;
    zup::RoomService service(settings, server, zup::SteadyNetClock::shared());
    g_host = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("listening on port %u\n", unsigned(server.port()));
    std::fflush(stdout);
    server.run(service);
    const auto& s = service.stats();
    std::printf("stopped: packets_in=%llu packets_out=%llu malformed=%llu rejected=%llu dropped=%llu\n",
                (unsigned long long)s.packetsIn, (unsigned long long)s.packetsOut, (unsigned long long)s.malformed,
                (unsigned long long)s.rejected, (unsigned long long)server.droppedPackets());
    std::fflush(stdout);
    return 0;
}
