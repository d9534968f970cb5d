/*
 * Carries packets between clients and one server handler in memory. Both directions go through
 * enqueue(), which gives a packet its due time; pump() later passes it to the handler or into the
 * client's inbox, and the client's poll() collects it from there. The entry in peers_ is what
 * makes a peer exist: once it is erased, packets still queued for it are skipped. Transport and
 * Peer point at each other, so whichever side ends first must undo the link, through clientClose()
 * or detach().
 */
#include "platform/net/LoopbackNetwork.h"

#include <algorithm>

namespace zup {

class LoopbackNetwork::Transport : public NetTransport {
public:
    Transport(LoopbackNetwork* net, NetPeerId peer) : net_(net), peer_(peer) {}
    ~Transport() override {
        // Nobody is left to poll, so no last event is made. The call is still needed, or peers_
        // would keep a pointer to a destroyed transport.
        if (net_) net_->clientClose(peer_, false);
    }
    void send(const Bytes& packet, NetChannel channel) override {
        if (net_) net_->clientSend(peer_, packet, channel);
    }
    void poll(std::vector<NetTransportEvent>& out) override {
        if (!net_) {
            out.insert(out.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
            pending_.clear();
            return;
        }
        // One client's poll moves the due packets of every peer and ticks the server. The server
        // may close this peer meanwhile, which clears net_ through detach(), hence the second test
        // below.
        net_->pump();
        if (net_) net_->collect(peer_, out);
        out.insert(out.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
        pending_.clear();
    }
    void disconnect() override {
        if (net_) net_->clientClose(peer_, true);
    }
    /// The network forgets this transport; a last event may wait in pending_.
    void detach(std::vector<NetTransportEvent> last) {
        net_ = nullptr;
        for (auto& e : last) pending_.push_back(std::move(e));
    }
    std::vector<NetTransportEvent> pending_;

private:
    LoopbackNetwork* net_;
    NetPeerId peer_;
};

LoopbackNetwork::LoopbackNetwork(const NetClock& clock, uint32_t seed) : clock_(clock), rng_(seed) {}

LoopbackNetwork::~LoopbackNetwork() {
    for (auto& [id, peer] : peers_)
        if (peer.transport) peer.transport->detach({});
}

std::unique_ptr<NetTransport> LoopbackNetwork::open(const std::string& address) {
    const NetPeerId id = nextPeer_++;
    auto transport = std::make_unique<Transport>(this, id);
    // An unreachable network uses up an id but enters no peer, so the server never hears of the
    // attempt.
    if (!reachable_) {
        NetTransportEvent e;
        e.kind = NetTransportEvent::Kind::Disconnected;
        e.cause = DisconnectCause::ExceptionOnConnect;
        std::vector<NetTransportEvent> last;
        last.push_back(std::move(e));
        transport->detach(std::move(last));
        return transport;
    }
    Peer& peer = peers_[id];
    peer.transport = transport.get();
    peer.address = sourceAddress_;
    NetTransportEvent connected;
    connected.kind = NetTransportEvent::Kind::Connected;
    peer.inbox.push_back(std::move(connected));
    if (handler_) {
        peer.serverKnows = true;
        // Runs before open() has returned. The handler may close the peer right here, so the
        // reference peer must not be used after this call.
        handler_->onPeerConnected(id);
    }
    return transport;
}

std::string LoopbackNetwork::peerAddress(NetPeerId peer) const {
    auto it = peers_.find(peer);
    return it == peers_.end() ? std::string() : it->second.address;
}

std::vector<NetPeerId> LoopbackNetwork::peers() const {
    std::vector<NetPeerId> ids;
    for (const auto& [id, peer] : peers_) ids.push_back(id);
    return ids;
}

void LoopbackNetwork::enqueue(NetPeerId peerId, bool toServer, const Bytes& data, NetChannel channel) {
    auto it = peers_.find(peerId);
    if (it == peers_.end()) return;
    const double now = clock_.now();
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double due = now + conditions_.latency + (conditions_.jitter > 0 ? unit(rng_) * conditions_.jitter : 0);
    if (channel == NetChannel::Reliable) {
        double& last = it->second.lastReliableDue[toServer ? 0 : 1];
        // Jitter must not let reliable packets overtake each other. With latency 0.1, one sent at
        // 0 may be due at 0.15; one sent at 0.01 that draws no jitter would be due at 0.11 and is
        // moved to 0.15. Equal times then go by order.
        due = std::max(due, last);
        last = due;
    } else {
        if (conditions_.loss > 0 && unit(rng_) < conditions_.loss) {
            ++stats_.lost;
            return;
        }
        if (conditions_.reorder > 0 && unit(rng_) < conditions_.reorder) {
            due += conditions_.reorderDelay;
            ++stats_.reordered;
        }
    }
    // Counted after the loss test, so a lost packet does not show in queuedBytes(); collect()
    // takes the bytes off again.
    if (!toServer) it->second.queuedToClient += data.size();
    queue_.push_back(Packet{due, nextOrder_++, peerId, toServer, data, channel});
}

size_t LoopbackNetwork::queuedBytes(NetPeerId peer) const {
    auto it = peers_.find(peer);
    return it == peers_.end() ? 0 : it->second.queuedToClient;
}

void LoopbackNetwork::clientSend(NetPeerId peer, const Bytes& data, NetChannel channel) {
    enqueue(peer, true, data, channel);
}

void LoopbackNetwork::send(NetPeerId peer, const Bytes& packet, NetChannel channel) {
    enqueue(peer, false, packet, channel);
}

void LoopbackNetwork::clientClose(NetPeerId peerId, bool graceful) {
    auto it = peers_.find(peerId);
    if (it == peers_.end()) return;
    Transport* transport = it->second.transport;
    const bool serverKnows = it->second.serverKnows;
    // Erased before the handler is told, so a call back into the network for this peer finds
    // nothing and returns. The values needed afterwards are copied out first.
    peers_.erase(it);
    if (graceful && transport) {
        NetTransportEvent e;
        e.kind = NetTransportEvent::Kind::Disconnected;
        e.cause = DisconnectCause::DisconnectByClientLogic;
        std::vector<NetTransportEvent> last;
        last.push_back(std::move(e));
        transport->detach(std::move(last));
    }
    if (serverKnows && handler_) handler_->onPeerDisconnected(peerId);
}

void LoopbackNetwork::closePeer(NetPeerId peerId, DisconnectCause cause) {
    auto it = peers_.find(peerId);
    if (it == peers_.end()) return;
    Transport* transport = it->second.transport;
    // What already reached the inbox is kept ahead of the Disconnected event, so the client reads
    // the data before the end.
    std::vector<NetTransportEvent> last = std::move(it->second.inbox);
    const bool serverKnows = it->second.serverKnows;
    peers_.erase(it);
    NetTransportEvent e;
    e.kind = NetTransportEvent::Kind::Disconnected;
    e.cause = cause;
    last.push_back(std::move(e));
    if (transport) transport->detach(std::move(last));
    if (serverKnows && handler_) handler_->onPeerDisconnected(peerId);
}

void LoopbackNetwork::cutPeer(NetPeerId peer, DisconnectCause cause) {
    // A cut link loses whatever was still on its way.
    auto it = peers_.find(peer);
    if (it != peers_.end()) it->second.inbox.clear();
    closePeer(peer, cause);
}

void LoopbackNetwork::disconnect(NetPeerId peerId, DisconnectCause cause) {
    // What the server queued before the close still arrives first.
    auto it = peers_.find(peerId);
    if (it == peers_.end()) return;
    const double now = clock_.now();
    // The close mark is due no earlier than the last reliable packet to this client, and its
    // higher order puts it behind that packet on a tie.
    double due = std::max(now + conditions_.latency, it->second.lastReliableDue[1]);
    queue_.push_back(Packet{due, nextOrder_++, peerId, false, {}, NetChannel::Reliable, true, cause});
    it->second.lastReliableDue[1] = due;
    // With serverKnows false, pump() would take this for a newly opened peer and announce it
    // again; closing prevents that. Client packets that come due before the mark are skipped.
    it->second.closing = true;
    it->second.serverKnows = false;  // the server forgot the peer when it asked for the close
}

void LoopbackNetwork::drop(NetPeerId peerId, DisconnectCause cause) {
    auto it = peers_.find(peerId);
    if (it == peers_.end()) return;
    it->second.serverKnows = false;  // the server forgets it itself
    // Unlike disconnect(), this lets nothing queued through: the inbox is emptied, and the peer is
    // gone when its remaining packets come due.
    it->second.inbox.clear();
    closePeer(peerId, cause);
}

void LoopbackNetwork::collect(NetPeerId peer, std::vector<NetTransportEvent>& out) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    for (auto& e : it->second.inbox) {
        // The minimum keeps the unsigned count from wrapping below zero.
        it->second.queuedToClient -= std::min(it->second.queuedToClient, e.data.size());
        out.push_back(std::move(e));
    }
    it->second.inbox.clear();
}

void LoopbackNetwork::pump() {
    // A handler that polls a client from inside a callback would otherwise start a second pump in
    // the middle of this one.
    if (pumping_) return;
    pumping_ = true;
    if (handler_) {
        for (auto& [id, peer] : peers_) {
            // Peers opened before a handler was attached are announced now.
            if (!peer.serverKnows && !peer.closing && peer.transport) {
                peer.serverKnows = true;
                handler_->onPeerConnected(id);
            }
        }
    }
    // Rounds, so a zero-latency request and its answer complete in one pump.
    for (int round = 0; round < 8; ++round) {
        // At zero latency a request is due in one round and its answer in the next. After eight
        // rounds the rest waits for the next pump, so two sides answering each other cannot hold
        // it forever.
        const double now = clock_.now();
        std::vector<Packet> due;
        std::deque<Packet> later;
        for (auto& p : queue_) {
            if (p.due <= now) due.push_back(std::move(p));
            else later.push_back(std::move(p));
        }
        // queue_ is rebuilt before any handler runs, because handlers append to it; what they send
        // is looked at in the next round.
        queue_ = std::move(later);
        if (due.empty()) break;
        std::sort(due.begin(), due.end(), [](const Packet& a, const Packet& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (auto& p : due) {
            auto it = peers_.find(p.peer);
            // An earlier packet of the same round may have led to the peer being closed.
            if (it == peers_.end()) continue;
            if (p.toServer) {
                if (!it->second.serverKnows || !handler_) continue;
                ++stats_.delivered;
                handler_->onPacket(p.peer, p.data.data(), p.data.size(), p.channel);
            } else if (p.closeMark) {
                closePeer(p.peer, p.cause);
            } else {
                ++stats_.delivered;
                NetTransportEvent e;
                e.kind = NetTransportEvent::Kind::Received;
                e.data = std::move(p.data);
                e.channel = p.channel;
                it->second.inbox.push_back(std::move(e));
            }
        }
    }
    // Ticked once per pump and after the rounds, so packets sent from tick() wait for the next
    // pump.
    if (handler_) handler_->tick();
    pumping_ = false;
}

}  // namespace zup
