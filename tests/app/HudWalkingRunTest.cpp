// The walking HUD in the running game: off the bike the "MOTOR" drawer, the
// part-placement editor opened on foot and left again, back on the bike with
// the "LAINNYA" drawer open; each state read from the developer key's screen
// list.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/render/RenderDevice.h"

using zup::test::runScript;

namespace {

// The screen lists of the developer key, in order.
std::vector<std::string> screenLists(const std::string& log) {
    std::vector<std::string> out;
    const std::string key = "[HudRapi] TesDaftarTampil: layar";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
        out.push_back(log.substr(at, log.find('\n', at) - at));
    return out;
}

bool lists(const std::string& line, const std::string& control) {
    return line.find(" " + control + ",") != std::string::npos || line.ends_with(" " + control);
}

}  // namespace

TEST(HudWalkingRun, OffTheBikeTheMotorDrawerOpensTheEditorAndBackOnTheRidingDrawerOpens) {
    const auto dir = zup::test::freshDir("zup-hud-walking-");
    std::vector<std::string> extra;
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) extra = {"--screenshot", (dir / "hud-arrange.png").string()};
    int rc = -1;
    const std::string log = runScript("hud-arrange.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    const auto l = screenLists(log);
    ASSERT_EQ(l.size(), 6u) << log;

    EXPECT_TRUE(lists(l[0], "BtnLainnya")) << l[0];
    // The camera and engine-sound buttons ride with the riding HUD and stay off on foot.
    for (const char* c : {"Tombol SUARA", "TombolModeKamera", "TombolFreeCam"}) {
        EXPECT_TRUE(lists(l[0], c)) << c << " in " << l[0];
        EXPECT_FALSE(lists(l[1], c)) << c << " on foot: " << l[1];
    }
    // On foot: the walking controls and the drawer button, no riding corner buttons.
    EXPECT_TRUE(lists(l[1], "BtnLaciMotor")) << l[1];
    EXPECT_TRUE(lists(l[1], "NaikMotor")) << l[1];
    EXPECT_FALSE(lists(l[1], "BtnLainnya")) << l[1];
    EXPECT_FALSE(lists(l[1], "Btn_Paddock")) << "closed drawer: " << l[1];
    EXPECT_FALSE(lists(l[1], "Accelerate")) << "the riding pedals stay off on foot: " << l[1];
    // The drawer open: the bike's feature buttons, fitment and exit.
    for (const char* c : {"Btn_Paddock", "Btn_Jok", "BtnFitmentJalan", "BtnKeluarJalan"})
        EXPECT_TRUE(lists(l[2], c)) << c << " in " << l[2];
    // Editing: the editor's way back shown (its tool panel waits for a selected part), the walking
    // HUD faded.
    const size_t masuk = log.find("\xF0\x9F\x94\xA7 Masuk Mode Edit");
    const size_t balik = log.find("\xF0\x9F\x8F\x81 Balik Balapan");
    ASSERT_NE(masuk, std::string::npos) << log;
    ASSERT_NE(balik, std::string::npos) << log;
    EXPECT_LT(masuk, balik);
    EXPECT_TRUE(lists(l[3], "TombolKembali")) << l[3];
    for (const char* c : {"Arrow (9)", "Save"}) EXPECT_FALSE(lists(l[3], c)) << c << " in " << l[3];
    for (const char* c : {"NaikMotor", "BtnLaciMotor", "Accelerate"}) EXPECT_FALSE(lists(l[3], c)) << c << " in " << l[3];
    // Left again: the walking controls and the drawer button as before, no editor, no riding pedals.
    for (const char* c : {"NaikMotor", "BtnLaciMotor"}) EXPECT_TRUE(lists(l[4], c)) << c << " in " << l[4];
    EXPECT_FALSE(lists(l[4], "Accelerate")) << l[4];
    EXPECT_FALSE(lists(l[4], "Save")) << l[4];
    EXPECT_FALSE(lists(l[4], "TurunMotor")) << "still on foot: " << l[4];
    // Back on the bike, the drawer open with its gear-mode entry.
    for (const char* c : {"BtnLainnya", "TurunMotor", "BtnGigiOtomatis"}) EXPECT_TRUE(lists(l[5], c)) << c << " in " << l[5];
    EXPECT_FALSE(lists(l[5], "BtnLaciMotor")) << l[5];
    if (picture) EXPECT_TRUE(std::filesystem::exists(dir / "hud-arrange.png"));
    std::filesystem::remove_all(dir);
}
