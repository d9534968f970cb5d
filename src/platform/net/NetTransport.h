#pragma once
// The two ends of a connection below the protocol. A client talks through a
// NetTransport opened by a NetConnector; a server is a NetHostHandler fed by a
// host (the ENet host or the loopback network) and answers through a NetHostLink.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/NetCodec.h"
#include "platform/net/NetProtocol.h"

namespace zup {

struct NetTransportEvent {
    enum class Kind { Connected, Received, Disconnected };
    Kind kind = Kind::Received;
    Bytes data;
    NetChannel channel = NetChannel::Reliable;
    DisconnectCause cause = DisconnectCause::None;
};

/// One client connection.
class NetTransport {
public:
    virtual ~NetTransport() = default;
    /// Queues a packet; dropped while not connected.
    virtual void send(const Bytes& packet, NetChannel channel) = 0;
    /// Moves what arrived since the last poll into out (in arrival order) and flushes sends.
    virtual void poll(std::vector<NetTransportEvent>& out) = 0;
    /// Starts a graceful close; a Disconnected event follows.
    virtual void disconnect() = 0;
};

/// A connection that never connects: its first poll reports Disconnected with the cause.
std::unique_ptr<NetTransport> failedTransport(DisconnectCause cause);

class NetConnector {
public:
    virtual ~NetConnector() = default;
    /// Starts connecting to address; the transport reports Connected or Disconnected
    /// (with the cause) through poll. Never null.
    virtual std::unique_ptr<NetTransport> open(const std::string& address) = 0;
};

using NetPeerId = uint32_t;

/// A packet sent to several peers without a copy each.
using SharedBytes = std::shared_ptr<const Bytes>;

/// What a server uses to answer its peers.
class NetHostLink {
public:
    virtual ~NetHostLink() = default;
    virtual void send(NetPeerId peer, const Bytes& packet, NetChannel channel) = 0;
    /// The same packet to every listed peer; hosts that can share one buffer among them do.
    virtual void sendToMany(const std::vector<NetPeerId>& peers, const SharedBytes& packet, NetChannel channel) {
        for (NetPeerId p : peers) send(p, *packet, channel);
    }
    /// Bytes queued for the peer and not yet delivered (or acknowledged); 0 when unknown.
    virtual size_t queuedBytes(NetPeerId) const { return 0; }
    /// The address a peer connects from (its host, no port), for shares per address; empty when unknown.
    virtual std::string peerAddress(NetPeerId) const { return {}; }
    /// Closes the peer's connection after what was queued for it; the cause reaches the client.
    /// The handler is not called back for it: the caller forgets the peer itself.
    virtual void disconnect(NetPeerId peer, DisconnectCause cause) = 0;
    /// Closes the peer's connection at once, dropping what was queued for it; as disconnect,
    /// the handler is not called back.
    virtual void drop(NetPeerId peer, DisconnectCause cause) { disconnect(peer, cause); }
};

/// A server as a host drives it, all on one thread.
class NetHostHandler {
public:
    virtual ~NetHostHandler() = default;
    virtual void onPeerConnected(NetPeerId peer) = 0;
    virtual void onPacket(NetPeerId peer, const uint8_t* data, size_t size, NetChannel channel) = 0;
    /// The peer is gone (closed, timed out or disconnected by the server).
    virtual void onPeerDisconnected(NetPeerId peer) = 0;
    /// Periodic work (time-outs of inactive players and empty rooms).
    virtual void tick() = 0;
};

}  // namespace zup
