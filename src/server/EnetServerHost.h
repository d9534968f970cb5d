#pragma once
// Serves a RoomService over UDP with ENet, on the calling thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/NetTransport.h"

namespace zup {

struct EnetHostSettings {
    std::string bindAddress = "0.0.0.0";
    uint16_t port = 5055;  ///< 0 picks a free port
    size_t maxPeers = 4000;
    size_t maxMessageBytes = 768 * 1024;
};

class EnetServerHost : public NetHostLink {
public:
    EnetServerHost();
    ~EnetServerHost() override;
    EnetServerHost(const EnetServerHost&) = delete;
    EnetServerHost& operator=(const EnetServerHost&) = delete;

    /// Binds the socket; false (and a log line) when it cannot.
    bool start(const EnetHostSettings& settings);
    /// The bound port (useful after asking for port 0), 0 before start.
    uint16_t port() const;
    /// Serves until stop() is called (from a signal handler or another thread).
    void run(NetHostHandler& handler);
    /// Handles what arrives within timeoutMs, then returns.
    void serviceOnce(NetHostHandler& handler, int timeoutMs);
    void stop() { stopping_ = true; }

    void send(NetPeerId peer, const Bytes& packet, NetChannel channel) override;
    void disconnect(NetPeerId peer, DisconnectCause cause) override;

    /// Packets dropped before the handler saw them (wrong channel).
    uint64_t droppedPackets() const { return dropped_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::atomic<bool> stopping_{false};
    uint64_t dropped_ = 0;
};

}  // namespace zup
