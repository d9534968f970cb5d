/*
 * Connects to a server over UDP with ENet and turns the events of an ENet host into
 * NetTransportEvents. open() checks and resolves the address, starts the connect and hands host
 * and peer to a transport that owns them from then on. Failures before that point come back as a
 * transport too, so the caller learns of them by polling. Between polls nothing is received, and
 * what send() queues leaves with the next poll or flush.
 */
#include "platform/net/EnetConnector.h"

#include <enet/enet.h>

#include <charconv>
#include <mutex>

#include "platform/log/Log.h"

namespace zup {

namespace {

class EnetTransport : public NetTransport {
public:
    EnetTransport(ENetHost* host, ENetPeer* peer, const EnetTimeouts& timeouts)
        : host_(host), peer_(peer), timeouts_(timeouts) {
        connectStarted_ = enet_time_get();
    }
    ~EnetTransport() override {
        if (peer_ && state_ != State::Closed) {
            // The peer lives in memory of the host, so the server has to be told before
            // enet_host_destroy() frees both. This form of disconnect raises no event.
            enet_peer_disconnect_now(peer_, 0);
            enet_host_flush(host_);
        }
        enet_host_destroy(host_);
    }

    void send(const Bytes& packet, NetChannel channel) override {
        if (state_ != State::Connected) return;
        const bool reliable = channel == NetChannel::Reliable;
        // Without the fragment flag ENet would send an unreliable packet larger than the MTU as
        // reliable fragments.
        ENetPacket* p = enet_packet_create(packet.data(), packet.size(),
                                           reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
        // ENet owns the packet only once it has accepted it; a refused one, as after disconnect()
        // began, has to be freed here.
        if (enet_peer_send(peer_, uint8_t(channel), p) != 0) enet_packet_destroy(p);
    }

    void poll(std::vector<NetTransportEvent>& out) override {
        if (state_ == State::Closed) return;
        ENetEvent ev;
        while (state_ != State::Closed && enet_host_service(host_, &ev, 0) > 0) {
            switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                state_ = State::Connected;
                enet_peer_timeout(peer_, 0, uint32_t(timeouts_.timeoutMinMs), uint32_t(timeouts_.timeoutMaxMs));
                NetTransportEvent e;
                e.kind = NetTransportEvent::Kind::Connected;
                out.push_back(std::move(e));
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                NetTransportEvent e;
                e.kind = NetTransportEvent::Kind::Received;
                e.data.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                e.channel = ev.channelID == 1 ? NetChannel::Unreliable : NetChannel::Reliable;
                enet_packet_destroy(ev.packet);
                out.push_back(std::move(e));
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                NetTransportEvent e;
                e.kind = NetTransportEvent::Kind::Disconnected;
                // Must run before state_ becomes Closed, since closeCause() tells a failed connect
                // from a lost link by that state.
                e.cause = closeCause(ev.data);
                state_ = State::Closed;
                out.push_back(std::move(e));
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
            }
        }
        // Unsigned subtraction stays right when the millisecond clock wraps: a start at 4294967040
        // and a present time of 256 give 512.
        if (state_ == State::Connecting && enet_time_get() - connectStarted_ > uint32_t(timeouts_.connectMs)) {
            // A reset raises no ENet event, so the Disconnected event is made by hand below.
            enet_peer_reset(peer_);
            state_ = State::Closed;
            NetTransportEvent e;
            e.kind = NetTransportEvent::Kind::Disconnected;
            e.cause = DisconnectCause::ExceptionOnConnect;
            out.push_back(std::move(e));
        }
        if (state_ != State::Closed) enet_host_flush(host_);
    }

    void disconnect() override {
        if (state_ == State::Closed) return;
        closing_ = true;
        if (state_ == State::Connecting) {
            enet_peer_reset(peer_);
            state_ = State::Closed;
            return;
        }
        // Lets queued packets go out before closing. state_ stays Connected, so poll() keeps
        // servicing the host until ENet reports the end.
        enet_peer_disconnect_later(peer_, 0);
        enet_host_flush(host_);
    }

private:
    enum class State { Connecting, Connected, Closed };

    DisconnectCause closeCause(uint32_t data) const {
        if (state_ == State::Connecting) return DisconnectCause::ExceptionOnConnect;
        // Tested before the data, because ENet reports a close begun on this side with 0 as well.
        if (closing_) return DisconnectCause::DisconnectByClientLogic;
        // The server puts its cause into the disconnect; 0 means the link timed out.
        if (data == 0) return DisconnectCause::ClientTimeout;
        if (data > uint32_t(DisconnectCause::ProtocolMismatch)) return DisconnectCause::DisconnectByServerReasonUnknown;
        return DisconnectCause(data);
    }

    ENetHost* host_;
    ENetPeer* peer_;
    EnetTimeouts timeouts_;
    State state_ = State::Connecting;
    bool closing_ = false;
    uint32_t connectStarted_ = 0;
};

}  // namespace

EnetConnector::EnetConnector(EnetTimeouts timeouts) : timeouts_(timeouts) {}

bool EnetConnector::initialize() {
    static std::once_flag once;
    static bool ok = false;
    // Runs once even with several threads calling; a failed start is remembered and not tried
    // again.
    std::call_once(once, [] { ok = enet_initialize() == 0; });
    return ok;
}

bool EnetConnector::splitAddress(const std::string& address, std::string& host, uint16_t& port) {
    // "host:5055" gives "host" and 5055. When the port turns out bad, host has already been
    // written but port has not.
    const auto colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = address.substr(0, colon);
    const std::string digits = address.substr(colon + 1);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "80x" stops before the end, an empty port parses nothing, and 65536 fits value but not a
    // port.
    if (ec != std::errc() || end != digits.data() + digits.size() || value == 0 || value > 65535) return false;
    port = uint16_t(value);
    return true;
}

std::unique_ptr<NetTransport> EnetConnector::open(const std::string& address) {
    std::string hostName;
    uint16_t port = 0;
    if (!splitAddress(address, hostName, port)) {
        Log::warning("[Net] bad server address '" + address + "'");
        return failedTransport(DisconnectCause::ServerAddressInvalid);
    }
    if (!initialize()) {
        Log::error("[Net] ENet failed to start");
        return failedTransport(DisconnectCause::Exception);
    }
    ENetAddress addr{};
    // The name lookup blocks the calling thread until it is answered or fails.
    if (enet_address_set_host(&addr, hostName.c_str()) != 0) {
        Log::warning("[Net] cannot resolve '" + hostName + "'");
        return failedTransport(DisconnectCause::DnsExceptionOnConnect);
    }
    addr.port = port;
    // No bind address makes a client host; it has one peer, and the zeros leave bandwidth
    // unlimited.
    ENetHost* host = enet_host_create(nullptr, 1, kNetChannelCount, 0, 0);
    if (!host) return failedTransport(DisconnectCause::ExceptionOnConnect);
    ENetPeer* peer = enet_host_connect(host, &addr, kNetChannelCount, uint32_t(kNetProtocolVersion));
    if (!peer) {
        enet_host_destroy(host);
        return failedTransport(DisconnectCause::ExceptionOnConnect);
    }
    return std::make_unique<EnetTransport>(host, peer, timeouts_);
}

}  // namespace zup
