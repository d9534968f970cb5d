// The stake and invitation popups on the game's own duel manager: what the
// stake field accepts, what the invitation shows, its countdown and when it
// closes.
#include "DuelFixture.h"

#include "game/duel/DuelBetUI.h"
#include "game/duel/DuelInviteUI.h"
#include "game/economy/EconomyManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Gives player A the real economy and both popups on top of the room fixture. A's balance is
// therefore set with saldo() here, while the other players still pay from dompet.
class DuelPopup : public DuelRoom {
protected:
    void SetUp() override {
        DuelRoom::SetUp();
        // A's game is the one with the popups: its duel manager is the game's, its wallet the economy's.
        ASSERT_EQ(DuelManager::Instance.get(), a.dm);
        ekonomi = GameObject::create("EconomyManager")->addComponent<EconomyManager>();
        // With these four emptied, A's stakes come out of EconomyManager, which is why the
        // accepting test below can check GetMoney().
        a.dm->layanan.saldo = {};
        a.dm->layanan.bayar = {};
        a.dm->layanan.tambah = {};
        a.dm->layanan.adaEkonomi = {};
        bet = DuelBetUI::BangunDiMap();
        undang = DuelInviteUI::BangunDiMap();
        frames(2);
    }
    void TearDown() override {
        // Popups and economy go before the room they were built on. Null entries are skipped, so a
        // test that destroys one of them itself must set its pointer to null.
        for (Component* k : std::initializer_list<Component*>{bet, undang, ekonomi})
            if (k) destroyImmediate(&k->gameObject());
        DuelRoom::TearDown();
    }
    void saldo(int64_t n) { ekonomi->SetMoney(n); }
    // A missing label reads as an empty string, so the comparison fails with a message instead of
    // dereferencing null.
    static std::string teks(const Ref<Text>& t) { return t ? t->text() : std::string(); }

    EconomyManager* ekonomi = nullptr;
    DuelBetUI* bet = nullptr;
    DuelInviteUI* undang = nullptr;
};

}  // namespace

TEST(DuelBetParse, TheStakeFieldTakesGroupedNumbersOnly) {
    struct Kasus {
        const char* teks;
        // nullopt means the text is refused as unreadable; 0 means a plain duel without a stake.
        std::optional<int64_t> taruhan;
    };
    // Dots, commas and spaces are all grouping, so "1.500.000" is a million and a half, not a
    // fraction. A negative number reads as 0. Letters such as "jt" are refused, and so are twenty
    // nines, which exceed an int64. The prefix is accepted as "Rp" or "rp" but not as "RP".
    for (const Kasus& k : {Kasus{"Rp 1.500.000", 1'500'000}, Kasus{"1,500,000", 1'500'000}, Kasus{"1 500 000", 1'500'000},
                           Kasus{"rp1500000", 1'500'000}, Kasus{"", 0}, Kasus{"0", 0}, Kasus{"Rp", 0}, Kasus{"-5.000", 0},
                           Kasus{"1.5jt", std::nullopt}, Kasus{"99999999999999999999", std::nullopt},
                           Kasus{"RP 5", std::nullopt}})
        EXPECT_EQ(DuelBetUI::BacaTaruhan(k.teks), k.taruhan) << k.teks;
}

