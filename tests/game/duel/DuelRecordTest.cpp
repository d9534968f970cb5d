// The duel record: the local counters, the published properties and what a
// player's record reads as whatever another client published.
#include <climits>

#include "DuelFixture.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

TEST_F(DuelRoom, ARecordReadsFromCountersAndProperties) {
    NetPlayer tanpa;
    tanpa.actorNumber = 42;
    tanpa.nickname = "orang";
    EXPECT_EQ(a.rekor->GetFormattedRecord(&tanpa), "0W/0L");
    EXPECT_EQ(a.rekor->GetFormattedRecordWithRate(&tanpa), "0W/0L");
    EXPECT_EQ(a.rekor->GetFormattedRecord(nullptr), "0W/0L");
    EXPECT_FALSE(a.rekor->IsPlayerInDuel(nullptr));

    // The local record is the counters' at once, before the room echoes the properties.
    a.rekor->AddWin();
    a.rekor->AddWin();
    a.rekor->AddLoss();
    EXPECT_EQ(a.rekor->GetFormattedRecord(a.klien->localPlayer()), "2W/1L");
    EXPECT_EQ(a.rekor->GetFormattedRecordWithRate(a.klien->localPlayer()), "2W/1L (67%)");
    EXPECT_EQ(a.prefs->getInt(DuelStatsTracker::PREFS_WINS), 2);
    EXPECT_EQ(a.prefs->getInt(DuelStatsTracker::PREFS_LOSSES), 1);
    frames(5);
    EXPECT_EQ(c.rekor->GetFormattedRecord(c.lihat(a)), "2W/1L");

    // Another client's values of another type, or out of range, read safely.
    struct Kasus {
        NetTable sifat;
        const char* rekor;
        bool lagiDuel;
    };
    const std::vector<Kasus> kasus = {
        {{{"duelWins", NetValue(std::string("9"))}, {"duelLosses", NetValue(1.5)}, {"inDuel", NetValue(int32_t(1))}},
         "0W/0L", false},
        {{{"duelWins", NetValue(uint8_t(3))}, {"duelLosses", NetValue(int16_t(4))}, {"inDuel", NetValue(true)}}, "3W/4L", true},
        {{{"duelWins", NetValue(int64_t(1) << 40)}, {"duelLosses", NetValue(int32_t(INT_MAX))}, {"inDuel", NetValue()}},
         "2147483647W/2147483647L", false},
    };
    for (const Kasus& k : kasus) {
        b.klien->setLocalPlayerProperties(k.sifat);
        frames(5);
        EXPECT_EQ(c.rekor->GetFormattedRecord(c.lihat(b)), k.rekor);
        EXPECT_EQ(c.rekor->IsPlayerInDuel(c.lihat(b)), k.lagiDuel);
        EXPECT_GE(c.rekor->GetTotalDuels(c.lihat(b)), 0);
    }
}

TEST_F(DuelRoom, CountersSurviveAndJoiningClearsAStaleInDuelFlag) {
    siapkan(d, false);
    d.prefs->setInt(DuelStatsTracker::PREFS_WINS, 7);
    d.prefs->setInt(DuelStatsTracker::PREFS_LOSSES, 2);
    destroyImmediate(d.go);
    d.go = nullptr;
    siapkanUlang(d);
    EXPECT_EQ(d.rekor->_localWins, 7);
    // A flag left from a lost connection travels with the join; the tracker clears it.
    d.klien->setLocalPlayerProperties({{"inDuel", NetValue(true)}});
    NetSettings s = zup::test::testSettings("loopback", "user-d");
    s.nickname = "nick-d";
    d.klien->connect(s);
    ASSERT_TRUE(sampai([&] { return d.klien->state() == ClientState::ConnectedToMaster; }));
    d.klien->joinOrCreateRoom("duel", {});
    ASSERT_TRUE(sampai([&] { return d.klien->inRoom(); }));
    frames(10);
    EXPECT_FALSE(c.rekor->IsPlayerInDuel(c.lihat(d)));
    EXPECT_EQ(c.rekor->GetFormattedRecord(c.lihat(d)), "7W/2L");
}

// A duel the game stopped in (killed or crashed) counts as lost at the next start; a duel that
// ends with a result, or as a no-contest, leaves nothing to count.
TEST_F(DuelRoom, ADuelTheGameStoppedInCountsAsLostAtTheNextStart) {
    a.rekor->SetInDuel(true);
    EXPECT_EQ(a.prefs->getInt(DuelStatsTracker::PREFS_DUEL_BERJALAN), 1);
    a.rekor->AddWin();
    EXPECT_FALSE(a.prefs->hasKey(DuelStatsTracker::PREFS_DUEL_BERJALAN)) << "the duel had its result";
    a.rekor->SetInDuel(true);
    a.rekor->SetInDuel(false);  // a no-contest
    EXPECT_FALSE(a.prefs->hasKey(DuelStatsTracker::PREFS_DUEL_BERJALAN));
    DuelStatsTracker::HitungDuelTertinggal(*a.prefs);
    EXPECT_EQ(a.prefs->getInt(DuelStatsTracker::PREFS_LOSSES), 0);

    // Stopped mid-duel: the next start counts the loss once, and the next tracker reads it.
    a.rekor->SetInDuel(true);
    destroyImmediate(a.go);
    a.go = nullptr;
    DuelStatsTracker::HitungDuelTertinggal(*a.prefs);
    DuelStatsTracker::HitungDuelTertinggal(*a.prefs);
    EXPECT_EQ(a.prefs->getInt(DuelStatsTracker::PREFS_LOSSES), 1);
    EXPECT_EQ(a.prefs->getInt(DuelStatsTracker::PREFS_WINS), 1);
    siapkanUlang(a);
    EXPECT_EQ(a.rekor->_localLosses, 1);
}
