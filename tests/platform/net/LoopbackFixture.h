/*
 * Gives tests one room service, any number of clients and a clock that moves only when a frame is
 * run. The helpers build on each other: inRoom goes through connected, and both run frames with
 * pumpUntil until the client gets there. Clients and chats work on the service's network, so they
 * are always dropped before the service is replaced or destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "platform/log/Log.h"

namespace zup::test {

class LoopbackFixture : public ::testing::Test {
protected:
    LoopbackFixture() {
        Log::setConsoleEnabled(false);
        restart({});
    }
    ~LoopbackFixture() override {
        chats.clear();
        clients.clear();
        service.reset();
    }

    // Ends every client, so references returned earlier by connected, inRoom or chat dangle
    // afterwards. The clock is not reset.
    void restart(const ServerSettings& settings) {
        chats.clear();
        clients.clear();
        service = std::make_unique<LoopbackService>(clock, settings);
    }
    LoopbackNetwork& net() { return service->network(); }
    RoomService& server() { return service->service(); }

    NetSettings settingsFor(const std::string& user, const std::string& version = "zup-147") {
        NetSettings s = testSettings("loopback", user, version);
        s.nickname = "nick-" + user;
        return s;
    }

    /// A client connected to the master server (fails the test when it does not get there).
    TestClient& connected(const std::string& user, const std::string& version = "zup-147") {
        clients.push_back(std::make_unique<TestClient>(net(), clock));
        TestClient& c = *clients.back();
        c.client.connect(settingsFor(user, version));
        EXPECT_TRUE(pumpUntil([&] { return c.client.state() == ClientState::ConnectedToMaster; })) << user;
        return c;
    }
    // The first caller for a name creates the room with its options. Later callers join what
    // exists, so tests pass options only for the first.
    TestClient& inRoom(const std::string& user, const std::string& room, RoomOptions options = {}) {
        TestClient& c = connected(user);
        c.client.joinOrCreateRoom(room, options);
        EXPECT_TRUE(pumpUntil([&] { return c.client.inRoom(); })) << user;
        return c;
    }

    /// One frame of every client at dt seconds.
    void frame(double dt = 0.02) {
        // The clock moves first so that clients and network work with the same time. Clients run
        // before the network, so what pump delivers is handled in the next frame at the earliest.
        // Callbacks must not add to clients or chats, as that would invalidate these loops.
        clock.advance(dt);
        for (auto& c : clients) c->client.service();
        for (auto& c : chats) c.first->service();
        net().pump();
    }
    void pump(int frames = 5, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) frame(dt);
    }
    // Tests the condition before each frame, so one that already holds costs no time. The default
    // limit of 300 frames at 0.02 s is 6 simulated seconds, and the last return covers the final
    // frame.
    template <typename Pred>
    bool pumpUntil(Pred pred, int maxFrames = 300, double dt = 0.02) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            frame(dt);
        }
        return pred();
    }

    // The recorder stays the caller's: only its address is kept here, so it must live for as long
    // as frames are run.
    ChatClient& chat(const std::string& user, ChatRecorder& recorder) {
        chats.emplace_back(std::make_unique<ChatClient>(net(), clock), &recorder);
        ChatClient& c = *chats.back().first;
        c.setListener(&recorder);
        c.connect({"loopback", "chat-app", "zup-chat-1", "asia", user, {}});
        EXPECT_TRUE(pumpUntil([&] { return c.isConnected(); })) << user;
        return c;
    }

    /// A peer that speaks raw packets, for what a well-behaved client never sends.
    struct RawPeer {
        std::unique_ptr<NetTransport> t;
        std::vector<NetTransportEvent> got;
        void send(NetOp op, NetArray params, NetChannel ch = NetChannel::Reliable) {
            t->send(encodeMessage(op, std::move(params)), ch);
        }
        void sendBytes(const Bytes& b) { t->send(b, NetChannel::Reliable); }
        void poll() { t->poll(got); }
        /// Messages of one op received so far.
        std::vector<NetMessage> received(NetOp op) const {
            std::vector<NetMessage> out;
            for (const auto& e : got) {
                // Events of other kinds carry no message to decode. Data that fails to decode is
                // skipped as well.
                if (e.kind != NetTransportEvent::Kind::Received) continue;
                auto m = decodeMessage(e.data.data(), e.data.size());
                if (m && m->op == op) out.push_back(*m);
            }
            return out;
        }
    };
    // Says hello and, if a room is named, asks to join it. The peer is not in clients, so frame
    // never polls it: after this first poll the test must call poll itself before reading
    // received.
    RawPeer raw(const std::string& user, const std::string& roomName = {}) {
        RawPeer p{net().open("loopback"), {}};
        p.send(NetOp::Hello, {kNetProtocolVersion, std::string("app-1"), std::string("zup-147"), std::string("asia"), user,
                              "raw-" + user});
        if (!roomName.empty()) p.send(NetOp::JoinRoom, {roomName, NetTable{}, NetTable{}});
        pump(3);
        p.poll();
        return p;
    }

    // Declared first and so destroyed last, because the service and the clients refer to it.
    ManualNetClock clock;
    std::unique_ptr<LoopbackService> service;
    // Held by pointer so that references handed to tests stay valid when the vector grows.
    std::vector<std::unique_ptr<TestClient>> clients;
    std::vector<std::pair<std::unique_ptr<ChatClient>, ChatRecorder*>> chats;
};

}  // namespace zup::test
