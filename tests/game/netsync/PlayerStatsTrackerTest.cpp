// The play stats: the daily streak across local dates, play time into a rank, the saves and the
// publication of "streak", "rankIdx" and "score" while in a room.
#include <gtest/gtest.h>

#include "game/netsync/PlayerStatsTracker.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// Noon of 2026-03-10, local time, and whole days from it.
std::time_t hari(int geser) {
    // mktime normalises a day past the month's end, so an offset of 22 gives March 32, which is
    // April 1. With tm_isdst at -1 it works out daylight saving itself, and noon keeps an hour's
    // shift from changing the date.
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 10 + geser;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// The hooks read the fixture's members when they are called, so changing `hariKe` or `diRoom`
// takes effect at the tracker's next look. Every table the tracker publishes is collected in
// `terbit`, in order.
class Stats : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-stats-test-");
        playEmptyScene();
        PreferenceStore::shared().deleteAll();
        PlayerStatsTracker::kait() = {};
        PlayerStatsTracker::kait().sekarang = [this] { return hari(hariKe); };
        PlayerStatsTracker::kait().diRoom = [this] { return diRoom; };
        PlayerStatsTracker::kait().setProperti = [this](const NetTable& t) { terbit.push_back(t); };
    }
    void TearDown() override {
        // The hooks capture this fixture, so they are removed before it is gone.
        PlayerStatsTracker::kait() = {};
        FrameLoop::reset();
    }
    /// A start of the app on the day: a new tracker reads the keys.
    PlayerStatsTracker* mulai(int h) {
        // Destroyed at once and not at the end of a frame, so that Pastikan() makes a new tracker.
        // The day is set before that, because the streak is worked out at the start.
        if (PlayerStatsTracker* t = PlayerStatsTracker::Instance.get()) destroyImmediate(&t->gameObject());
        hariKe = h;
        return PlayerStatsTracker::Pastikan();
    }
    int hariKe = 0;
    bool diRoom = false;
    std::vector<NetTable> terbit;
};

TEST_F(Stats, TheStreakCountsConsecutiveStartDaysAndStartsAgainAfterAGap) {
    const PreferenceStore& p = PreferenceStore::shared();
    PlayerStatsTracker* t = mulai(0);
    EXPECT_EQ(t->Streak(), 1);  // first start ever
    EXPECT_EQ(p.getString(PlayerStatsTracker::KUNCI_TANGGAL), "2026-03-10");
    EXPECT_EQ(mulai(1)->Streak(), 2);
    EXPECT_EQ(mulai(1)->Streak(), 2);  // the same date again
    EXPECT_EQ(p.getInt(PlayerStatsTracker::KUNCI_STREAK), 2);
    // The last saved date is day 1, which is not the day before day 3, so the count begins again
    // at 1.
    EXPECT_EQ(mulai(3)->Streak(), 1);  // a skipped day
    EXPECT_EQ(p.getString(PlayerStatsTracker::KUNCI_TANGGAL), "2026-03-13");
}

TEST_F(Stats, TheStreakRunsAcrossAMonthsEnd) {
    EXPECT_EQ(PlayerStatsTracker::Tanggal(hari(21)), "2026-03-31");
    // The second argument shifts the date by whole days. Yesterday of April 1 has to come out as
    // March 31 for a streak to survive the change of month.
    EXPECT_EQ(PlayerStatsTracker::Tanggal(hari(22), -1), "2026-03-31");
    EXPECT_EQ(PlayerStatsTracker::Tanggal(hari(22)), "2026-04-01");
}

TEST_F(Stats, PlayTimeGivesTheRank) {
    // Each limit belongs to the higher rank: 7200 s (2 h) is already rank 1 and 7199 s still rank
    // 0. The others lie at 5, 15, 30 and 60 hours. Rank 5 is the top however long the time, and a
    // negative time counts as rank 0.
    const std::vector<std::pair<float, int>> kasus{{0, 0},         {7199, 0},      {7200, 1},     {17999, 1},
                                                   {18000, 2},     {54000, 3},     {108000, 4},   {215999, 4},
                                                   {216000, 5},    {1e9f, 5},      {-5, 0}};
    for (const auto& [detik, rank] : kasus) EXPECT_EQ(PlayerStatsTracker::HitungRank(detik), rank) << detik;
    PreferenceStore::shared().setFloat(PlayerStatsTracker::KUNCI_TOTAL, 7200);
    EXPECT_EQ(mulai(0)->RankIndex(), 1);
}

