// The gacha from the shop window on a fresh player: one pull, ten pulls
// skipped after four cards, the free pull and the Toko Hoki's coin pack; the
// store holds what the log says was paid. The flip-card show from the MENU.
#include <gtest/gtest.h>

#include <regex>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

// Keeps the digits and drops everything else, so "50,000" gives 50000. A sign or decimal point is
// lost too, and text without digits counts as 0.
int64_t angka(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d.empty() ? 0 : std::stoll(d);
}

// The pattern must have a capture group, as group 1 of each match is the amount added.
int64_t jumlah(const std::string& log, const std::regex& baris) {
    int64_t n = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), baris); it != std::sregex_iterator(); ++it)
        n += angka((*it)[1].str());
    return n;
}

// The fixed seed makes the draws repeatable. The name keeps the text dumps of two runs in one
// folder apart, while their marked pictures share "tanda".
std::vector<std::string> args(const std::filesystem::path& dir, const std::string& nama) {
    return {"--size", "1280x720", "--setting", "gacha.benih=7", "--ui-texts", (dir / (nama + ".txt")).string(),
            "--mark-shots", (dir / "tanda").string()};
}

}  // namespace

TEST(GachaRun, PullsFreePullAndTheTokenShopPayWhatTheLogSays) {
    const auto dir = freshDir("zup-gacha-run");
    int rc = -1;
    const std::string log = runScript("gacha.txt", dir, args(dir, "teks"), &rc);
    ASSERT_EQ(rc, 0) << log;
    // Any line from the input script fails the test, even when the game exits with 0.
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    expectInOrder(log, {"[Toko] toko dibuka", "[GACHA-UI] RefreshPityDisplay", "[GACHA-PITY] NAIK: 0 → 1", "[TOKEN] -30",
                        "berhasil dibeli!"});
    EXPECT_TRUE(std::filesystem::exists(dir / "tanda" / "sepuluh-1280x720.png"));
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    // One pull, ten pulls and the free one make 12. The default of -1 tells a missing key from a
    // stored 0.
    EXPECT_EQ(store.getInt("GACHA_TOTAL_PULLS_banner_zup_1", -1), 12);
    // The stored pity is the last counter the log names.
    static const std::regex pity(R"(\[GACHA-PITY\] [^\n]*?(?:→ |= )(\d+))");
    // Each match overwrites the one before, so the final counter remains. From "NAIK: 0 → 1" the
    // pattern takes the 1, since digits must directly follow the arrow or equals sign.
    std::string terakhir;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), pity); it != std::sregex_iterator(); ++it) terakhir = (*it)[1];
    ASSERT_FALSE(terakhir.empty()) << log;
    EXPECT_EQ(store.getInt("GACHA_PITY_banner_zup_1", -1), std::stoi(terakhir));
    const std::string klaim = store.getString("GACHA_FREE_LASTCLAIM_banner_zup_1");
    ASSERT_FALSE(klaim.empty());
    EXPECT_EQ(klaim.back(), 'Z') << klaim;
    EXPECT_EQ(store.getInt("TOKEN_SHOP_BOUGHT_hoki_koin", -1), 1);
    // Coins: a fresh player's 50,000, less one and ten pulls, plus every credit the log lists.
    const int64_t masuk = jumlah(log, std::regex(R"(\[EconomyManager\] \+([0-9.,]+) \|)"));
    // The pulls leave 40,000 of the starting coins, and the logged credits come on top. The
    // balance is stored as text, hence the digit filter.
    EXPECT_EQ(angka(store.getString("PLAYER_MONEY")), 50'000 - 1'000 - 9'000 + masuk) << log;
    const int64_t token = jumlah(log, std::regex(R"(\[TOKEN\] \+(\d+) )"));
    // At least three tokens for each of the 12 pulls, 36 in all, which covers the 30 spent in the
    // shop.
    EXPECT_GE(token, 12 * 3);
    EXPECT_EQ(store.getInt("GACHA_TOKEN_HOKI", -1), token - 30);
    // Every grant the applier calls new is in the store.
    static const std::regex baru(R"(\[GACHA-APPLIER\] BARU (\w+) → (\S+))");
    // Counted so that a log without a single new grant cannot pass by skipping the loop.
    int hibah = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), baru); it != std::sregex_iterator(); ++it) {
        const std::string tipe = (*it)[1], kunci = (*it)[2];
        SCOPED_TRACE(tipe + " " + kunci);
        ++hibah;
        // The store key depends on the grant: cars get a prefix, a rental ("sewa") is looked up by
        // a name built from its type, and any other grant is its own key. Only the key's presence
        // is checked for rentals. Cutting seven characters throws on a shorter type name.
        if (tipe == "CarUnlock") EXPECT_EQ(store.getInt("CAR_OWNED_" + kunci, 0), 1);
        else if (kunci == "sewa") EXPECT_TRUE(store.hasKey("SEWA_" + std::string(tipe == "FiturPremium" ? "fiturpremium" : "premium" + tipe.substr(7))));
        else EXPECT_EQ(store.getInt(kunci, 0), 1);
    }
    EXPECT_GT(hibah, 0) << log;
    // A failed ASSERT returns before this line, so the folder also survives for inspection then.
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure()) std::filesystem::remove_all(dir);
}

