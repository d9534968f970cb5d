// The wardrobe from the splash by taps: a new player chooses the female body,
// steps through the bodies, buys and wears a top, and finds the menu on return.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup;
using zup::test::runScript;

namespace {

size_t sesudah(const std::string& log, const std::string& baris, size_t dari = 0) {
    const size_t i = log.find(baris, dari);
    return i == std::string::npos ? std::string::npos : i + baris.size();
}

}  // namespace

TEST(LemariRun, ANewPlayerChoosesABodyAndDressesThroughTheWardrobe) {
    const auto dir = zup::test::freshDir("zup-lemari-pilih-");
    int rc = -1;
    const std::string log = runScript("lemari-pilih.txt", dir, {"--screenshot", (dir / "lemari.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;  // every tapped object was there
    // A new player starts on the choose screen; the menu comes back on the next visit.
    size_t i = sesudah(log, "[ZupLemariChar] masuk Pilih");
    ASSERT_NE(i, std::string::npos) << log;
    i = sesudah(log, "[Avatar] PAKAI Badan=Cewek", i);
    ASSERT_NE(i, std::string::npos) << log;
    // ">" from "Cewek" only previews the priced body; "<" goes back to the worn one.
    i = sesudah(log, "[Avatar] PAKAI Badan=PembalapJalanan", i);
    ASSERT_NE(i, std::string::npos) << log;
    i = sesudah(log, "[Avatar] PAKAI Badan=Cewek", i);
    ASSERT_NE(i, std::string::npos) << log;
    i = sesudah(log, "ATASAN_RACING dibeli", i);
    ASSERT_NE(i, std::string::npos) << log;
    i = sesudah(log, "[ZupLemariChar] keluar", i);
    ASSERT_NE(i, std::string::npos) << log;
    EXPECT_NE(sesudah(log, "[ZupLemariChar] masuk Menu", i), std::string::npos) << log;
    EXPECT_EQ(log.find("[ZupLemariChar] Daftar barang"), std::string::npos) << log;
    EXPECT_EQ(log.find("[ZupLemariChar] Rujukan kosong"), std::string::npos) << log;
    {
        PreferenceStore store(dir / "data" / "preferences.dat");
        EXPECT_EQ(store.getString("EQUIPPED_Badan"), "Cewek");
        EXPECT_EQ(store.getString("EQUIPPED_Atasan"), "ATASAN_RACING");
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "lemari.png"));
    std::filesystem::remove_all(dir);
}

TEST(LemariRun, TheWardrobeScreensAreWholeAndApartAtEverySize) {
    for (const std::string size : {"960x540", "1280x720", "1920x1080", "2400x1080"}) {
        const auto dir = zup::test::freshDir("zup-lemari-ui-" + size + "-");
        const std::string logFile = (dir / "log.txt").string();
        // Text size is judged from 1280 x 720 up; the smallest screen is checked for layout only.
        const char* check = size == "960x540" ? "--check-ui" : "--check-text";
        zup::test::runGame({"--headless", "--fixed-dt", "0.02", "--size", size, check, "--script",
                            zup::test::dataFile("lemari-pilih.txt"), "--log", logFile, "--data-dir", dir.string()});
        const std::string text = zup::test::readText(logFile);
        for (const char* mark : {"pilih", "menu", "pakaian", "beli", "dipakai", "tutup", "lagi-karakter"})
            EXPECT_NE(text.find(std::string("[UiCheck] ") + mark + " " + size + ": 0 faults"), std::string::npos)
                << mark << " at " << size << ":\n"
                << text.substr(text.find("[UiCheck]") == std::string::npos ? 0 : text.find("[UiCheck]"));
        std::filesystem::remove_all(dir);
    }
}

TEST(LemariRun, WithoutTheTabbedScreenTheGaragesEditorsMoveAsideIntoAStripAndComeBack) {
    for (const std::string size : {"960x540", "1280x720", "1920x1080", "2400x1080"}) {
        const auto dir = zup::test::freshDir("zup-lemari-geser-" + size + "-");
        const std::string logFile = (dir / "log.txt").string();
        zup::test::runGame({"--headless", "--fixed-dt", "0.02", "--size", size, "--check-ui", "--setting", "lemari.tab=mati",
                            "--script", zup::test::dataFile("lemari-geser.txt"), "--log", logFile, "--data-dir", dir.string()});
        const std::string log = zup::test::readText(logFile);
        EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
        // Each editor is moved aside once, in the order they were opened, and given back on leaving.
        size_t i = sesudah(log, "[ZupLemariChar] geser PanelWarnaCustom");
        ASSERT_NE(i, std::string::npos) << log;
        EXPECT_EQ(log.find("[ZupLemariChar] geser PanelWarnaCustom", i), std::string::npos) << log;
        i = sesudah(log, "[ZupLemariChar] geser PanelPostur", i);
        ASSERT_NE(i, std::string::npos) << log;
        EXPECT_EQ(log.find("[ZupLemariChar] geser PanelPostur", i), std::string::npos) << log;
        EXPECT_NE(sesudah(log, "[ZupLemariChar] keluar", i), std::string::npos) << log;
        for (const char* mark : {"postur", "warna", "tutup"})
            EXPECT_NE(log.find(std::string("[UiCheck] ") + mark + " " + size + ": 0 faults"), std::string::npos)
                << mark << " at " << size << ":\n"
                << log.substr(log.find("[UiCheck]") == std::string::npos ? 0 : log.find("[UiCheck]"));
        std::filesystem::remove_all(dir);
    }
}

TEST(LemariRun, TheBodysTabsBuyASkinColourSaveACustomOneAndWearAPosture) {
    const auto dir = zup::test::freshDir("zup-lemari-tab-");
    int rc = -1;
    const std::string log = runScript("lemari-tab.txt", dir, {"--screenshot", (dir / "tab.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    // The second skin colour bought and worn, then a dragged hue saved as a custom code.
    size_t i = sesudah(log, "[GarageUI] Warna_Kulit: WARNA_KULIT_RACING dibeli");
    ASSERT_NE(i, std::string::npos) << log;
    i = sesudah(log, "[Avatar] PAKAI Warna_Kulit=C|", i);
    ASSERT_NE(i, std::string::npos) << log;
    i = sesudah(log, "[Avatar] PAKAI Postur=", i);
    ASSERT_NE(i, std::string::npos) << log;
    // Closed and opened again: the wardrobe comes back on its menu, both still worn.
    i = sesudah(log, "[ZupLemariChar] keluar", i);
    ASSERT_NE(i, std::string::npos) << log;
    i = sesudah(log, "[ZupLemariChar] masuk Menu", i);
    ASSERT_NE(i, std::string::npos) << log;
    // The editors are driven with their own panels hidden, never moved aside here.
    EXPECT_EQ(log.find("[ZupLemariChar] geser PanelPostur"), std::string::npos) << log;
    EXPECT_EQ(log.find("[ZupLemariChar] geser PanelWarnaCustom"), std::string::npos) << log;
    // The clothes: the top tapped in the left list is the garage's preview, the camera on the upper body.
    EXPECT_NE(sesudah(log, "[ZupLemariChar] fokus Atasan", i), std::string::npos) << log;
    {
        PreferenceStore store(dir / "data" / "preferences.dat");
        EXPECT_EQ(store.getString("EQUIPPED_Warna_Kulit").rfind("C|", 0), 0u) << store.getString("EQUIPPED_Warna_Kulit");
        EXPECT_EQ(store.getString("EQUIPPED_Postur"), "2.5|-20|15|10|5|0");
        EXPECT_EQ(store.getInt("ZUP_IKON_EKSPRESI", 1), 0);  // the face's switch turned the icons off
    }
    std::filesystem::remove_all(dir);
}

TEST(LemariRun, TheBodysTabsAreWholeAndApartAtEverySize) {
    for (const std::string size : {"960x540", "1280x720", "1920x1080", "2400x1080"}) {
        const auto dir = zup::test::freshDir("zup-lemari-tab-ui-" + size + "-");
        const std::string logFile = (dir / "log.txt").string();
        // Text size is judged from 1280 x 720 up; the smallest screen is checked for layout only.
        const char* check = size == "960x540" ? "--check-ui" : "--check-text";
        zup::test::runGame({"--headless", "--fixed-dt", "0.02", "--size", size, check, "--script",
                            zup::test::dataFile("lemari-tab.txt"), "--log", logFile, "--data-dir", dir.string()});
        const std::string text = zup::test::readText(logFile);
        for (const char* mark : {"tubuh", "warna", "warna-beli", "warna-dipakai", "warna-geser", "warna-simpan", "postur",
                                 "postur-pilih", "postur-dipakai", "lagi", "menu", "wajah", "wajah-ikon", "pakaian",
                                 "pakaian-atasan", "pakaian-pilih"})
            EXPECT_NE(text.find(std::string("[UiCheck] ") + mark + " " + size + ": 0 faults"), std::string::npos)
                << mark << " at " << size << ":\n"
                << text.substr(text.find("[UiCheck]") == std::string::npos ? 0 : text.find("[UiCheck]"));
        std::filesystem::remove_all(dir);
    }
}

// On a fresh data folder the wardrobe's choose screen takes "Cewek" and shows her whole body;
// the next start on the same folder dresses the lobby's rider in her body again.
TEST(LemariRun, TheChosenWomansBodyIsShownAndKeptForTheLobby) {
    const auto dir = zup::test::freshDir("zup-lemari-cewek-");
    int rc = -1;
    const std::string log = runScript("lemari-cewek.txt", dir, {"--screenshot", (dir / "cewek.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    const size_t awal = log.find("[Avatar] TAMPIL");
    ASSERT_NE(awal, std::string::npos) << log;
    EXPECT_NE(log.substr(awal, log.find('\n', awal) - awal).find("Badan=Cowok"), std::string::npos) << "a new player starts as Cowok";
    const size_t i = sesudah(log, "[ZupLemariChar] masuk Pilih", awal);
    ASSERT_NE(i, std::string::npos) << log;
    EXPECT_NE(sesudah(log, "[Avatar] PAKAI Badan=Cewek", i), std::string::npos) << log;
    EXPECT_EQ(log.find("no shaped piece"), std::string::npos) << "every piece of the body found its mesh";
    EXPECT_TRUE(std::filesystem::exists(dir / "cewek.png"));
    EXPECT_EQ(PreferenceStore(dir / "data" / "preferences.dat").getString("EQUIPPED_Badan"), "Cewek");

    const std::string lagi = runScript("lobi-cewek.txt", dir, {"--screenshot", (dir / "lobi.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    const size_t t = lagi.find("[Avatar] TAMPIL");
    ASSERT_NE(t, std::string::npos) << lagi;
    EXPECT_NE(lagi.substr(t, lagi.find('\n', t) - t).find("Badan=Cewek"), std::string::npos) << lagi.substr(t, 200);
    EXPECT_TRUE(std::filesystem::exists(dir / "lobi.png"));
    std::filesystem::remove_all(dir);
}
