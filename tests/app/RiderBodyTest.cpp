#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

#include <regex>

using namespace zup::test;

// Riding flat out on Bandung: the riding figure's scarf and ponytail are cloth chains, its cape has
// three columns, both hands are measured from their meshes, the arms are held by the bar IK, and
// the icon key steps the expression icon.
TEST(RiderBodyRun, LooseWearSwingsFingersCurlAndTheIconKeyShowsAnIcon) {
    const auto dir = freshDir("zup-rider-body-");
    const std::string shot = (dir / "shot.png").string();
    int rc = -1;
    const std::string text = runScript("rider-body.txt", dir, {"--screenshot", shot, "--size", "480x270"}, &rc);
    EXPECT_EQ(rc, 0);
    expectInOrder(text, {"[Scene] loaded SceneGameplayBandung", "[JubahAyun] 3 columns, 7 bones on Item_Jubah"});
    EXPECT_NE(text.find("[KainGerak] Item_Syal: 1 chains, 4 segments, 0 links, 7 capsules"), std::string::npos) << text;
    EXPECT_NE(text.find("[KainGerak] Item_Rambut: 1 chains, 3 segments, 0 links, 0 capsules"), std::string::npos);
    expectInOrder(text, {"[Scene] loaded SceneGameplayBandung",
                         "[ZupJariSantai] Pengendara jari siap kiri 5/5 kanan 5/5 \xC2\xB7 kepal 1.00 \xC2\xB7 smrTangan 2"});
    expectInOrder(text, {"[Scene] loaded SceneGameplayBandung", "[ZupLenganTurun] Pengendara f", "KI:ik KA:ik"});
    expectInOrder(text, {"[IkonEkspresi] Pengendara Marah", "[IkonEkspresi] Pengendara Mikir", "[IkonEkspresi] off",
                         "[IkonEkspresi] on"});
    EXPECT_EQ(text.find("[RagdollActivator] crash"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The lobby's rider figure: its spread arms are brought down and both hands measured.
TEST(RiderBodyRun, TheLobbyFigureBringsItsArmsDown) {
    const auto dir = freshDir("zup-lobby-figure-");
    int rc = -1;
    const std::string text = runScript("lobby-figure.txt", dir, {}, &rc);
    EXPECT_EQ(rc, 0);
    expectInOrder(text, {"[ZupLenganTurun] RiderLobi f", "KI:ngangkang", "KA:ngangkang"});
    EXPECT_NE(text.find("[ZupJariSantai] RiderLobi jari siap kiri 5/5 kanan 5/5"), std::string::npos) << text;
    // It stands beside the bike, outside the circle the turning bike sweeps.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(rider lobi di samping motor: jarak ([0-9.]+) m, jangkauan motor ([0-9.]+) m)")))
        << text;
    EXPECT_GT(std::stof(m[1].str()), std::stof(m[2].str()) + 0.3f);
    EXPECT_GT(std::stof(m[2].str()), 0.9f);
}
