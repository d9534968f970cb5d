// The coin wheel from the lobby's MENU: four spins of the stored five, the
// fourth after a watched advert, each prize in the coin balance; offline the
// wheel shows its notice and pays nothing.
#include <gtest/gtest.h>

#include <regex>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

// Adds up the credits of a whole run from its log. The pattern needs a plus sign right after the
// tag, so lines without one are left out, and a log with no credit gives 0.
int64_t jumlahTambah(const std::string& log) {
    // "[EconomyManager] +2,500 | Total: ..." : the grouped amount.
    static const std::regex baris(R"(\[EconomyManager\] \+([0-9.,]+) \|)");
    int64_t n = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), baris); it != std::sregex_iterator(); ++it) {
        // The capture still has its grouping marks, so just the digits are kept: "2,500" becomes
        // "2500" and adds 2500. Passing the raw text to stoll would stop at the comma and add 2.
        std::string angka;
        for (char c : (*it)[1].str())
            if (c >= '0' && c <= '9') angka += c;
        n += std::stoll(angka);
    }
    return n;
}

int jumlahBaris(const std::string& log, const std::string& teks) {
    int n = 0;
    // Each search starts one character past the last hit. That is what moves the loop forward, and
    // npos ends it, so a text that is absent counts 0.
    for (size_t at = log.find(teks); at != std::string::npos; at = log.find(teks, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(SpinKoinRun, FourSpinsTheLastAfterAnAdvertPayTheirPrizes) {
    const auto dir = freshDir("zup-spin-koin");
    // Starting at -1 means a run that never reports an exit code fails the check below instead of
    // passing as 0.
    int rc = -1;
    const std::string log = runScript("spin-koin.txt", dir,
                                      {"--setting", "gacha.benih=7", "--ui-texts",
                                       (dir / "teks.txt").string(), "--screenshot", (dir / "roda.png").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    // The advert line stands between the third and the fourth credit, which ties the advert to the
    // last spin. A total of four credits alone would not show that order.
    expectInOrder(log, {"[Scene] loaded SCENEBARU", "[EconomyManager] +", "[EconomyManager] +", "[EconomyManager] +",
                        "[AturIklan] ▶ Rewarded [rw_gacha_coin]", "[EconomyManager] +"});
    // The ordered list above would still pass with a second advert later in the log, so the count
    // is checked separately.
    EXPECT_EQ(jumlahBaris(log, "[AturIklan] ▶ Rewarded [rw_gacha_coin]"), 1) << log;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    // Five stored spins less the four taken leave 1. The default of -1 keeps a missing key apart
    // from a real count.
    EXPECT_EQ(store.getInt("SpinsLeft", -1), 1);
    EXPECT_TRUE(store.hasKey("LastSpinTime"));
    // A fresh player starts with the economy's own first balance; the prizes come on top.
    const int64_t tambah = jumlahTambah(log);
    // A lower bound on the sum, 2000 for four spins. It does not check the prizes one by one.
    EXPECT_GE(tambah, 4 * 500);
    const std::string akhir = store.getString("PLAYER_MONEY");
    const auto teks = shownTexts(dir / "teks.txt");
    const std::string hadiah = shownText(teks, "SpinKoinLobi/PanelSpin/TeksHadiah");
    EXPECT_EQ(hadiah.rfind("Selamat Dapat ", 0), 0u) << hadiah;
    EXPECT_NE(hadiah.find(" Coin"), std::string::npos) << hadiah;
    // The balance is the starting one plus the prizes; the run's first balance line names the start.
    static const std::regex awal(R"(\[EconomyManager\] \+([0-9.,]+) \| Total: ([0-9.,]+))");
    std::smatch m;
    // Fatal on failure, because the captures in m are read below and would be empty without a
    // match.
    ASSERT_TRUE(std::regex_search(log, m, awal)) << log;
    // The same digit filter as in jumlahTambah, needed here for the total as well as the amount.
    auto angka = [](std::string s) {
        std::string d;
        for (char c : s)
            if (c >= '0' && c <= '9') d += c;
        return std::stoll(d);
    };
    // Total after the first credit, less that credit, gives the balance before it. With "+2,500 |
    // Total: 52,500" this is 52500 - 2500 = 50000.
    const int64_t mulai = angka(m[2].str()) - angka(m[1].str());
    // Compares the saved balance with the logged credits, so a prize that was logged but not
    // stored fails here.
    EXPECT_EQ(std::stoll(akhir), mulai + tambah) << log;
    // The folder stays for inspection after a failed expectation or when the variable is set,
    // whatever its value. A failed ASSERT leaves the test earlier and so keeps it too.
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure()) std::filesystem::remove_all(dir);
}

TEST(SpinKoinRun, OfflineTheWheelShowsItsNoticeAndPaysNothing) {
    const auto dir = freshDir("zup-spin-koin-offline");
    int rc = -1;
    const std::string log = runScript("spin-koin.txt", dir,
                                      {"--setting", "gacha.benih=7", "--setting", "perangkat.jaringan=none", "--ui-texts",
                                       (dir / "teks.txt").string(), "--screenshot", (dir / "offline.png").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[EconomyManager] +"), std::string::npos) << log;
    const auto teks = shownTexts(dir / "teks.txt");
    EXPECT_EQ(shownText(teks, "SpinKoinLobi/PanelSpin/TeksKoneksi"),
              "Tidak ada koneksi internet. Silakan cek koneksi Anda untuk memulai SPIN lagi.");
    // No shown text may lie under the spin button, so the notice must replace the button and not
    // merely appear beside it.
    for (const ShownText& t : teks) EXPECT_EQ(t.path.find("PanelSpin/BtnSpin"), std::string::npos) << t.path;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    // Two outcomes pass: the key was never written, or it still holds the full five. A stored 4
    // would mean a spin was used up offline.
    EXPECT_FALSE(store.hasKey("SpinsLeft") && store.getInt("SpinsLeft") != 5);
    EXPECT_EQ(store.getString("PLAYER_MONEY"), "50000") << "a fresh player's balance, untouched";
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure()) std::filesystem::remove_all(dir);
}

TEST(SpinKoinRun, AnAdvertNotWatchedGivesNoFourthSpin) {
    const auto dir = freshDir("zup-spin-koin-skip");
    int rc = -1;
    const std::string log = runScript("spin-koin.txt", dir,
                                      {"--setting", "gacha.benih=7", "--setting", "iklan.rewarded=skipped", "--ui-texts",
                                       (dir / "teks.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    // The script is the one from the first test, where it earns four credits. With the advert
    // skipped the fourth must be missing.
    EXPECT_EQ(jumlahBaris(log, "[EconomyManager] +"), 3) << log;
    // The advert did start once, so the missing prize comes from skipping it and not from an
    // advert that never opened.
    EXPECT_EQ(jumlahBaris(log, "[AturIklan] ▶ Rewarded [rw_gacha_coin]"), 1) << log;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    // Five less the three paid spins: the refused fourth must not use one up.
    EXPECT_EQ(store.getInt("SpinsLeft", -1), 2);
    // The notice's 2 s are over by the end of the run.
    EXPECT_EQ(shownText(shownTexts(dir / "teks.txt"), "SpinKoinLobi/PanelSpin/TeksHadiah"), "Klik Spin untuk memutar!");
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure()) std::filesystem::remove_all(dir);
}