TEST(GachaRun, TheSkippedTenPullShowsItsCoinSummary) {
    const auto dir = freshDir("zup-gacha-ringkasan");
    int rc = -1;
    const std::string log = runScript("gacha-ringkasan.txt", dir, args(dir, "teks"), &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    // The path is matched by its ending, and an object that is not shown gives an empty string,
    // which fails the checks below.
    const std::string s = shownText(shownTexts(dir / "teks.txt"), "GachaRevealUI/Panel/Multi/Ringkasan");
    EXPECT_NE(s.find("BREAKDOWN COIN:"), std::string::npos) << s;
    EXPECT_NE(s.find("Saldo Akhir:"), std::string::npos) << s;
    // The price of the ten pulls, the same 9,000 the first test subtracts from the balance.
    EXPECT_NE(s.find("-9,000"), std::string::npos) << s;
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure()) std::filesystem::remove_all(dir);
}

TEST(GachaRun, TheFlipCardShowTurnsThePickAndBurnsTheRestThenDealsAgain) {
    const auto dir = freshDir("zup-kartu-hoki");
    int rc = -1;
    std::string log = runScript("kartu-hoki.txt", dir, args(dir, "dipilih"), &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    auto teks = shownTexts(dir / "dipilih.txt");
    EXPECT_EQ(shownText(teks, "KartuHokiLobi/Panel/Kartu2/Belakang/Isi"), "Ada teman lama nunggu di Mabar.");
    // Texts outside the cards are skipped. The trailing slash in the second prefix makes it match
    // card 2 alone.
    for (const ShownText& t : teks) {
        if (t.path.rfind("KartuHokiLobi/Panel/Kartu", 0) != 0) continue;
        EXPECT_EQ(t.path.rfind("KartuHokiLobi/Panel/Kartu2/", 0), 0u) << "a burned card is gone: " << t.path;
    }
    // The second run reuses the folder, so it starts from the data the first one left behind. Its
    // script has another name, so its log goes to a separate file.
    log = runScript("kartu-hoki-ulang.txt", dir, args(dir, "ulang"), &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    teks = shownTexts(dir / "ulang.txt");
    // All eight cards, 0 to 7, must show their question mark again, including those burned in the
    // first run.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(shownText(teks, "KartuHokiLobi/Panel/Kartu" + std::to_string(i) + "/Depan/Teks"), "?") << i;
    // No back text may remain on screen, the earlier pick's included.
    for (const ShownText& t : teks) EXPECT_EQ(t.path.find("/Belakang/Isi"), std::string::npos) << t.path;
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure()) std::filesystem::remove_all(dir);
}
