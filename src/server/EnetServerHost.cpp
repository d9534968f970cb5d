#include "server/EnetServerHost.h"

#include <enet/enet.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/net/EnetConnector.h"
#include "server/DatagramBatch.h"

namespace zup {

struct EnetServerHost::Impl {
    // One ENet host holds at most 4095 peers; more share the port, one socket each
    // (the kernel keeps each client on one of them).
    std::vector<ENetHost*> hosts;
    struct Link {
        ENetPeer* peer = nullptr;
        size_t pendingBytes = 0;  // handed to send() this interval, not yet to ENet
    };
    std::unordered_map<NetPeerId, Link> peers;
    std::unordered_map<NetPeerId, std::string> addresses;
    std::unordered_map<std::string, size_t> perAddress;  // connections from each address, over all hosts
    NetPeerId nextId = 1;
    EnetHostSettings settings;
    // Sends of this interval, in order, handed to ENet together.
    struct Pending {
        ENetPacket* packet;
        NetPeerId peer;
        uint8_t channel;
    };
    std::vector<Pending> pending;
    std::vector<ENetPacket*> made;  // packets of this interval, freed after when nobody took them
    uint32_t lastFlush = 0;
};

namespace {

void releaseShared(ENetPacket* packet) { delete static_cast<SharedBytes*>(packet->userData); }

uint32_t flagsFor(NetChannel channel) {
    return channel == NetChannel::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
}

size_t commandBytes(ENetList& list) {
    size_t n = 0;
    for (ENetListIterator it = enet_list_begin(&list); it != enet_list_end(&list); it = enet_list_next(it))
        n += reinterpret_cast<ENetOutgoingCommand*>(it)->fragmentLength;
    return n;
}

int socketBuffer(ENetSocket socket, int option) {
    int value = 0;
    socklen_t len = sizeof value;
    return getsockopt(socket, SOL_SOCKET, option, &value, &len) == 0 ? value : 0;
}

/// An ENet host on a port other hosts of this process share (SO_REUSEPORT: only the same
/// user may join it); the kernel hands each client's datagrams to one of them.
ENetHost* createSharedHost(const ENetAddress& address, size_t peers) {
    ENetHost* host = enet_host_create(nullptr, peers, kNetChannelCount, 0, 0);
    if (!host) return nullptr;
    const int on = 1;
    if (setsockopt(host->socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0 || enet_socket_bind(host->socket, &address) != 0) {
        enet_host_destroy(host);
        return nullptr;
    }
    enet_socket_get_address(host->socket, &host->address);  // ENet leaves it unset without an address
    return host;
}

}  // namespace

EnetServerHost::EnetServerHost() : impl_(std::make_unique<Impl>()) {}

EnetServerHost::~EnetServerHost() {
    if (!impl_->hosts.empty()) flushPending();
    for (ENetHost* host : impl_->hosts) {
        enet_host_flush(host);
        DatagramBatch::release(host->socket);
        enet_host_destroy(host);
    }
}

bool EnetServerHost::start(const EnetHostSettings& settings) {
    if (!EnetConnector::initialize()) {
        Log::error("[RoomServer] ENet failed to start");
        return false;
    }
    impl_->settings = settings;
    ENetAddress address{};
    if (enet_address_set_host(&address, settings.bindAddress.c_str()) != 0) {
        Log::error("[RoomServer] cannot use bind address '" + settings.bindAddress + "'");
        return false;
    }
    address.port = settings.port;
    // The kernel spreads clients over the sockets by a hash, not evenly: with several, each
    // host has room for all it may get and the total is kept at connect.
    const size_t most = size_t(ENET_PROTOCOL_MAXIMUM_PEER_ID);
    const size_t count = std::max<size_t>(1, (settings.maxPeers + most - 1) / most);
    const size_t perHost = count == 1 ? std::max<size_t>(1, settings.maxPeers) : most;
    for (size_t i = 0; i < count; ++i) {
        ENetHost* host = count == 1 ? enet_host_create(&address, perHost, kNetChannelCount, 0, 0)
                                    : createSharedHost(address, perHost);
        if (!host) {
            for (ENetHost* made : impl_->hosts) enet_host_destroy(made);
            impl_->hosts.clear();
            Log::error("[RoomServer] cannot bind " + settings.bindAddress + ":" + std::to_string(address.port));
            return false;
        }
        impl_->hosts.push_back(host);
        // The others join the port the first one got.
        if (i == 0 && count > 1 && enet_socket_get_address(host->socket, &address) != 0) return false;
        // ENet refuses larger packets while reassembling, before they take memory.
        host->maximumPacketSize = settings.maxMessageBytes;
        // Past this many connections from one address ENet ignores new ones.
        host->duplicatePeers = settings.maxPeersPerAddress > 0 ? settings.maxPeersPerAddress
                                                               : size_t(ENET_PROTOCOL_MAXIMUM_PEER_ID);
        enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, settings.receiveBufferBytes);
        enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, settings.sendBufferBytes);
    }
    const int got = socketBuffer(impl_->hosts.front()->socket, SO_RCVBUF);
    // The kernel reports twice what it grants; below the ask means its own maximum capped it.
    if (got / 2 < settings.receiveBufferBytes)
        Log::warning("[RoomServer] receive buffer is " + std::to_string(got / 2) + " bytes, asked for " +
                     std::to_string(settings.receiveBufferBytes) + " (raise net.core.rmem_max)");
    return true;
}

