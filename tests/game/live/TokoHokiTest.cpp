// The luck-token shop: offer records and their countdowns, the grid with its
// overlays, the refusals (nothing spent), and what each kind of offer pays.
#include "GachaFixture.h"

#include <cmath>

#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/live/GachaUI.h"
#include "game/live/LobiGacha.h"
#include "game/live/TokenShopItemSlot.h"
#include "game/live/TokenShopUI.h"
#include "platform/core/Time.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

using namespace zup::game::Gacha::Token;

// Plays the token shop the way a player would: it builds the gacha screen, swaps in an empty offer
// list, opens the panel, presses the real buttons and reads back labels, wallet, preferences and
// log. Offers, balances and ownership flags are normally set first, because opening the panel is
// what turns the offer list into grid slots. Time moves only through a helper that steps the test
// clock and the frame loop together, so countdowns and tweens stay in step. Slots and messages are
// looked up by object path on each call, so a lookup still works after the grid has been rebuilt.
class TokoHokiTest : public GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        // The shared tween engine gets both the scaled and the unscaled delta, which lets a tween
        // on real time keep moving at time scale 0. The returned id is kept because TearDown needs
        // it to remove the hook.
        tween = FrameLoop::addHook(FrameHook::AfterUpdate,
                                   [] { TweenEngine::shared().update(Time::deltaTime(), Time::unscaledDeltaTime()); });
        layanan();
        token();
        GachaUI* u = BangunLayarGacha(banner);
        panel = u->tokenShopPanel.get();
        toko = panel->getComponent<TokenShopUI>();
        // An empty list of its own means the grid shows only what the test adds through tawaran.
        toko->shopData = std::make_shared<TokenShopData>();
    }
    void TearDown() override {
        // Time scale and tween engine are global and outlive the test, so both are reset before
        // the base class tears down the objects that tweens may still point at.
        Time::setTimeScale(1);
        TweenEngine::shared().killAll();
        FrameLoop::removeHook(tween);
        GachaTest::TearDown();
    }
    // The returned pointer shares the record held by shopData, so a test can still fill in coins
    // or a time limit before the panel opens. The offer is one-time unless sekali is false.
    std::shared_ptr<TokenShopItem> tawaran(std::string id, GachaRewardType t, int32_t harga, bool sekali = true) {
        auto it = std::make_shared<TokenShopItem>();
        it->itemID = std::move(id);
        it->displayName = it->itemID;
        it->rewardType = t;
        it->tokenCost = harga;
        it->oneTimePurchase = sekali;
        toko->shopData->items.push_back(it);
        return it;
    }
    void buka() {
        panel->setActive(true);
        jalan(0.02f);
    }
    void jalan(float detik) {
        // Rounding keeps float error from losing a frame, and at least one frame runs: 0.5 s gives
        // 25 frames, 60.5 s gives 3025.
        const int n = std::max(1, int(std::lround(detik / 0.02f)));
        for (int i = 0; i < n; ++i) {
            // The clock moves by the same 20 ms as the frame. Expiry dates in these tests are
            // built from this clock, so stepping the frames alone would leave them standing still.
            clock->advance(TimeSpan::fromMilliseconds(20));
            FrameLoop::runFrames(1, 0.02f);
        }
    }
    TokenShopItemSlot* slot(const std::string& id) const {
        GameObject* go = GameObject::find("TokenShopUI/Panel/Grid/Item_" + id);
        return go ? go->getComponent<TokenShopItemSlot>() : nullptr;
    }
    // Needs the offer to be in the open grid already. When the purchase is refused no confirmation
    // object exists, and the helper then only runs its frame.
    void beli(const std::string& id) {
        slot(id)->buyButton->onClick().invoke();
        if (GameObject* k = GameObject::find("TokenShopUI/Panel/Konfirmasi"))
            k->transform().find("BtnYa")->gameObject().getComponent<Button>()->onClick().invoke();
        jalan(0.02f);
    }
    std::string info() const {
        GameObject* go = GameObject::find("TokenShopUI/Panel/Info/Pesan");
        return go ? go->getComponent<Text>()->text() : "<none>";
    }
    // Shop tokens are the wallet's diamond count, which is why the tests check spending with
    // GetDiamond.
    void tokenAda(int32_t n) { ZupWallet::SetDiamond(n, false); }

    GameObject* panel = nullptr;
    TokenShopUI* toko = nullptr;
    int tween = 0;
};

