// Race records: today's wins and the daily limit, best times, difficulty
// tables and the race's number and time texts.
#include <gtest/gtest.h>

#include <memory>

#include "game/race/BalapRekor.h"
#include "game/shell/ShellReset.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// 2026-12-26 10:00 UTC; local time 7 h ahead, so the local date is 20261226.
constexpr int64_t kAwal = 1'798'279'200;

// Runs on a fixed clock and emptied preferences, because the day's wins depend on both the local
// date and stored text.
class BalapRekorTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-race-rekor-");
        resetShell();
        // The store is shared by the whole process, so records written by another test would
        // otherwise count here.
        PreferenceStore::shared().deleteAll();
        // 10:00 UTC is 17:00 local time, which leaves seven hours before the local date changes.
        clock = std::make_shared<TestClock>(*DateTime::fromUnixSeconds(kAwal), TimeSpan::fromHours(7));
        Clock::setCurrent(clock);
    }
    void TearDown() override {
        FrameLoop::reset();
        // The current clock is global too; it is given back so that later tests do not run on this
        // fixed date.
        Clock::setCurrent(nullptr);
    }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    std::shared_ptr<TestClock> clock;
};

TEST_F(BalapRekorTest, WinsTodayReadOnlyTodaysRecord) {
    EXPECT_EQ(BalapRekor::HariIni(), "20261226");
    // The stored form is date, bar, count. Anything but today's date followed by a whole number
    // reads as 0: another day, no date, no bar, no digits, and also \"2x\", which is not taken as
    // 2.
    struct Kasus {
        const char* simpan;
        int menang;
    } kasus[] = {
        {"", 0},           {"20261226|3", 3}, {"20261225|5", 0}, {"|5", 0},
        {"20261226", 0},   {"20261226|x", 0}, {"20261226|", 0},  {"20261226|2x", 0},
    };
    for (const auto& k : kasus) {
        prefs().setString("BALAP_MENANG_SCENEGAMEPLAY", k.simpan);
        EXPECT_EQ(BalapRekor::MenangHariIni("SCENEGAMEPLAY"), k.menang) << k.simpan;
    }
}

TEST_F(BalapRekorTest, AWinOnANewDayStartsAtOneAndTheLimitIsPerMap) {
    prefs().setString("BALAP_MENANG_SCENEGAMEPLAY", "20261225|5");
    // The old count of 5 belongs to yesterday and is replaced, not raised to 6.
    BalapRekor::TambahMenang("SCENEGAMEPLAY");
    EXPECT_EQ(prefs().getString("BALAP_MENANG_SCENEGAMEPLAY"), "20261226|1");
    for (int i = 0; i < 3; ++i) BalapRekor::TambahMenang("SCENEGAMEPLAY");
    EXPECT_FALSE(BalapRekor::LewatBatas("SCENEGAMEPLAY"));  // four
    BalapRekor::TambahMenang("SCENEGAMEPLAY");
    EXPECT_TRUE(BalapRekor::LewatBatas("SCENEGAMEPLAY"));  // five
    EXPECT_FALSE(BalapRekor::LewatBatas("SceneGameplayBandung"));
    // Local midnight: the count starts again.
    clock->advance(TimeSpan::fromHours(14));
    // 14 hours on it is 07:00 local time on 20261227. The stored text still says 20261226 with
    // five wins, and reading it by date is enough to lift the limit.
    EXPECT_EQ(BalapRekor::MenangHariIni("SCENEGAMEPLAY"), 0);
    EXPECT_FALSE(BalapRekor::LewatBatas("SCENEGAMEPLAY"));
}

