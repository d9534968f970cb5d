/*
 * Runs the simulated ad service against a queue that the test pumps by hand, so loads, shows and
 * closes happen when the test moves the time forward. Settings are made per format before
 * initialize, which starts the loading; a show uses up the loaded ad, and the next one loads after
 * it closes. Reports of displays and revenue also arrive through the queue and are collected in
 * the fixture's lists.
 */
#include "platform/ads/SimulatedAdMediation.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/log/Log.h"

using namespace zup;

namespace {

struct Fixture {
    // The queue comes before the ads because they are built on it; members are destroyed in
    // reverse, so it also outlives them.
    MainQueue queue;
    SimulatedAdMediation ads{queue};
    std::vector<AdInfo> revenue, displayed;
    Fixture() {
        Log::setConsoleEnabled(false);
        ads.addRevenueHandler([this](const AdInfo& i) { revenue.push_back(i); });
        ads.addDisplayedHandler([this](const AdInfo& i) { displayed.push_back(i); });
    }
};

}  // namespace

TEST(SimulatedAds, RewardedOutcomes) {
    struct Case {
        AdOutcome outcome;
        bool accepted;
        std::optional<bool> answer;
    };
    // An empty answer means that the callback does not come. LostCallback still shows the ad and
    // earns revenue, while Refused does neither and returns false.
    const Case cases[] = {
        {AdOutcome::Watched, true, true},
        {AdOutcome::Skipped, true, false},
        {AdOutcome::LostCallback, true, std::nullopt},
        {AdOutcome::Refused, false, std::nullopt},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.ads.settings(AdFormat::Rewarded).outcome = c.outcome;
        // Long enough that the pump(0) after the show delivers the display and revenue reports but
        // cannot close the ad.
        f.ads.settings(AdFormat::Rewarded).showSeconds = 30.0;
        f.ads.initialize();
        f.queue.pump(0);
        ASSERT_TRUE(f.ads.isReady(AdFormat::Rewarded));
        std::optional<bool> answer;
        int answers = 0;
        EXPECT_EQ(f.ads.showRewarded([&](bool watched) {
            answer = watched;
            ++answers;
        }), c.accepted);
        f.queue.pump(0);
        EXPECT_FALSE(answer) << "not before it closes";
        EXPECT_EQ(f.displayed.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(f.revenue.size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            EXPECT_FALSE(f.ads.isReady(AdFormat::Rewarded)) << "on screen";
            EXPECT_EQ(f.displayed[0].format, AdFormat::Rewarded);
            EXPECT_GT(f.revenue[0].revenueUsd, 0.0);
        }
        // 100 s in steps of 1 s covers the 30 s show and the reload. The reload must happen even
        // when the callback was lost.
        for (int i = 0; i < 100; ++i) f.queue.pump(1.0);
        EXPECT_EQ(answer, c.answer);
        EXPECT_LE(answers, 1) << "answered once at most";
        EXPECT_TRUE(f.ads.isReady(AdFormat::Rewarded)) << "reloaded after the show";
    }
}

TEST(SimulatedAds, LoadingAvailabilityAndInitialisation) {
    Fixture f;
    f.ads.settings(AdFormat::Interstitial).loadSeconds = 5.0;
    f.ads.settings(AdFormat::AppOpen).available = false;
    EXPECT_FALSE(f.ads.isReady(AdFormat::Rewarded)) << "not before initialisation";
    EXPECT_FALSE(f.ads.showRewarded(nullptr));
    f.ads.initialize();
    // A second call must not upset the loads under way: the interstitial is still loading at 4 s
    // and ready at 5.5 s.
    f.ads.initialize();
    f.queue.pump(4.0);
    EXPECT_FALSE(f.ads.isReady(AdFormat::Interstitial)) << "still loading";
    EXPECT_TRUE(f.ads.isReady(AdFormat::Rewarded));
    f.queue.pump(1.5);
    EXPECT_TRUE(f.ads.isReady(AdFormat::Interstitial));
    EXPECT_FALSE(f.ads.isReady(AdFormat::Banner)) << "banners have no ready flag";

    f.queue.pump(60);
    EXPECT_FALSE(f.ads.isReady(AdFormat::AppOpen)) << "never available";
    bool closed = false;
    // A refused show returns false and drops its callback, so the caller must not wait for it.
    EXPECT_FALSE(f.ads.showAppOpen([&] { closed = true; }));
    f.queue.pump(60);
    EXPECT_FALSE(closed);

    int closes = 0;
    ASSERT_TRUE(f.ads.showInterstitial([&] { ++closes; }));
    EXPECT_FALSE(f.ads.showInterstitial([&] { ++closes; })) << "one at a time";
    f.queue.pump(1.0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(f.ads.isReady(AdFormat::Interstitial)) << "reloading takes the load time again";
    f.queue.pump(5.0);
    EXPECT_TRUE(f.ads.isReady(AdFormat::Interstitial));
    // The refused second attempt is not counted as a show.
    EXPECT_EQ(f.ads.shows(AdFormat::Interstitial), 1);
}

TEST(SimulatedAds, BannerPlacementAndRevenue) {
    Fixture f;
    f.ads.initialize();
    f.ads.showBanner(BannerPosition::TopLeft, BannerSize::Adaptive);
    f.ads.showBanner(BannerPosition::Bottom, BannerSize::Standard);  // a move, not a new banner
    f.queue.pump(0);
    EXPECT_TRUE(f.ads.banner().visible);
    EXPECT_FALSE(f.ads.banner().custom);
    EXPECT_EQ(f.ads.banner().position, BannerPosition::Bottom);
    // Two showBanner calls, one payment: moving a banner does not earn again.
    ASSERT_EQ(f.revenue.size(), 1u);
    EXPECT_EQ(f.revenue[0].format, AdFormat::Banner);

    f.ads.showBannerAt(0.0f, 0.0f, BannerSize::Standard);
    // 0, 0 is a real position and must not be taken for "no position given".
    EXPECT_TRUE(f.ads.banner().custom);
    EXPECT_EQ(f.ads.banner().xDp, 0.0f);
    f.ads.hideBanner();
    EXPECT_FALSE(f.ads.banner().visible);
    f.ads.openCreativeDebugger();
    EXPECT_EQ(f.ads.debuggerOpened(), 1);
}

TEST(SimulatedAds, CallbacksAfterDestructionAreDropped) {
    MainQueue queue;
    bool closed = false;
    {
        SimulatedAdMediation ads(queue);
        ads.initialize();
        queue.pump(0);
        // The show is still open when the block ends, so its close is waiting in a queue that
        // outlives the ads. Pumping past it must not reach the destroyed object or the callback.
        ASSERT_TRUE(ads.showInterstitial([&] { closed = true; }));
    }
    queue.pump(10);
    EXPECT_FALSE(closed);
}
