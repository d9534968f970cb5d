#include "LoopbackFixture.h"

namespace zup::test {
namespace {

using Rates = LoopbackFixture;

/// A view that counts how often it is asked for an update, writing the count each time.
struct CountingView : RecordingView {
    int32_t written = 0;
    void onSerialize(NetStreamWriter& s, const NetMessageInfo&) override { s.sendNext(++written); }
};

// Updates are written at the serialization rate and leave at the send rate, newest only;
// both can change while the room runs.
TEST_F(Rates, UpdatesAreWrittenAndSentAtTheirOwnRates) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    a.client.instantiate("Motor/NMAX", {}, Quaternion::identity());
    pump();
    const int id = a.factory.made[0].info.viewIds[0];
    CountingView mine;
    a.client.bindView(id, &mine);
    RecordingView* theirs = b.factory.viewOf(id);
    ASSERT_TRUE(theirs);

    struct Case {
        double serialization, send;
        int written, received;
    };
    for (const Case& k : {Case{30, 10, 30, 10}, Case{20, 20, 20, 20}, Case{5, 20, 5, 5}}) {
        a.client.settings().serializationRate = k.serialization;
        a.client.settings().sendRate = k.send;
        pump(10, 0.01);  // let the new rates take hold
        const int written = mine.written;
        const size_t received = theirs->updates.size();
        pump(100, 0.01);  // one second
        EXPECT_NEAR(mine.written - written, k.written, 1) << k.serialization << "/" << k.send;
        EXPECT_NEAR(double(theirs->updates.size() - received), k.received, 1) << k.serialization << "/" << k.send;
        pump(3, 0.01);
        ASSERT_FALSE(theirs->updates.empty());
        const auto last = theirs->updates.back().at(0).asInt();
        ASSERT_TRUE(last);
        EXPECT_GE(*last, mine.written - 4) << "the newest update is the one sent";
    }
}

// The server relays a room's updates together: each rider gets every other rider's updates in a
// few packets, and never its own back.
TEST_F(Rates, ARoomsUpdatesTravelTogetherAndNeverBackToTheirSender) {
    constexpr int kRiders = 20;
    std::vector<TestClient*> riders;
    std::vector<std::unique_ptr<CountingView>> own;
    for (int i = 0; i < kRiders; ++i) {
        TestClient& c = inRoom("R" + std::to_string(i), "r");
        c.client.instantiate("Motor/NMAX", {}, Quaternion::identity());
        own.push_back(std::make_unique<CountingView>());
        riders.push_back(&c);
        pump(1, 0.007);  // each on its own phase
    }
    pump(5);
    for (int i = 0; i < kRiders; ++i) riders[size_t(i)]->client.bindView((i + 1) * kViewIdsPerActor + 1, own[size_t(i)].get());
    RawPeer watcher = raw("W", "r");
    pump(10, 0.005);
    watcher.poll();
    watcher.got.clear();
    pump(200, 0.005);  // one second
    watcher.poll();
    size_t packets = 0, updates = 0;
    for (const auto& m : watcher.received(NetOp::StreamBatch)) {
        ++packets;
        for (const auto& u : *NetParams{m.params}.array(0)) updates += NetParams{*u.asArray()}.array(2)->size();
    }
    for (const auto& m : watcher.received(NetOp::StreamDelivered)) {
        ++packets;
        updates += NetParams{m.params}.array(2)->size();
    }
    EXPECT_NEAR(double(updates), kRiders * 10, kRiders);
    EXPECT_LE(packets, 1000.0 / ServerSettings{}.streamIntervalMs + 2) << "one packet per relay interval at most";
    for (int i = 0; i < kRiders; ++i) {
        EXPECT_TRUE(own[size_t(i)]->updates.empty()) << "rider " << i << " got its own updates back";
        RecordingView* other = riders[size_t((i + 1) % kRiders)]->factory.viewOf((i + 1) * kViewIdsPerActor + 1);
        ASSERT_TRUE(other);
        EXPECT_GE(other->updates.size(), 9u) << i;
    }
}

}  // namespace
}  // namespace zup::test
