/*
 * Drives the static ZupMisi hooks that the riding, racing, duel and advert code report through,
 * and checks what reaches today's missions. A report goes from a hook to the DailyMissionManager,
 * whose active missions the tests read back by id; a completion can come back out as a toast drawn
 * by the runner. Timing matters throughout, so tests step frames of 0.02 s instead of waiting in
 * real time. Hooks and race settings are static, and the fixture puts them back after each test.
 */
#include "LiveFixture.h"
#include "game/duel/DuelVictoryUI.h"
#include "game/engine/EngineBike.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/live/DailyMissionUI.h"
#include "game/race/BalapDirektur.h"
#include "game/ride/BikeAI.h"
#include "game/shell/ZupBahasa.h"

namespace zup::game::test {
namespace {

using T = MissionType;

// Starts from three catalogue missions; tests about other kinds swap the list through Pasang. The
// toast tests keep the original list and complete its speed mission, whose target is 80.
class MisiHookTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        m = BuatDengan({"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"});
        // With a fixed factor of 2, Kmj can turn a wanted reading into the speed to pass in: 50 on
        // the dial is 25 here.
        EngineBike::speedometerMultiplier = [] { return std::optional<float>(2.0f); };
        FrameLoop::runFrames(2, 0.02f);
    }
    void TearDown() override {
        ZupMisi::diRoom = {};
        EngineBike::speedometerMultiplier = {};
        // Statics as well: a mode or difficulty left over would change which missions the next
        // race reports to.
        RaceSessionData::CurrentMode = GameMode::Freeride;
        RaceSessionData::Kesulitan = 1;
        LiveTest::TearDown();
    }
    /// Today's list made of these catalogue missions, each with a target raised to `target`
    /// when given (so a report's amount shows whole).
    void Pasang(const std::vector<std::string>& ids, int target = 0) {
        m->activeMissions.clear();
        // The list comes out in catalogue order, not in the order of ids, and an id the catalogue
        // lacks is dropped silently.
        for (const auto& d : m->allPossibleMissions) {
            if (std::find(ids.begin(), ids.end(), d->missionID) == ids.end()) continue;
            auto a = std::make_shared<ActiveMission>();
            a->missionData = d;
            if (target) {
                // The record is shared with the catalogue, so the target is raised on a copy;
                // otherwise the catalogue itself would change.
                a->missionData = std::make_shared<DailyMissionData>(*d);
                a->missionData->targetValue = target;
            }
            m->activeMissions.push_back(a);
        }
    }
    int Progres(const std::string& id) {
        for (const auto& a : m->activeMissions)
            if (a->missionData->missionID == id) return a->currentProgress;
        // Not 0, so that a mission missing from the list cannot pass for one without progress.
        return -1;
    }
    /// A speed in m/s that the speedometer (multiplier 2) shows as kmh.
    static float Kmj(float kmh) { return kmh / 2; }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 0.52 s is 26 frames.
    void Tunggu(float detik) { FrameLoop::runFrames(int(detik / 0.02f + 0.5f), 0.02f); }

    DailyMissionManager* m = nullptr;
};

TEST_F(MisiHookTest, SpeedsReportFromTwentyCappedAtSixHundred) {
    // A target of 1000 leaves room to see the cap at 600.
    Pasang({"zup_ngebut_80"}, 1000);
    struct Case {
        float kmh;
        int progres;
    };
    // 19.9 is under the threshold, 35.7 loses its fraction and 700 is capped. Progress is the best
    // speed, not a sum: after 20 and 35 it reads 35, not 55.
    for (Case c : {Case{19.9f, 0}, Case{20, 20}, Case{35.7f, 35}, Case{700, 600}}) {
        // Just over the half second between accepted reports; a shorter wait would have the next
        // case ignored.
        Tunggu(0.52f);
        ZupMisi::Kecepatan(Kmj(c.kmh));
        EXPECT_EQ(Progres("zup_ngebut_80"), c.progres) << c.kmh;
    }
}

TEST_F(MisiHookTest, ASlowSpeedReportStillTakesTheHalfSecondSlot) {
    Pasang({"zup_ngebut_80"}, 1000);
    // Too slow to count, yet it starts the half second.
    ZupMisi::Kecepatan(Kmj(10));
    Tunggu(0.3f);
    ZupMisi::Kecepatan(Kmj(50));
    EXPECT_EQ(Progres("zup_ngebut_80"), 0);
    // 0.3 + 0.22 = 0.52 s after the first report. The refused one in between did not restart the
    // wait, or this one would be refused too.
    Tunggu(0.22f);
    ZupMisi::Kecepatan(Kmj(50));
    EXPECT_EQ(Progres("zup_ngebut_80"), 50);
}