TEST_F(TokoHokiTest, RemainingTimeTextsAndColours) {
    TokenShopItemSlot s;
    struct Kasus {
        TimeSpan t;
        const char* teks;
        Color warna;
    };
    // The largest unit picks the format: days give "3h 04j 05m", hours give "02:03:04", anything
    // shorter gives minutes and seconds, so 61 s reads "01:01". Zero has a text of its own but
    // shares the critical colour with the last minutes.
    for (auto [t, teks, warna] : {Kasus{TimeSpan::fromParts(3, 4, 5, 0), "3h 04j 05m", s.colorWarning},
                                  Kasus{TimeSpan::fromParts(0, 2, 3, 4), "02:03:04", s.colorUrgent},
                                  Kasus{TimeSpan::fromSeconds(59), "00:59", s.colorCritical},
                                  Kasus{TimeSpan::fromSeconds(61), "01:01", s.colorCritical},
                                  Kasus{TimeSpan::fromDays(8), "8h 00j 00m", s.colorRelaxed},
                                  Kasus{TimeSpan::zero(), "Habis", s.colorCritical}}) {
        SCOPED_TRACE(teks);
        EXPECT_EQ(TokenShopItemSlot::FormatRemaining(t), teks);
        EXPECT_EQ(s.GetUrgencyColor(t), warna);
    }
}

TEST_F(TokoHokiTest, TheBadgeCountsDownPulsesInTheLastHourAndTheOfferEndsWhileOpen) {
    auto it = tawaran("helm", GachaRewardType::Coin, 10);
    it->coinAmount = 50'000;
    it->enableTimeLimit = true;
    // The text format stores whole seconds, so the saved end can fall up to a second before 59.5
    // s. The badge may therefore start at 00:59 or 00:58, and only the "00:5" prefix is checked
    // below.
    const DateTime akhir = clock->localNow() + TimeSpan::fromSeconds(59.5);
    it->expirationDate = DateFormat::format(akhir, "yyyy-MM-dd HH:mm:ss", Culture::invariant());
    buka();
    TokenShopItemSlot* s = slot("helm");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->countdownText->text().rfind("⏰ 00:5", 0), 0u) << s->countdownText->text();
    EXPECT_EQ(s->countdownText->color(), s->colorCritical);
    EXPECT_TRUE(s->Pulsing());
    jalan(0.5f);
    EXPECT_GT(s->countdownBadge->transform().localScale().x, 1.0f) << "the pulse runs on real time";
    Time::setTimeScale(0);
    // With the 0.5 s already run this makes 61 s, past the end. At time scale 0 no game time
    // passes, so a countdown on scaled time would never finish here.
    jalan(60.5f);
    EXPECT_TRUE(s->IsExpired()) << "ended within a second, while the game is paused";
    EXPECT_TRUE(s->expiredOverlay->activeSelf());
    EXPECT_FALSE(s->countdownBadge->activeSelf());
    EXPECT_FALSE(s->buyButton->interactable());
    EXPECT_FALSE(s->Pulsing());
}

TEST_F(TokoHokiTest, ADisabledScheduleEntryEndsTheOfferAtTheNextRebuild) {
    tawaran("koin", GachaRewardType::Coin, 10)->coinAmount = 50'000;
    buka();
    EXPECT_FALSE(slot("koin")->IsExpired());
    GachaScheduleList daftar;
    // The entry names the offer by its itemID. The test gives the offer no time limit, so the
    // schedule is what ends it.
    daftar.schedules.push_back(GachaScheduleEntry{"koin", "", false});
    GachaSchedule::SetData(&daftar);
    jalan(0.02f);
    ASSERT_NE(slot("koin"), nullptr);
    EXPECT_TRUE(slot("koin")->IsExpired());
    EXPECT_TRUE(GameObject::find("TokenShopUI/Panel/Grid/Item_koin/Berakhir") != nullptr);
    EXPECT_EQ(slot("koin")->expiredText->text(), "⏰ WAKTU HABIS");
}