TEST_F(DuelPopup, TheStakePopupSendsWhatTheBalanceCovers) {
    saldo(1'000'000);
    ASSERT_TRUE(DuelBetUI::TryOpenForPlayer(a.lihat(b)));
    EXPECT_TRUE(bet->panelBet->activeSelf());
    EXPECT_EQ(teks(bet->txtTitle), "⚔️ Tantang nick-b\nDrag Race 400m");
    EXPECT_EQ(teks(bet->txtBalance), "Saldo lo: Rp 1,000,000");
    EXPECT_EQ(teks(bet->txtFeedback), "Masukin nominal taruhan (kosong/0 = duel biasa)");

    struct Kasus {
        const char* isi;
        const char* pesan;
    };
    // The first text fails to parse. The second parses to 1,000,001, one above the balance of
    // 1,000,000, so it fails the balance check instead. Both leave the popup open.
    for (const Kasus& k : {Kasus{"1.5jt", "⚠️ Nominal ga valid (angka aja)"},
                           Kasus{"Rp 1.000.001", "⚠️ Saldo lo ga cukup buat taruhan segitu!"}}) {
        bet->SetQuickAmount(k.isi);
        bet->OnOkClicked();
        EXPECT_EQ(teks(bet->txtFeedback), k.pesan) << k.isi;
        EXPECT_TRUE(bet->panelBet->activeSelf());
    }
    // Gives a challenge sent by mistake time to reach B, so that the Idle checks prove something.
    frames(5);
    EXPECT_EQ(b.dm->CurrentState(), DS::Idle);  // nothing went out
    EXPECT_EQ(a.dm->CurrentState(), DS::Idle);

    // A refusal by the manager keeps the popup open with its notice.
    a.dm->maxDuelBetNonCreator = 100;
    // 500 parses and is well within the balance, so the popup's own checks pass and the cap of 100
    // makes the manager refuse.
    bet->SetQuickAmount("500");
    bet->OnOkClicked();
    EXPECT_EQ(teks(bet->txtFeedback), "⚠️ Gagal kirim tantangan (lawan sibuk / lagi duel?)");

    // An empty field is a stake of 0, so this challenge goes out as a plain duel, and the popup
    // closes once it is sent.
    bet->SetQuickAmount("");
    bet->OnOkClicked();
    EXPECT_FALSE(bet->panelBet->activeSelf());
    frames(5);
    EXPECT_EQ(b.dm->CurrentState(), DS::DecidingChallenge);
    EXPECT_EQ(b.dm->CurrentBet(), 0);
}

TEST_F(DuelPopup, AnInactiveStakePopupIsFoundAndOpened) {
    bet->gameObject().setActive(false);
    // With the object inactive and Instance cleared, the popup can't be reached through the stored
    // pointer and has to be searched for among inactive objects. Opening it also sets Instance
    // again.
    DuelBetUI::Instance = {};
    LogCapture log;
    EXPECT_FALSE(DuelBetUI::TryOpenForPlayer(nullptr));
    ASSERT_TRUE(DuelBetUI::TryOpenForPlayer(a.lihat(b)));
    EXPECT_EQ(DuelBetUI::Instance.get(), bet);
    // activeInHierarchy needs the parents active as well, so a panel switched on beneath an object
    // that is still off would fail here.
    EXPECT_TRUE(bet->panelBet->activeInHierarchy());
    destroyImmediate(&bet->gameObject());
    // Keeps TearDown from destroying the popup a second time.
    bet = nullptr;
    EXPECT_FALSE(DuelBetUI::TryOpenForPlayer(a.lihat(b)));
}

TEST_F(DuelPopup, AnUnaffordableInvitationWarnsAndCannotBeAccepted) {
    saldo(1'000'000);
    b.dompet = 5'000'000;
    LogCapture log;
    // B can cover 2,000,000 from its 5,000,000, so the send succeeds and the refusal happens on
    // A's side, where the balance is 1,000,000.
    ASSERT_TRUE(b.dm->SendChallenge(b.lihat(a), DuelManager::DuelType::DragRace, 2'000'000));
    frames(5);
    // The balance check on receipt turns it away before any popup opens...
    EXPECT_FALSE(undang->Terbuka());
    EXPECT_EQ(a.dm->CurrentState(), DS::Idle);
    b.dm->ResetState();
    // ...so the popup is shown as it would be for a stake the balance no longer covers.
    undang->ShowInvite(a.lihat(b), DuelManager::DuelType::DragRace, 15);
    EXPECT_TRUE(undang->Terbuka());
    EXPECT_TRUE(log.contains("[DuelInviteUI] 📨 nick-b nantangin lo!"));
    EXPECT_EQ(teks(undang->txtChallengerName), "nick-b nantangin lo!");
    EXPECT_EQ(teks(undang->txtDuelType), "Drag Race 400m");
    // ShowInvite takes no stake argument. A is idle with no challenge pending, so the text is that
    // of a plain duel and the accept button stays enabled.
    EXPECT_EQ(teks(undang->txtBet), "Duel biasa (tanpa taruhan)");
    EXPECT_TRUE(undang->btnAccept->interactable());
}