uint16_t EnetServerHost::port() const {
    if (impl_->hosts.empty()) return 0;
    ENetAddress bound{};
    if (enet_socket_get_address(impl_->hosts.front()->socket, &bound) != 0) return 0;
    return bound.port;
}

void EnetServerHost::run(NetHostHandler& handler) {
    const uint32_t spacing = uint32_t(std::max(0, impl_->settings.serviceIntervalMs));
    while (!stopping_) {
        const uint32_t start = enet_time_get();
        serviceOnce(handler, 10);
        // Every ENet service passes over all peers: under load, rounds spaced out each take in
        // a batch of datagrams for one pass instead of a pass for every few.
        const uint32_t spent = enet_time_get() - start;
        if (spacing > 0 && spent < spacing) std::this_thread::sleep_for(std::chrono::milliseconds(spacing - spent));
    }
}

void EnetServerHost::serviceOnce(NetHostHandler& handler, int timeoutMs) {
    const int interval = std::max(0, impl_->settings.sendIntervalMs);
    if (!impl_->pending.empty()) {
        // Wake in time for the next send.
        const int waited = int(enet_time_get() - impl_->lastFlush);
        timeoutMs = std::clamp(interval - waited, 0, timeoutMs);
    }
    // Datagrams read in one batch and not yet taken would not wake a wait on the socket.
    for (ENetHost* host : impl_->hosts) {
        DatagramBatch::batchReceives(host->socket);
        if (DatagramBatch::hasReceived(host->socket)) timeoutMs = 0;
    }
    // Waits on every socket at once (not inside ENet, which would hold what waits to be sent),
    // then serves each; what ENet sends meanwhile (acknowledgements) leaves with the round's
    // flush, in batches, not one system call each.
    std::vector<pollfd> sockets;
    for (ENetHost* host : impl_->hosts) sockets.push_back({host->socket, POLLIN, 0});
    if (timeoutMs > 0) poll(sockets.data(), nfds_t(sockets.size()), timeoutMs);
    for (ENetHost* host : impl_->hosts) {
        DatagramBatch::holdSends(host->socket);
        serviceHost(*host, handler, 0);
    }
    handler.tick();
    const uint32_t now = enet_time_get();
    if (interval == 0 || now - impl_->lastFlush >= uint32_t(interval)) {
        flushPending();
        // A datagram per peer: handed to the kernel in batches, not one call each.
        for (ENetHost* host : impl_->hosts) {
            DatagramBatch::holdSends(host->socket);
            enet_host_flush(host);
        }
        impl_->lastFlush = now;
    }
    DatagramBatch::flush();
}

