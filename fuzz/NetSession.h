#pragma once
// A room on the in-process server with two clients in it, each owning a
// networked object, for the packet decoders' targets. A connector that keeps
// what one client receives and sends lets the targets write seeds made of
// real traffic.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/NetStream.h"
#include "platform/net/NetTestSupport.h"

namespace zup::fuzz {

/// Keeps every packet a transport sends and receives.
class TapConnector : public NetConnector {
public:
    explicit TapConnector(NetConnector& inner) : inner_(inner) {}
    std::vector<Bytes> sent, received;

    std::unique_ptr<NetTransport> open(const std::string& address) override {
        return std::make_unique<Tap>(inner_.open(address), *this);
    }

private:
    class Tap : public NetTransport {
    public:
        Tap(std::unique_ptr<NetTransport> inner, TapConnector& owner) : inner_(std::move(inner)), owner_(owner) {}
        void send(const Bytes& packet, NetChannel channel) override {
            owner_.sent.push_back(packet);
            inner_->send(packet, channel);
        }
        void poll(std::vector<NetTransportEvent>& out) override {
            const size_t before = out.size();
            inner_->poll(out);
            for (size_t i = before; i < out.size(); ++i)
                if (out[i].kind == NetTransportEvent::Kind::Received) owner_.received.push_back(out[i].data);
        }
        void disconnect() override { inner_->disconnect(); }

    private:
        std::unique_ptr<NetTransport> inner_;
        TapConnector& owner_;
    };
    NetConnector& inner_;
};

struct NetSession {
    ManualNetClock clock;
    LoopbackService service{clock};
    TapConnector tap{service.network()};
    test::TestClient a{tap, clock};
    test::TestClient b{service.network(), clock};
    int objectOfA = 0, objectOfB = 0;
    bool ready = false;

    NetSession() {
        // As the game's clients: the master's room keys are dropped from anyone else.
        a.client.setMasterOnlyRoomKeys({"AppID", "Map", "WX", "Rusuh"});
        b.client.setMasterOnlyRoomKeys({"AppID", "Map", "WX", "Rusuh"});
        a.client.connect(test::testSettings("loopback", "a"));
        if (!pumpUntil([&] { return a.client.state() == ClientState::ConnectedToMaster; })) return;
        a.client.joinOrCreateRoom("fuzz", {});
        if (!pumpUntil([&] { return a.client.inRoom(); })) return;
        b.client.connect(test::testSettings("loopback", "b"));
        if (!pumpUntil([&] { return b.client.state() == ClientState::ConnectedToMaster; })) return;
        b.client.joinRoom("fuzz");
        if (!pumpUntil([&] { return b.client.inRoom() && a.client.room()->players.size() == 2; })) return;
        auto ha = a.client.instantiate("Bikes/A", {}, Quaternion::identity(), {}, 2);
        auto hb = b.client.instantiate("Bikes/B", {}, Quaternion::identity(), {}, 2);
        if (!ha || !hb) return;
        objectOfA = a.factory.made.back().info.viewIds.front();
        objectOfB = b.factory.made.back().info.viewIds.front();
        pump(5);
        ready = true;
    }

    void frame(double dt = 0.02) {
        clock.advance(dt);
        a.client.service();
        b.client.service();
        service.network().pump();
    }
    void pump(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    template <typename Pred>
    bool pumpUntil(Pred pred, int maxFrames = 200) {
        for (int i = 0; i < maxFrames && !pred(); ++i) frame();
        return pred();
    }

    /// Ordinary room traffic both ways: calls, buffered calls, streams, properties, an event.
    void ordinaryTraffic() {
        for (auto* c : {&a, &b}) {
            const int id = c == &a ? objectOfA : objectOfB;
            for (auto& m : c->factory.made)
                for (auto& v : m.views) v->toWrite = {int32_t(7), 1.5f, Vector3{1, 2, 3}, std::string("x")};
            c->client.rpc(id, "RPC_SyncStandState", RpcTarget::Others, {true, false, false});
            c->client.rpc(id, "RPC_SyncRiderCostume", RpcTarget::OthersBuffered,
                          {NetValue(std::vector<std::string>{"Helm:HELM_A", "Atur:"})});
            c->client.setLocalPlayerProperties({{"skin", int32_t(3)}});
            c->client.raiseEvent(5, NetValue(NetArray{int32_t(1), std::string("e")}));
        }
        a.client.setRoomProperties({{"map", std::string("kota")}});
        pump(20);
        a.client.transferOwnership(objectOfA, b.client.localActor());
        pump(10);
    }
};

/// Writes packets as one input of the split format (two-byte length before each).
inline void writePackets(const std::filesystem::path& file, const std::vector<Bytes>& packets, size_t first,
                         size_t count) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (size_t i = first; i < packets.size() && i < first + count; ++i) {
        const Bytes& p = packets[i];
        if (p.size() > 0xFFFF) continue;
        const char len[2] = {char(p.size() & 0xFF), char(p.size() >> 8)};
        out.write(len, 2);
        out.write(reinterpret_cast<const char*>(p.data()), std::streamsize(p.size()));
    }
}

/// Which packets of ordinary traffic a target's seeds are made of.
enum class SeedSide { ToClient, FromClient };

/// Plays ordinary room traffic and writes one side of it to dir, six packets an input, then exits.
[[noreturn]] inline void writeTrafficSeedsAndExit(const char* dir, SeedSide side) {
    NetSession s;
    if (!s.ready) std::exit(1);
    s.ordinaryTraffic();
    const std::vector<Bytes>& packets = side == SeedSide::ToClient ? s.tap.received : s.tap.sent;
    // The server target sends its own hello and join.
    const size_t first = side == SeedSide::ToClient ? 0 : 2;
    std::filesystem::create_directories(dir);
    for (size_t i = first; i < packets.size(); i += 6)
        writePackets(std::filesystem::path(dir) / ("traffic-" + std::to_string(i / 6)), packets, i, 6);
    std::exit(0);
}

}  // namespace zup::fuzz
