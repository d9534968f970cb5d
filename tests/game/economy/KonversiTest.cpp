/*
 * Checks the one-time move of a player's coin balance to a smaller scale: the breakdown offered,
 * the write of the new balance, the wait for the cloud save, the popup, and cloud restore. State
 * is seeded straight into the preference store and wallet, then read through static functions that
 * work on that same store. The first Hitung stores a snapshot, so cases sharing a test must wipe
 * the store before seeding. Cloud and daily-panel behaviour comes from hooks in the shared
 * EkonomiKait object, which tests replace before acting.
 */
#include <limits>
#include <optional>
#include <vector>

#include "EconomyFixture.h"
#include "game/economy/ZupPopupKonversi.h"

namespace zup::game::test {
namespace {

using R = EkonomiRebase;
constexpr int64_t kHari = 86'400;

class KonversiTest : public EconomyTest {
protected:
    // Starting state of one phone. An empty snapshot or startDaysAgo means that the key is absent,
    // which Hitung then fills in. The case tables give members by position, so reordering them
    // changes what the rows mean.
    struct Account {
        int64_t balance = 0;
        std::optional<int64_t> snapshot = {};
        int64_t newCoins = 0;
        bool newAccount = false;
        std::optional<int64_t> startDaysAgo = {};
    };
    // Skips members left at their defaults so that their keys stay missing, and does not clear
    // older keys. It differs from the framework's SetUp only in the first letter.
    static void setUp(const Account& a) {
        ZupWallet::SetKoin(a.balance);
        if (a.snapshot) prefs().setString(R::KUNCI_SNAPSHOT, std::to_string(*a.snapshot));
        if (a.newCoins) prefs().setString(R::KUNCI_KOIN_BARU, std::to_string(a.newCoins));
        if (a.newAccount) prefs().setInt(R::KUNCI_AKUN_BARU, 1);
        if (a.startDaysAgo) prefs().setString(R::KUNCI_WAKTU, std::to_string(kAwal - *a.startDaysAgo * kHari));
    }
    /// A cloud-save manager that has not checked the cloud yet, signed in.
    void cloudWaiting() {
        auto& k = EkonomiKait::kait();
        k.cloudAda = [] { return true; };
        // Reads the member at call time, so a test can flip cloudChecked midway and the waiting
        // code sees it on its next look.
        k.cloudSudahDicek = [this] { return cloudChecked; };
        k.cloudLogin = [] { return true; };
        k.cloudSimpanSekarang = [this] { ++cloudWrites; };
    }
    bool cloudChecked = false;
    int cloudWrites = 0;
};

TEST_F(KonversiTest, BreakdownFollowsTheWorkedExamples) {
    struct Case {
        const char* name;
        Account account;
        bool automatic;
        // In order: old balance, its converted amount, coins added since, bonus, early flag, badge
        // flag, new balance, days left of the early period. The new balance is the converted
        // amount plus the added coins plus the bonus.
        R::Rincian expected;
    };
    // In the last row 2,503,000,000 less the snapshot leaves 3,000,000 added; 88,000,000 +
    // 3,000,000 + 5,000,000 gives 96,000,000, and day 3 leaves 14 - 3 = 11 days. By day 15 the
    // bonus is 2,000,000 instead of 5,000,000. The new account has no snapshot, so its old part is
    // 1,050,000 - 1,000,000 = 50,000.
    const Case cases[] = {
        {"small old balance", {25'000'000}, true, {25'000'000, 25'000'000, 0, 0, false, false, 25'000'000, 14}},
        {"just above the automatic limit, early", {30'000'001, {}, 0, false, 2}, false,
         {30'000'001, 30'000'000, 0, 5'000'000, true, false, 35'000'000, 12}},
        {"a billion after the early period", {1'000'000'000, {}, 0, false, 15}, false,
         {1'000'000'000, 73'000'000, 0, 2'000'000, false, true, 75'000'000, 0}},
        {"new account with coins earned", {1'050'000, {}, 1'000'000, true}, true,
         {50'000, 50'000, 1'000'000, 0, false, false, 1'050'000, 14}},
        {"snapshot, new coins and day 3", {2'503'000'000, 2'500'000'000, 3'000'000, false, 3}, false,
         {2'500'000'000, 88'000'000, 3'000'000, 5'000'000, true, true, 96'000'000, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hitung keeps a snapshot and a start time in the store; without the wipe a row would be
        // computed from the old balance of an earlier one.
        prefs().deleteAll();
        setUp(c.account);
        EXPECT_EQ(R::CalonOtomatis(), c.automatic);
        EXPECT_EQ(R::Hitung(), c.expected);
    }
}

TEST_F(KonversiTest, HugeBalancesSaturateInsteadOfWrapping) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* name;
        Account account;
        int64_t saldoLama, saldoBaru;
    };
    // First row: kMax - 10 less the snapshot, plus 30,000,000 converted and 5,000,000 bonus, would
    // be kMax + 4,999,989, so the sum has to stop at kMax. Second row: kMax minus the lowest int64
    // would not fit either; with the old balance taken as 0, the added part is kMax itself.
    const Case cases[] = {
        // Far above a small snapshot: the formula and the bonus carry the sum past the top.
        {"balance near the top", {kMax - 10, 30'000'001, 0, false, 1}, 30'000'001, kMax},
        // A tampered negative snapshot counts as no old balance.
        {"negative snapshot", {kMax, std::numeric_limits<int64_t>::min()}, 0, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().deleteAll();
        setUp(c.account);
        const R::Rincian r = R::Hitung();
        EXPECT_EQ(r.saldoLama, c.saldoLama);
        EXPECT_EQ(r.saldoBaru, c.saldoBaru);
    }
}

TEST_F(KonversiTest, SnapshotAndStartAreTakenOnce) {
    setUp({40'000'000});
    // Not a pure read: it stores the balance as the snapshot and the current time as the start,
    // since neither key exists yet.
    const R::Rincian first = R::Hitung();
    EXPECT_EQ(prefs().getString(R::KUNCI_SNAPSHOT), "40000000");
    EXPECT_EQ(prefs().getString(R::KUNCI_WAKTU), std::to_string(kAwal));
    clock->advance(TimeSpan::fromHours(2));
    EXPECT_EQ(R::Hitung(), first);
    // A later larger balance earned outside the record is not counted as old.
    ZupWallet::SetKoin(90'000'000);
    // The old part comes from the stored 40,000,000 and the remaining 50,000,000 is reported as
    // added later. Were the snapshot retaken, that money would be compressed as old.
    EXPECT_EQ(R::Hitung().saldoLama, 40'000'000);
    EXPECT_EQ(R::Hitung().tambahanSetelah, 50'000'000);
    EXPECT_EQ(prefs().getString(R::KUNCI_WAKTU), std::to_string(kAwal));
}

TEST_F(KonversiTest, ConversionWritesItsKeysOnceAndSavesAtOnce) {
    setUp({2'503'000'000, 2'500'000'000, 3'000'000, false, 3});
    prefs().setString(R::KUNCI_TARUHAN_DUEL, "3");
    prefs().setString(R::KUNCI_HADIAH_HARI_INI, "100");
    cloudWaiting();
    cloudChecked = true;
    EconomyManager* m = manager(50'000, true);
    int events = 0;
    EconomyManager::OnMoneyChanged.add([&] { ++events; });

    R::Rincian r;
    ASSERT_TRUE(R::Konversi(r));
    EXPECT_EQ(r.saldoBaru, 96'000'000);
    EXPECT_EQ(prefs().getInt(R::KUNCI_VERSI), 2);
    EXPECT_EQ(prefs().getString(R::KUNCI_PERNAH), "96000000");
    EXPECT_EQ(prefs().getInt(R::KUNCI_LENCANA), 1);
    // The receipt holds old balance, new balance and time of conversion, split by bars. The clock
    // is not moved in this test, so the time is kAwal.
    EXPECT_EQ(prefs().getString(R::KUNCI_HASIL), "2500000000|96000000|" + std::to_string(kAwal));
    for (const char* gone : {R::KUNCI_KOIN_BARU, R::KUNCI_TARUHAN_DUEL, R::KUNCI_HADIAH_HARI_INI})
        EXPECT_FALSE(prefs().hasKey(gone)) << gone;
    EXPECT_EQ(ZupWallet::GetKoin(), 96'000'000);
    EXPECT_EQ(m->moneyText->text(), "Rp 96,000,000");
    EXPECT_EQ(events, 1);
    // Konversi leaves nothing unsaved when it returns, so the balance and the version mark reach
    // the disk together.
    EXPECT_FALSE(prefs().isDirty());
    EXPECT_EQ(cloudWrites, 1);
    EXPECT_TRUE(R::SudahKonversi());
    EXPECT_EQ(R::VersiAman(), 2);
    EXPECT_FALSE(R::PerluKunci());

    // A second conversion must fail without touching the wallet: applied to 96,000,000, the
    // formula would shrink it once more.
    EXPECT_FALSE(R::Konversi(r));
    EXPECT_EQ(ZupWallet::GetKoin(), 96'000'000);
    EXPECT_EQ(events, 1);
}

TEST_F(KonversiTest, CloudReadinessWaitsForTheCheckOrForTime) {
    struct Case {
        bool hasCloud, checked, signedIn;
        double seconds;
        bool ready;
    };
    // Ready at once when there is no cloud or it has been checked. Otherwise time decides: with a
    // login not yet at 60 seconds but by 121, without one not yet at 44 but by 46. A cloud that
    // gives no answer can therefore delay the conversion but not block it for good.
    const Case cases[] = {
        {false, false, true, 0, true},    {true, true, true, 0, true},     {true, false, true, 60, false},
        {true, false, true, 121, true},   {true, false, false, 44, false}, {true, false, false, 46, true},
    };
    for (const auto& c : cases) {
        auto& k = EkonomiKait::kait();
        // Captured by value, because the hooks stay in the shared object and must not point into
        // the local case table.
        k.cloudAda = [c] { return c.hasCloud; };
        k.cloudSudahDicek = [c] { return c.checked; };
        k.cloudLogin = [c] { return c.signedIn; };
        realNow = c.seconds;
        EXPECT_EQ(R::CloudSiapKonversi(), c.ready)
            << c.hasCloud << c.checked << c.signedIn << " at " << c.seconds;
    }
}

TEST_F(KonversiTest, GateWaitsForTheCloudThenConvertsSmallBalancesByItself) {
    setUp({20'000'000});
    cloudWaiting();
    EconomyManager* m = manager();
    // The refused spend is what opens the locked popup and starts the background wait.
    EXPECT_FALSE(m->TrySpendMoney(1'000));
    ASSERT_TRUE(ZupPopupKonversi::Terbuka());
    EXPECT_EQ(ZupPopupKonversi::Instance()->tKunciSaldo()->text(),
              "Menyinkronkan data akun kamu... coba lagi sebentar.");
    EXPECT_TRUE(EkonomiTungguOtomatis::Berjalan());
    frames(3);
    EXPECT_FALSE(R::SudahKonversi());

    cloudChecked = true;
    frames(60);  // the wait checks once a second
    EXPECT_TRUE(R::SudahKonversi());
    EXPECT_FALSE(ZupPopupKonversi::Terbuka());
    EXPECT_FALSE(EkonomiTungguOtomatis::Berjalan());
    // 20,000,000 is small enough to be kept whole, so conversion changes the account's state but
    // not the amount.
    EXPECT_EQ(ZupWallet::GetKoin(), 20'000'000);
    EXPECT_TRUE(m->TrySpendMoney(1'000));
    EXPECT_EQ(ZupWallet::GetKoin(), 19'999'000);
}

TEST_F(KonversiTest, WaitShowsTheOfferWhenTheAccountStopsBeingACandidate) {
    setUp({20'000'000});
    cloudWaiting();
    ZupPopupKonversi::TampilSinkron();
    ASSERT_TRUE(EkonomiTungguOtomatis::Berjalan());
    // A restore meanwhile brought a larger old balance.
    ZupWallet::SetKoin(50'000'000);
    // Moved together with the wallet. With the wallet alone, a snapshot already taken at
    // 20,000,000 would stay the old balance and the other 30,000,000 would count as added later.
    prefs().setString(R::KUNCI_SNAPSHOT, "50000000");
    cloudChecked = true;
    frames(60);
    EXPECT_FALSE(R::SudahKonversi());
    EXPECT_FALSE(EkonomiTungguOtomatis::Berjalan());
    ASSERT_TRUE(ZupPopupKonversi::Terbuka());
    EXPECT_EQ(ZupPopupKonversi::Instance()->mode(), ZupPopupKonversi::Mode::Utama);
}

TEST_F(KonversiTest, PopupWalksFromTheBreakdownToTheResult) {
    setUp({1'000'000'000, {}, 0, false, 15});
    cloudWaiting();
    bool dailyShown = true;
    int dailyOpened = 0;
    auto& k = EkonomiKait::kait();
    k.panelHarianTerlihat = [&] { return dailyShown; };
    k.sembunyikanPanelHarian = [&] { dailyShown = false; };
    k.bukaPanelHarian = [&] { ++dailyOpened; dailyShown = true; };

    ZupPopupKonversi::TampilUtamaJikaPerlu();
    ZupPopupKonversi* p = ZupPopupKonversi::Instance();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mode(), ZupPopupKonversi::Mode::Utama);
    EXPECT_FALSE(dailyShown);
    EXPECT_TRUE(ZupPopupKonversi::HarianDitahan());
    EXPECT_EQ(p->tLama()->text(), "Rp 1.000.000.000");
    EXPECT_EQ(p->tBaru()->text(), "Rp 75.000.000");
    // Both columns need the same number of lines, since a label and its amount are paired only by
    // position.
    EXPECT_EQ(p->tRincianKiri()->text(), "Hasil konversi\nBonus setuju\nLencana");
    EXPECT_EQ(p->tRincianKanan()->text(),
              "Rp 73.000.000\n<color=#7BE07B>+ Rp 2.000.000</color>\n<color=#6CC4FF>SULTAN LAMA</color>");
    EXPECT_TRUE(p->dialog(ZupPopupKonversi::Mode::Utama)->activeSelf());
    EXPECT_FALSE(p->dialog(ZupPopupKonversi::Mode::Kunci)->activeSelf());

    p->Tampil(ZupPopupKonversi::Mode::Konfirmasi);
    EXPECT_EQ(p->tKonfirmasi()->text(),
              "Saldo kamu akan menjadi <color=#FFC400><b>Rp 75.000.000</b></color>. Konversi hanya sekali dan "
              "<b>tidak bisa dibatalkan</b>.");
    // Pressed too early, the button keeps the confirmation open, swaps its text for the sync
    // notice and converts nothing, so the player can press again.
    p->KlikKonversi();  // the cloud is not ready yet
    EXPECT_EQ(p->mode(), ZupPopupKonversi::Mode::Konfirmasi);
    EXPECT_EQ(p->tKonfirmasi()->text(),
              "<color=#FFC400><b>Menyinkronkan data akun kamu...</b></color>\nTunggu sebentar, lalu tekan YA, KONVERSI lagi.");
    EXPECT_FALSE(R::SudahKonversi());

    cloudChecked = true;
    p->KlikKonversi();
    EXPECT_EQ(p->mode(), ZupPopupKonversi::Mode::Berhasil);
    EXPECT_EQ(p->tBerhasilSaldo()->text(), "Rp 75.000.000");
    EXPECT_TRUE(p->tBerhasilLencana()->gameObject().activeSelf());
    EXPECT_EQ(dailyOpened, 0);
    p->Tampil(ZupPopupKonversi::Mode::Tutup);
    EXPECT_FALSE(ZupPopupKonversi::Terbuka());
    EXPECT_EQ(dailyOpened, 1);
    EXPECT_FALSE(ZupPopupKonversi::HarianDitahan());
    // Nothing is pending any more.
    ZupPopupKonversi::TampilKunci();
    EXPECT_FALSE(ZupPopupKonversi::Terbuka());
}

TEST_F(KonversiTest, SuccessHidesTheBadgeLineWithoutABadgeAndLockedLineNamesIt) {
    setUp({40'000'000});
    ZupPopupKonversi::TampilKunci();
    ZupPopupKonversi* p = ZupPopupKonversi::Instance();
    // The formula gives 10,000,000 plus a fifth of the next 30,000,000, so 16,000,000; that is
    // raised to 30,000,000 and the early bonus adds 5,000,000.
    EXPECT_EQ(p->tKunciSaldo()->text(), "Saldo kamu jadi <color=#FFC400><b>Rp 35.000.000</b></color>");
    p->Tampil(ZupPopupKonversi::Mode::Konfirmasi);
    p->KlikKonversi();
    EXPECT_EQ(p->mode(), ZupPopupKonversi::Mode::Berhasil);
    EXPECT_FALSE(p->tBerhasilLencana()->gameObject().activeSelf());
    EXPECT_EQ(ZupWallet::GetKoin(), 35'000'000);
}

TEST_F(KonversiTest, PackUsesTheCloudNamesAndRestoreKeepsTheSaferValue) {
    setUp({60'000'000, {}, 2'000'000, false, 1});
    // Called for its side effect: it stores the snapshot, 60,000,000 - 2,000,000 = 58,000,000,
    // that Pack then sends.
    R::Hitung();
    std::vector<EquippedPair> pairs;
    R::Pack(&pairs);
    EXPECT_EQ(pairs, (std::vector<EquippedPair>{{"EKO_WAKTU", std::to_string(kAwal - kHari)},
                                                {"EKO_SNAPSHOT", "58000000"},
                                                {"EKO_KOIN_BARU", "2000000"}}));
    R::Pack(nullptr);

    struct Step {
        const char* key;
        std::string value;
        const char* localKey;
        std::string after;
    };
    // The steps build on each other. A start time can move earlier but not later, the new-coin
    // counter can grow but not shrink, and a snapshot already on the phone wins over the cloud's.
    // An unreadable time changes nothing.
    const Step steps[] = {
        {"EKO_WAKTU", std::to_string(kAwal), R::KUNCI_WAKTU, std::to_string(kAwal - kHari)},  // later: kept
        {"EKO_WAKTU", std::to_string(kAwal - 5 * kHari), R::KUNCI_WAKTU, std::to_string(kAwal - 5 * kHari)},
        {"EKO_WAKTU", "nonsense", R::KUNCI_WAKTU, std::to_string(kAwal - 5 * kHari)},
        {"EKO_KOIN_BARU", "1000", R::KUNCI_KOIN_BARU, "2000000"},
        {"EKO_KOIN_BARU", "2500000", R::KUNCI_KOIN_BARU, "2500000"},
        {"EKO_SNAPSHOT", "1", R::KUNCI_SNAPSHOT, "58000000"},  // a local snapshot exists
        {"EKO_SNAPSHOT_V1", "1", R::KUNCI_SNAPSHOT, "58000000"},  // the local name is not a cloud pair
        {"EKO_HASIL", "1|2|3", R::KUNCI_PERNAH, "1"},
        {"EKO_LENCANA", "1", R::KUNCI_LENCANA, ""},
    };
    for (const auto& s : steps) {
        R::TerapkanDariCloud(s.key, s.value);
        if (std::string(s.localKey) == R::KUNCI_LENCANA) {
            EXPECT_TRUE(R::PunyaLencana());
        } else {
            EXPECT_EQ(prefs().getString(s.localKey), s.after) << s.key << "=" << s.value;
        }
    }
    // A receipt shows that the account converted at some time; it takes the version mark to make
    // this phone count as converted.
    EXPECT_TRUE(R::PernahKonversi());
    EXPECT_FALSE(R::SudahKonversi());
    R::TerapkanDariCloud("EKO_VERSI", "2");
    EXPECT_TRUE(R::SudahKonversi());
    // Converted: new coins and snapshots from the cloud are ignored.
    R::TerapkanDariCloud("EKO_KOIN_BARU", "9999999");
    EXPECT_EQ(prefs().getString(R::KUNCI_KOIN_BARU), "2500000");

    pairs.clear();
    R::Pack(&pairs);
    EXPECT_EQ(pairs.front(), (EquippedPair{"EKO_VERSI", "2"}));
    EXPECT_EQ(std::count_if(pairs.begin(), pairs.end(), [](auto& p) { return p.key == "EKO_KOIN_BARU"; }), 0);
}

TEST_F(KonversiTest, RestoredBalancesFollowTheCloudScale) {
    struct Case {
        const char* name;
        bool deviceConverted;
        int32_t cloudVersion;
        int64_t money, moneyAfter;
        bool tookOver, refusedAfterRestore, badge;
    };
    // Cloud version 2 means that its money is already on the new scale, so a fresh phone takes
    // over 40,000,000 as it is. Older cloud money on a converted phone is compressed without a
    // bonus: 2,500,000,000 becomes 88,000,000. 999,999,999 also rounds to 73,000,000, the amount
    // for a full billion, but just misses the badge.
    const Case cases[] = {
        {"converted elsewhere, fresh phone", false, 2, 40'000'000, 40'000'000, true, false, false},
        {"both old", false, 0, 40'000'000, 40'000'000, false, false, false},
        {"both converted", true, 2, 40'000'000, 40'000'000, false, false, false},
        {"converted phone, old cloud", true, 1, 2'500'000'000, 88'000'000, false, true, true},
        {"converted phone, small old cloud", true, 0, 999'999'999, 73'000'000, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().deleteAll();
        // Wiping the store is not enough, because the class also keeps static state that could
        // carry a conversion into the next row.
        R::ResetStatic();
        if (c.deviceConverted) converted();
        EXPECT_EQ(R::TolakCloudSkalaLama(c.cloudVersion, false), c.refusedAfterRestore);
        EXPECT_FALSE(R::TolakCloudSkalaLama(c.cloudVersion, true));
        int64_t money = c.money;
        EXPECT_EQ(R::SamakanSkalaCloud(c.cloudVersion, money), c.tookOver);
        EXPECT_EQ(money, c.moneyAfter);
        EXPECT_TRUE(R::SudahKonversi() || c.cloudVersion < 2);
        EXPECT_EQ(R::PunyaLencana(), c.badge);
    }
    prefs().deleteAll();
    R::ResetStatic();
    R::FITUR_AKTIF = false;
    int64_t money = 7;
    EXPECT_FALSE(R::SamakanSkalaCloud(1, money));
    EXPECT_TRUE(R::SamakanSkalaCloud(2, money));  // a converted cloud save still marks the phone
}

TEST_F(KonversiTest, BackendWordAndAccountSwitch) {
    setUp({900'000'000});
    EXPECT_FALSE(R::CalonOtomatis());
    // The server's word that this account has converted before makes it a candidate for automatic
    // conversion despite its size.
    R::TandaiDariServer();
    EXPECT_TRUE(R::ServerBilangSudah());
    EXPECT_EQ(prefs().getString(R::KUNCI_PERNAH), "1");
    EXPECT_TRUE(R::CalonOtomatis());
    // Converted by the formula, without the bonus.
    EXPECT_TRUE(R::CobaKonversiOtomatis());
    // For 900,000,000 that is 28,000,000 plus 5% of the 800,000,000 above 100,000,000, so
    // 68,000,000.
    EXPECT_EQ(ZupWallet::GetKoin(), R::RumusSaldo(900'000'000));

    R::SetelahRestoreSaldo(5);  // converted: the snapshot is left alone
    // An account switch has to drop these keys, or the next player would inherit a conversion, a
    // badge or a snapshot.
    R::ResetUntukGantiAkun();
    for (const char* key : {R::KUNCI_VERSI, R::KUNCI_WAKTU, R::KUNCI_LENCANA, R::KUNCI_HASIL, R::KUNCI_SNAPSHOT,
                            R::KUNCI_PERNAH, R::KUNCI_SERVER, R::KUNCI_AKUN_BARU, R::KUNCI_KOIN_BARU})
        EXPECT_FALSE(prefs().hasKey(key)) << key;
    EXPECT_TRUE(R::PerluKunci());
    EXPECT_FALSE(prefs().isDirty());

    // After a restore the snapshot can rise but not fall: 400 replaces 100, then 50 is ignored.
    prefs().setString(R::KUNCI_SNAPSHOT, "100");
    R::SetelahRestoreSaldo(400);
    EXPECT_EQ(prefs().getString(R::KUNCI_SNAPSHOT), "400");
    R::SetelahRestoreSaldo(50);
    EXPECT_EQ(prefs().getString(R::KUNCI_SNAPSHOT), "400");
    prefs().setInt(R::KUNCI_AKUN_BARU, 1);
    R::CabutAkunBaru();
    EXPECT_FALSE(R::AkunBaru());
}

}  // namespace
}  // namespace zup::game::test
