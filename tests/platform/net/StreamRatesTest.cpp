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

}  // namespace
}  // namespace zup::test
