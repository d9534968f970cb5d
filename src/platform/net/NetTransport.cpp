/*
 * Gives code that cannot open a connection a transport to return anyway: it swallows sends and
 * yields one Disconnected event with the cause on its first poll, so failure reaches the caller by
 * the usual poll path.
 */
#include "platform/net/NetTransport.h"

namespace zup {

namespace {

class FailedTransport final : public NetTransport {
public:
    explicit FailedTransport(DisconnectCause cause) : cause_(cause) {}
    void send(const Bytes&, NetChannel) override {}
    void poll(std::vector<NetTransportEvent>& out) override {
        if (reported_) return;
        reported_ = true;
        NetTransportEvent e;
        e.kind = NetTransportEvent::Kind::Disconnected;
        e.cause = cause_;
        out.push_back(std::move(e));
    }
    void disconnect() override {}

private:
    DisconnectCause cause_;
    bool reported_ = false;
};

}  // namespace

std::unique_ptr<NetTransport> failedTransport(DisconnectCause cause) {
    return std::make_unique<FailedTransport>(cause);
}

}  // namespace zup
