/*
 * Checks the mission panel, its rows, its popup and its reward chips against a live
 * DailyMissionManager. The tests change missions through the manager or through the panel's own
 * handlers, then read the resulting labels, active flags and scales. The widgets are built and
 * wired by hand, without a scene file. Animations move when the tween engine is stepped, so tests
 * that look at a scale, a fade or a delayed close advance time with Jalan.
 */
#include "LiveFixture.h"
#include "game/economy/EkonomiRebase.h"
#include "game/live/MissionItemUI.h"
#include "platform/text/Culture.h"
#include "platform/ui/Button.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {
namespace {

// SetUp wires the badge, the timer and the panel object. The canvas group and the popup stay unset
// until a test adds them, so the other tests run the panel without those parts.
class MisiPanelTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        // The amounts are expected with commas between thousands, whatever the machine's own
        // language is.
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
        // The engine is shared, so a tween still running would go on into the next test.
        TweenEngine::shared().killAll();
        // The reward chip test switches this static.
        EkonomiRebase::FITUR_AKTIF = true;
        LiveTest::TearDown();
    }
    /// Frames with the tweens run as the platform runs them.
    static void Jalan(int n) {
        for (int i = 0; i < n; ++i) {
            // Each pass is 0.02 s for frames and tweens alike, so 15 passes make 0.3 s and 20 make
            // 0.4 s.
            FrameLoop::runFrames(1, 0.02f);
            TweenEngine::shared().update(0.02f, 0.02f);
        }
    }
    /// A row with every part it switches wired.
    MissionItemUI* Baris() {
        RectTransform* r = RectTransform::create("Misi");
        auto* row = r->gameObject().addComponent<MissionItemUI>();
        // The row switches these parts on and off, so they are all set before the first Setup.
        row->claimButton = RectTransform::create("BtnKlaim", &r->transform())->gameObject().addComponent<Button>();
        row->rerollButton = RectTransform::create("BtnGanti", &r->transform())->gameObject().addComponent<Button>();
        row->completedOverlay = &RectTransform::create("Selesai", &r->transform())->gameObject();
        row->claimedOverlay = &RectTransform::create("Diklaim", &r->transform())->gameObject();
        row->progressText = RectTransform::create("Progres", &r->transform())->gameObject().addComponent<Text>();
        return row;
    }
    static std::string Keadaan(MissionItemUI& r) {
        // One digit for each part, in the order claim button, reroll button, completed overlay,
        // claimed overlay. It reads each part's own flag, so the state of a parent does not show.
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
    // 90 passes the target of 80 and two adverts finish the advert mission, leaving two rewards to
    // claim; the distance mission stays open.
    m->TrackTopSpeed(90);
    m->UpdateMissionProgress(MissionType::Watch_Ad, 2);
    EXPECT_EQ(panel->SiapKlaim(), 2);
    panel->RefreshUI();
    EXPECT_TRUE(panel->notificationBadge->activeSelf());
    EXPECT_EQ(panel->notificationCount->text(), "2");
    panel->OpenPanel();
    Jalan(15);  // the badge shrinks away in 0.2 s
    EXPECT_FALSE(panel->notificationBadge->activeSelf());
    // Claimed while the panel is open, so the count on closing has to be worked out again: 2
    // becomes 1.
    EXPECT_TRUE(m->ClaimMissionReward(0));
    panel->ClosePanel();
    // Active as soon as the panel closes, before any frame; only its size still has to grow.
    EXPECT_TRUE(panel->notificationBadge->activeSelf());
    EXPECT_EQ(panel->notificationCount->text(), "1");
    Jalan(20);
    EXPECT_NEAR(panel->notificationBadge->transform().localScale().x, 1, 1e-3) << "grown back in 0.3 s";
}

