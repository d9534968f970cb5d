/*
 * Checks the coin rebase arithmetic on its own: the bracket formula, the converters for prices,
 * rewards and shop offers, the short money texts, and the limit on a balance set by an admin. Rows
 * of input and expected output run through static functions of EkonomiRebase. Most converters and
 * the offer names depend on the shared static switch FITUR_AKTIF, so the loops set it right before
 * the check that needs it. The formula itself ignores the switch.
 */
#include "EconomyFixture.h"

namespace zup::game::test {
namespace {

using RebaseTest = EconomyTest;

TEST_F(RebaseTest, BracketFormulaMatchesTheWorkedTable) {
    struct Case {
        int64_t old, rumus, saldo;
    };
    // Above the first 10,000,000, which stay whole, the rows fit 20% up to 100,000,000, 5% up to
    // 1,000,000,000 and then 1%: a billion gives 10,000,000 + 18,000,000 + 45,000,000 =
    // 73,000,000. By a trillion the result is flat at 298,000,000. The saldo column keeps
    // 25,000,000 whole and holds 30,000,000 until the formula passes it at 140,000,000.
    const Case cases[] = {
        {-5, 0, 0},
        {0, 0, 0},
        {123, 123, 123},
        {10'000'000, 10'000'000, 10'000'000},
        {25'000'000, 13'000'000, 25'000'000},
        {50'000'000, 18'000'000, 30'000'000},
        {100'000'010, 28'000'000, 30'000'000},  // 28,000,000.5 to even
        {100'000'030, 28'000'002, 30'000'000},  // 28,000,001.5 to even
        {140'000'000, 30'000'000, 30'000'000},
        {1'000'000'000, 73'000'000, 73'000'000},
        {2'500'000'000, 88'000'000, 88'000'000},
        {10'000'000'000, 163'000'000, 163'000'000},
        {1'000'000'000'000, 298'000'000, 298'000'000},
        {std::numeric_limits<int64_t>::max(), 298'000'000, 298'000'000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EkonomiRebase::Rumus(c.old), c.rumus) << c.old;
        EXPECT_EQ(EkonomiRebase::RumusSaldo(c.old), c.saldo) << c.old;
    }
}

TEST_F(RebaseTest, ConvertersFollowTheirRulesAndPassThroughWhenOff) {
    using F = int64_t (*)(int64_t);
    struct Case {
        const char* name;
        F f;
        int64_t in, on;
        bool switched;  // depends on the rebase switch
    };
    // The wrappers give 32-bit and 64-bit converters one signature, and capturing nothing lets
    // them become plain function pointers. Rows for the two with an int32_t cast must stay below
    // 2,147,483,648.
    auto harga = [](int64_t x) { return EkonomiRebase::Harga(x); };
    auto hargaInt = [](int64_t x) { return int64_t(EkonomiRebase::HargaInt(int32_t(x))); };
    auto misi = [](int64_t x) { return int64_t(EkonomiRebase::HadiahMisi(int32_t(x))); };
    auto gacha = [](int64_t x) { return EkonomiRebase::BiayaGacha(x); };
    auto hadiahGacha = [](int64_t x) { return EkonomiRebase::KoinHadiahGacha(x); };
    auto banner = [](int64_t x) { return EkonomiRebase::KoinBannerGacha(x); };
    auto hoki = [](int64_t x) { return EkonomiRebase::KoinTokoHoki(x); };
    auto redeem = [](int64_t x) { return EkonomiRebase::HadiahRedeem(x); };
    auto admin = [](int64_t x) { return EkonomiRebase::AdminTambahKoin(x); };
    auto minus = [](int64_t x) { return EkonomiRebase::KompensasiMinus(x); };
    // Upper limits are inclusive: 800,000,000 gives 15,000,000 and one coin more gives 28,000,000.
    // Mission rewards keep 2,000,000 plus a tenth of the rest without fractions, so 2,000,009
    // gives 2,000,000 and 5,000,000 gives 2,300,000. Below its table a banner amount is divided by
    // 50: 4,999,999 gives 99,999.
    const Case cases[] = {
        {"free items stay free", harga, 0, 0, true},
        {"the first bracket is kept whole", harga, 5'000'000, 5'000'000, true},
        {"a 32-bit price", hargaInt, 2'000'000'000, 83'000'000, true},
        {"mission reward at the threshold", misi, 2'000'000, 2'000'000, true},
        {"mission reward just above", misi, 2'000'009, 2'000'000, true},
        {"mission reward compressed", misi, 5'000'000, 2'300'000, true},
        {"gacha 100M is 1.2M, not 2M", gacha, 100'000'000, 1'200'000, true},
        {"gacha 1B is 10M, not 20M", gacha, 1'000'000'000, 10'000'000, true},
        {"gacha small price is at least 1", gacha, 49, 1, true},
        {"gacha below 1 passes", gacha, 0, 0, true},
        {"gacha prize", hadiahGacha, 500, 10, true},
        {"gacha prize negative passes", hadiahGacha, -7, -7, true},
        {"banner below the table", banner, 4'999'999, 99'999, true},
        {"banner first entry", banner, 5'000'000, 300'000, true},
        {"banner second entry", banner, 25'000'000, 600'000, true},
        {"banner last entry", banner, 300'000'000, 6'000'000, true},
        {"banner above the table", banner, 300'000'001, 15'000'000, true},
        {"luck shop 800M", hoki, 800'000'000, 15'000'000, true},
        {"luck shop 800M + 1", hoki, 800'000'001, 28'000'000, true},
        {"luck shop 3.5B", hoki, 3'500'000'000, 55'000'000, true},
        {"luck shop 3.5B + 1", hoki, 3'500'000'001, 70'000'000, true},
        {"redeem rewards unchanged", redeem, 7'000'000'000, 7'000'000'000, false},
        {"admin add unchanged", admin, 9, 9, false},
        {"negative balance compensation", minus, 200'000'000, 5'000'000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EkonomiRebase::FITUR_AKTIF = true;
        EXPECT_EQ(c.f(c.in), c.on);
        EkonomiRebase::FITUR_AKTIF = false;
        // With the switch off a switched converter returns its input. The other two ignore the
        // switch, so the same expected value holds in both positions.
        EXPECT_EQ(c.f(c.in), c.switched ? c.in : c.on);
    }
    EkonomiRebase::FITUR_AKTIF = false;
    EXPECT_EQ(EkonomiRebase::Rumus(25'000'000), 13'000'000);  // the formula itself ignores the switch
    // With the rebase off the admin limit does not apply, so 5,000,000,000 passes. With it on,
    // 300,000,000 is the largest accepted balance.
    EXPECT_TRUE(EkonomiRebase::AdminSetKoinBoleh(5'000'000'000));
    EkonomiRebase::FITUR_AKTIF = true;
    EXPECT_TRUE(EkonomiRebase::AdminSetKoinBoleh(300'000'000));
    LogCapture log;
    EXPECT_FALSE(EkonomiRebase::AdminSetKoinBoleh(300'000'001));
    EXPECT_TRUE(log.contains("SET_COIN admin 300,000,001 DITOLAK (> 300,000,000, skala baru)."));
}

TEST_F(RebaseTest, ShortMoneyTextsAreIndonesianWhateverTheDeviceCulture) {
    struct Case {
        int64_t v;
        const char* text;
    };
    // The unit is chosen before rounding, so 999,999 stays in RB and prints as 1000. There is no
    // unit above JT, which is why 1,050,000,000 prints as 1050 JT. The negative amount is grouped
    // with a dot but not shortened.
    const Case cases[] = {
        {999, "999"},
        {-2'500, "-2.500"},
        {1'000, "1 RB"},
        {15'000, "15 RB"},
        {999'999, "1000 RB"},  // 999.999 rounds up in "0.#"
        {1'000'000, "1 JT"},
        {2'500'000, "2,5 JT"},
        {12'345'678, "12,3 JT"},
        {1'050'000'000, "1050 JT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EkonomiRebase::Singkat(c.v), c.text) << c.v;
    }
}

TEST_F(RebaseTest, LuckShopOfferNamesFollowTheRebaseSwitch) {
    struct Case {
        const char* name;
        int64_t coins;
        const char* on;  // with the rebase off every offer keeps its own name
    };
    // An offer with coins is named after its converted amount: 800,000,000 becomes 15,000,000 and
    // reads 15 JT. With zero or negative coins there is no amount to show, so the name stays.
    const Case cases[] = {
        {"Koin Sultan", 800'000'000, "15 JT"},
        {"Koin Juragan", 900'000'000, "28 JT"},
        {"Paket Diamond", 0, "Paket Diamond"},
        {"Minus", -5, "Minus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EkonomiRebase::FITUR_AKTIF = true;
        EXPECT_EQ(EkonomiRebase::NamaTokoHoki(c.name, c.coins), c.on);
        EkonomiRebase::FITUR_AKTIF = false;
        EXPECT_EQ(EkonomiRebase::NamaTokoHoki(c.name, c.coins), c.name);
    }
}

}  // namespace
}  // namespace zup::game::test