TEST_F(MisiHookTest, PushingReportsWholeMetresAndKeepsTheRest) {
    Pasang({"zup_tuntun_30"});
    // Moving backwards counts by its size: 0.4 + 0.4 + 0.4 = 1.2, so one metre is reported and 0.2
    // kept.
    for (int i = 0; i < 3; ++i) ZupMisi::Tuntun(i == 1 ? -0.4f : 0.4f);
    EXPECT_EQ(Progres("zup_tuntun_30"), 1);
    // 0.2 + 0.79 = 0.99, still short of a metre; the 0.02 after it makes 1.01.
    ZupMisi::Tuntun(0.79f);
    EXPECT_EQ(Progres("zup_tuntun_30"), 1);
    ZupMisi::Tuntun(0.02f);
    EXPECT_EQ(Progres("zup_tuntun_30"), 2);
    // A new scene forgets the rest.
    ZupMisi::Tuntun(0.9f);
    ZupMisi::SaatScene(SceneManager::activeScene(), LoadSceneMode::Single);
    // With the 0.91 kept from before the scene change this would pass a metre and report a third.
    ZupMisi::Tuntun(0.2f);
    EXPECT_EQ(Progres("zup_tuntun_30"), 2);
}

TEST_F(MisiHookTest, AHardFirstPlaceInAFivePlayerRaceReportsFiveKinds) {
    Pasang({"zup_balap_5", "zup_menang_3", "zup_mulus_2", "zup_podium_2", "zup_sulit_1"});
    GameObject::create("BalapDirektur (v2)")->addComponent<BalapDirektur>();
    RaceSessionData::CurrentMode = GameMode::Race1v4;
    RaceSessionData::Kesulitan = 2;
    // The countdown opens a new race with no fall in it, which the clean-race mission depends on.
    ZupMisi::SaatTahapBalap(TahapBalap::HitungMundur);
    ZupMisi::BalapSelesai(1);
    for (const char* id : {"zup_balap_5", "zup_menang_3", "zup_mulus_2", "zup_podium_2", "zup_sulit_1"})
        EXPECT_EQ(Progres(id), 1) << id;
    // A second finish report without a countdown is not clean.
    ZupMisi::BalapSelesai(4);
    EXPECT_EQ(Progres("zup_balap_5"), 2);
    EXPECT_EQ(Progres("zup_mulus_2"), 1);
    // Fourth place is off the podium.
    EXPECT_EQ(Progres("zup_podium_2"), 1);
}

TEST_F(MisiHookTest, AFallAfterTheCountdownSpoilsOnlyThatRace) {
    Pasang({"zup_balap_5", "zup_mulus_2", "zup_podium_2", "zup_menang_3"});
    ZupMisi::SaatTahapBalap(TahapBalap::HitungMundur);
    ZupMisi::Jatuh();
    ZupMisi::BalapSelesai(2);
    EXPECT_EQ(Progres("zup_balap_5"), 1);
    // Second place is enough for a clean race, as the next race shows, so it is the fall that
    // costs it here.
    EXPECT_EQ(Progres("zup_mulus_2"), 0);
    EXPECT_EQ(Progres("zup_podium_2"), 0);  // free ride mode, not one against four
    EXPECT_EQ(Progres("zup_menang_3"), 0);
    // A new countdown forgets the fall.
    ZupMisi::SaatTahapBalap(TahapBalap::HitungMundur);
    ZupMisi::BalapSelesai(2);
    EXPECT_EQ(Progres("zup_mulus_2"), 1);
}

TEST_F(MisiHookTest, OnlineMinutesCountInRoomsOnly) {
    Pasang({"zup_mabar_5"});
    ZupMisi::Boot();
    bool diRoom = false;
    // Reads the local flag by reference, so the test can enter the room midway. TearDown clears
    // the hook once the flag is gone.
    ZupMisi::diRoom = [&] { return diRoom; };
    // More than a minute outside a room. Had it been counted, the total of 195 s would give three
    // minutes below instead of two.
    Tunggu(70);
    EXPECT_EQ(Progres("zup_mabar_5"), 0);
    diRoom = true;
    Tunggu(125);
    EXPECT_EQ(Progres("zup_mabar_5"), 2);
    // 125 s is two whole minutes with 5 s carried; the tolerance covers adding up thousands of
    // frame times.
    EXPECT_NEAR(ZupMisi::Runner()->DetikMabar(), 5, 0.1);
}

