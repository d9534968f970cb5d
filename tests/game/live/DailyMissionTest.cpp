/*
 * Drives the daily mission manager against stored preferences and a clock the tests set, from the
 * first draw through progress, claims and rerolls to the choice between a local and a cloud copy.
 * Stored state is read when the manager is created, so a test sets the time and the record first,
 * then creates the manager. After that it calls the manager directly or runs frames for the timed
 * checks, and compares the live missions with the text in the preferences. The save number urut
 * rises with a save, so comparing whole texts also reveals a needless write, and it decides
 * between two copies of the same day.
 */
#include <set>

#include "JamServerUji.h"
#include "LiveFixture.h"
#include "game/economy/EconomyManager.h"
#include "game/live/DailyMissionUI.h"
#include "platform/json/JsonValue.h"

namespace zup::game::test {
namespace {

using DailyMissionTest = LiveTest;
using T = MissionType;

// A set drops repeats, so a size of 3 for three missions proves that their kinds differ.
std::set<T> tipe(const DailyMissionManager& m) {
    std::set<T> out;
    for (const auto& a : m.activeMissions) out.insert(a->missionData->missionType);
    return out;
}

// ---------------------------------------------------------------- draws and resets

TEST_F(DailyMissionTest, AFreshInstallDrawsThreeKindsOnceADay) {
    DailyMissionManager* m = Buat();
    ASSERT_EQ(m->activeMissions.size(), 3u);
    EXPECT_EQ(tipe(*m).size(), 3u);
    for (const auto& a : m->activeMissions) {
        EXPECT_TRUE(ZupMisi::Bisa(a->missionData->missionType));
        EXPECT_EQ(a->currentProgress, 0);
    }
    const auto ids = Ids(*m);
    // The whole text is kept for comparison. It includes the save number, so even a save that
    // changed nothing else would show below.
    const std::string disimpan = Simpanan();
    EXPECT_NE(disimpan.find(R"("lastResetTime":"2026-12-30 10:00:00")"), std::string::npos) << disimpan;
    FrameLoop::runFrames(5, 0.02f);  // the start's reset check: same day, nothing drawn
    EXPECT_EQ(Ids(*m), ids);
    EXPECT_EQ(Simpanan(), disimpan);
    // A second launch the same day reads the same set and writes nothing.
    destroyImmediate(&m->gameObject());
    m = Buat();
    FrameLoop::runFrames(5, 0.02f);
    EXPECT_EQ(Ids(*m), ids);
    EXPECT_EQ(Simpanan(), disimpan);
}

TEST_F(DailyMissionTest, TheRidingRunsSeedDrawsTheSpeedAndDistanceMissions) {
    // tests/app/data/misi-jalan.txt runs a fresh install with this seed.
    ZupMisi::Benih(86434);
    // The seed has to be set before the manager exists, because the first draw happens on
    // creation. Changing the catalogue or the way the draw uses its random numbers can change
    // these ids, and then the app run that shares the seed is affected too.
    EXPECT_EQ(Ids(*Buat()), (std::vector<std::string>{"zup_jalan_3", "zup_ngebut_80", "zup_bengkel_15"}));
}

TEST_F(DailyMissionTest, TheStoredTextIsTheRecordInItsMemberOrder) {
    // The record starts with save number 41. The one progress report below saves once, which gives
    // the 42 at the end of the text.
    DailyMissionManager* m = BuatDengan({"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"}, 41);
    // Progress is addressed by kind, not by slot, so the 12 lands on the second mission alone.
    m->UpdateMissionProgress(T::Distance_Travel, 12);
    EXPECT_EQ(Simpanan(),
              R"({"missions":[{"missionID":"zup_ngebut_80","progress":0,"completed":false,"claimed":false},)"
              R"({"missionID":"zup_jalan_3","progress":12,"completed":false,"claimed":false},)"
              R"({"missionID":"zup_iklan_2","progress":0,"completed":false,"claimed":false}],)"
              R"("lastResetTime":"2026-12-30 09:00:00","rerollAdsUsed":0,"rerollAllAdsUsed":0,)"
              R"("rerollAllAdsProgress":0,"urut":42})");
}

TEST_F(DailyMissionTest, MidnightReplacesADrawOf2359AndItsCounters) {
    Setel(lokal(2026, 12, 30, 23, 59));
    DailyMissionManager* m = Buat();
    // Lets the check made at the start pass before the counters are touched.
    FrameLoop::runFrames(2, 0.02f);
    // This reroll and the two calls after it put something into the counters and the progress, so
    // the reset has values to clear.
    m->RerollMissionWithAds(0);
    m->AddRerollAllAdsProgress();
    m->UpdateMissionProgress(m->activeMissions[1]->missionData->missionType, 1);
    ASSERT_EQ(m->rerollAdsUsedToday, 1);
    // Only 90 seconds after the draw, but on a new date: the calendar day decides, not the time
    // elapsed.
    Setel(lokal(2026, 12, 31, 0, 0, 30));
    m->CheckAndResetMissions();
    EXPECT_EQ(m->rerollAdsUsedToday, 0);
    EXPECT_EQ(m->rerollAllAdsProgress, 0);
    EXPECT_EQ(m->lastResetTime, lokal(2026, 12, 31, 0, 0, 30));
    for (const auto& a : m->activeMissions) EXPECT_EQ(a->currentProgress, 0);
    EXPECT_NE(Simpanan().find("2026-12-31 00:00:30"), std::string::npos);
    // The 60-s routine runs the same check on game time.
    const auto ids = Ids(*m);
    Setel(lokal(2027, 1, 2, 8, 0));  // a day without a launch is skipped
    // 3010 frames of 0.02 s are 60.2 s of game time, just enough for one turn of the routine.
    FrameLoop::runFrames(3010, 0.02f);
    EXPECT_EQ(m->lastResetTime, lokal(2027, 1, 2, 8, 0));
}

TEST_F(DailyMissionTest, AClockMovedAheadOfTheServersDrawsNoNewDayUntilTheServerAgrees) {
    DailyMissionManager* m = Buat();
    FrameLoop::runFrames(2, 0.02f);
    const DateTime pertama = m->lastResetTime;
    // The fixture's local time is seven hours ahead of UTC, so 10:00 becomes 03:00 UTC. The value
    // is marked as UTC before it is turned into Unix seconds, so that no second offset comes in.
    ServerClock::heard((lokal(2026, 12, 30, 10, 0) - TimeSpan::fromHours(7)).withKind(DateKind::Utc).toUnixSeconds());
    for (int hari = 1; hari <= 3; ++hari) {
        // The device goes to 31 December, 1 January and 2 January while the last server time heard
        // is still 30 December. Each check must leave the old set and its date alone.
        Setel(lokal(2026, 12, 30, 11, 0).addDays(hari));
        m->CheckAndResetMissions();
        EXPECT_EQ(m->lastResetTime, pertama) << "device " << hari << " days ahead";
    }
    // Offline, or once the server's clock moved on too, the day turns.
    ServerClock::heard((lokal(2027, 1, 2, 10, 0) - TimeSpan::fromHours(7)).withKind(DateKind::Utc).toUnixSeconds());
    // The device still stands at 2 January 11:00 from the last turn of the loop. The server now
    // agrees on the day, and the reset is stamped with the device's time, not the server's 10:00.
    m->CheckAndResetMissions();
    EXPECT_EQ(m->lastResetTime, lokal(2027, 1, 2, 11, 0));
}

TEST_F(DailyMissionTest, APlainOutsideHostsDateDrawsNoExtraDayAndHoldsBackNoRealDay) {
    JamServerUji host;
    // Same conversion as above: local time less seven hours, marked as UTC.
    auto utc = [](DateTime lokalKini) { return (lokalKini - TimeSpan::fromHours(7)).withKind(DateKind::Utc); };
    DailyMissionManager* m = Buat();
    FrameLoop::runFrames(2, 0.02f);
    const DateTime pertama = m->lastResetTime;
    // One day further ahead at each start on one real day: no new set.
    for (int mulai = 1; mulai <= 4; ++mulai) {
        // At the fourth start the host claims 3 January 10:00 while the device reads 30 December
        // 10:04. The claimed date alone must not turn the day.
        host.dengar(host.polos(), utc(lokal(2026, 12, 30, 10, 0).addDays(mulai)));
        Setel(lokal(2026, 12, 30, 10, mulai));
        m->CheckAndResetMissions();
        EXPECT_EQ(m->lastResetTime, pertama) << mulai;
    }
    // 400 days ahead: the next real day draws at the device's own time.
    host.dengar(host.polos(), utc(lokal(2026, 12, 31, 10, 0).addDays(400)));
    Setel(lokal(2026, 12, 31, 10, 0));
    m->CheckAndResetMissions();
    EXPECT_EQ(m->lastResetTime, lokal(2026, 12, 31, 10, 0));
    // The host is not heard again before this second day. Its date 400 days ahead must neither
    // block the draw nor find its way into the stored reset time.
    Setel(lokal(2027, 1, 1, 10, 0));
    m->CheckAndResetMissions();
    EXPECT_EQ(m->lastResetTime, lokal(2027, 1, 1, 10, 0));
    EXPECT_NE(Simpanan().find(R"("lastResetTime":"2027-01-01 10:00:00")"), std::string::npos) << Simpanan();
}

TEST_F(DailyMissionTest, AStoredIdTheCatalogueLacksIsRefilled) {
    // The unknown id stands in the middle on purpose. The known missions close the gap, so
    // zup_jalan_3 moves from slot 2 to slot 1 and the replacement comes last.
    DailyMissionManager* m = BuatDengan({"zup_ngebut_80", "zup_hilang", "zup_jalan_3"});
    ASSERT_EQ(m->activeMissions.size(), 3u);
    EXPECT_EQ(Ids(*m)[0], "zup_ngebut_80");
    EXPECT_EQ(Ids(*m)[1], "zup_jalan_3");
    EXPECT_EQ(tipe(*m).size(), 3u);
    // The refill is also saved, so the unknown id does not come back at the next launch.
    EXPECT_EQ(Simpanan().find("zup_hilang"), std::string::npos);
}

TEST_F(DailyMissionTest, CorruptStoredTextsDrawAFreshSet) {
    struct Case {
        const char* teks;
        // Whether the warning is expected. Broken JSON and members of the wrong type warn; an
        // object without a mission list and a plain null count as no record and stay silent.
        bool peringatan;
    };
    const Case cases[] = {{"{\"missions\":[", true},
                          {"bukan json", true},
                          {R"({"missions":[{"missionID":5}]})", true},
                          {R"({"missions":"x"})", true},
                          {R"({"lastResetTime":"2026-12-30 09:00:00"})", false},
                          {"null", false},
                          {R"([1,2])", true}};
    for (const Case& c : cases) {
        // Without this, the warning of an earlier row would satisfy the search for the current
        // one.
        logs.clear();
        PreferenceStore::shared().setString(DailyMissionManager::KUNCI, c.teks);
        DailyMissionManager* m = Buat();
        EXPECT_EQ(m->activeMissions.size(), 3u) << c.teks;
        EXPECT_EQ(m->rerollAdsUsedToday, 0);
        EXPECT_EQ(AdaLog("[DailyMissionManager] simpanan misi rusak, bikin baru: "), c.peringatan) << c.teks;
        // The text now stored must be readable, which shows that the fresh set replaced the broken
        // record.
        EXPECT_TRUE(DailyMissionManager::BacaSimpanan(Simpanan())) << c.teks;
        destroyImmediate(&m->gameObject());
    }
}

TEST_F(DailyMissionTest, StoredTimesReadByPatternThenGenerallyThenAsYearOne) {
    EXPECT_EQ(DailyMissionManager::BacaWaktu("2026-12-30 23:59:58"), lokal(2026, 12, 30, 23, 59, 58));
    // The general form is pinned by its date only.
    EXPECT_EQ(DailyMissionManager::BacaWaktu("2026-12-30T08:00:00").date(), lokal(2026, 12, 30, 0, 0).date());
    // An unreadable text gives the default DateTime, in year one. It lies on an earlier day than
    // the present one, so the next check draws a new set.
    EXPECT_EQ(DailyMissionManager::BacaWaktu("kemarin"), DateTime());
    EXPECT_EQ(DailyMissionManager::BacaWaktu(""), DateTime());
    // An unreadable time draws a new set at the next check.
    PreferenceStore::shared().setString(
        DailyMissionManager::KUNCI,
        R"({"missions":[{"missionID":"zup_ngebut_80","progress":50}],"lastResetTime":"??","urut":3})");
    DailyMissionManager* m = Buat();
    // The bad time does not cost the progress at loading. The mission goes only with the check
    // made in the first frames.
    ASSERT_EQ(m->activeMissions.at(0)->currentProgress, 50);
    FrameLoop::runFrames(2, 0.02f);
    EXPECT_EQ(m->lastResetTime, lokal(2026, 12, 30, 10, 0));
}

// ---------------------------------------------------------------- progress

TEST_F(DailyMissionTest, TopSpeedKeepsTheHighestAndCompletesOnce) {
    DailyMissionManager* m = BuatDengan({"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"});
    int selesai = 0;
    m->OnMissionCompleted.add([&](ActiveMission&) { ++selesai; });
    m->TrackTopSpeed(60);
    EXPECT_EQ(Misi(*m, 0).currentProgress, 60);
    // The mission keeps the best speed instead of adding reports, and stops at its target: 60 and
    // then 95 give 80, neither 155 nor 95.
    m->TrackTopSpeed(95);
    EXPECT_EQ(Misi(*m, 0).currentProgress, 80);
    EXPECT_TRUE(Misi(*m, 0).isCompleted);
    // A slower report after completion must neither lower the value nor raise the completion event
    // again.
    m->TrackTopSpeed(70);
    EXPECT_EQ(Misi(*m, 0).currentProgress, 80);
    EXPECT_EQ(selesai, 1);
}

TEST_F(DailyMissionTest, DistanceRoundsHalfToEvenAndNonPositiveReportsChangeNothing) {
    DailyMissionManager* m = BuatDengan({"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"});
    m->TrackDistance(12.5f);
    EXPECT_EQ(Misi(*m, 1).currentProgress, 12);
    // 12.5 rounds to 12 and 13.5 to 14, which makes 26. Rounding halves up would give 13 and 14,
    // so 27.
    m->TrackDistance(13.5f);
    EXPECT_EQ(Misi(*m, 1).currentProgress, 26);
    // Reports without effect must not save either, since a save would raise the number inside this
    // text.
    const std::string sebelum = Simpanan();
    for (int n : {0, -3}) m->UpdateMissionProgress(T::Distance_Travel, n);
    // 0.4 rounds to 0 and is treated like the zero above.
    m->TrackDistance(0.4f);
    // NaN has no integer value, so it has to be dropped before a conversion.
    m->TrackDistance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Misi(*m, 1).currentProgress, 26);
    EXPECT_EQ(Simpanan(), sebelum);
}

TEST_F(DailyMissionTest, AHugeCoinGainCompletesTheCoinMissionInsteadOfWrapping) {
    PreferenceStore::shared().setString(
        DailyMissionManager::KUNCI,
        R"({"missions":[{"missionID":"zup_koin_500","progress":400000}],"lastResetTime":"2026-12-30 09:00:00","urut":1})");
    DailyMissionManager* m = Buat();
    // 400000 plus 2147483647 does not fit in 32 bits and could turn negative. The sum has to be
    // limited to the target, 500000, before it is stored.
    m->UpdateMissionProgress(T::Collect_Coin, 2147483647);
    EXPECT_EQ(Misi(*m, 0).currentProgress, 500000);
    EXPECT_TRUE(Misi(*m, 0).isCompleted);
}

TEST_F(DailyMissionTest, PlainProgressLeavesTheDiskSaveForTenSeconds) {
    DailyMissionManager* m = BuatDengan({"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"});
    // Gets the start's own work out of the way, so the pending state below belongs to the distance
    // report.
    FrameLoop::runFrames(2, 0.02f);
    m->TrackDistance(20);
    // The progress is in the preferences already; what waits is writing them to disk.
    EXPECT_TRUE(m->FlushTertunda());
    FrameLoop::runFrames(450, 0.02f);  // 9 s
    EXPECT_TRUE(m->FlushTertunda());
    // 60 more frames bring the total from 9 s to 10.2 s, past the ten-second wait.
    FrameLoop::runFrames(60, 0.02f);
    EXPECT_FALSE(m->FlushTertunda());
    // A completion asks for the disk at once.
    m->TrackDistance(20);
    // 90 passes the target of 80 and completes the mission. That flush also covers the distance
    // reported just before, so nothing stays pending.
    m->TrackTopSpeed(90);
    EXPECT_FALSE(m->FlushTertunda());
    // A pause flushes a pending save.
    m->TrackDistance(20);
    // A paused app may be ended without another frame, so the wait cannot be left to run out.
    m->onApplicationPause(true);
    EXPECT_FALSE(m->FlushTertunda());
}

// ---------------------------------------------------------------- claims

class KlaimTest : public DailyMissionTest {
protected:
    void SetUp() override {
        DailyMissionTest::SetUp();
        // Slot 1 holds a coin mission so that a payout wrongly counted as collected coins would
        // show there.
        m = BuatDengan({"zup_ngebut_80", "zup_koin_500", "zup_iklan_2"});
        // The economy reports coin gains as the game wires it.
        EkonomiKait::kait().laporKoinMisi = [this](int32_t n) { m->UpdateMissionProgress(T::Collect_Coin, n); };
        // With the economy in place, AddMoney reaches the mission manager through the hook set
        // above, as it does in the game.
        ekonomi = GameObject::create("Ekonomi")->addComponent<EconomyManager>();
    }
    DailyMissionManager* m = nullptr;
    EconomyManager* ekonomi = nullptr;
};

TEST_F(KlaimTest, AClaimPaysOnceAndItsCoinsAreNotCollected) {
    // Amounts are measured from this starting balance, so the test does not depend on what the
    // wallet holds at the start.
    const int64_t awal = ZupWallet::GetKoin();
    EXPECT_FALSE(m->ClaimMissionReward(0));  // not completed
    m->TrackTopSpeed(80);
    EXPECT_TRUE(m->ClaimMissionReward(0));
    EXPECT_EQ(ZupWallet::GetKoin() - awal, 100000);
    // The 100000 coins just paid are a reward, not a find, so the coin mission in slot 1 must not
    // move.
    EXPECT_EQ(Misi(*m, 1).currentProgress, 0);
    EXPECT_TRUE(Misi(*m, 0).isClaimed);
    EXPECT_FALSE(m->ClaimMissionReward(0));
    EXPECT_EQ(ZupWallet::GetKoin() - awal, 100000);
    // With three missions the valid slots are 0 to 2, so these are the nearest values outside on
    // either side.
    for (int i : {-1, 3}) EXPECT_FALSE(m->ClaimMissionReward(i));
    // Coins from anywhere else do count.
    ekonomi->AddMoney(int64_t(1234));
    EXPECT_EQ(Misi(*m, 1).currentProgress, 1234);
}

TEST_F(KlaimTest, AFailingRewardStopsTheRestAndStaysClaimed) {
    // The mission data is held by shared pointer. Changing a copy keeps the altered rewards away
    // from other holders of the original.
    auto d = std::make_shared<DailyMissionData>(*Misi(*m, 2).missionData);
    // The order matters: the first reward can be paid, the second fails and the third would be
    // payable if the payout went on.
    d->rewards = {RewardData{RewardType::Diamond, 3, ""}, RewardData{RewardType::ItemPart, 0, ""},
                  RewardData{RewardType::Coin, 500, ""}};
    Misi(*m, 2).missionData = d;
    Misi(*m, 2).isCompleted = true;
    const int64_t koin = ZupWallet::GetKoin();
    // The claim reports success in spite of the failure. The 3 diamonds stay paid, the 500 coins
    // are not given, and the stored claimed flag keeps a second claim from paying the diamonds
    // again.
    EXPECT_TRUE(m->ClaimMissionReward(2));
    EXPECT_EQ(ZupWallet::GetDiamond(), 3);
    EXPECT_EQ(ZupWallet::GetKoin(), koin);
    EXPECT_TRUE(AdaLog("[DailyMissionManager] hadiah misi gagal dikasih: "));
    EXPECT_FALSE(PreferenceStore::shared().hasKey("OWNED_"));
    EXPECT_NE(Simpanan().find(R"("claimed":true)"), std::string::npos);
}

// ---------------------------------------------------------------- rerolls

TEST_F(DailyMissionTest, RerollsKeepAWaitingRewardAndStopAtTheirLimits) {
    DailyMissionManager* m = BuatDengan({"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"});
    // The panel is needed to read the message shown when a limit is reached.
    auto* panel = BuatPanel();
    // 85 completes the first mission, which now has a reward waiting.
    m->TrackTopSpeed(85);
    ASSERT_TRUE(Misi(*m, 0).isCompleted);
    // A refused reroll must not use up one of the day's three, as the counter shows. A slot
    // outside the list is refused as well.
    EXPECT_FALSE(m->RerollMissionWithAds(0));
    EXPECT_EQ(m->rerollAdsUsedToday, 0);
    EXPECT_FALSE(m->RerollMissionWithAds(7));
    // The three turns use up the daily allowance, and the fourth call below is refused. Each new
    // mission starts at 0 and must not repeat the kind of the other two.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m->RerollMissionWithAds(1));
        EXPECT_EQ(tipe(*m).size(), 3u);
        EXPECT_EQ(Misi(*m, 1).currentProgress, 0);
    }
    EXPECT_FALSE(m->RerollMissionWithAds(1));
    EXPECT_EQ(panel->PesanTerakhir(), "Jatah ganti misi hari ini udah abis.");
    EXPECT_EQ(m->GetRerollAdsLeft(), 0);

