// The gacha screen as the lobby builds it: costs and their colours, the pity
// bar and its tween, the free pull's countdown, the confirmation, the cards
// and the reveal's single and ten-pull sequences with the summary.
#include "GachaFixture.h"

#include <cmath>

#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/live/GachaCardItem.h"
#include "game/live/GachaConfirmPopup.h"
#include "game/live/GachaRevealUI.h"
#include "game/live/GachaRewardApplier.h"
#include "game/live/GachaUI.h"
#include "game/live/LobiGacha.h"
#include "platform/core/Time.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/text/NumberFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

// Taps the gacha screen's real buttons and reads its labels by object path, on simulated frames. A
// test sets a balance or a saved counter, opens the screen, acts, lets some seconds pass and
// checks what is shown. A tapped pull goes through the confirmation to the service and on to the
// reveal, while some tests enter halfway by calling the pull or reveal methods. The screen must be
// open before its parts are read, and its reopening is what picks up changed data.
std::string n0(int64_t v) { return NumberFormat::format(v, "N0"); }

// Adds to the base fixture a screen built on demand, a hook that moves the tweens and a clock tied
// to the frames. A check placed 0.24 s into an animation therefore lands on the same frame in each
// run.
class GachaLayarTest : public GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        FrameLoop::setRealClockFollowsFrames(true);
        // Tweens need the engine to be updated, and this hook does it once a frame. Both deltas
        // are passed because a tween on unscaled time must go on while the time scale is zero.
        tween = FrameLoop::addHook(FrameHook::AfterUpdate,
                                   [] { TweenEngine::shared().update(Time::deltaTime(), Time::unscaledDeltaTime()); });
        // With one Common coin as the whole pool the draw is certain, so a pull below the
        // threshold raises the pity counter by exactly one.
        banner->rewardPool = {koin("k", GachaRarity::Common, 1)};
        banner->enableFreeDailyPull = true;
        layanan();
        token();
    }
    void TearDown() override {
        // One test stops the time scale, so it is restored here, and tweens are killed before the
        // hook that drives them goes.
        Time::setTimeScale(1);
        TweenEngine::shared().killAll();
        FrameLoop::removeHook(tween);
        FrameLoop::setRealClockFollowsFrames(false);
        GachaTest::TearDown();
    }
    GachaUI& buka() {
        // Built once per test. A later call activates the same screen again, which is how the
        // loops below reopen it after changing a price or a counter.
        if (!ui) ui = BangunLayarGacha(banner);
        ui->gameObject().setActive(true);
        jalan(0.02f);
        return *ui;
    }
    void jalan(float detik) {
        // Rounding keeps float error from costing a frame: 0.3 s gives 15 steps of 20 ms, and a
        // tiny time still runs one. The clock moves by the same 20 ms, so countdowns and
        // animations stay together.
        const int n = std::max(1, int(std::lround(detik / 0.02f)));
        for (int i = 0; i < n; ++i) {
            clock->advance(TimeSpan::fromMilliseconds(20));
            FrameLoop::runFrames(1, 0.02f);
        }
    }
    // Raises the click event directly, whether or not the button is interactable or covered. A
    // missing object fails the assertion, which leaves this helper but not the calling test.
    static void tekan(const char* jalur) {
        GameObject* go = GameObject::find(jalur);
        ASSERT_NE(go, nullptr) << jalur;
        go->getComponent<Button>()->onClick().invoke();
    }
    // False stands for hidden, hidden by a parent and absent alike.
    static bool tampil(const char* jalur) {
        GameObject* go = GameObject::find(jalur);
        return go && go->activeInHierarchy();
    }
    static std::string teks(const char* jalur) {
        GameObject* go = GameObject::find(jalur);
        Text* t = go ? go->getComponent<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    GachaRevealUI& reveal() const { return *ui->revealUI; }

    GachaUI* ui = nullptr;
    int tween = 0;
};