TEST_F(MisiPanelTest, ThePanelGrowsInAndShrinksAwayAndAWaitingClaimBreathes) {
    panel->panelCanvasGroup = panel->missionPanel->addComponent<CanvasGroup>();
    panel->OpenPanel();
    Transform& tr = panel->missionPanel->transform();
    // Both start from zero at once, before the first tween step, so the panel does not flash at
    // full size.
    EXPECT_EQ(panel->panelCanvasGroup->alpha(), 0);
    EXPECT_EQ(tr.localScale().x, 0);
    Jalan(20);
    EXPECT_NEAR(panel->panelCanvasGroup->alpha(), 1, 1e-3);
    EXPECT_NEAR(tr.localScale().x, 1, 1e-3);
    panel->ClosePanel();
    EXPECT_TRUE(panel->missionPanel->activeSelf()) << "shown while it shrinks";
    Jalan(15);
    EXPECT_FALSE(panel->missionPanel->activeSelf());

    MissionItemUI* row = Baris();
    m->TrackTopSpeed(90);
    row->Setup(m->activeMissions[0], 0);
    Transform& klaim = row->claimButton->transform();
    float besar = 1;
    // Looks at every frame of 0.8 s: the largest scale shows that the pulse reaches its peak, and
    // the check inside the loop that it never goes past it.
    for (int i = 0; i < 40; ++i) {
        Jalan(1);
        besar = std::max(besar, klaim.localScale().x);
        EXPECT_LE(klaim.localScale().x, 1.1f + 1e-3f);
    }
    EXPECT_GT(besar, 1.09f) << "the claim button pulses up to 1.1";
    row->Setup(m->activeMissions[0], 0);  // a refresh keeps the pulse going, not restarted
    Jalan(1);
    EXPECT_GT(klaim.localScale().x, 1.0f);
    EXPECT_TRUE(m->ClaimMissionReward(0));
    // The claim went straight to the manager, so the row has to be told to look at its mission
    // again.
    row->UpdateButtonStates();
    EXPECT_FALSE(row->claimButton->gameObject().activeSelf());
    EXPECT_EQ(klaim.localScale().x, 1) << "hiding stops the pulse and resets the scale";
}

TEST_F(MisiPanelTest, ThePopupFormsSetTheirLabelsButtonsAndLogLines) {
    Transform& akar = panel->gameObject().transform();
    panel->missionCompletePopup = &RectTransform::create("Popup", &akar)->gameObject();
    panel->popupMessageText = RectTransform::create("Pesan", &panel->missionCompletePopup->transform())
                                  ->gameObject().addComponent<Text>();
    auto tombol = [&](const char* nama) {
        Button* b = RectTransform::create(nama, &panel->missionCompletePopup->transform())->gameObject().addComponent<Button>();
        // The forms write their captions into a text below the button, so each button needs one.
        RectTransform::create("Label", &b->transform())->gameObject().addComponent<Text>();
        return b;
    };
    panel->popupConfirmButton = tombol("BtnYa");
    panel->popupCancelButton = tombol("BtnBatal");
    // Inactive children are searched too, so a label can be read while its button or popup is
    // hidden.
    auto labelDari = [](Button* b) { return b->gameObject().getComponentInChildren<Text>(true)->text(); };
    bool ya = false, tidak = false;

    panel->ShowConfirmWithAds("Tonton?", [&] { ya = true; }, [&] { tidak = true; });
    EXPECT_EQ(labelDari(panel->popupConfirmButton.get()), "TONTON IKLAN");
    EXPECT_EQ(labelDari(panel->popupCancelButton.get()), "BATAL");
    EXPECT_TRUE(panel->popupCancelButton->gameObject().activeSelf());
    // Cancelling runs its own callback and closes the popup as well.
    panel->popupCancelButton->onClick().invoke();
    EXPECT_TRUE(tidak);
    EXPECT_FALSE(panel->missionCompletePopup->activeSelf());

    // An empty cancel callback is accepted.
    panel->ShowConfirm("Ganti?", [&] { ya = true; }, {});
    EXPECT_EQ(labelDari(panel->popupConfirmButton.get()), "REROLL");
    panel->popupConfirmButton->onClick().invoke();
    EXPECT_TRUE(ya);

    panel->ShowError("Gagal");
    EXPECT_EQ(panel->popupMessageText->text(), "❌ Gagal");
    EXPECT_EQ(labelDari(panel->popupConfirmButton.get()), "OK");
    // An error offers nothing to decide, so only OK is left. It has no callback here and just
    // closes the popup.
    EXPECT_FALSE(panel->popupCancelButton->gameObject().activeSelf());
    panel->popupConfirmButton->onClick().invoke();
    EXPECT_FALSE(panel->missionCompletePopup->activeSelf());

    panel->ShowNotif("Halo", 1);
    // With no button to press, the notice goes away by time alone.
    EXPECT_FALSE(panel->popupConfirmButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->missionCompletePopup->activeSelf());
    // 60 passes are 1.2 s, a little over the one second asked for.
    Jalan(60);
    EXPECT_FALSE(panel->missionCompletePopup->activeSelf()) << "closed after its second";
    for (const char* baris : {"📺 KONFIRMASI IKLAN: Tonton?", "❓ KONFIRMASI: Ganti?", "❌ ERROR: Gagal", "📢 NOTIF: Halo"})
        EXPECT_TRUE(AdaLog(baris)) << baris;
}

