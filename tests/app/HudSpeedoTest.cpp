// The speedometer box in the running game (speed, lamp row, handlebar view)
// and the older button editor's showcase keeping its saved layout.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/json/JsonValue.h"
#include "platform/render/RenderDevice.h"

using zup::test::runScript;

namespace {

// Returns the log line from position at up to its newline, or to the end of the log if none
// follows. The position must come from a successful find: substr throws on npos, which is why the
// callers assert first.
std::string lineAt(const std::string& log, size_t at) { return log.substr(at, log.find('\n', at) - at); }

}  // namespace

// Works by order in the log: each event's first position is found, the positions are compared, and
// the two screen listings on either side of the move to the top are checked for the lamp buttons.
TEST(HudSpeedoRun, TheBoxShowsTheSpeedTheSignalLampAndMovesToTheTopInTheHandlebarView) {
    const auto dir = zup::test::freshDir("zup-hud-speedo-");
    std::vector<std::string> extra;
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) extra = {"--screenshot", (dir / "speedo.png").string()};
    int rc = -1;
    const std::string log = runScript("hud-speedo.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t box = log.find("[HudRapi] Speedo kotak dipasang (isi SpeedoUIFIX dipindah ke kotak gaya tombol).");
    const size_t lamp = log.find("[MotorLight] SenKiri nyala");
    const size_t before = log.find("[HudRapi] TesDaftarTampil:");
    const size_t top = log.find("[HudRapi] Speedo ke atas (kamera sopir), lampu diredupkan");
    ASSERT_NE(box, std::string::npos) << log;
    ASSERT_NE(lamp, std::string::npos) << "the tap reached the lamp button in the box";
    ASSERT_NE(before, std::string::npos) << log;
    ASSERT_NE(top, std::string::npos) << log;
    // These three comparisons form one chain: box, lamp tap, first listing, move to the top. They
    // prove that the first listing was taken while the box was still in its normal place, so the
    // lamps are rightly expected in it.
    EXPECT_LT(box, lamp);
    EXPECT_LT(lamp, before);
    EXPECT_LT(before, top);
    const std::string first = lineAt(log, before);
    for (const char* b : {"SenKiri", "Hazard", "Kolong", "LampuUtama", "SenKanan"})
        EXPECT_NE(first.find(b), std::string::npos) << b << " in " << first;
    // Searching from the move onwards skips the earlier listing, which would otherwise be found
    // again and still name the lamps.
    const size_t after = log.find("[HudRapi] TesDaftarTampil:", top);
    ASSERT_NE(after, std::string::npos) << log;
    const std::string second = lineAt(log, after);
    for (const char* b : {"SenKiri", "Hazard", "Kolong", "LampuUtama", "SenKanan"})
        EXPECT_EQ(second.find(b), std::string::npos) << b << " faded out in " << second;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    if (picture) {
        EXPECT_TRUE(std::filesystem::exists(dir / "speedo.png"));
    }
    std::filesystem::remove_all(dir);
}

// The first run edits and saves, and its JSON file is checked directly. The second run uses the
// same folder, so what it reports as applied and hidden comes from that saved state.
TEST(OldButtonsRun, TheShowcaseDragsPinchesSavesAndHidesAndTheNextRunShowsItAndRepeatsAHeldButton) {
    const auto dir = zup::test::freshDir("zup-old-buttons-");
    int rc = -1;
    const std::string log = runScript("old-buttons.txt", dir, {"--showcase", "old-buttons"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[TombolLama] mode edit nyala"), std::string::npos) << log;
    EXPECT_NE(log.find("[TombolLama] tata tombol disimpan"), std::string::npos) << log;
    EXPECT_NE(log.find("[TombolLama] tampilan disimpan, tersembunyi: TombolKlakson"), std::string::npos) << log;
    const std::string file = zup::test::readText(dir / "data" / "editedButtonStates.json");
    auto doc = zup::JsonValue::parse(file);
    ASSERT_TRUE(doc.has_value()) << file;
    const zup::JsonValue* list = doc->find("editedButtonStates");
    // Fatal, since the next line takes the first entry and would have nothing to refer to in a
    // missing or empty list.
    ASSERT_TRUE(list && list->size() >= 1) << file;
    const zup::JsonValue& gas = list->at(0);
    EXPECT_EQ(gas.find("buttonName")->asString().value_or(""), "TombolGas");
    // Dragged by (-200, 150) screen pixels at 1280 x 720 (2/3 of the canvas units) and pinched 100 px wider.
    EXPECT_NEAR(gas.find("editedPosition")->find("x")->asDouble().value_or(0), 500 - 300, 2);
    // Dividing by 2/3 turns the drag into (-300, 225) canvas units, so the button goes from (500,
    // -200) to (200, 25). The tolerance of 2 units absorbs rounding on the way.
    EXPECT_NEAR(gas.find("editedPosition")->find("y")->asDouble().value_or(0), -200 + 225, 2);
    EXPECT_NEAR(gas.find("editedScale")->find("x")->asDouble().value_or(0), 2, 0.05);
    EXPECT_EQ(doc->find("appVersion")->asString().value_or(""), "1.1.0");

    std::vector<std::string> extra = {"--showcase", "old-buttons"};
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    // Appended rather than assigned, because the list already holds the showcase arguments that
    // this run needs as well.
    if (picture) extra.insert(extra.end(), {"--screenshot", (dir / "old-buttons.png").string()});
    const std::string again = runScript("old-buttons-again.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << again;
    // The count is part of the text, so a layout with one button too few or too many fails.
    EXPECT_NE(again.find("[TombolLama] 4 tata tombol dipasang"), std::string::npos) << again;
    EXPECT_NE(again.find("[TombolLama] tersembunyi: TombolKlakson"), std::string::npos) << again;
    // Held for a second: the press, then a repeat every 0.05 s or more from 0.5 s on.
    int ulang = 0;
    // Counts the repeat lines of the second run alone; its log is a separate string from the first
    // run's.
    for (size_t at = again.find("[TombolLama] ulang "); at != std::string::npos; at = again.find("[TombolLama] ulang ", at + 1))
        ++ulang;
    // With repeats from 0.5 s to 1 s at least 0.05 s apart, at most 0.5 / 0.05 + 1 = 11 fit, and
    // the limit of 12 leaves one to spare. The lower bound of 5 allows for slow frames, which
    // stretch the gaps.
    EXPECT_GE(ulang, 5) << again;
    EXPECT_LE(ulang, 12) << again;
    if (picture) {
        EXPECT_TRUE(std::filesystem::exists(dir / "old-buttons.png"));
    }
    // Reached when no fatal assertion has ended the test early; after such a failure the folder
    // stays on disk.
    std::filesystem::remove_all(dir);
}