TEST_F(BalapRekorTest, BestTimeKeepsOnlyRealBetterTimes) {
    EXPECT_EQ(BalapRekor::Rekor("SCENEGAMEPLAY"), 0);
    // A time must be longer than 1 s to count, so both 0.9 and exactly 1.0 are refused. A refused
    // time writes no key, and a missing key reads as 0.
    EXPECT_FALSE(BalapRekor::Catat("SCENEGAMEPLAY", 0.9f));
    EXPECT_FALSE(prefs().hasKey("BALAP_REKOR_SCENEGAMEPLAY"));
    EXPECT_FALSE(BalapRekor::Catat("SCENEGAMEPLAY", 1.0f));
    EXPECT_TRUE(BalapRekor::Catat("SCENEGAMEPLAY", 95.5f));
    EXPECT_FLOAT_EQ(BalapRekor::Rekor("SCENEGAMEPLAY"), 95.5f);
    EXPECT_FALSE(BalapRekor::Catat("SCENEGAMEPLAY", 95.5f));  // equal is no record
    EXPECT_FALSE(BalapRekor::Catat("SCENEGAMEPLAY", 100));
    EXPECT_TRUE(BalapRekor::Catat("SCENEGAMEPLAY", 80));
    EXPECT_FLOAT_EQ(prefs().getFloat("BALAP_REKOR_SCENEGAMEPLAY"), 80);
    EXPECT_EQ(BalapRekor::Rekor("SceneGameplaySirkuit"), 0);
}

TEST_F(BalapRekorTest, DifficultyTablesClampTheirIndex) {
    // Index -1 is taken as 0 and 7 as 2, the ends of the three-entry table.
    EXPECT_FLOAT_EQ(BalapRekor::Kali(-1), 0.7f);
    EXPECT_FLOAT_EQ(BalapRekor::Kali(1), 1.0f);
    EXPECT_FLOAT_EQ(BalapRekor::Kali(7), 1.4f);
    EXPECT_EQ(BalapRekor::NamaKesulitan(2), "SULIT");
    EXPECT_EQ(BalapRekor::NamaKesulitan(-3), "MUDAH");
    ASSERT_EQ(BalapRekor::SCENE.size(), 3u);
    // These names become part of the preference keys, capitals included; changing a spelling would
    // cut a map off from its stored wins and best time.
    EXPECT_STREQ(BalapRekor::SCENE[0], "SCENEGAMEPLAY");
    EXPECT_STREQ(BalapRekor::SCENE[1], "SceneGameplayBandung");
    EXPECT_STREQ(BalapRekor::SCENE[2], "SceneGameplaySirkuit");
}

TEST_F(BalapRekorTest, NumberTexts) {
    struct Ribu {
        int64_t n;
        // 999 and 1000 lie on either side of the first separator, and the minus sign stays outside
        // the grouping.
        const char* teks;
    } ribu[] = {{0, "0"}, {1000, "1.000"}, {999, "999"}, {1234567, "1.234.567"}, {-2500, "-2.500"}};
    for (const auto& r : ribu) EXPECT_EQ(BalapRekor::Ribu(r.n), r.teks) << r.n;
    // One decimal at most, after a comma, and none when it would be zero.
    EXPECT_EQ(BalapRekor::Desimal(1.4f, "0.#"), "1,4");
    EXPECT_EQ(BalapRekor::Desimal(1.0f, "0.#"), "1");
    EXPECT_EQ(BalapRekor::Desimal(0.5f, "0.#"), "0,5");
}

TEST_F(BalapRekorTest, TimeTextsRoundBeforeSplittingTheMinutes) {
    // 59.999 rounds to 60.00 s first and then splits into 1:00,00; splitting first would leave 60
    // in the seconds place. Zero and negative times give the dash, but 0.004 is a real time and
    // gives 0,00.
    struct Waktu {
        float detik;
        const char* teks;
    } waktu[] = {
        {0, "—"},           {-3, "—"},           {59.87f, "59,87"},      {65.3f, "1:05,30"},
        {600, "10:00,00"},  {5.5f, "5,50"},      {59.999f, "1:00,00"},  {119.999f, "2:00,00"},
        {60, "1:00,00"},    {0.004f, "0,00"},
    };
    for (const auto& w : waktu) EXPECT_EQ(BalapRekor::FormatWaktu(w.detik), w.teks) << w.detik;
}

}  // namespace
}  // namespace zup::game::test
