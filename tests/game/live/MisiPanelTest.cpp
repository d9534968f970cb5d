#include "LiveFixture.h"
#include "game/economy/EkonomiRebase.h"
#include "game/live/MissionItemUI.h"
#include "platform/text/Culture.h"
#include "platform/ui/Button.h"

namespace zup::game::test {
namespace {

class MisiPanelTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        Culture::setCurrent(Culture::englishUnitedStates());
        m = BuatDengan({"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"});
        panel = BuatPanel();
        Transform& akar = panel->gameObject().transform();
        panel->notificationBadge = &RectTransform::create("Badge", &akar)->gameObject();
        panel->notificationCount = RectTransform::create("Jumlah", &akar)->gameObject().addComponent<Text>();
        panel->timerText = RectTransform::create("Timer", &akar)->gameObject().addComponent<Text>();
        panel->missionPanel = &RectTransform::create("PanelMisi", &akar)->gameObject();
        FrameLoop::runFrames(2, 0.02f);
    }
    void TearDown() override {
        EkonomiRebase::FITUR_AKTIF = true;
        LiveTest::TearDown();
    }
    /// A row with every part it switches wired.
    MissionItemUI* Baris() {
        RectTransform* r = RectTransform::create("Misi");
        auto* row = r->gameObject().addComponent<MissionItemUI>();
        row->claimButton = RectTransform::create("BtnKlaim", &r->transform())->gameObject().addComponent<Button>();
        row->rerollButton = RectTransform::create("BtnGanti", &r->transform())->gameObject().addComponent<Button>();
        row->completedOverlay = &RectTransform::create("Selesai", &r->transform())->gameObject();
        row->claimedOverlay = &RectTransform::create("Diklaim", &r->transform())->gameObject();
        row->progressText = RectTransform::create("Progres", &r->transform())->gameObject().addComponent<Text>();
        return row;
    }
    static std::string Keadaan(MissionItemUI& r) {
        std::string s;
        for (GameObject* g : {&r.claimButton->gameObject(), &r.rerollButton->gameObject(), r.completedOverlay.get(),
                              r.claimedOverlay.get()})
            s += g->activeSelf() ? '1' : '0';
        return s;
    }
    DailyMissionManager* m = nullptr;
    DailyMissionUI* panel = nullptr;
};

TEST_F(MisiPanelTest, TheBadgeCountsRewardsWaitingAndHidesWhileThePanelIsOpen) {
    m->TrackTopSpeed(90);
    m->UpdateMissionProgress(MissionType::Watch_Ad, 2);
    EXPECT_EQ(panel->SiapKlaim(), 2);
    panel->RefreshUI();
    EXPECT_TRUE(panel->notificationBadge->activeSelf());
    EXPECT_EQ(panel->notificationCount->text(), "2");
    panel->OpenPanel();
    EXPECT_FALSE(panel->notificationBadge->activeSelf());
    EXPECT_TRUE(m->ClaimMissionReward(0));
    panel->ClosePanel();
    EXPECT_TRUE(panel->notificationBadge->activeSelf());
    EXPECT_EQ(panel->notificationCount->text(), "1");
}

TEST_F(MisiPanelTest, TheCountdownRunsToTheNextReset) {
    Setel(lokal(2026, 12, 30, 23, 59, 59));
    panel->UpdateTimer();
    EXPECT_EQ(panel->timerText->text(), "00:00:01");
    Setel(lokal(2026, 12, 31, 0, 0, 1));
    panel->UpdateTimer();
    EXPECT_EQ(panel->timerText->text(), "23:59:59");
}

TEST_F(MisiPanelTest, ARowShowsItsMissionsStateAndRerollsRunOut) {
    MissionItemUI* row = Baris();
    row->Setup(m->activeMissions[0], 0);
    EXPECT_EQ(Keadaan(*row), "0100");  // in progress: reroll only
    EXPECT_EQ(row->progressText->text(), "0/80");
    m->TrackTopSpeed(85);
    row->Setup(m->activeMissions[0], 0);
    EXPECT_EQ(Keadaan(*row), "1010");  // waiting: claim and the completed overlay
    row->OnClaimClicked();
    EXPECT_EQ(Keadaan(*row), "0001");  // claimed overlay only
    EXPECT_TRUE(m->activeMissions[0]->isClaimed);

    MissionItemUI* lain = Baris();
    lain->Setup(m->activeMissions[1], 1);
    EXPECT_TRUE(lain->rerollButton->interactable());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m->RerollMissionWithAds(1));
    lain->Setup(m->activeMissions[1], 1);
    EXPECT_FALSE(lain->rerollButton->interactable());
    lain->OnRerollClicked();
    EXPECT_EQ(panel->PesanTerakhir(), "Jatah ganti misi hari ini udah abis.");
    EXPECT_TRUE(AdaLog("[Misi] Jatah ganti misi hari ini udah abis."));
}

TEST_F(MisiPanelTest, RewardChipsShowTheAmountPaid) {
    struct Case {
        RewardType tipe;
        int32_t jumlah;
        bool rebase;
        const char* teks;
    };
    for (Case c : {Case{RewardType::Coin, 5000000, true, "Rp 2,300,000"}, Case{RewardType::Coin, 5000000, false, "Rp 5,000,000"},
                   Case{RewardType::Diamond, 50, true, "Rp 50"}}) {
        EkonomiRebase::FITUR_AKTIF = c.rebase;
        RectTransform* r = RectTransform::create("Chip");
        auto* chip = r->gameObject().addComponent<RewardItemUI>();
        chip->rewardAmountText = r->gameObject().addComponent<Text>();
        chip->Setup(RewardData{c.tipe, c.jumlah, ""});
        EXPECT_EQ(chip->rewardAmountText->text(), c.teks) << c.jumlah;
    }
    EXPECT_STREQ(RewardItemUI::NamaIkon(RewardType::Diamond), "icon_diamond");
    EXPECT_STREQ(RewardItemUI::NamaIkon(RewardType::EXP), "");
}

TEST_F(MisiPanelTest, AdvertsThatCannotShowReplaceNothing) {
    const auto ids = Ids(*m);
    panel->WatchAdForRerollSingle(1);
    EXPECT_EQ(panel->PesanTerakhir(), "Iklan belum siap, coba lagi nanti.");
    EXPECT_EQ(Ids(*m), ids);
    EXPECT_EQ(m->rerollAdsUsedToday, 0);
    m->rerollAllAdsProgress = 6;
    panel->OnRerollAllAdsClicked();  // six adverts already watched: replaced at once
    EXPECT_EQ(panel->PesanTerakhir(), "Semua misi udah diganti.");
    EXPECT_NE(Ids(*m), ids);
    panel->OnRerollAllAdsClicked();
    EXPECT_EQ(panel->PesanTerakhir(), "Jatah ganti semua misi hari ini udah abis.");
}

}  // namespace
}  // namespace zup::game::test