    const auto sebelum = Ids(*m);
    // This works although no single rerolls are left: the two limits are counted apart, and this
    // one allows a single use a day.
    EXPECT_TRUE(m->RerollAllMissionsWithAds());
    const auto sesudah = Ids(*m);
    EXPECT_EQ(sesudah[0], "zup_ngebut_80");  // completed, unclaimed: stays
    EXPECT_NE(sesudah[1], sebelum[1]);
    EXPECT_NE(sesudah[2], sebelum[2]);
    EXPECT_EQ(tipe(*m).size(), 3u);
    EXPECT_FALSE(m->RerollAllMissionsWithAds());
    EXPECT_EQ(panel->PesanTerakhir(), "Jatah ganti semua misi hari ini udah abis.");
    EXPECT_EQ(Ids(*m), sesudah);
}

// ---------------------------------------------------------------- the cloud's copy

std::string salinan(const char* hari, int urut, const char* id = "zup_wheelie_10") {
    // Builds a record with the members in the order the manager saves them, so it can be compared
    // as text. Progress 4 and two used rerolls differ from a new local set and show whether the
    // copy was taken.
    return std::string(R"({"missions":[{"missionID":")") + id +
           R"(","progress":4,"completed":false,"claimed":false}],"lastResetTime":")" + hari +
           R"(","rerollAdsUsed":2,"rerollAllAdsUsed":0,"rerollAllAdsProgress":0,"urut":)" + std::to_string(urut) + "}";
}

