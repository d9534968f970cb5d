// The allowance per sender behind the store's 429s: how it refills, who
// counts as one sender, and that a flood of addresses neither grows it nor
// locks newcomers out.
#include "cloud/AddressLimiter.h"

#include <gtest/gtest.h>

using namespace zup::cloud;
using namespace std::chrono_literals;

namespace {

struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    AddressLimiter::Clock clock() {
        return [this] { return now; };
    }
};

int takes(AddressLimiter& limiter, const std::string& address, int tries) {
    int taken = 0;
    for (int i = 0; i < tries; ++i) taken += limiter.take(address);
    return taken;
}

}  // namespace

TEST(AddressLimiter, ABurstOfTheAllowanceThenOneMorePerShareOfTheWindow) {
    FakeClock t;
    AddressLimiter limiter(4, 1h, 100, t.clock());
    EXPECT_EQ(takes(limiter, "10.0.0.1", 10), 4);
    t.now += 14min;
    EXPECT_EQ(takes(limiter, "10.0.0.1", 10), 0) << "a quarter of the window is not over yet";
    t.now += 1min;
    EXPECT_EQ(takes(limiter, "10.0.0.1", 10), 1);
    t.now += 5h;
    EXPECT_EQ(takes(limiter, "10.0.0.1", 10), 4) << "it refills to the allowance, not past it";
    limiter.giveBack("10.0.0.1");
    EXPECT_EQ(takes(limiter, "10.0.0.1", 10), 1);
    EXPECT_EQ(limiter.refused(), 6u + 10 + 9 + 6 + 9);
}

TEST(AddressLimiter, WhoCountsAsOneSender) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"10.0.0.1", "10.0.0.2", false},
        {"2001:db8:1:2::1", "2001:db8:1:2:ffff:1:2:3", true},  // one /64
        {"2001:db8:1:2::1", "2001:db8:1:3::1", false},
        {"::ffff:10.0.0.1", "10.0.0.1", true},
    };
    for (const Case& c : cases) {
        FakeClock t;
        AddressLimiter limiter(2, 1h, 100, t.clock());
        EXPECT_EQ(takes(limiter, c.a, 2), 2) << c.a;
        EXPECT_EQ(takes(limiter, c.b, 2), c.same ? 0 : 2) << c.a << " " << c.b;
    }
}

TEST(AddressLimiter, AFullTableForgetsTheSenderNearestToWholeForANewcomer) {
    FakeClock t;
    AddressLimiter limiter(4, 1h, 3, t.clock());
    EXPECT_EQ(takes(limiter, "10.0.1.1", 4), 4);
    EXPECT_EQ(takes(limiter, "10.0.1.2", 1), 1);
    EXPECT_EQ(takes(limiter, "10.0.1.3", 3), 3);
    // Three senders with allowance still to refill, and newcomers still get in: each in turn
    // makes the table forget the one that spent least, never the spent ones.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(limiter.take("10.0.2." + std::to_string(i))) << i;
    EXPECT_EQ(takes(limiter, "10.0.1.1", 1), 0) << "still spent";
    EXPECT_EQ(takes(limiter, "10.0.1.3", 2), 1) << "still spent but for one";
    // Those whole again are forgotten before any other.
    t.now += 2h;
    EXPECT_EQ(takes(limiter, "10.0.1.1", 4), 4);
    EXPECT_EQ(takes(limiter, "10.0.1.3", 4), 4);
    EXPECT_TRUE(limiter.take("10.0.3.1"));
    EXPECT_EQ(takes(limiter, "10.0.1.1", 1), 0);
    EXPECT_EQ(takes(limiter, "10.0.1.3", 1), 0);
}