TEST_F(Stats, TheScoreIsWholeMinutesOfPlayIncludingUnsavedSeconds) {
    PlayerStatsTracker* t = mulai(0);
    t->Langkah(29.9f);
    t->Langkah(29.9f);  // a save at 30 s
    t->Langkah(0.1f);
    // The save moved 59.8 s into the total and 0.1 s is still in the session. Together they stay
    // under 60, so the score is 0 until the next 0.1 s completes the minute.
    EXPECT_NEAR(t->SessionSecs() + t->TotalSecs(), 59.9f, 1e-3f);
    EXPECT_EQ(t->SkorMenit(), 0);
    t->Langkah(0.1f);
    EXPECT_EQ(t->SkorMenit(), 1);
    EXPECT_NEAR(t->TotalJam(), 60.0f / 3600, 1e-5f);
}

TEST_F(Stats, SavesComeEveryThirtySecondsAndOnPause) {
    const PreferenceStore& p = PreferenceStore::shared();
    PlayerStatsTracker* t = mulai(0);
    t->Langkah(29);
    EXPECT_EQ(p.getFloat(PlayerStatsTracker::KUNCI_TOTAL), 0);
    t->Langkah(1);
    EXPECT_EQ(p.getFloat(PlayerStatsTracker::KUNCI_TOTAL), 30);
    EXPECT_EQ(t->SessionSecs(), 0);
    t->Langkah(10);
    // The pause saves the 10 s not yet stored, 30 + 10 = 40, and restarts the 30 s count.
    // Otherwise the next save would come after only 20 s more.
    t->onApplicationPause(true);
    EXPECT_EQ(p.getFloat(PlayerStatsTracker::KUNCI_TOTAL), 40);
    EXPECT_EQ(t->SessionSecs(), 0);
    t->Langkah(29);
    EXPECT_EQ(p.getFloat(PlayerStatsTracker::KUNCI_TOTAL), 40);  // the next periodic save is 30 s after the pause
    t->Langkah(1);
    EXPECT_EQ(p.getFloat(PlayerStatsTracker::KUNCI_TOTAL), 70);
    t->onApplicationPause(false);
    EXPECT_EQ(t->SessionSecs(), 0);
}

TEST_F(Stats, PublishesOnEnteringTheFirstRoomThenEveryMinuteOfRoomTime) {
    PlayerStatsTracker* t = mulai(0);
    t->Langkah(5);
    EXPECT_TRUE(terbit.empty());
    diRoom = true;
    t->Langkah(0.02f);
    ASSERT_EQ(terbit.size(), 1u);
    EXPECT_EQ(terbit[0].at("streak").asInt(), 1);
    EXPECT_EQ(terbit[0].at("rankIdx").asInt(), 0);
    EXPECT_EQ(terbit[0].at("score").asInt(), 0);
    for (int i = 0; i < 40; ++i) t->Langkah(1);
    diRoom = false;  // left with 20 s to go
    // Time outside a room does not move the publishing timer, which stays at 40 of 60 s, but it
    // does count as play time.
    for (int i = 0; i < 100; ++i) t->Langkah(1);
    EXPECT_EQ(terbit.size(), 1u);
    diRoom = true;
    for (int i = 0; i < 19; ++i) t->Langkah(1);
    EXPECT_EQ(terbit.size(), 1u);
    // 40 + 19 + 1.01 s in the room passes 60. The extra hundredth keeps float rounding from
    // leaving the sum just short.
    t->Langkah(1.01f);
    ASSERT_EQ(terbit.size(), 2u);
    // All play time counts here: 5 + 0.02 + 40 + 100 + 19 + 1.01 is about 165 s, two whole
    // minutes.
    EXPECT_EQ(terbit[1].at("score").asInt(), 2);
}

TEST_F(Stats, ASecondTrackerDestroysItselfAndTheFirstKeepsCounting) {
    PlayerStatsTracker* t = mulai(0);
    GameObject* kedua = GameObject::create("Kedua");
    kedua->addComponent<PlayerStatsTracker>();
    // The extra tracker removes itself while a frame runs, so one frame has to pass before the
    // trackers are counted.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(PlayerStatsTracker::Instance.get(), t);
    EXPECT_EQ(findObjectsOfType<PlayerStatsTracker>().size(), 1u);
    const float sebelum = t->SessionSecs();
    FrameLoop::runFrames(5, 0.02f);
    EXPECT_GT(t->SessionSecs(), sebelum);
}

}  // namespace
}  // namespace zup::game::test
