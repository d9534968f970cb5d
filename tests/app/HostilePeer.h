#pragma once
// A hostile player for whole-game room tests: it speaks the room protocol itself over our
// ENet transport, so it can send what no honest client would (more buffered calls than its
// share, a wild stream number, calls far larger than any honest one). The game carries no
// such code; the test process plays this player.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/EnetConnector.h"
#include "platform/net/NetProtocol.h"
#include "platform/net/NetTransport.h"

namespace zup::test {

class HostilePeer {
public:
    /// Connects to the server on the loopback port and says hello with the game's app id and version.
    HostilePeer(int port, std::string appId, std::string version, std::string nickname = "Perusuh")
        : appId_(std::move(appId)), version_(std::move(version)), nickname_(std::move(nickname)) {
        link_ = connector_.open("127.0.0.1:" + std::to_string(port));
    }

    /// Takes in what arrived and sends what is queued; call it often (the link times out otherwise).
    void service() {
        std::vector<NetTransportEvent> events;
        link_->poll(events);
        for (const NetTransportEvent& e : events) {
            if (e.kind == NetTransportEvent::Kind::Connected) {
                send(NetOp::Hello, {kNetProtocolVersion, appId_, version_, std::string("asia"), std::string(),
                                    nickname_, std::string()});
            } else if (e.kind == NetTransportEvent::Kind::Disconnected) {
                gone_ = true;
            } else if (auto m = decodeMessage(e.data.data(), e.data.size())) {
                take(*m);
            }
        }
    }
    /// Services the link until the test holds or the time runs out.
    bool serviceUntil(const std::function<bool()>& done, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end || gone_) return false;
            service();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    void serviceFor(int ms) {
        serviceUntil([] { return false; }, ms);
    }

    void send(NetOp op, NetArray params, NetChannel channel = NetChannel::Reliable) {
        link_->send(encodeMessage(op, std::move(params)), channel);
    }

    bool welcomed() const { return welcomed_; }
    bool gone() const { return gone_; }
    /// Our actor number once in a room; 0 before.
    int actor() const { return actor_; }
    /// The first view id of our own block.
    int firstOwnView() const { return actor_ * kViewIdsPerActor + 1; }
    /// Root views of the objects other players made, as they arrived.
    const std::vector<int>& othersViews() const { return othersViews_; }
    /// Calls received from the actor.
    size_t callsFrom(int actor) const { return size_t(std::count(rpcSenders_.begin(), rpcSenders_.end(), actor)); }
    /// Error codes the server answered an op with, in order.
    std::vector<int> failures(NetOp op) const {
        std::vector<int> out;
        for (const auto& [o, code] : failures_)
            if (o == op) out.push_back(code);
        return out;
    }

private:
    void take(const NetMessage& m) {
        const NetParams p{m.params};
        switch (m.op) {
        case NetOp::Welcome: welcomed_ = true; break;
        case NetOp::RoomJoined: actor_ = p.integer(2).value_or(0); break;
        case NetOp::Instantiated: {
            const auto creator = p.integer(0);
            const NetArray* views = p.array(5);
            if (creator && *creator != actor_ && views && !views->empty())
                if (auto v = (*views)[0].asInteger()) othersViews_.push_back(int(*v));
            break;
        }
        case NetOp::RpcDelivered:
            if (auto sender = p.integer(0)) rpcSenders_.push_back(*sender);
            break;
        case NetOp::OpFailed: {
            const auto op = p.integer(0), code = p.integer(1);
            if (op && code) failures_.push_back({NetOp(*op), *code});
            break;
        }
        default: break;
        }
    }

    EnetConnector connector_;
    std::unique_ptr<NetTransport> link_;
    std::string appId_, version_, nickname_;
    bool welcomed_ = false, gone_ = false;
    int actor_ = 0;
    std::vector<int> othersViews_;
    std::vector<std::pair<NetOp, int>> failures_;
    std::vector<int> rpcSenders_;
};

}  // namespace zup::test