TEST_F(MisiPanelTest, TheCountdownRunsToTheNextReset) {
    // The reset falls at local midnight, one second away.
    Setel(lokal(2026, 12, 30, 23, 59, 59));
    panel->UpdateTimer();
    EXPECT_EQ(panel->timerText->text(), "00:00:01");
    // Two seconds later the count aims at the following midnight: 24 hours less one second.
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
    // Unlike the pulse test, this claims through the row's own handler, which updates the row
    // without another Setup.
    row->OnClaimClicked();
    EXPECT_EQ(Keadaan(*row), "0001");  // claimed overlay only
    EXPECT_TRUE(m->activeMissions[0]->isClaimed);

    MissionItemUI* lain = Baris();
    lain->Setup(m->activeMissions[1], 1);
    EXPECT_TRUE(lain->rerollButton->interactable());
    // Three rerolls use up the day's allowance. Each one puts another mission at index 1, so the
    // row is set up again with the new one.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m->RerollMissionWithAds(1));
    lain->Setup(m->activeMissions[1], 1);
    EXPECT_FALSE(lain->rerollButton->interactable());
    // Called directly although the button is disabled: the handler checks the allowance itself and
    // says why it refuses.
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
    // With the rebase on, 5,000,000 coins show as 2,300,000, which is 46 percent; switched off,
    // the full amount shows. The 50 diamonds stay 50 even with it on.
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
    // A type without an icon gives an empty name, not a null pointer.
    EXPECT_STREQ(RewardItemUI::NamaIkon(RewardType::EXP), "");
}

TEST_F(MisiPanelTest, AdvertsThatCannotShowReplaceNothing) {
    const auto ids = Ids(*m);
    panel->WatchAdForRerollSingle(1);
    EXPECT_EQ(panel->PesanTerakhir(), "Iklan belum siap, coba lagi nanti.");
    EXPECT_EQ(Ids(*m), ids);
    // The allowance is spent by a reroll that happens, not by an attempt that fails.
    EXPECT_EQ(m->rerollAdsUsedToday, 0);
    m->rerollAllAdsProgress = 6;
    panel->OnRerollAllAdsClicked();  // six adverts already watched: replaced at once
    EXPECT_EQ(panel->PesanTerakhir(), "Semua misi udah diganti.");
    EXPECT_NE(Ids(*m), ids);
    // Replacing the whole list works once a day, so the second try is refused.
    panel->OnRerollAllAdsClicked();
    EXPECT_EQ(panel->PesanTerakhir(), "Jatah ganti semua misi hari ini udah abis.");
}

}  // namespace
}  // namespace zup::game::test
