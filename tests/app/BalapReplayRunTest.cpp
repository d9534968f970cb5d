// The race replays in the running game, from the splash: the highlight reel after the finish,
// then the result card's full replay with another racer, a camera swipe, an HD photo saved to
// the gallery and the way back to the card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BalapJalan.h"
#include "GameRun.h"

using namespace zup::test;

TEST(BalapReplayRun, TheReelPlaysAfterTheFinishAndTheFullReplayTakesAPhoto) {
    const auto dir = freshDir("zup-balap-replay-");
    const auto tanda = dir / "tanda";
    std::filesystem::create_directories(tanda);
    int rc = -1;
    const std::string log = runScript("balap-replay.txt", dir,
                                      {"--size", "1280x720", "--check-ui", "--mark-shots", tanda.string(), "--ui-texts",
                                       (dir / "teks.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "timed out")) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << "every tap found its object\n" << log;
    expectInOrder(log, {"[BalapRekaman] 🎥 rekam 5 pembalap · 30 Hz", "PLAYER FINISH! Menampilkan UI...",
                        "[BalapHighlight] 🎞 ", "[BalapReplay] 🎞 highlight · ", "[BalapReplay] ⏹ keluar",
                        "[BalapDirektur] hasil: posisi ", "[BalapReplay] ▶ mulai · 5 pembalap",
                        "[Foto] tersimpan: ", "[BalapReplay] ⏹ keluar"});
    const size_t klip = log.find("[BalapReplay] 🎞 highlight · ");
    ASSERT_NE(klip, std::string::npos);
    EXPECT_GE(std::stoi(log.substr(klip + std::string("[BalapReplay] 🎞 highlight · ").size())), 2);
    const size_t tv = log.find("[BalapReplayKamera] 📺 ");
    ASSERT_NE(tv, std::string::npos);
    EXPECT_GE(std::stoi(log.substr(tv + std::string("[BalapReplayKamera] 📺 ").size())), 1) << "at least one tripod";

    for (const char* m : {"reel", "replay"}) {
        EXPECT_TRUE(std::filesystem::exists(tanda / (std::string(m) + "-1280x720.png"))) << m;
        EXPECT_TRUE(ada(log, std::string("[UiCheck] ") + m + " 1280x720: 0 faults")) << m << "\n" << log;
    }
    bool foto = false;
    const auto album = dir / "gallery" / "Zup";
    if (std::filesystem::is_directory(album))
        for (const auto& e : std::filesystem::directory_iterator(album))
            foto |= e.path().filename().string().rfind("ZUP_", 0) == 0 && e.path().extension() == ".jpg";
    EXPECT_TRUE(foto) << "the HD photo is in the gallery";

    const auto teks = shownTexts(dir / "teks.txt");
    EXPECT_FALSE(shownText(teks, "LayarHasil/Redup/Kartu/Judul").empty()) << "the result card is back";
    EXPECT_TRUE(shownText(teks, "Balap_ReplayUI/Panel/Label/Judul").empty()) << "the replay screen is gone";
}

// The race's finish is called at the line; after a dragged time bar the photo is taken from the
// replay camera's own view of the followed racer (the riding camera behind it keeps moving).
TEST(BalapReplayRun, TheFinishIsAtTheLineAndAPhotoAfterADragFramesTheViewShown) {
    const auto dir = freshDir("zup-balap-jepret-");
    const auto tanda = dir / "tanda";
    std::filesystem::create_directories(tanda);
    int rc = -1;
    const std::string log = runScript("balap-replay-jepret.txt", dir,
                                      {"--size", "1280x720", "--check-ui", "--mark-shots", tanda.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "timed out")) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << "every tap found its object\n" << log;
    expectInOrder(log, {">>> VALID: PLAYER FINISH! <<< (", "[BalapReplay] ▶ mulai · 5 pembalap",
                        "[BalapReplay] foto ", "[Foto] tersimpan: ", "[BalapReplay] ⏹ keluar"});
    // Every racer is logged within a metre of the line's plane, not a box depth before it.
    int garis = 0;
    for (size_t at = log.find("[FINISH] "); at != std::string::npos; at = log.find("[FINISH] ", at + 1)) {
        const size_t titik = log.find(": ", at), ujung = log.find(" m dari bidang garis", at);
        if (titik == std::string::npos || ujung == std::string::npos || log.find('\n', at) < ujung) continue;
        ++garis;
        EXPECT_LE(std::stof(log.substr(titik + 2, ujung - titik - 2)), 1.0f) << log.substr(at, ujung - at);
    }
    EXPECT_EQ(garis, 5) << log;
    for (const char* m : {"kamu", "seret", "foto"})
        EXPECT_TRUE(ada(log, std::string("[UiCheck] ") + m + " 1280x720: 0 faults")) << m << "\n" << log;
}

// The replay's close cameras on the player's own bike, from the result card: the front and
// onboard shots of a clean race, and the onboard shot at a crash off the first bend and just
// after the player is put back on the road.
TEST(BalapReplayRun, TheCloseCamerasFilmThePlayersBikeInACleanRaceAndAfterACrash) {
    struct Lari {
        const char* skrip;
        std::vector<const char*> tanda;
    };
    for (const Lari& l : {Lari{"balap-replay-dekat.txt", {"depan", "onboard"}},
                          Lari{"balap-replay-tabrak.txt", {"tabrak", "bangkit"}}}) {
        SCOPED_TRACE(l.skrip);
        const auto dir = freshDir("zup-balap-dekat-");
        const auto tanda = dir / "tanda";
        std::filesystem::create_directories(tanda);
        int rc = -1;
        const std::string log =
            runScript(l.skrip, dir, {"--size", "1280x720", "--check-ui", "--mark-shots", tanda.string()}, &rc);
        ASSERT_EQ(rc, 0) << log;
        EXPECT_FALSE(ada(log, "timed out")) << log;
        EXPECT_FALSE(ada(log, "[InputScript]")) << "every tap found its object\n" << log;
        if (l.tanda[0] == std::string("tabrak"))
            expectInOrder(log, {"[BalapDirektur] bangkitkan Kamu di ", "PLAYER FINISH! Menampilkan UI..."});
        expectInOrder(log, {"[BalapReplay] ▶ mulai · 5 pembalap", "[BalapReplay] ⏹ keluar"});
        for (const char* m : l.tanda) {
            EXPECT_TRUE(std::filesystem::exists(tanda / (std::string(m) + "-1280x720.png"))) << m;
            EXPECT_TRUE(ada(log, std::string("[UiCheck] ") + m + " 1280x720: 0 faults")) << m << "\n" << log;
        }
    }
}
