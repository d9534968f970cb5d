#pragma once
// An in-process network between any number of clients and one server handler,
// for tests and offline runs: packets wait in a queue and are delivered when
// pumped, with optional latency, jitter, loss and reordering. Reliable packets
// are only delayed (never lost, kept in order); loss and reordering hit the
// unreliable channel, as on a real link under the reliable layer.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>

#include "platform/net/NetClock.h"
#include "platform/net/NetTransport.h"

namespace zup {

struct LinkConditions {
    double latency = 0;      ///< seconds, one way
    double jitter = 0;       ///< extra random delay, seconds, 0..jitter
    double loss = 0;         ///< chance an unreliable packet is lost
    double reorder = 0;      ///< chance an unreliable packet is held back behind later ones
    double reorderDelay = 0.05;  ///< how long a held-back packet waits, seconds
};

struct LoopbackStats {
    uint64_t delivered = 0;
    uint64_t lost = 0;
    uint64_t reordered = 0;
};

class LoopbackNetwork : public NetConnector, public NetHostLink {
public:
    /// The network reads time from clock; both must outlive every transport it opens.
    explicit LoopbackNetwork(const NetClock& clock, uint32_t seed = 1);
    ~LoopbackNetwork() override;

    /// The server side; packets sent before one is attached wait.
    void attach(NetHostHandler* handler) { handler_ = handler; }
    void setConditions(const LinkConditions& conditions) { conditions_ = conditions; }
    /// When off, new connections fail with ExceptionOnConnect.
    void setReachable(bool reachable) { reachable_ = reachable; }
    /// The address the server sees for connections opened from now on ("127.0.0.1" at first).
    void setSourceAddress(std::string address) { sourceAddress_ = std::move(address); }
    /// Cuts a peer as a lost link does: the server sees it leave, the client gets cause.
    void cutPeer(NetPeerId peer, DisconnectCause cause = DisconnectCause::ClientTimeout);
    /// Peers connected now, oldest first.
    std::vector<NetPeerId> peers() const;

    /// Delivers every packet that is due, to the server and into client inboxes, and ticks the server.
    void pump();

    const LoopbackStats& stats() const { return stats_; }

    std::unique_ptr<NetTransport> open(const std::string& address) override;
    void send(NetPeerId peer, const Bytes& packet, NetChannel channel) override;
    void disconnect(NetPeerId peer, DisconnectCause cause) override;
    void drop(NetPeerId peer, DisconnectCause cause) override;
    /// What the server sent to the peer that its client has not taken in yet.
    size_t queuedBytes(NetPeerId peer) const override;
    std::string peerAddress(NetPeerId peer) const override;

private:
    class Transport;
    friend class Transport;

    struct Packet {
        double due = 0;
        uint64_t order = 0;
        NetPeerId peer = 0;
        bool toServer = true;
        Bytes data;
        NetChannel channel = NetChannel::Reliable;
        bool closeMark = false;  // the server's close, after what it sent before
        DisconnectCause cause = DisconnectCause::None;
    };
    struct Peer {
        Transport* transport = nullptr;
        bool serverKnows = false;
        bool closing = false;
        std::string address;
        double lastReliableDue[2] = {0, 0};  // per direction, keeps reliable order
        size_t queuedToClient = 0;           // bytes on their way or waiting in the inbox
        std::vector<NetTransportEvent> inbox;
    };

    void enqueue(NetPeerId peer, bool toServer, const Bytes& data, NetChannel channel);
    void clientSend(NetPeerId peer, const Bytes& data, NetChannel channel);
    void clientClose(NetPeerId peer, bool graceful);
    void closePeer(NetPeerId peer, DisconnectCause cause);
    void collect(NetPeerId peer, std::vector<NetTransportEvent>& out);

    const NetClock& clock_;
    NetHostHandler* handler_ = nullptr;
    LinkConditions conditions_;
    bool reachable_ = true;
    std::string sourceAddress_ = "127.0.0.1";
    std::mt19937 rng_;
    std::deque<Packet> queue_;
    std::map<NetPeerId, Peer> peers_;
    NetPeerId nextPeer_ = 1;
    uint64_t nextOrder_ = 0;
    LoopbackStats stats_;
    bool pumping_ = false;
};

}  // namespace zup
