#include "server/EnetServerHost.h"

#include <enet/enet.h>

#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/net/EnetConnector.h"

namespace zup {

struct EnetServerHost::Impl {
    ENetHost* host = nullptr;
    std::unordered_map<NetPeerId, ENetPeer*> peers;
    NetPeerId nextId = 1;
};

EnetServerHost::EnetServerHost() : impl_(std::make_unique<Impl>()) {}

EnetServerHost::~EnetServerHost() {
    if (impl_->host) {
        enet_host_flush(impl_->host);
        enet_host_destroy(impl_->host);
    }
}

bool EnetServerHost::start(const EnetHostSettings& settings) {
    if (!EnetConnector::initialize()) {
        Log::error("[RoomServer] ENet failed to start");
        return false;
    }
    ENetAddress address{};
    if (enet_address_set_host(&address, settings.bindAddress.c_str()) != 0) {
        Log::error("[RoomServer] cannot use bind address '" + settings.bindAddress + "'");
        return false;
    }
    address.port = settings.port;
    impl_->host = enet_host_create(&address, settings.maxPeers, kNetChannelCount, 0, 0);
    if (!impl_->host) {
        Log::error("[RoomServer] cannot bind " + settings.bindAddress + ":" + std::to_string(settings.port));
        return false;
    }
    // ENet refuses larger packets while reassembling, before they take memory.
    impl_->host->maximumPacketSize = settings.maxMessageBytes;
    return true;
}

uint16_t EnetServerHost::port() const {
    if (!impl_->host) return 0;
    ENetAddress bound{};
    if (enet_socket_get_address(impl_->host->socket, &bound) != 0) return 0;
    return bound.port;
}

void EnetServerHost::run(NetHostHandler& handler) {
    while (!stopping_) serviceOnce(handler, 10);
}

void EnetServerHost::serviceOnce(NetHostHandler& handler, int timeoutMs) {
    ENetEvent ev;
    int got = enet_host_service(impl_->host, &ev, uint32_t(timeoutMs));
    while (got > 0) {
        switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            const NetPeerId id = impl_->nextId++;
            ev.peer->data = reinterpret_cast<void*>(uintptr_t(id));
            impl_->peers[id] = ev.peer;
            handler.onPeerConnected(id);
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            const NetPeerId id = NetPeerId(reinterpret_cast<uintptr_t>(ev.peer->data));
            if (id != 0 && ev.channelID < kNetChannelCount)
                handler.onPacket(id, ev.packet->data, ev.packet->dataLength,
                                 ev.channelID == 1 ? NetChannel::Unreliable : NetChannel::Reliable);
            else
                ++dropped_;
            enet_packet_destroy(ev.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            const NetPeerId id = NetPeerId(reinterpret_cast<uintptr_t>(ev.peer->data));
            ev.peer->data = nullptr;
            if (id != 0 && impl_->peers.erase(id)) handler.onPeerDisconnected(id);
            break;
        }
        case ENET_EVENT_TYPE_NONE: break;
        }
        got = enet_host_check_events(impl_->host, &ev);
    }
    handler.tick();
    enet_host_flush(impl_->host);
}

void EnetServerHost::send(NetPeerId peer, const Bytes& packet, NetChannel channel) {
    auto it = impl_->peers.find(peer);
    if (it == impl_->peers.end()) return;
    const bool reliable = channel == NetChannel::Reliable;
    ENetPacket* p = enet_packet_create(packet.data(), packet.size(),
                                       reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
    if (enet_peer_send(it->second, uint8_t(channel), p) != 0) enet_packet_destroy(p);
}

void EnetServerHost::disconnect(NetPeerId peer, DisconnectCause cause) {
    auto it = impl_->peers.find(peer);
    if (it == impl_->peers.end()) return;
    ENetPeer* p = it->second;
    impl_->peers.erase(it);
    p->data = nullptr;
    // Later: after what is queued for it went out.
    enet_peer_disconnect_later(p, uint32_t(cause));
}

}  // namespace zup
