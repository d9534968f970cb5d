/*
 * Checks how coins and diamonds are stored, read, clamped and changed, first through ZupWallet and
 * then through the EconomyManager above it. Most tests put a value under a preference key, call
 * one operation and compare the returned number, the stored text and any events or log lines.
 * Coins are kept as text, and older integer values are migrated when read. Static caches and flags
 * are reset between table rows, so that one case does not answer for the next.
 */
#include <limits>
#include <optional>

#include "EconomyFixture.h"
#include "game/economy/ZupPopupKonversi.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/text/NumberFormat.h"

namespace zup::game::test {
namespace {

using WalletTest = EconomyTest;
// The manager's cap of 999,999,999,999,999 coins. The wallet itself has no such cap and saturates
// only at the int64 limit.
constexpr int64_t kMax = EconomyManager::MAX_MONEY;
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// What "PLAYER_MONEY" holds before a read.
struct Stored {
    // Selects which of the two values below is written; None leaves the key absent, which is not
    // the same as storing 0 or empty text.
    enum Kind { None, Int, Text } kind;
    int32_t number = 0;
    std::string text = {};
    // The stored type matters as much as the value: an integer triggers migration, while readable
    // text such as "-5" does not.
    void put() const {
        if (kind == Int) PreferenceStore::shared().setInt(ZupWallet::KUNCI_KOIN, number);
        if (kind == Text) PreferenceStore::shared().setString(ZupWallet::KUNCI_KOIN, text);
    }
};

TEST_F(WalletTest, ReadsEveryStoredFormAndMigratesOldIntegers) {
    struct Case {
        const char* name;
        Stored before;
        // A missing or unreadable balance is reported as -999, a marker for a new player and not
        // an amount.
        int64_t money;              // GetMoney
        // An empty optional means that there is no usable balance, which sets it apart from a real
        // 0.
        std::optional<int64_t> tryGet;  // ZupWallet::TryGetKoin after GetMoney
        std::string after;          // the key afterwards
        bool migrationLogged;
    };
    // Negative balances are treated by type: the integer -20 is replaced by 5,000,000 during
    // migration, whereas the text "-5" comes back unchanged, since replacing it is left to the
    // manager's creation.
    const Case cases[] = {
        {"missing key is a new player", {Stored::None, 0, ""}, -999, std::nullopt, "<none>", false},
        {"old integer is rewritten as text", {Stored::Int, 1500, ""}, 1500, 1500, "1500", true},
        {"old zero integer", {Stored::Int, 0, ""}, 0, 0, "0", true},
        {"old negative integer becomes the compensation", {Stored::Int, -20, ""}, 5'000'000, 5'000'000, "5000000", true},
        {"empty text is an existing balance of 0", {Stored::Text, 0, ""}, 0, 0, "0", true},
        {"negative text is kept for the manager", {Stored::Text, 0, "-5"}, -5, -5, "-5", false},
        {"unreadable text counts as new and stays", {Stored::Text, 0, "abc"}, -999, std::nullopt, "abc", false},
        {"large text", {Stored::Text, 0, "123456789012345"}, 123'456'789'012'345, 123'456'789'012'345,
         "123456789012345", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().deleteAll();
        // Clears cached wallet state, which could otherwise carry the previous row's balance into
        // this one.
        ZupWallet::ResetStatic();
        c.before.put();
        LogCapture log;
        // This read performs the migration, so it has to come before the checks of the wallet and
        // the key.
        EXPECT_EQ(EconomyManager::BacaSaldo(), c.money);
        EXPECT_EQ(ZupWallet::TryGetKoin(), c.tryGet);
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(log.contains("[EconomyManager] MIGRASI int→long:"), c.migrationLogged);
    }
    // Writing an integer over the text from the last case brings back the old format, so the exact
    // migration message can be checked.
    prefs().setInt(ZupWallet::KUNCI_KOIN, 1500);
    LogCapture log;
    EconomyManager::BacaSaldo();
    EXPECT_TRUE(log.contains("[EconomyManager] MIGRASI int→long: 1500 → 1500"));
}

TEST_F(WalletTest, CacheFollowsTheStoreWrittenBehindItsBack) {
    ZupWallet::SetKoin(700);
    EXPECT_EQ(ZupWallet::GetKoin(), 700);
    // Writes past the wallet, so returning the cached 700 here would be wrong.
    prefs().setString(ZupWallet::KUNCI_KOIN, "900");
    EXPECT_EQ(ZupWallet::GetKoin(), 900);
    ZupWallet::SetDiamond(4);
    prefs().setInt(ZupWallet::KUNCI_DIAMOND, 11);
    EXPECT_EQ(ZupWallet::GetDiamond(), 11);
    // SetKoin stores 0 for a negative amount, so negative balances can only come from direct
    // writes to the key.
    ZupWallet::SetKoin(-30);
    EXPECT_EQ(stored(), "0");
}

TEST_F(WalletTest, ManagerCreationGivesStartCoinsOrReplacesNegativeBalances) {
    struct Case {
        const char* name;
        Stored before;
        bool rebase;
        // Used only for accounts without a readable balance; a negative one gets a fixed
        // compensation instead.
        int64_t starting;
        std::string after;
        bool newAccount;
        bool warned;
    };
    // The compensation depends on the rebase: "-5" becomes 5,000,000 with it on and 200,000,000
    // with it off. Neither row counts as a new account, while unreadable text does.
    const Case cases[] = {
        {"fresh install", {Stored::None, 0, ""}, true, 50'000, "50000", true, false},
        {"fresh install with the scene's setting", {Stored::None, 0, ""}, true, 75'000, "75000", true, false},
        {"start coins above the cap", {Stored::None, 0, ""}, true, kInt64Max, "999999999999999", true, false},
        {"unreadable text counts as new", {Stored::Text, 0, "x1"}, true, 50'000, "50000", true, false},
        {"negative text with the rebase on", {Stored::Text, 0, "-5"}, true, 50'000, "5000000", false, true},
        {"negative text with the rebase off", {Stored::Text, 0, "-5"}, false, 50'000, "200000000", false, true},
        {"a balance is kept", {Stored::Text, 0, "1234"}, true, 50'000, "1234", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().deleteAll();
        ZupWallet::ResetStatic();
        EkonomiRebase::ResetStatic();
        // The flag and the stored value have to be in place before the manager is created, because
        // creation decides on start coins or compensation.
        EkonomiRebase::FITUR_AKTIF = c.rebase;
        c.before.put();
        LogCapture log;
        EconomyManager* m = manager(c.starting, true);
        EXPECT_EQ(EconomyManager::Instance.get(), m);
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(EkonomiRebase::AkunBaru(), c.newAccount);
        EXPECT_EQ(log.contains("DUIT MINUS DETECTED"), c.warned);
        // The expected text is built from the stored balance, so the label must already show the
        // amount after start coins or compensation.
        EXPECT_EQ(m->moneyText->text(), formatMoney(*ZupWallet::TryGetKoin(), Culture::current()));
    }
}

TEST_F(WalletTest, SpendsAndAddsClampAndNeverPayThePlayer) {
    // Without a completed conversion, the gate could refuse paid spends before the arithmetic
    // under test is reached.
    converted();
    enum Op { Spend, SpendNoGate, Add };
    struct Case {
        const char* name;
        int64_t balance;
        Op op;
        int64_t amount;
        bool result;
        int64_t after;
        int events;
    };
    // A refused overspend still raises one event, but a negative spend raises none. The large rows
    // guard against wrapping: int64 max - 1 plus int64 max does not fit in 64 bits, and the
    // smallest int64 has no positive counterpart, so plain negation would overflow.
    const Case cases[] = {
        {"spending 0 succeeds and changes nothing", 100, Spend, 0, true, 100, 1},
        {"spending exactly the balance", 100, Spend, 100, true, 0, 1},
        {"one coin more is refused", 100, Spend, 101, false, 100, 1},
        {"a negative spend never adds coins", 100, Spend, -50, false, 100, 0},
        {"nor without the gate", 100, SpendNoGate, -50, false, 100, 0},
        {"the largest negative spend", 100, Spend, std::numeric_limits<int64_t>::min(), false, 100, 0},
        {"paying without the gate", 100, SpendNoGate, 40, true, 60, 1},
        {"a negative add below 0 leaves 0", 100, Add, -500, true, 0, 1},
        {"adding stops at the cap", kMax - 10, Add, 50, true, kMax, 1},
        {"adding the largest amount saturates instead of wrapping", kMax, Add, kInt64Max, true, kMax, 1},
        {"a stored balance past the cap plus a large amount", kInt64Max - 1, Add, kInt64Max, true, kMax, 1},
        {"the smallest amount leaves 0", 100, Add, std::numeric_limits<int64_t>::min(), true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop::reset();
        frames(1);
        ZupWallet::SetKoin(c.balance);
        EconomyManager* m = manager();
        int events = 0;
        // The event is static, and the previous row's handler refers to a counter that no longer
        // exists, so it is removed before a new one is added. Subscribing after the manager is
        // created also keeps its creation out of the count.
        EconomyManager::OnMoneyChanged.clear();
        EconomyManager::OnMoneyChanged.add([&] { ++events; });
        // AddMoney returns nothing, so the rows that add expect this initial true.
        bool result = true;
        if (c.op == Spend) result = m->TrySpendMoney(c.amount);
        if (c.op == SpendNoGate) result = m->TrySpendMoneyTanpaGerbang(c.amount);
        if (c.op == Add) m->AddMoney(c.amount);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ZupWallet::GetKoin(), c.after);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(WalletTest, MissingBalanceNeverFeedsTheNewPlayerSentinelIntoSums) {
    converted();
    EconomyManager* m = manager();
    prefs().deleteKey(ZupWallet::KUNCI_KOIN);
    EXPECT_EQ(m->GetMoney(), -999);
    m->AddMoney(100);
    EXPECT_EQ(stored(), "100");  // not max(0, -999 + 100)

    prefs().setString(ZupWallet::KUNCI_KOIN, "garbage");
    // Unreadable text counts as 0 when spending, and even a spend of 0 writes that balance back as
    // "0".
    EXPECT_TRUE(m->TrySpendMoney(0));
    EXPECT_EQ(stored(), "0");
    prefs().deleteKey(ZupWallet::KUNCI_KOIN);
    EXPECT_FALSE(m->TrySpendMoney(1));
    // The int version gives 0 here instead of the marker -999.
    EXPECT_EQ(m->GetMoneyInt(), 0);
}

TEST_F(WalletTest, WalletAddMigratesAnOldIntegerBeforeAdding) {
    prefs().setInt(ZupWallet::KUNCI_KOIN, 1500);
    EXPECT_EQ(ZupWallet::TambahKoin(100), 1600);
    EXPECT_EQ(stored(), "1600");

    prefs().setString(ZupWallet::KUNCI_KOIN, "junk");
    // Unreadable text is taken as 0, so the sum is just the added 40.
    EXPECT_EQ(ZupWallet::TambahKoin(40), 40);
    ZupWallet::SetKoin(kInt64Max - 5);
    EXPECT_EQ(ZupWallet::TambahKoin(100), kInt64Max);
    EXPECT_EQ(ZupWallet::TambahKoin(std::numeric_limits<int64_t>::min()), 0);
    EXPECT_EQ(stored(), "0");
    // The added coins count as earned on the new scale while not converted.
    EXPECT_EQ(prefs().getString(EkonomiRebase::KUNCI_KOIN_BARU), "240");
}

TEST_F(WalletTest, DiamondsClampToTheirRange) {
    struct Case {
        int32_t start, add, after;
    };
    // In the first row 2,147,483,645 + 5 would pass the int32 limit by 3, so it stops there; sums
    // below zero stop at 0.
    const Case cases[] = {
        {2'147'483'645, 5, 2'147'483'647},
        {3, -10, 0},
        {10, std::numeric_limits<int32_t>::min(), 0},
        {0, 7, 7},
    };
    for (const auto& c : cases) {
        ZupWallet::SetDiamond(c.start);
        EXPECT_EQ(ZupWallet::TambahDiamond(c.add), c.after) << c.start << " + " << c.add;
        EXPECT_EQ(prefs().getInt(ZupWallet::KUNCI_DIAMOND), c.after);
    }
    ZupWallet::SetDiamond(-4);
    EXPECT_EQ(ZupWallet::GetDiamond(), 0);
}

TEST_F(WalletTest, PendingRebaseGatesPaidSpendsOnly) {
    ZupWallet::SetKoin(50'000'000);  // an old balance above the automatic limit
    EconomyManager* m = manager();
    // The refusal takes no coins and opens the conversion popup in its Kunci mode.
    EXPECT_FALSE(m->TrySpendMoney(10));
    EXPECT_EQ(ZupWallet::GetKoin(), 50'000'000);
    ASSERT_TRUE(ZupPopupKonversi::Terbuka());
    EXPECT_EQ(ZupPopupKonversi::Instance()->mode(), ZupPopupKonversi::Mode::Kunci);

    ZupPopupKonversi::TutupDariLuar();
    // A spend of 0 passes the gate, so it succeeds and does not reopen the popup.
    EXPECT_TRUE(m->TrySpendMoney(0));
    EXPECT_FALSE(ZupPopupKonversi::Terbuka());
    // The version without the gate pays although the conversion is still pending: 50,000,000 - 10.
    EXPECT_TRUE(m->TrySpendMoneyTanpaGerbang(10));
    EXPECT_EQ(ZupWallet::GetKoin(), 49'999'990);
}

TEST_F(WalletTest, AddedCoinsAreRecordedForTheRebaseAndReportedToMissions) {
    std::vector<int32_t> reported;
    EkonomiKait::kait().laporKoinMisi = [&](int32_t n) { reported.push_back(n); };
    EconomyManager* m = manager();
    m->AddMoney(3'000'000'000);
    m->AddMoney(-5);
    m->AddMoney(int32_t(25));
    // Missions take an int32, so 3,000,000,000 is cut to 2,147,483,647 for them; negative amounts
    // are reported as they are.
    EXPECT_EQ(reported, (std::vector<int32_t>{2'147'483'647, -5, 25}));
    // The rebase record keeps the full amount and skips the negative one: 3,000,000,000 + 25.
    EXPECT_EQ(prefs().getString(EkonomiRebase::KUNCI_KOIN_BARU), "3000000025");
    EXPECT_TRUE(ZupSimpanPrefs::AdaTertunda());

    converted();
    m->AddMoney(10);
    // After the conversion, added coins are no longer recorded, so the total does not move.
    EXPECT_EQ(prefs().getString(EkonomiRebase::KUNCI_KOIN_BARU), "3000000025");
}

TEST_F(WalletTest, LabelShowsRupiahInTheDeviceCultureAndFlashes) {
    converted();
    ZupWallet::SetKoin(1'500'000);
    EconomyManager* m = manager(50'000, true);
    Text* label = m->moneyText.get();
    EXPECT_EQ(label->text(), "Rp 1,500,000");
    Culture::setCurrent(Culture::indonesian());
    // The label is redrawn explicitly, with the same amount, to pick up the new culture.
    m->UpdateUI(int64_t(1'500'000));
    EXPECT_EQ(label->text(), "Rp 1.500.000");
    m->UpdateUI(int32_t(-2500));
    EXPECT_EQ(label->text(), "Rp -2.500");

    m->AddMoney(10);
    EXPECT_EQ(label->color(), m->profitColor);
    frames(30);
    EXPECT_EQ(label->color(), m->normalColor);

    m->TrySpendMoney(5);
    EXPECT_EQ(label->color(), EconomyManager::WARNA_BAYAR);
    frames(30);

    // The resting position is taken before the refused spend, because that refusal shakes the
    // label.
    const Vector3 rest = label->transform().localPosition();
    EXPECT_FALSE(m->TrySpendMoney(kMax));
    EXPECT_EQ(label->color(), m->expenseColor);
    // Three frames land in the middle of the shake; thirty more let both position and colour
    // return, so repeated refusals do not move the label away.
    frames(3);
    EXPECT_NE(label->transform().localPosition(), rest);
    frames(30);
    EXPECT_EQ(label->transform().localPosition(), rest);
    EXPECT_EQ(label->color(), m->normalColor);
}

TEST_F(WalletTest, WorksWithoutALabel) {
    converted();
    EconomyManager* m = manager();
    m->AddMoney(5);
    // A refusal normally colours and shakes the label, so this path has to cope with having none,
    // also during the frames that follow.
    EXPECT_FALSE(m->TrySpendMoney(kMax));
    frames(40);
    EXPECT_EQ(ZupWallet::GetKoin(), 50'005);
}

}  // namespace
}  // namespace zup::game::test