TEST_F(DailyMissionTest, TheCloudCopyWinsOnlyWhenNewer) {
    struct Case {
        const char* nama;
        std::string awan;
        bool diambil;
    };
    // The day is compared before the number. A number of 99 loses from 29 December, and also from
    // 31 December, which the device's clock has not reached. On the same day the local copy has
    // number 6, so 3 and 6 lose and 7 wins.
    const Case cases[] = {
        {"yesterday", salinan("2026-12-29 10:00:00", 99), false},
        {"same day, lower urut", salinan("2026-12-30 08:00:00", 3), false},
        {"same day, same urut", salinan("2026-12-30 08:00:00", 6), false},
        {"same day, higher urut", salinan("2026-12-30 08:00:00", 7), true},
        {"tomorrow", salinan("2026-12-31 00:10:00", 99), false},
        {"broken", "{\"missions\":", false},
        {"no list", R"({"lastResetTime":"2026-12-30 08:00:00","urut":50})", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        // Removes the record of the previous row, so that each row starts from the same local
        // copy.
        PreferenceStore::shared().deleteAll();
        DailyMissionManager* m = BuatDengan({"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"}, 5);
        ASSERT_EQ(m->Urut(), 5) << c.nama;  // a full set loads without writing
        m->SaveMissionState(false);         // the local copy is now number 6
        int diperbarui = 0;
        // Listens only from here on, after loading and saving, so the count shows what the cloud
        // copy alone causes.
        m->OnMissionsUpdated.add([&] { ++diperbarui; });
        DailyMissionManager::TerimaDariCloud(c.awan);
        // The local set begins with another mission, so the first id tells which copy is in use.
        EXPECT_EQ(Ids(*m)[0] == "zup_wheelie_10", c.diambil) << c.nama;
        EXPECT_EQ(diperbarui > 0, c.diambil) << c.nama;
        if (c.diambil) {
            EXPECT_EQ(m->rerollAdsUsedToday, 2);
            EXPECT_EQ(Misi(*m, 0).currentProgress, 4);
            EXPECT_EQ(m->activeMissions.size(), 3u);  // topped up
        }
        destroyImmediate(&m->gameObject());
    }
    // Without a local copy the cloud's is taken as it is.
    PreferenceStore::shared().deleteAll();
    // No manager is alive at this point, so the text goes straight into the preferences. Its old
    // date and low number do not matter when there is nothing to compare them with.
    DailyMissionManager::TerimaDariCloud(salinan("2026-12-28 10:00:00", 1));
    EXPECT_EQ(Simpanan(), salinan("2026-12-28 10:00:00", 1));
}

TEST_F(DailyMissionTest, ASaveNumberAtTheTopOfItsRangeDoesNotWrap) {
    // The copy holds one mission, so loading it tops the set up to three and saves. Adding 1 to
    // 2147483647 would overflow, and a negative number would make this copy lose against older
    // ones of the same day.
    PreferenceStore::shared().setString(DailyMissionManager::KUNCI, salinan("2026-12-30 08:00:00", 2147483647));
    DailyMissionManager* m = Buat();  // the top-up saves
    EXPECT_EQ(m->Urut(), 2147483647);
    // Reads the number back from the stored text as well, since that is what a later comparison
    // with the cloud uses.
    auto d = DailyMissionManager::BacaSimpanan(Simpanan());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->urut, 2147483647);
}

}  // namespace
}  // namespace zup::game::test