TEST_F(TokoHokiTest, AShortBalanceListsPriceBalanceAndShortfall) {
    tawaran("mahal", GachaRewardType::Coin, 100)->coinAmount = 50'000;
    tokenAda(30);
    buka();
    // The button is pressed directly, without beli, so that a confirmation, had one opened, would
    // still be there for the last check.
    slot("mahal")->buyButton->onClick().invoke();
    const std::string m = info();
    EXPECT_NE(m.find("🎫 Harga:  <color=#FFD93D>100</color>\n"), std::string::npos) << m;
    EXPECT_NE(m.find("🎫 Punya:  <color=#9DA3AE>30</color>\n"), std::string::npos) << m;
    EXPECT_NE(m.find("🎫 Kurang: <color=#FF6B6B>70</color>\n"), std::string::npos) << m;
    EXPECT_EQ(ZupWallet::GetDiamond(), 30);
    EXPECT_FALSE(GameObject::find("TokenShopUI/Panel/Konfirmasi"));
}

TEST_F(TokoHokiTest, ACoinOfferStaysBuyableAndPaysItsNewScaleCoins) {
    auto it = tawaran("koin", GachaRewardType::Coin, 30);
    it->coinAmount = 750'000;
    tokenAda(100);
    saldo(0);
    buka();
    beli("koin");
    beli("koin");
    // Two purchases at 30 leave 100 - 60 = 40. The offer is marked one-time and its purchased key
    // is written, yet a coin offer ignores that key and sells again.
    EXPECT_EQ(ZupWallet::GetDiamond(), 40);
    EXPECT_EQ(ZupWallet::GetKoin(), 2 * EkonomiRebase::KoinTokoHoki(750'000));
    EXPECT_EQ(prefs().getInt(it->PurchasedKey()), 1) << "written, never blocking";
    EXPECT_TRUE(slot("koin")->buyButton->interactable());
    EXPECT_NE(info().find("berhasil dibeli!"), std::string::npos);
    EXPECT_EQ(hitungLog("[TOKEN] -30"), 2);
}

TEST_F(TokoHokiTest, ARentalOfferAddsThirtyDaysEachTime) {
    tawaran("sewa", GachaRewardType::Premium3, 10, false);
    tokenAda(20);
    buka();
    beli("sewa");
    const int64_t satu = ZupPremiumSewa::SisaDetik("premium3");
    // 30 days are 2,592,000 s; the 5 s margin absorbs the frames run while buying. The second
    // purchase must add to the time left, giving 60 days, and not restart from now.
    EXPECT_NEAR(double(satu), 30.0 * 86'400, 5);
    beli("sewa");
    EXPECT_NEAR(double(ZupPremiumSewa::SisaDetik("premium3")), 60.0 * 86'400, 5);
    EXPECT_TRUE(slot("sewa")->buyButton->interactable());
}

TEST_F(TokoHokiTest, AFeatureOwnedForGoodIsRefusedBeforeAnyTokenIsSpent) {
    // Not marked one-time: without the refusal the tokens would go and nothing would be granted.
    tawaran("iklan", GachaRewardType::RemoveAds, 10, false);
    tawaran("fitur", GachaRewardType::FiturPremium, 10, false);
    prefs().setInt("REMOVE_ADS", 1);
    prefs().setInt("OWNED_fiturpremium", 1);
    tokenAda(50);
    buka();
    for (const char* id : {"iklan", "fitur"}) {
        SCOPED_TRACE(id);
        slot(id)->buyButton->onClick().invoke();
        EXPECT_NE(info().find("udah lu miliki!"), std::string::npos) << info();
        EXPECT_NE(info().find("Ga bisa beli 2x — pilih item lain."), std::string::npos);
    }
    // The panel still shows the refusal of the loop's last id, "fitur", so this line belongs to
    // that offer.
    EXPECT_NE(info().find("⭐ Fitur Premium sudah aktif."), std::string::npos);
    EXPECT_EQ(ZupWallet::GetDiamond(), 50);
}

TEST_F(TokoHokiTest, OwnershipByRewardType) {
    struct Kasus {
        GachaRewardType tipe;
        const char* target;
        const char* motor;
        const char* kunci;
    };
    // Each row pairs a reward with the one preference that marks it as owned. A part with a bike
    // puts the bike in the key (OWNED_BEAT_KNALPOT), without one it is OWNED_KNALPOT, and a car
    // falls back to the shop's own key built from itemID "x".
    for (auto [tipe, target, motor, kunci] :
         {Kasus{GachaRewardType::PremiumPart, "KNALPOT", "BEAT", "OWNED_BEAT_KNALPOT"},
          Kasus{GachaRewardType::PremiumPart, "KNALPOT", "", "OWNED_KNALPOT"},
          Kasus{GachaRewardType::PremiumAvatar, "HELM", "", "OWNED_HELM"},
          Kasus{GachaRewardType::MotorUnlock, "CBR", "", "MOTOR_OWNED_CBR"},
          Kasus{GachaRewardType::RemoveAds, "", "", "REMOVE_ADS"},
          Kasus{GachaRewardType::Premium4, "", "", "OWNED_premium4"},
          Kasus{GachaRewardType::CarUnlock, "JipLimited", "", "TOKEN_SHOP_BOUGHT_x"}}) {
        SCOPED_TRACE(kunci);
        // Wiped for each row, so a key left by an earlier row cannot answer for this one.
        prefs().deleteAll();
        TokenShopItem it;
        it.itemID = "x";
        it.rewardType = tipe;
        it.targetID = target;
        it.motorID = motor;
        EXPECT_FALSE(TokenManager::HasPurchased(&it));
        prefs().setInt(kunci, 1);
        EXPECT_TRUE(TokenManager::HasPurchased(&it));
        // The key is still set here: a repeatable offer does not count as purchased even when the
        // item is owned.
        it.oneTimePurchase = false;
        EXPECT_FALSE(TokenManager::HasPurchased(&it));
    }
    prefs().setInt("CAR_OWNED_JipLimited", 1);
    TokenShopItem mobil;
    mobil.itemID = "jip";
    mobil.rewardType = GachaRewardType::CarUnlock;
    EXPECT_FALSE(TokenManager::HasPurchased(&mobil)) << "a car bought in the car shop does not block";
    EXPECT_FALSE(TokenManager::HasPurchased(nullptr));
}

TEST_F(TokoHokiTest, TheShopAssetReadsItsOffersAndRefusesBrokenOnes) {
    std::string error;
    auto d = TokenShopData::DariJson(R"({"items":[{"itemID":"a","rewardType":"Premium3","oneTimePurchase":false},null]})", error);
    ASSERT_NE(d, nullptr) << error;
    EXPECT_EQ(d->shopName, "Toko Hoki");
    EXPECT_EQ(d->description, "Tukarkan Token Hoki dengan item premium pilihan lu");
    ASSERT_EQ(d->items.size(), 2u);
    // The JSON gives no price, so this is the default, like the shop name and description above.
    EXPECT_EQ(d->items[0]->tokenCost, 100);
    EXPECT_EQ(d->items[0]->rewardType, GachaRewardType::Premium3);
    EXPECT_FALSE(d->items[0]->oneTimePurchase);
    // A null entry is accepted and keeps its place in the list, so code walking items has to
    // expect null pointers.
    EXPECT_EQ(d->items[1], nullptr);
    // Four ways to fail: a root that is not an object, an unknown reward type, an item with
    // neither id nor reward type, and an entry that is a number. One bad entry refuses the whole
    // shop.
    for (const char* rusak : {"[]", R"({"items":[{"itemID":"a","rewardType":"Bogus"}]})", R"({"items":[{"displayName":"b"}]})",
                              R"({"items":[7]})"}) {
        SCOPED_TRACE(rusak);
        EXPECT_EQ(TokenShopData::DariJson(rusak, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    const auto semua = TokenShopData::MuatSemua();
    ASSERT_FALSE(semua.empty()) << "the game's own shop asset";
    EXPECT_GE(semua.front()->items.size(), 6u);
}

TEST_F(TokoHokiTest, WithoutShopDataThePanelWarns) {
    toko->shopData = nullptr;
    buka();
    EXPECT_EQ(hitungLog("[TOKEN-SHOP] shopData null!"), 1);
    // Closing must work even though no data was ever loaded.
    toko->Close();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace zup::game::test
