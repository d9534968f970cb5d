// The lobby rider: dressed through the wardrobe, every change logged, and the
// look back on the next start.

#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zup::test;

// Two runs share one data folder. The first dresses the rider and stores the look in a slot; the
// second must start in that look, change the helmet and get it back from the slot.
TEST(AvatarLobby, TheWardrobeDressesTheRiderAndTheLookComesBackOnTheNextStart) {
    const auto dir = freshDir("zup-tampilan-");
    const std::string log = (dir / "log.txt").string();
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script", dataFile("tampilan-lobi.txt"),
                        "--log", log, "--data-dir", dir.string()}),
              0);
    std::string text = readText(log);
    const size_t lobi = text.find("[Scene] loaded SCENEBARU");
    // The standard outfit has to show first, so that the racing parts further on can only come
    // from the script's taps. Each search begins at the hit before it, which fixes the order.
    const size_t awal = text.find("[Avatar] TAMPIL Helm=HELM_STD Atasan=ATASAN_STD", lobi);
    const size_t helm = text.find("[Avatar] PAKAI Helm=HELM_RACING", awal);
    const size_t atasan = text.find("[Avatar] PAKAI Atasan=ATASAN_RACING", helm);
    const size_t slot = text.find("[Avatar] SLOT 1 disimpan", atasan);
    EXPECT_NE(lobi, std::string::npos) << text;
    EXPECT_NE(awal, std::string::npos) << text;
    EXPECT_NE(helm, std::string::npos) << text;
    EXPECT_NE(atasan, std::string::npos) << text;
    EXPECT_NE(slot, std::string::npos) << text;

    // The next start wears the saved look; another helmet, then the style slot puts it back.
    const std::string script = (dir / "lagi.txt").string();
    // The temporary stream is destroyed at the end of this statement, so the script is written out
    // and closed before the game reads it. Its taps open the wardrobe, put on HELM_STD, go back to
    // the menu and choose style slot 1.
    std::ofstream(script) << "wait 4s\n"
                             "tap ZupModifUI/ZupModifUI_Kanvas/LobiBar/BtnBukaModif\nwait 0.5s\n"
                             "tap ZupModifUI/ZupModifUI_Kanvas/Screen/Main/BtnModeKarakter\nwait 1s\n"
                             "tap LemariChar/Menu/Tombol/Pakaian\nwait 1s\n"
                             "tap LemariChar/Tubuh/KolomKat/Viewport/Isi/Tab0\nwait 1s\n"
                             "tap LemariChar/Tubuh/Kiri/Daftar/Viewport/Isi/Item_HELM_STD\nwait 1s\n"
                             "tap LemariChar/Tubuh/Kiri/BtnAksi\nwait 1s\n"
                             "tap LemariChar/Tubuh/BtnMenu\nwait 1s\n"
                             "tap LemariChar/Menu/Tombol/Gaya\nwait 0.5s\n"
                             "tap LemariChar/Menu/WadahGaya/SlotGaya/Isi/Tombol_1\nwait 0.5s\n";
    // A second log file, so lines from the first run cannot satisfy the checks on this one.
    const std::string log2 = (dir / "log2.txt").string();
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script", script, "--log", log2, "--data-dir", dir.string()}), 0);
    text = readText(log2);
    // Checked first because a tap path that matches no object would make the later expectations
    // fail without showing why.
    EXPECT_EQ(text.find("no UI object"), std::string::npos) << text;
    const size_t lagi = text.find("[Avatar] TAMPIL Helm=HELM_RACING Atasan=ATASAN_RACING");
    EXPECT_NE(lagi, std::string::npos) << text;
    const size_t berikut = text.find("[Avatar] PAKAI Helm=HELM_STD", lagi);
    EXPECT_NE(berikut, std::string::npos) << text;
    // Searched from the helmet change onward: the slot must be used after HELM_STD went on,
    // otherwise it would have nothing to restore.
    const size_t slot1 = text.find("[Avatar] SLOT 1 dipakai", berikut);
    EXPECT_NE(slot1, std::string::npos) << text;
    {
        // The store is closed by its scope before the folder is removed.
        zup::PreferenceStore store(dir / "data" / "preferences.dat");
        EXPECT_EQ(store.getString("EQUIPPED_Helm"), "HELM_RACING");  // the slot's helmet is back
    }
    std::filesystem::remove_all(dir);
}