TEST_F(MisiHookTest, OnlyThePlayersOwnBikeCounts) {
    GameObject* motor = GameObject::create("Motor");
    GameObject* ai = GameObject::create("MotorAI");
    ai->addComponent<BikeAI>();
    GameObject* roda = GameObject::create("Roda");
    // The computer's marker sits on the parent, so the check has to look up from the wheel, not
    // just at its own object.
    roda->transform().setParent(&ai->transform());
    auto* c = motor->addComponent<DailyMissionUI>();  // any component of the bike
    auto* r = roda->addComponent<DailyMissionUI>();
    EXPECT_TRUE(ZupMisi::MotorPemain(c));
    EXPECT_FALSE(ZupMisi::MotorPemain(r));
    EXPECT_FALSE(ZupMisi::MotorPemain(nullptr));
    ZupMisi::diRoom = [] { return true; };
    EXPECT_TRUE(ZupMisi::MotorPemain(c));  // no network view: the player's own
}

TEST_F(MisiHookTest, ACompletionToastsInARidingSceneForThreeAndAHalfSeconds) {
    ZupMisi::Boot();
    // Announces a scene without a mission panel, which is where toasts are allowed.
    ZupMisi::SaatScene(SceneManager::activeScene(), LoadSceneMode::Single);
    m->TrackTopSpeed(81);
    ZupMisi::Pelari* p = ZupMisi::Runner();
    ASSERT_TRUE(p && p->Kanvas());
    EXPECT_TRUE(AdaLog("[ZupMisi] toast: zup_ngebut_80"));
    EXPECT_EQ(p->Teks()->text(), "MISI SELESAI!  Ngebut\n<size=70%>Klaim hadiahnya di lobby</size>");
    EXPECT_EQ(p->Kanvas()->sortingOrder(), 4500);
    // The toast lies over the riding controls, so touches must pass through it.
    EXPECT_FALSE(p->Grup()->blocksRaycasts());
    // Partway through the fade in, hence a range instead of one value.
    Tunggu(0.1f);
    EXPECT_TRUE(p->Kanvas()->gameObject().activeSelf());
    EXPECT_GT(p->Grup()->alpha(), 0.2f);
    EXPECT_LT(p->Grup()->alpha(), 0.6f);
    Tunggu(3.1f);
    EXPECT_FLOAT_EQ(p->Grup()->alpha(), 1);
    // 0.1 + 3.1 + 0.5 = 3.7 s, past the toast's life.
    Tunggu(0.5f);
    EXPECT_FALSE(p->Kanvas()->gameObject().activeSelf());
}

TEST_F(MisiHookTest, AToastWaitsWhileTheDuelResultCardShows) {
    ZupMisi::Boot();
    ZupMisi::SaatScene(SceneManager::activeScene(), LoadSceneMode::Single);
    auto* duel = GameObject::create("DuelVictoryUI")->addComponent<DuelVictoryUI>();
    GameObject* kartu = GameObject::create("PanelVictory");
    duel->panelVictory = kartu;
    Tunggu(0.1f);
    kartu->setActive(true);
    m->TrackTopSpeed(81);
    ZupMisi::Pelari* p = ZupMisi::Runner();
    ASSERT_TRUE(p && p->Kanvas());
    // The canvas is already built, but it is held back for as long as the card is active.
    Tunggu(1);
    EXPECT_FALSE(p->Kanvas()->gameObject().activeSelf()) << "not over the result card";
    kartu->setActive(false);
    Tunggu(0.5f);
    EXPECT_TRUE(p->Kanvas()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(p->Grup()->alpha(), 1);
    // Together with the half second above this is 4 s since the card went away, more than a full
    // showing.
    Tunggu(3.5f);
    EXPECT_FALSE(p->Kanvas()->gameObject().activeSelf());
}

TEST_F(MisiHookTest, ASceneWithTheMissionPanelShowsNoToast) {
    ZupMisi::Boot();
    auto* panel = BuatPanel();
    // An inactive panel still counts as present: it takes the message itself and no toast canvas
    // is made.
    panel->gameObject().setActive(false);
    ZupMisi::SaatScene(SceneManager::activeScene(), LoadSceneMode::Single);
    m->TrackTopSpeed(81);
    EXPECT_FALSE(AdaLog("[ZupMisi] toast:"));
    EXPECT_FALSE(ZupMisi::Runner()->Kanvas());
    EXPECT_EQ(panel->PesanTerakhir(), "MISI SELESAI!\nNgebut");
}

TEST_F(MisiHookTest, EveryHookIsSilentWithoutAManager) {
    destroyImmediate(&m->gameObject());
    ASSERT_FALSE(DailyMissionManager::Instance);
    // Read after the manager is gone, so a write made while it was being destroyed is not blamed
    // on a hook.
    const std::string sebelum = Simpanan();
    ZupMisi::Kecepatan(Kmj(200));
    ZupMisi::Tuntun(5);
    ZupMisi::BalapSelesai(1);
    ZupMisi::DuelSelesai(true);
    ZupMisi::Iklan();
    ZupMisi::Lapor(T::Foto_HD, 1);
    EXPECT_EQ(Simpanan(), sebelum);
}

}  // namespace
}  // namespace zup::game::test
