#pragma once
// Serves a RoomService over UDP with ENet, on the calling thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/NetTransport.h"

struct _ENetHost;

namespace zup {

struct EnetHostSettings {
    std::string bindAddress = "0.0.0.0";
    uint16_t port = 5055;  ///< 0 picks a free port
    /// Past 4095 (what one ENet host holds) further sockets share the port.
    size_t maxPeers = 4000;
    size_t maxMessageBytes = 768 * 1024;
    /// A peer that acknowledges nothing for this long is gone, ms (ENet's own limit is 30 s).
    int peerTimeoutMs = 10000;
    /// Connections from one address at once; 0 for no limit.
    size_t maxPeersPerAddress = 64;
    /// Socket buffers, bytes: bursts of many riders must not overflow the receive side.
    int receiveBufferBytes = 4 * 1024 * 1024;
    int sendBufferBytes = 4 * 1024 * 1024;
    /// ENet thins unreliable packets when a peer's round trip wavers; streams are small and
    /// sent at a fixed rate, so by default they are not thinned (both ends, ENet tells the client).
    bool throttleUnreliable = false;
    /// What the server sends waits this long and leaves in one go, so each peer gets its
    /// messages packed into few datagrams; 0 sends after every round of arrivals.
    int sendIntervalMs = 5;
    /// run() starts a service round at most this often, ms (0: back to back).
    int serviceIntervalMs = 5;
};

struct EnetHostStats {
    uint64_t wrongChannel = 0;  ///< unreliable packets on the reliable channel
    uint64_t sendDrops = 0;     ///< packets ENet would not queue for a connected peer (too large)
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
    void sendToMany(const std::vector<NetPeerId>& peers, const SharedBytes& packet, NetChannel channel) override;
    size_t queuedBytes(NetPeerId peer) const override;
    std::string peerAddress(NetPeerId peer) const override;
    void disconnect(NetPeerId peer, DisconnectCause cause) override;
    void drop(NetPeerId peer, DisconnectCause cause) override;

    const EnetHostStats& stats() const { return stats_; }

private:
    struct Impl;
    void serviceHost(_ENetHost& host, NetHostHandler& handler, int timeoutMs);
    /// Lets go of the server's records of a peer.
    void forget(NetPeerId peer);
    void sendDropped(NetPeerId peer, size_t bytes);
    void flushPending();
    std::unique_ptr<Impl> impl_;
    std::atomic<bool> stopping_{false};
    EnetHostStats stats_;
};

}  // namespace zup