void EnetServerHost::serviceHost(ENetHost& host, NetHostHandler& handler, int timeoutMs) {
    ENetEvent ev;
    uint32_t datagrams = host.totalReceivedPackets;
    int got = enet_host_service(&host, &ev, uint32_t(timeoutMs));
    // Everything that arrived is handled before the flush, so what one round queues for a
    // peer leaves together in as few datagrams as fit. ENet takes in at most 256 datagrams a
    // service and stops at a connection that opens or closes; a round that got that many, or
    // such an event, asks again (a bounded number of times).
    int services = 1;
    bool stopped = false;
    while (got > 0 || ((stopped || host.totalReceivedPackets - datagrams >= 256) && services < 64)) {
        if (got <= 0) {
            ++services;
            stopped = false;
            datagrams = host.totalReceivedPackets;
            got = enet_host_service(&host, &ev, 0);
            continue;
        }
        if (ev.type == ENET_EVENT_TYPE_CONNECT || ev.type == ENET_EVENT_TYPE_DISCONNECT) stopped = true;
        switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            char ip[64] = {};
            const std::string address = enet_address_get_host_ip(&ev.peer->address, ip, sizeof ip) == 0 ? ip : "";
            // Each host counts only its own; over several the limits are kept here, and the one
            // past them is told so at once.
            const size_t limit = impl_->settings.maxPeersPerAddress;
            const bool several = impl_->hosts.size() > 1;
            if (several && (impl_->peers.size() >= impl_->settings.maxPeers ||
                            (limit > 0 && impl_->perAddress[address] >= limit))) {
                enet_peer_disconnect_now(ev.peer, uint32_t(DisconnectCause::MaxCcuReached));
                break;
            }
            const NetPeerId id = impl_->nextId++;
            ev.peer->data = reinterpret_cast<void*>(uintptr_t(id));
            const uint32_t timeout = uint32_t(std::max(impl_->settings.peerTimeoutMs, 100));
            enet_peer_timeout(ev.peer, 0, timeout / 2, timeout);
            if (!impl_->settings.throttleUnreliable)
                enet_peer_throttle_configure(ev.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
            impl_->peers[id] = {ev.peer, 0};
            impl_->addresses[id] = address;
            ++impl_->perAddress[address];
            handler.onPeerConnected(id);
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            const NetPeerId id = NetPeerId(reinterpret_cast<uintptr_t>(ev.peer->data));
            const bool reliable = (ev.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0;
            if (id == 0) {
                // A peer the server already let go.
            } else if (ev.channelID >= kNetChannelCount || (ev.channelID == 0 && !reliable)) {
                ++stats_.wrongChannel;
                if (stats_.wrongChannel <= 20 || stats_.wrongChannel % 1000 == 0)
                    Log::warning("[RoomServer] dropped a packet on the wrong channel from peer " + std::to_string(id) +
                                 " (total " + std::to_string(stats_.wrongChannel) + ")");
            } else {
                handler.onPacket(id, ev.packet->data, ev.packet->dataLength,
                                 ev.channelID == 1 ? NetChannel::Unreliable : NetChannel::Reliable);
            }
            enet_packet_destroy(ev.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            const NetPeerId id = NetPeerId(reinterpret_cast<uintptr_t>(ev.peer->data));
            ev.peer->data = nullptr;
            if (id != 0 && impl_->peers.count(id)) {
                forget(id);
                handler.onPeerDisconnected(id);
            }
            break;
        }
        case ENET_EVENT_TYPE_NONE: break;
        }
        got = enet_host_check_events(&host, &ev);
    }
}

void EnetServerHost::forget(NetPeerId peer) {
    impl_->peers.erase(peer);
    auto it = impl_->addresses.find(peer);
    if (it == impl_->addresses.end()) return;
    auto count = impl_->perAddress.find(it->second);
    if (count != impl_->perAddress.end() && --count->second == 0) impl_->perAddress.erase(count);
    impl_->addresses.erase(it);
}

void EnetServerHost::flushPending() {
    for (const auto& p : impl_->pending) {
        auto it = impl_->peers.find(p.peer);
        if (it == impl_->peers.end()) continue;
        it->second.pendingBytes = 0;
        if (enet_peer_send(it->second.peer, p.channel, p.packet) != 0) sendDropped(p.peer, p.packet->dataLength);
    }
    for (ENetPacket* p : impl_->made)
        if (p->referenceCount == 0) enet_packet_destroy(p);
    impl_->pending.clear();
    impl_->made.clear();
}

void EnetServerHost::sendDropped(NetPeerId peer, size_t bytes) {
    // A peer on its way out takes nothing more; that is no loss worth a word.
    auto it = impl_->peers.find(peer);
    if (it != impl_->peers.end() && it->second.peer->state != ENET_PEER_STATE_CONNECTED && bytes <= impl_->settings.maxMessageBytes)
        return;
    ++stats_.sendDrops;
    if (stats_.sendDrops <= 20 || stats_.sendDrops % 1000 == 0)
        Log::warning("[RoomServer] could not queue a " + std::to_string(bytes) + "-byte packet for peer " +
                     std::to_string(peer) + " (total " + std::to_string(stats_.sendDrops) + ")");
}

void EnetServerHost::send(NetPeerId peer, const Bytes& packet, NetChannel channel) {
    auto link = impl_->peers.find(peer);
    if (link == impl_->peers.end()) return;
    if (packet.size() > impl_->settings.maxMessageBytes) return sendDropped(peer, packet.size());
    ENetPacket* p = enet_packet_create(packet.data(), packet.size(), flagsFor(channel));
    if (!p) return sendDropped(peer, packet.size());
    impl_->made.push_back(p);
    impl_->pending.push_back({p, peer, uint8_t(channel)});
    link->second.pendingBytes += packet.size();
}

void EnetServerHost::sendToMany(const std::vector<NetPeerId>& peers, const SharedBytes& packet, NetChannel channel) {
    if (peers.empty()) return;
    // Small ones are cheaper copied than shared.
    if (peers.size() == 1 && packet->size() <= 4096) return send(peers.front(), *packet, channel);
    if (packet->size() > impl_->settings.maxMessageBytes) return sendDropped(peers.front(), packet->size());
    // One buffer for all: ENet counts its references and lets it go after the last send.
    ENetPacket* p = enet_packet_create(packet->data(), packet->size(), flagsFor(channel) | ENET_PACKET_FLAG_NO_ALLOCATE);
    if (!p) return sendDropped(peers.front(), packet->size());
    p->userData = new SharedBytes(packet);
    p->freeCallback = releaseShared;
    impl_->made.push_back(p);
    for (NetPeerId id : peers) {
        auto link = impl_->peers.find(id);
        if (link == impl_->peers.end()) continue;
        impl_->pending.push_back({p, id, uint8_t(channel)});
        link->second.pendingBytes += packet->size();
    }
}

size_t EnetServerHost::queuedBytes(NetPeerId peer) const {
    auto it = impl_->peers.find(peer);
    if (it == impl_->peers.end()) return 0;
    ENetPeer* p = it->second.peer;
    return commandBytes(p->outgoingCommands) + commandBytes(p->sentReliableCommands) + it->second.pendingBytes;
}

std::string EnetServerHost::peerAddress(NetPeerId peer) const {
    auto it = impl_->addresses.find(peer);
    return it == impl_->addresses.end() ? std::string() : it->second;
}

void EnetServerHost::disconnect(NetPeerId peer, DisconnectCause cause) {
    auto it = impl_->peers.find(peer);
    if (it == impl_->peers.end()) return;
    flushPending();  // what was sent before the close goes first
    ENetPeer* p = it->second.peer;
    forget(peer);
    p->data = nullptr;
    // Later: after what is queued for it went out.
    enet_peer_disconnect_later(p, uint32_t(cause));
}

void EnetServerHost::drop(NetPeerId peer, DisconnectCause cause) {
    auto it = impl_->peers.find(peer);
    if (it == impl_->peers.end()) return;
    ENetPeer* p = it->second.peer;
    forget(peer);
    p->data = nullptr;
    // Now: one last word with the cause, and its queues are freed.
    enet_peer_disconnect_now(p, uint32_t(cause));
}

}  // namespace zup