TEST_F(GachaLayarTest, TheSavingLabelShowsOnlyForARealSaving) {
    struct Kasus {
        int64_t per10;
        bool tampak;
    };
    // The middle case is the border: 500,000 equals ten single pulls, and an equal price is no
    // saving. The expected figure comes from Cost1() and Cost10(), the prices the screen uses, not
    // from the number set here.
    for (auto [per10, tampak] : {Kasus{450'000, true}, Kasus{500'000, false}, Kasus{600'000, false}}) {
        SCOPED_TRACE(per10);
        banner->costPer10Pull = per10;
        GachaUI& u = buka();
        EXPECT_EQ(tampil("GachaUI/Layar/Hemat"), tampak);
        if (tampak) EXPECT_EQ(teks("GachaUI/Layar/Hemat"), "Hemat " + n0(10 * u.Cost1() - u.Cost10()) + "!");
        u.gameObject().setActive(false);
    }
}

TEST_F(GachaLayarTest, EachPullButtonsNameStandsAboveItsPriceStrip) {
    buka();
    for (const std::string tombol : {"GachaUI/Layar/Btn1x", "GachaUI/Layar/Btn10x"}) {
        SCOPED_TRACE(tombol);
        GameObject* label = GameObject::find(tombol + "/Label");
        GameObject* strip = GameObject::find(tombol + "/LatarHarga");
        ASSERT_TRUE(label && strip);
        // World y of the name's bottom edge and the strip's top edge (corners from bottom-left, clockwise).
        const float bawahNama = RectTransform::of(*label).worldCorners()[0].y;
        const float atasStrip = RectTransform::of(*strip).worldCorners()[1].y;
        EXPECT_GE(bawahNama, atasStrip);
    }
}

TEST_F(GachaLayarTest, ABalanceBetweenTheCostsColoursThemAndTheTenPullNamesTheShortfall) {
    GachaUI& u = buka();
    // At prices of 1,000 and 9,000 this is a balance of 1,500: enough for one pull, 7,500 short of
    // ten.
    saldo(u.Cost1() + 500);
    EconomyManager::OnMoneyChanged.raise();
    EXPECT_EQ(u.costPull1xText->color(), GachaUI::kEmas);
    EXPECT_EQ(u.costPull10xText->color(), GachaUI::kMerah);
    EXPECT_TRUE(u.btnPull1x->interactable());
    // The ten-pull button stays enabled although it can't be paid, because the tap on it is what
    // brings up the missing amount.
    EXPECT_TRUE(u.btnPull10x->interactable());
    tekan("GachaUI/Layar/Btn10x");
    ASSERT_TRUE(tampil("GachaUI/Layar/Info"));
    EXPECT_EQ(teks("GachaUI/Layar/Info/Judul"), "⚠️ GAGAL");
    const std::string pesan = teks("GachaUI/Layar/Info/Pesan");
    EXPECT_NE(pesan.find("Kurang: <color=#FF6B6B>" + n0(u.Cost10() - u.Cost1() - 500) + "</color>"), std::string::npos) << pesan;
    EXPECT_FALSE(tampil("GachaConfirmPopup/Panel")) << "no popup for a shortage";
    EXPECT_EQ(GachaService::GetTotalPulls(banner.get()), 0);
    tekan("GachaUI/Layar/Info/BtnTutup");
    EXPECT_FALSE(tampil("GachaUI/Layar/Info"));
}

TEST_F(GachaLayarTest, PityAtTheThresholdPromisesTheJackpotWithAFullBar) {
    // 50 is the threshold and 57 lies past it. Both must fill the bar, so the ratio stops at 1
    // instead of reaching 1.14.
    for (int pity : {50, 57}) {
        prefs().setInt(banner->PityKey(), pity);
        GachaUI& u = buka();
        jalan(0.6f);
        EXPECT_EQ(teks("GachaUI/Layar/Pity/Sisa"), "🎯 PUTARAN INI PASTI JACKPOT!");
        EXPECT_FLOAT_EQ(u.pityProgressBar->normalizedValue(), 1.0f);
        u.gameObject().setActive(false);
    }
    prefs().setInt(banner->PityKey(), 47);
    buka();
    EXPECT_EQ(teks("GachaUI/Layar/Pity/Sisa"), "3 putar lagi pasti dapat <b>Mythic</b>");
    EXPECT_EQ(teks("GachaUI/Layar/Pity/Jumlah"), "47/50");
}

TEST_F(GachaLayarTest, ReopeningLeavesThePityBarStillAndAPullMovesItOnRealTime) {
    prefs().setInt(banner->PityKey(), 10);
    GachaUI& u = buka();
    jalan(0.6f);
    ASSERT_FLOAT_EQ(u.pityProgressBar->value(), 10);
    u.gameObject().setActive(false);
    u.gameObject().setActive(true);
    EXPECT_FLOAT_EQ(u.pityProgressBar->value(), 10) << "within 0.01: set at once, no tween";
    EXPECT_FALSE(TweenEngine::shared().isTweening(u.pityProgressBar.get()));
    // With scaled time stopped, the bar can move only if its tween counts unscaled time.
    Time::setTimeScale(0);
    saldo(u.Cost1());
    u.DoPullSingle();
    // Twelve frames in, the bar must lie strictly between 10 and 11, which rules out a jump. After
    // 27 frames it must have arrived.
    jalan(0.24f);
    const float tengah = u.pityProgressBar->value();
    EXPECT_GT(tengah, 10.0f);
    EXPECT_LT(tengah, 11.0f);
    jalan(0.3f);
    EXPECT_FLOAT_EQ(u.pityProgressBar->value(), 11);
}

TEST_F(GachaLayarTest, TheFreeCountdownTicksFreezesAtZeroAndARefreshFreesTheButton) {
    banner->freeDailyCooldownHours = 1;
    GachaUI& u = buka();
    EXPECT_EQ(teks("GachaUI/Layar/Gratis/Status"), "TERSEDIA!");
    tekan("GachaUI/Layar/Gratis/BtnGratis");
    jalan(0.04f);
    EXPECT_FALSE(u.btnFreeDaily->interactable());
    const std::string awal = teks("GachaUI/Layar/Gratis/Status");
    EXPECT_EQ(awal.substr(awal.size() - 5), " lagi");
    jalan(1.0f);
    EXPECT_NE(teks("GachaUI/Layar/Gratis/Status"), awal) << "the per-frame countdown moves";
    // Passes the one-hour cool-down in one step. The running countdown does not turn into the
    // ready text by itself; reopening the screen is what reads the availability again.
    clock->advance(TimeSpan::fromMinutes(61));
    jalan(0.04f);
    EXPECT_FALSE(u.btnFreeDaily->interactable()) << "frozen until the next refresh";
    EXPECT_NE(teks("GachaUI/Layar/Gratis/Status"), "TERSEDIA!");
    u.gameObject().setActive(false);
    u.gameObject().setActive(true);
    EXPECT_EQ(teks("GachaUI/Layar/Gratis/Status"), "TERSEDIA!");
    EXPECT_TRUE(u.btnFreeDaily->interactable());
}

TEST_F(GachaLayarTest, CountdownTexts) {
    struct Kasus {
        TimeSpan t;
        const char* teks;
    };
    // The suffix d stands for seconds, not days. From one hour up the seconds are dropped, so 1 h
    // 5 min 9 s reads "1j 5m lagi", and hours run on past 24 instead of becoming days.
    for (auto [t, s] : {Kasus{TimeSpan::fromParts(0, 1, 5, 9), "1j 5m lagi"}, Kasus{TimeSpan::fromHours(26), "26j 0m lagi"},
                        Kasus{TimeSpan::fromSeconds(45), "45d lagi"}, Kasus{TimeSpan::fromSeconds(125), "2m 5d lagi"},
                        Kasus{TimeSpan::zero(), "0d lagi"}})
        EXPECT_EQ(GachaUI::FormatCountdown(t), s);
}

TEST_F(GachaLayarTest, ConfirmingTwiceRunsThePullOnceAndTheRevealGetsTheContext) {
    GachaUI& u = buka();
    saldo(5'000);
    tekan("GachaUI/Layar/Btn1x");
    ASSERT_TRUE(tampil("GachaConfirmPopup/Panel"));
    EXPECT_EQ(teks("GachaConfirmPopup/Panel/Judul"), "Putar 1x?");
    EXPECT_EQ(teks("GachaConfirmPopup/Panel/Biaya"), "💰 " + n0(u.Cost1()));
    EXPECT_EQ(teks("GachaConfirmPopup/Panel/Sisa"), "Sisa setelah: " + n0(5'000 - u.Cost1()));
    // Kept in a pointer so that the second click still reaches the button after the first has
    // closed the panel. The pending pull must be gone by then, since the balance would cover
    // another.
    Button* ya = GameObject::find("GachaConfirmPopup/Panel/BtnYa")->getComponent<Button>();
    ya->onClick().invoke();
    ya->onClick().invoke();
    EXPECT_FALSE(tampil("GachaConfirmPopup/Panel"));
    EXPECT_EQ(GachaService::GetTotalPulls(banner.get()), 1);
    EXPECT_TRUE(tampil("GachaRevealUI/Panel"));
    tekan("GachaUI/Layar/Btn1x");
    tekan("GachaConfirmPopup/Panel/BtnBatal");
    EXPECT_FALSE(u.confirmPopup->Menunggu());
    EXPECT_EQ(GachaService::GetTotalPulls(banner.get()), 1);
}

TEST_F(GachaLayarTest, CardsShowDuplicatesAndRebasedCoins) {
    buka();
    GachaCardItem& k = *ui->revealUI->singleCard;
    auto part = hadiah("part", GachaRewardType::PremiumPart, GachaRarity::Epic, 1, "EXHAUSTPIPE_CUSTOM");
    // After the entry come the new flag, the coin compensation and the pity flag: here an owned
    // part worth 2,000 coins, won by pity.
    k.Setup(GachaPullResult::Success(part, false, 2'000, true, false));
    EXPECT_TRUE(k.duplicateBadge->activeSelf());
    EXPECT_TRUE(k.pityBadge->activeSelf());
    EXPECT_EQ(k.coinCompText->text(), "+2,000");
    EXPECT_EQ(k.rarityText->text(), "EPIC");
    int bintang = 0;
    for (auto& s : k.starImages) bintang += s->gameObject().activeSelf();
    EXPECT_EQ(bintang, 3);
    EXPECT_EQ(k.rarityFrameImage->color(), k.colorEpic);
    auto besar = koin("besar", GachaRarity::Legendary, 1, 75'000'000);
    k.Setup(GachaPullResult::Success(besar, true, 0, false, false));
    // Taken from the applier, so the card has to show what a win really pays. The short form in
    // the name is expected while the rebase is active.
    const int64_t jumlah = GachaRewardApplier::JumlahKoin(besar.get());
    ASSERT_TRUE(EkonomiRebase::Aktif());
    EXPECT_EQ(k.nameText->text(), "Bonus Coin " + EkonomiRebase::Singkat(jumlah));
    EXPECT_EQ(k.coinCompText->text(), "+" + n0(jumlah));
    EXPECT_FALSE(k.duplicateBadge->activeSelf());
    k.Setup(GachaPullResult::Failed("x"));
    EXPECT_FALSE(k.gameObject().activeSelf());
}

TEST_F(GachaLayarTest, SkippingTheSuspenseFlashesThenShowsTheCardAndTheButton) {
    GachaUI& u = buka();
    saldo(u.Cost1());
    u.DoPullSingle();
    jalan(0.3f);
    EXPECT_FALSE(tampil("GachaRevealUI/Panel/Kilat"));
    tekan("GachaRevealUI/Panel/BtnLewati");
    jalan(0.04f);
    EXPECT_TRUE(tampil("GachaRevealUI/Panel/Kilat"));
    EXPECT_FALSE(tampil("GachaRevealUI/Panel/Tunggal/Kartu"));
    // About 0.48 s after the skip the card is out but the closing button is not. A tap in this gap
    // must not close the reveal; 0.54 s later the button is there.
    jalan(0.44f);
    EXPECT_FALSE(tampil("GachaRevealUI/Panel/Kilat"));
    EXPECT_TRUE(tampil("GachaRevealUI/Panel/Tunggal/Kartu"));
    EXPECT_FALSE(tampil("GachaRevealUI/Panel/BtnLanjut"));
    u.revealUI->OnTapToContinue();
    EXPECT_TRUE(tampil("GachaRevealUI/Panel")) << "a tap while animating is ignored";
    jalan(0.54f);
    EXPECT_TRUE(tampil("GachaRevealUI/Panel/BtnLanjut"));
    int ditutup = 0;
    auto t = GachaRevealUI::OnRevealClosed.add([&] { ++ditutup; });
    tekan("GachaRevealUI/Panel/BtnLanjut");
    GachaRevealUI::OnRevealClosed.remove(t);
    EXPECT_FALSE(tampil("GachaRevealUI/Panel"));
    EXPECT_EQ(ditutup, 1);
}

TEST_F(GachaLayarTest, OnlyEpicAndBetterPlayTheParticle) {
    buka();
    GachaRevealUI& r = reveal();
    auto* p = GameObject::create("Partikel")->addComponent<ParticleSystem>();
    p->main.playOnAwake = false;
    jalan(0.02f);
    r.rarityParticle = p;
    for (GachaRarity rar : {GachaRarity::Common, GachaRarity::Rare, GachaRarity::Epic, GachaRarity::Mythic}) {
        SCOPED_TRACE(NamaRarity(rar));
        // Clears the last round's play state, which could otherwise be counted for the next
        // rarity.
        p->stop(ParticleStopBehavior::StopEmittingAndClear);
        r.ShowSinglePull(GachaPullResult::Success(koin("k", rar, 1), true, 0, false, false));
        jalan(1.5f + 0.5f);
        EXPECT_EQ(p->isPlaying(), rar >= GachaRarity::Epic);
        jalan(0.6f);
        EXPECT_TRUE(tampil("GachaRevealUI/Panel/BtnLanjut"));
        tekan("GachaRevealUI/Panel/BtnLanjut");
    }
}

TEST_F(GachaLayarTest, SkippingATenPullFillsTheRestAtOnce) {
    // Cards come at 0.5, 0.75, 1.0 and 1.25 s, so at 1.30 s four are out. At 0.2 s the opening
    // pause still runs and none is.
    for (float lewatiSetelah : {0.5f + 3 * 0.25f + 0.05f, 0.2f}) {
        SCOPED_TRACE(lewatiSetelah);
        GachaUI& u = buka();
        saldo(u.Cost10());
        u.DoPullMulti();
        jalan(lewatiSetelah);
        int tampak = 0;
        for (auto& s : reveal().multiCardSlots) tampak += s->gameObject().activeSelf();
        EXPECT_EQ(tampak, lewatiSetelah > 1 ? 4 : 0);
        // The first case has 0.2 s of its card delay left, the second 0.3 s of the pause, so the
        // 0.32 s below covers both.
        tekan("GachaRevealUI/Panel/BtnLewati");
        // The loop sees the skip when the running card delay (or the opening pause) ends.
        jalan(0.32f);
        tampak = 0;
        for (auto& s : reveal().multiCardSlots) tampak += s->gameObject().activeSelf();
        EXPECT_EQ(tampak, 10);
        EXPECT_NE(teks("GachaRevealUI/Panel/Multi/Ringkasan").find("✅ 10 item BARU"), std::string::npos);
        EXPECT_FALSE(tampil("GachaRevealUI/Panel/BtnLanjut"));
        jalan(0.6f);
        EXPECT_TRUE(tampil("GachaRevealUI/Panel/BtnLanjut"));
        tekan("GachaRevealUI/Panel/BtnLanjut");
        u.gameObject().setActive(false);
    }
}

TEST_F(GachaLayarTest, TheSummaryLines) {
    buka();
    GachaRevealUI& r = reveal();
    auto part = hadiah("part", GachaRewardType::PremiumPart, GachaRarity::Rare, 1, "X");
    auto duplikat = GachaPullResult::Success(part, false, 0, false, false);
    // Balance before the pull and its cost, kept for all three summaries. The first ends at 20,000
    // - 9,000 + 0 = 11,000. Ringkasan then takes the shown count, the new count and the coins;
    // duplicates are the difference, 2 - 0 and later 2 - 1.
    r.SetPullContext(20'000, 9'000);
    // Nothing new and no coins: a loss with the try-again verdict and no reward line.
    std::string s = r.Ringkasan({duplikat, duplikat}, 2, 0, 0);
    EXPECT_EQ(s,
              "<size=28>🔁 2 duplikat</size>\n\n"
              "<size=22>📊 <b>BREAKDOWN COIN:</b></size>\n"
              "<size=20>💰 Saldo Awal:    <color=#9DA3AE>20,000</color></size>\n"
              "<size=20>💸 Biaya Gacha:   <color=#FF6B6B>-9,000</color></size>\n"
              "<size=20>━━━━━━━━━━━━━━━━━━━━━━━</size>\n"
              "<size=22>💰 <b>Saldo Akhir:   <color=#FFD93D>11,000</color></b></size>\n"
              "\n"
              "<size=22>📈 Net: <color=#FF9966>-9,000</color>  📉 Coba lagi next time!</size>\n");
    // Compensation that exactly covers the cost is a gain.
    auto baru = GachaPullResult::Success(part, true, 0, false, false);
    s = r.Ringkasan({baru, duplikat}, 2, 1, 9'000);
    EXPECT_NE(s.find("<size=32><b>✅ 1 item BARU</b></size>  •  <size=28>🔁 1 duplikat</size>\n"), std::string::npos) << s;
    EXPECT_NE(s.find("🎁 Coin Reward:  <color=#5EE85E>+9,000</color>"), std::string::npos) << s;
    EXPECT_NE(s.find("📈 Net: <color=#5EE85E>+0</color>  🎉 LU UNTUNG!"), std::string::npos) << s;
    s = r.Ringkasan({baru}, 1, 1, 0);
    EXPECT_NE(s.find("💎 Tapi dapet 1 item premium!"), std::string::npos) << s;
}

TEST_F(GachaLayarTest, FewerSlotsThanResultsCountOnlyTheShownButAddEveryCoin) {
    GachaUI& u = buka();
    GachaRevealUI& r = reveal();
    // Three slots for five results: the item count follows the cards shown, but the coins of the
    // two without a slot still belong in the sum.
    r.multiCardSlots.resize(3);
    auto k = koin("k", GachaRarity::Common, 1, 500'000);
    const int64_t per = GachaRewardApplier::JumlahKoin(k.get());
    std::vector<GachaPullResult> hasil(5, GachaPullResult::Success(k, true, 0, false, false));
    r.SetPullContext(50'000, 9'000);
    r.ShowMultiPull(hasil);
    jalan(0.5f + 3 * 0.25f + 0.6f);
    const std::string s = teks("GachaRevealUI/Panel/Multi/Ringkasan");
    EXPECT_NE(s.find("✅ 3 item BARU"), std::string::npos) << s;
    EXPECT_NE(s.find("+" + n0(5 * per)), std::string::npos) << s;
    EXPECT_TRUE(tampil("GachaRevealUI/Panel/BtnLanjut"));
    (void)u;
}

TEST_F(GachaLayarTest, WithoutAServiceOrBannerThePullsSaySo) {
    GachaUI& u = buka();
    GachaService::Instance->gameObject().setActive(false);
    destroy(&GachaService::Instance->gameObject());
    jalan(0.02f);
    tekan("GachaUI/Layar/Btn1x");
    EXPECT_EQ(teks("GachaUI/Layar/Info/Pesan"), "Gacha Service belum siap.\nReload scene?");
    // The service is still missing here, yet the message names the banner, so the banner is
    // checked first.
    u.currentBanner = nullptr;
    tekan("GachaUI/Layar/Btn10x");
    EXPECT_EQ(teks("GachaUI/Layar/Info/Pesan"), "Banner belum di-set di GachaUI!");
    u.RefreshUI();
    EXPECT_EQ(hitungLog("[GACHA-UI] currentBanner null!"), 1);
}

}  // namespace
}  // namespace zup::game::test
