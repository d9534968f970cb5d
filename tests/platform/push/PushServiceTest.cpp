/*
 * Drives the push service by hand through a main queue, with its settings choosing how a
 * dependency check or a subscription turns out. Callbacks capture their arguments into locals, and
 * the tests settle the queue before comparing them. Each dependency case gets its own queue and
 * service, while the subscription test keeps one service throughout to show what builds up in it.
 */
#include "platform/push/PushService.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zup;

namespace {
// Ten pumps of 0.1 give queued work about one unit of queue time to arrive.
void settle(MainQueue& q) {
    for (int i = 0; i < 10; ++i) q.pump(0.1);
}
}  // namespace

TEST(PushService, DependencyCheckAndToken) {
    struct Case {
        PushAvailability availability;
        bool faults;
        bool completed;
        bool token;
    };
    const Case cases[] = {
        {PushAvailability::Available, false, true, true},
        {PushAvailability::Missing, false, true, false},
        {PushAvailability::UpdateRequired, false, true, false},
        {PushAvailability::Available, true, false, false},
    };
    for (const auto& c : cases) {
        MainQueue queue;
        PushService push(queue);
        push.settings().availability = c.availability;
        push.settings().checkFaults = c.faults;
        // An empty optional means the callback never ran, which differs from a run that reported
        // false.
        std::optional<std::pair<bool, PushAvailability>> checked;
        // A faulted check still calls back: done is false, the availability is passed on unchanged
        // and no token follows.
        push.checkDependencies([&](bool done, PushAvailability a) { checked = {done, a}; });
        std::string token;
        push.addTokenHandler([&](const std::string& t) { token = t; });
        settle(queue);
        ASSERT_TRUE(checked);
        EXPECT_EQ(checked->first, c.completed);
        EXPECT_EQ(checked->second, c.availability);
        EXPECT_EQ(token.empty(), !c.token);
    }
    EXPECT_STREQ(availabilityName(PushAvailability::Missing), "UnavailableMissing");
}

TEST(PushService, SubscriptionsAndMessages) {
    MainQueue queue;
    PushService push(queue);
    std::optional<std::pair<bool, std::string>> result;
    push.subscribe("all_players", [&](bool ok, const std::string& e) { result = {ok, e}; });
    settle(queue);
    EXPECT_EQ(result, std::make_pair(true, std::string()));
    EXPECT_EQ(push.topics(), std::vector<std::string>{"all_players"});

    push.settings().subscribeError = "SERVICE_NOT_AVAILABLE";
    push.subscribe("news", [&](bool ok, const std::string& e) { result = {ok, e}; });
    settle(queue);
    EXPECT_EQ(result, std::make_pair(false, std::string("SERVICE_NOT_AVAILABLE")));
    // The failed topic is not added, so only all_players remains.
    EXPECT_EQ(push.topics().size(), 1u);

    std::vector<std::string> seen;
    int id = push.addMessageHandler([&](const PushMessage& m) { seen.push_back(m.title + " - " + m.body); });
    push.deliver({true, "Event", "Balapan malam ini", {}});
    EXPECT_TRUE(seen.empty()) << "delivered on the pump";
    settle(queue);
    EXPECT_EQ(seen, std::vector<std::string>{"Event - Balapan malam ini"});
    push.removeHandler(id);
    // With the handler removed, this second message raises received() to 2 while seen stays at 1.
    push.deliver({false, "", "", {{"k", "v"}}});
    settle(queue);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(push.received().size(), 2u) << "recorded even without handlers";
}
