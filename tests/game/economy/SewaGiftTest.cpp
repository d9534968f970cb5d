/*
 * Checks two features against a test clock and stored preferences: timed rentals of premium
 * features, and the daily limit on received gift coins. Rentals start from watched adverts or
 * granted days and are stored as an end time in seconds, so moving the clock is enough to run them
 * out. Adverts, cloud saves and the creator check are replaced through hooks on EkonomiKait, which
 * a test must set before the call that uses them. Listeners and card hooks are static and outlive
 * a test body, so the tests that set them also clear them.
 */
#include <limits>

#include "EconomyFixture.h"
#include "game/economy/GiftManager.h"
#include "game/economy/EkonomiInstall.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/ZupPremiumKartu.h"
#include "game/economy/ZupPremiumSewa.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

using S = ZupPremiumSewa;
using SewaTest = EconomyTest;
using GiftTest = EconomyTest;

TEST_F(SewaTest, TwoAdvertsRentADayAndTheRentalRunsOut) {
    int changes = 0;
    // The listener captures a local counter by reference, so the list starts empty here and is
    // cleared again before that local goes out of scope.
    S::Berubah.clear();
    S::Berubah.add([&] { ++changes; });
    EXPECT_FALSE(S::CatatIklan("premium4"));
    EXPECT_EQ(S::IklanDitonton("premium4"), 1);
    EXPECT_FALSE(S::Aktif("premium4"));
    EXPECT_TRUE(S::CatatIklan("premium4"));
    // The second advert turns the count into a rental and resets it to 0, so a later rental needs
    // two new adverts.
    EXPECT_EQ(S::IklanDitonton("premium4"), 0);
    EXPECT_TRUE(S::Aktif("premium4"));
    EXPECT_EQ(S::SisaDetik("premium4"), 86'400);
    EXPECT_EQ(prefs().getString("SEWA_premium4"), std::to_string(kAwal + 86'400));
    // One notification per counted advert: the second advert also starts the rental but still
    // notifies only once.
    EXPECT_EQ(changes, 2);
    // While rented no advert is counted.
    EXPECT_FALSE(S::CatatIklan("premium4"));
    EXPECT_EQ(S::IklanDitonton("premium4"), 0);

    // After 86,399 of 86,400 seconds one second is left and the rental is active. One more second
    // makes the end equal to now, which already counts as over.
    clock->advance(TimeSpan::fromSeconds(86'399));
    EXPECT_TRUE(S::Aktif("premium4"));
    clock->advance(TimeSpan::fromSeconds(1));
    EXPECT_FALSE(S::Aktif("premium4"));
    EXPECT_EQ(S::SisaTeks("premium4"), "");
    EXPECT_FALSE(S::CatatIklan(""));
    S::Berubah.clear();
}

TEST_F(SewaTest, TheShopsPremiumCardsRentThroughAdvertsAndShowTheRental) {
    pasangKaitEkonomi();
    int asked = 0;
    bool watch = true;
    // The reason is "sewa_" plus the feature id. The hook answers before it returns, so the advert
    // count is up to date as soon as press() ends, and changing watch alters the next answer
    // without a new hook.
    EkonomiKait::kait().iklanHadiah = [&](const std::string& alasan, std::function<void(bool)> selesai) {
        ++asked;
        EXPECT_EQ(alasan, "sewa_premium4");
        selesai(watch);
    };
    GameObject* tab = GameObject::create("Tab0");
    RectTransform::of(*tab);
    auto cards = ZupPremiumKartu::Bangun(tab->transform());
    ASSERT_EQ(cards.size(), S::SemuaId.size());
    auto fill = [&] {
        for (size_t i = 0; i < cards.size(); ++i) ZupModifUI::isiKartu(cards[i], static_cast<int>(i));
    };
    // Stops the test before fill() would call an empty hook.
    ASSERT_TRUE(ZupModifUI::isiKartu);
    fill();
    auto& card = cards[3];  // premium4
    EXPECT_EQ(card.txtBeli->text(), "NONTON IKLAN 0/2");
    EXPECT_FALSE(card.kotakAktif->activeSelf());
    EXPECT_EQ(ZupModifUI::TeksTombolPremium(), "Premium");

    watch = false;  // an advert closed early counts nothing
    card.btnBeli->press();
    EXPECT_EQ(S::IklanDitonton("premium4"), 0);
    watch = true;
    card.btnBeli->press();
    fill();
    EXPECT_EQ(card.txtBeli->text(), "NONTON IKLAN 1/2");
    card.btnBeli->press();
    fill();
    // Three requests for two counted adverts, because the one closed early was also asked for.
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(S::Aktif("premium4"));
    EXPECT_TRUE(card.kotakAktif->activeSelf());
    EXPECT_FALSE(card.btnBeli->gameObject().activeSelf());
    EXPECT_FALSE(card.btnDiamond->gameObject().activeSelf());
    EXPECT_TRUE(cards[0].btnDiamond->gameObject().activeSelf());  // still rentable for diamonds
    // One of the four features is active, and Tier() gives the same pair as numbers.
    EXPECT_EQ(ZupModifUI::TeksTombolPremium(), "Premium 1/4");
    EXPECT_EQ(ZupPremiumKartu::Tier(), (std::pair<int, int>{1, 4}));
    // Rented: pressing again asks for no advert.
    card.btnBeli->press();
    EXPECT_EQ(asked, 3);
    ZupModifUI::isiKartu = nullptr;
    ZupModifUI::tierPremium = nullptr;
}

TEST_F(SewaTest, GrantedDaysAddToARunningRentalAndRefuseOwnedFeatures) {
    int cloudWrites = 0;
    // With a cloud reported as present, each successful grant saves once. Refused grants must not
    // save, so the count is still 2 at the end.
    EkonomiKait::kait().cloudAda = [] { return true; };
    EkonomiKait::kait().cloudSimpanSekarang = [&] { ++cloudWrites; };
    ASSERT_TRUE(S::BeriSewa("premium2", 2));
    EXPECT_TRUE(S::BeriSewa("premium2", 30));
    // The second grant extends the stored end instead of restarting from now: 2 + 30 = 32 days.
    EXPECT_EQ(S::SisaDetik("premium2"), 32 * 86'400);
    EXPECT_EQ(S::SisaTeks("premium2"), "32 hari lagi");
    EXPECT_EQ(cloudWrites, 2);

    // An owned feature never runs out: its time left is the largest int64 value, and granting days
    // is refused because there is nothing to extend.
    prefs().setInt("OWNED_premium3", 1);
    EXPECT_FALSE(S::BeriSewa("premium3", 30));
    EXPECT_EQ(S::SisaTeks("premium3"), "PERMANEN");
    EXPECT_EQ(S::SisaDetik("premium3"), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(S::Aktif("premium3"));
    EXPECT_FALSE(S::BeriSewa("premium2", 0));
    EXPECT_FALSE(S::BeriSewa("", 3));
    EXPECT_EQ(cloudWrites, 2);
}

TEST_F(SewaTest, RentalsNearTheLargestTimeSaturate) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // Only 100 seconds fit below the maximum, while 30 days add 2,592,000, so a plain addition
    // would overflow. The end stops at the maximum instead.
    prefs().setString(S::Kunci("premium2"), std::to_string(kMax - 100));
    EXPECT_TRUE(S::BeriSewa("premium2", 30));
    EXPECT_EQ(S::HabisPada("premium2"), kMax);
    EXPECT_TRUE(S::Aktif("premium2"));
    EXPECT_EQ(S::SisaDetik("premium2"), kMax - kAwal);
    // A stored end far in the past reads as over, not as a huge time left.
    prefs().setString(S::Kunci("premium3"), std::to_string(std::numeric_limits<int64_t>::min()));
    EXPECT_EQ(S::SisaDetik("premium3"), 0);
    EXPECT_FALSE(S::Aktif("premium3"));
}

TEST_F(SewaTest, ClockSetBackDoesNotLengthenARental) {
    ASSERT_TRUE(S::BeriSewa("fiturpremium", 1));
    clock->advance(TimeSpan::fromHours(5));
    EXPECT_EQ(S::SisaDetik("fiturpremium"), 19 * 3'600);  // the clock moves forward and is stored
    clock->advance(TimeSpan::fromHours(-24));
    // The raw clock now stands 19 hours before the start, but the latest time seen, start plus 5
    // hours, is kept. The day's rental therefore still has 24 - 5 = 19 hours left.
    EXPECT_EQ(S::Sekarang(), kAwal + 5 * 3'600);
    EXPECT_EQ(S::SisaDetik("fiturpremium"), 19 * 3'600);
    // Unreadable stored times count as 0.
    prefs().setString("SEWA_premium2", "soon");
    EXPECT_EQ(S::HabisPada("premium2"), 0);
}

TEST_F(SewaTest, TimeLeftTexts) {
    struct Case {
        int64_t left;
        const char* text;
    };
    // The largest unit that fits is shown, rounded down: 200,000 / 86,400 is about 2.3, giving 2
    // days. Under a minute still reads as 1 minute, and only 0 gives an empty text.
    const Case cases[] = {
        {0, ""},         {59, "1 menit lagi"},  {90, "1 menit lagi"},     {3'599, "59 menit lagi"},
        {3'600, "1 jam lagi"}, {86'399, "23 jam lagi"}, {86'400, "1 hari lagi"}, {200'000, "2 hari lagi"},
    };
    for (const auto& c : cases) {
        prefs().setString("SEWA_premium2", std::to_string(S::Sekarang() + c.left));
        EXPECT_EQ(S::SisaTeks("premium2"), c.text) << c.left;
    }
}

TEST_F(SewaTest, PricesAndAdvertsForOtherFeatures) {
    EXPECT_EQ(S::Harga("fiturpremium"), 5'500);
    EXPECT_EQ(S::Harga("premium2"), 4'500);
    EXPECT_EQ(S::Harga("premium3"), 4'500);
    EXPECT_EQ(S::Harga("premium4"), 1'750);
    // A feature with no diamond price can still be rented by watching two adverts.
    EXPECT_EQ(S::Harga("bengkel"), 0);
    EXPECT_FALSE(S::CatatIklan("bengkel"));
    EXPECT_TRUE(S::CatatIklan("bengkel"));
    EXPECT_TRUE(S::Aktif("bengkel"));
    // Without adverts a rewarded request is never watched.
    bool answered = false, day = true;
    // No advert hook is set here. The callback must still run, and day starts as true so that the
    // false can only come from it.
    S::TontonIklan("premium2", [&](bool d) { answered = true; day = d; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(day);
    EXPECT_EQ(S::IklanDitonton("premium2"), 0);
}

TEST_F(GiftTest, DailyLimitRestartsOnANewLocalDay) {
    GiftManager* g = GameObject::create("Gift")->addComponent<GiftManager>();
    EXPECT_EQ(g->dailyCoinLimit, 50'000'000);
    // 10:00 UTC is 17:00 local (UTC+7).
    EXPECT_EQ(GiftManager::TodayStr(), "2026-12-26");
    g->RecordDailyReceive(45'000'000);
    EXPECT_EQ(g->RemainingDailyReceive(), 5'000'000);
    g->RecordDailyReceive(5'000'000);
    EXPECT_EQ(g->RemainingDailyReceive(), 0);
    // Zero and negative amounts are ignored, so a negative one cannot win back part of the limit.
    g->RecordDailyReceive(0);
    g->RecordDailyReceive(-7);
    EXPECT_EQ(GiftManager::GetDailyCoin(), 50'000'000);

    // 16:59 UTC is still the same local day; 17:00 UTC is midnight local.
    clock->advance(TimeSpan::fromParts(0, 6, 59, 0));
    EXPECT_EQ(GiftManager::GetDailyCoin(), 50'000'000);
    clock->advance(TimeSpan::fromMinutes(1));
    EXPECT_EQ(GiftManager::TodayStr(), "2026-12-27");
    // A total stored under yesterday's date reads as 0. The next receipt then starts from that,
    // storing 1000 rather than 50,001,000, together with the new date.
    EXPECT_EQ(GiftManager::GetDailyCoin(), 0);
    EXPECT_EQ(g->RemainingDailyReceive(), 50'000'000);
    g->RecordDailyReceive(1'000);
    EXPECT_EQ(prefs().getString(GiftManager::KEY_TANGGAL), "2026-12-27");
    EXPECT_EQ(prefs().getString(GiftManager::KEY_JUMLAH), "1000");

    prefs().setString(GiftManager::KEY_JUMLAH, "lots");
    EXPECT_EQ(GiftManager::GetDailyCoin(), 0);
}

TEST_F(GiftTest, CreatorsAreUnlimitedAndOneManagerStays) {
    // Both values are set before the component is added, since adding it removes the old key and
    // the limit is checked right after.
    prefs().setString(GiftManager::KEY_USANG, "old");
    EkonomiRebase::FITUR_AKTIF = false;
    GameObject* first = GameObject::create("Gift");
    GiftManager* g = first->addComponent<GiftManager>();
    EXPECT_EQ(g->dailyCoinLimit, 400'000'000);
    EXPECT_FALSE(prefs().hasKey(GiftManager::KEY_USANG));

    GameObject* second = GameObject::create("Other");
    second->addComponent<GiftManager>();
    // The frame lets the second manager's removal take effect. Only that component goes, and the
    // first stays the instance.
    frames(1);
    EXPECT_EQ(GiftManager::Instance.get(), g);
    EXPECT_EQ(second->getComponent<GiftManager>(), nullptr);

    EkonomiKait::kait().kreatorLokal = [] { return true; };
    EXPECT_EQ(g->RemainingDailyReceive(), std::numeric_limits<int64_t>::max());
    g->RecordDailyReceive(500);
    // A creator's receipts are not recorded at all, so the amount key is never created.
    EXPECT_FALSE(prefs().hasKey(GiftManager::KEY_JUMLAH));

    destroy(first);
    frames(1);
    EXPECT_FALSE(GiftManager::Instance);
}

}  // namespace
}  // namespace zup::game::test