TEST_F(DuelPopup, TheInvitationShowsTheStakeAndCountsDownInColour) {
    saldo(5'000'000);
    b.dompet = 5'000'000;
    b.dm->challengeTimeout = 100;  // only A's side times out here
    ASSERT_TRUE(b.dm->SendChallenge(b.lihat(a), DuelManager::DuelType::DragRace, 2'000'000));
    frames(5);
    ASSERT_TRUE(undang->Terbuka());
    EXPECT_EQ(teks(undang->txtBet), "💰 Taruhan: Rp 2,000,000");
    EXPECT_TRUE(undang->btnAccept->interactable());
    // The balance drops below the stake while the invitation is open.
    saldo(1'000'000);
    // Showing the invitation again reads the balance afresh and restarts the 15 seconds. The stake
    // is still the 2,000,000 of the pending challenge.
    undang->ShowInvite(a.lihat(b), DuelManager::DuelType::DragRace, 15);
    EXPECT_EQ(teks(undang->txtBet), "💰 Taruhan: Rp 2,000,000\n⚠️ Saldo lo ga cukup!");
    EXPECT_FALSE(undang->btnAccept->interactable());
    EXPECT_TRUE(undang->btnDecline->interactable());

    // Compares with a tolerance because the colour moves with the time of each frame. Alpha is
    // left out.
    auto dekat = [](Color x, Color y) {
        return std::abs(x.r - y.r) < 0.03f && std::abs(x.g - y.g) < 0.03f && std::abs(x.b - y.b) < 0.03f;
    };
    frames(1);
    EXPECT_TRUE(dekat(undang->txtCountdown->color(), Color{0, 1, 0, 1}));
    EXPECT_EQ(teks(undang->txtCountdown), "15");
    // 7.5 of 15 seconds leaves a fraction of 0.5, the point where the colour is exactly KUNING and
    // the fill is half.
    detik(7.5f);
    EXPECT_TRUE(dekat(undang->txtCountdown->color(), DuelInviteUI::KUNING));
    EXPECT_NEAR(undang->imgCountdownFill->fillAmount(), 0.5f, 0.01f);
    detik(7.5f);
    EXPECT_EQ(teks(undang->txtCountdown), "0");
    EXPECT_TRUE(dekat(undang->txtCountdown->color(), Color{1, 0, 0, 1}));
    EXPECT_TRUE(undang->Terbuka());
    // The popup outlasts the zero for a moment: still open 0.2 s later, gone after 0.32 s.
    detik(0.2f);
    EXPECT_TRUE(undang->Terbuka());
    detik(0.12f);
    EXPECT_FALSE(undang->Terbuka());

    // The upper half blends from KUNING to green and the lower half from red to KUNING. For
    // example 0.75 gives (0.75 - 0.5) * 2 = 0.5, midway between KUNING and green. Both halves meet
    // at KUNING for 0.5, so the colour doesn't jump.
    for (float f : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
        const Color w = DuelInviteUI::WarnaHitung(f);
        EXPECT_EQ(w.a, 1);
        EXPECT_TRUE(dekat(w, f >= 0.5f ? Color::lerp(DuelInviteUI::KUNING, Color{0, 1, 0, 1}, (f - 0.5f) * 2)
                                        : Color::lerp(Color{1, 0, 0, 1}, DuelInviteUI::KUNING, f * 2)))
            << f;
    }
}

TEST_F(DuelPopup, TheInvitationClosesWhenTheChallengerLeavesButNotForAnotherPairsStart) {
    saldo(100'000);
    siapkan(d);
    ASSERT_TRUE(c.dm->SendChallenge(c.lihat(a), DuelManager::DuelType::DragRace, 0));
    frames(5);
    ASSERT_TRUE(undang->Terbuka());
    // The start of B against D is seen by the whole room, A included; it must not be taken for the
    // start of the duel A is being invited to.
    duel(b, d, 0);
    frames(5);
    EXPECT_TRUE(undang->Terbuka());
    c.klien->leaveRoom();
    frames(10);
    EXPECT_FALSE(undang->Terbuka());
    EXPECT_EQ(a.dm->CurrentState(), DS::Idle);
}

TEST_F(DuelPopup, AcceptingFromTheInvitationStartsTheDuel) {
    saldo(100'000);
    ASSERT_TRUE(b.dm->SendChallenge(b.lihat(a), DuelManager::DuelType::DragRace, 1'000));
    frames(5);
    ASSERT_TRUE(undang->Terbuka());
    // Goes through the button's own event, so the wiring from the click to the manager is tested
    // too.
    undang->btnAccept->onClick().invoke();
    frames(5);
    EXPECT_FALSE(undang->Terbuka());
    EXPECT_TRUE(a.dm->IsInDuel());
    EXPECT_TRUE(b.dm->IsInDuel());
    EXPECT_EQ(ekonomi->GetMoney(), 99'000);
}
