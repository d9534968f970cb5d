/*
 * Tests the program's outer layer: its options, its exit codes, its log and the way window events
 * reach the game. CommandLine::parse, UiCheckSeries and inputEventFromWindow are called directly,
 * while the Executable tests launch the game through runGame and judge it by what it leaves
 * behind. In those runs exit code 0 means a clean end and 2 a refused option or script. Most of
 * them read the log afterwards, where the order of the lines shows the order of the scenes. Runs
 * with a fixed step of 0.02 advance 50 frames per game second, which the statistics check relies
 * on.
 */
#include <gtest/gtest.h>

#include "GameRun.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/UiCheckSeries.h"

using namespace zup;

TEST(CommandLine, ParsesOptionsAndRefusesBadValues) {
    std::string error;
    auto ok = CommandLine::parse({"--headless", "--frames", "12", "--fixed-dt", "0.02", "--data-dir", "/tmp/z",
                                  "--log", "l.txt", "--screenshot", "s.png", "--size", "640x360"},
                                 error);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->headless);
    EXPECT_EQ(ok->frames, 12);
    EXPECT_FLOAT_EQ(ok->fixedDeltaTime, 0.02f);
    EXPECT_EQ(ok->dataDir, "/tmp/z");
    EXPECT_EQ(ok->width, 640);

    // Each row breaks one rule. "3x" is a number with a tail, "nan" would slip through a plain "<=
    // 0" test because comparisons with it are false, and "10x10" is well formed but too small.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-1"}, {"--frames", "3x"}, {"--fixed-dt", "nan"}, {"--fixed-dt", "0"},
        {"--size", "10x10"}, {"--size", "wide"}, {"--bogus"}, {"--showcase", "moon"},
        {"--check-ui-every"}, {"--check-ui-every", "0"}, {"--check-ui-every", "2.5"},
    };
    for (const auto& args : bad) {
        // Cleared each round, so a message left by an earlier row cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(CommandLine::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// The layout check every N frames: nothing before the first mark, a fault logged the check it
// appears (labelled by the mark and the frames since) and not again while it stays, even as
// its rectangle moves; logged again once it went away and came back.
TEST(CommandLine, TheEveryFramesLayoutCheckLogsEachFaultWhenItAppears) {
    std::string error;
    auto ok = CommandLine::parse({"--check-ui-every", "5"}, error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->checkUiEvery, 5);
    // Giving an interval switches the layout check on by itself, without a second option.
    EXPECT_TRUE(ok->checkUi);

    std::vector<std::vector<UiLayoutCheck::Fault>> screens;
    size_t checked = 0;
    std::vector<std::string> lines;
    // The stub hands out one prepared screen per check and an empty one after the last. It
    // captures by reference, so screens can be filled after the series is built.
    UiCheckSeries series(
        2, [&] { return checked < screens.size() ? screens[checked++] : std::vector<UiLayoutCheck::Fault>{}; },
        [&](const std::string& l) { lines.push_back(l); });
    const UiLayoutCheck::Fault a{"overlap", "A (1,2 3x4) and B (5,6 7x8)"};
    // The same pair as a with only a coordinate changed, 1 to 9, so a fault must be recognised
    // without its rectangles.
    const UiLayoutCheck::Fault aMoved{"overlap", "A (9,2 3x4) and B (5,6 7x8)"};
    // With a check every 2 frames these are seen at frames 2, 4, 6 and 8: new and logged, moved
    // but silent, gone, back and logged again.
    screens = {{a}, {aMoved}, {}, {aMoved}};
    // Four frames would already make two checks if counting began before the mark.
    for (int f = 0; f < 4; ++f) series.frame("10x10");  // no mark yet: no check
    EXPECT_EQ(checked, 0u);
    series.mark("go");
    for (int f = 0; f < 8; ++f) series.frame("10x10");
    EXPECT_EQ(checked, 4u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[UiCheck] go+2f 10x10: overlap: A (1,2 3x4) and B (5,6 7x8)");
    EXPECT_EQ(lines[1], "[UiCheck] go+8f 10x10: overlap: A (9,2 3x4) and B (5,6 7x8)");
    // The summary counts the two logged appearances, not the three screens that held a fault.
    EXPECT_EQ(series.summary("10x10"), "[UiCheck] every 2 frames 10x10: 4 checks, 2 faults");
}

using namespace zup::test;

TEST(Executable, RunsAFrameBudgetAndQuitsCleanlyOnSignal) {
    const auto dir = freshDir("zup-app-");
    EXPECT_EQ(runGame({"--headless", "--frames", "5", "--fixed-dt", "0.02", "--data-dir", dir.string()}), 0);
    // Without --frames the run has no end of its own; it is stopped from outside and must still
    // return 0.
    EXPECT_EQ(runGame({"--headless", "--data-dir", dir.string()}, 400), 0);
    EXPECT_EQ(runGame({"--frames", "x"}), 2);
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's script.
    const std::string script = (dir.parent_path() / ("zup-script-" + std::to_string(getpid()) + ".txt")).string();
    FILE* f = fopen(script.c_str(), "w");
    fputs("wait 5f\nkey press Escape\n", f);
    fclose(f);
    // No frame budget here either: the script has to bring the run to its end.
    EXPECT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script", script, "--data-dir", dir.string()}), 0);
    f = fopen(script.c_str(), "w");
    fputs("teleport home\n", f);
    fclose(f);
    // An unknown script command is refused with the same code as a bad option.
    EXPECT_EQ(runGame({"--headless", "--script", script, "--data-dir", dir.string()}), 2);
    std::filesystem::remove(script);
    std::filesystem::remove_all(dir);
}

#include "platform/render/RenderDevice.h"
#include "platform/window/Window.h"
#include "support/PrivateXServer.h"

TEST(Executable, WritesAScreenshotHeadlessAndOpensAWindowWithADisplay) {
    if (!zup::RenderDevice::createHeadless(16, 16)) GTEST_SKIP() << "no headless OpenGL device on this machine";
    const auto dir = freshDir("zup-shot-");
    const std::string shot = (dir / "shot.png").string();
    ASSERT_EQ(runGame({"--headless", "--frames", "3", "--fixed-dt", "0.02", "--size", "320x180", "--screenshot", shot,
                       "--data-dir", dir.string()}),
              0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 100u);

    // Declared outside the if, because the private X server must outlive the game run below that
    // opens its window on it.
    std::unique_ptr<zup::test::PrivateXServer> server;
    // DISPLAY being set is not enough, since it may name a display that cannot be opened.
    if (!std::getenv("DISPLAY") || !zup::Window::displayAvailable()) {
        server = std::make_unique<zup::test::PrivateXServer>();
        if (!server->running()) GTEST_SKIP() << "no X server can start here";
    }
    const std::string log = (dir / "log.txt").string();
    EXPECT_EQ(runGame({"--frames", "5", "--size", "320x180", "--log", log, "--data-dir", dir.string()}), 0);
    std::string text = readText(log);
    EXPECT_NE(text.find("[Zup] window"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

TEST(Executable, AScriptRidesFromTheLobbyAndBack) {
    const auto dir = freshDir("zup-flow-");
    const std::string log = (dir / "log.txt").string();
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script", dataFile("lobby-ride-lobby.txt"),
                       "--log", log, "--data-dir", dir.string()}),
              0);
    std::string text = readText(log);
    const size_t splash = text.find("[Scene] loaded Splash");
    // Each search starts at the previous hit, so the lines must come in this order. A miss gives
    // npos, and a search from there misses too.
    const size_t lobby = text.find("[Scene] loaded SCENEBARU", splash);
    const size_t ride = text.find("[Scene] loaded SCENEGAMEPLAY", lobby);
    // Starting from the ride keeps the first lobby load from counting as the return.
    const size_t back = text.find("[Scene] loaded SCENEBARU", ride == std::string::npos ? lobby : ride);
    EXPECT_NE(splash, std::string::npos) << text;
    EXPECT_NE(lobby, std::string::npos) << text;
    EXPECT_NE(ride, std::string::npos) << text;
    EXPECT_NE(back, std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

TEST(Executable, AScriptedRideCompletesALapOfTheTestCircuit) {
    const auto dir = freshDir("zup-lap-");
    const std::string log = (dir / "log.txt").string();
    const std::string stats = (dir / "stats.csv").string();
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script", dataFile("ride-lap.txt"),
                       "--log", log, "--data-dir", dir.string(), "--stats", stats}),
              0);
    std::string text = readText(log);
    EXPECT_NE(text.find("[Scene] loaded SCENEGAMEPLAY"), std::string::npos) << text;
    EXPECT_NE(text.find("[Ride] waypoint 16/16"), std::string::npos) << text;
    EXPECT_NE(text.find("[Ride] lap 1 complete"), std::string::npos) << text;

    // The run ends with its frame times: as many frames as it ran, the ride's physics among them.
    const size_t stopped = text.find("[Zup] stopped after ");
    ASSERT_NE(stopped, std::string::npos) << text;
    // stoi stops at the first character that is not part of the number, so the rest of the line
    // does no harm.
    const int frames = std::stoi(text.substr(stopped + std::string("[Zup] stopped after ").size()));
    const size_t times = text.find("[Zup] frame times over " + std::to_string(frames) + " frames: median ");
    ASSERT_NE(times, std::string::npos) << text;
    ASSERT_LT(times, stopped);
    // Cut down to one line, so the searches below cannot hit text further on in the log.
    const std::string line = text.substr(times, text.find('\n', times) - times);
    EXPECT_NE(line.find("; 0 rendered frames"), std::string::npos) << line;  // headless, no picture
    const size_t physics = line.find("physics ");
    ASSERT_NE(physics, std::string::npos) << line;
    // "physics " is 8 characters long, so the number starts right behind it.
    EXPECT_GT(std::stoi(line.substr(physics + 8)), 0) << line;
    // One CSV row per second of the 50-frames-a-second run.
    std::istringstream csv(readText(stats));
    std::string row;
    int rows = 0, framesInRows = 0;
    std::getline(csv, row);
    EXPECT_EQ(row.rfind("second,frames,", 0), 0u) << row;
    while (std::getline(csv, row)) {
        EXPECT_EQ(std::stoi(row), rows) << row;
        const int inRow = std::stoi(row.substr(row.find(',') + 1));
        // Every row but the last must hold 50 frames. A run of 120 frames gives (120 + 49) / 50 =
        // 3 rows of 50, 50 and 20, and only the first two are held to 50.
        if (rows + 1 < (frames + 49) / 50) EXPECT_EQ(inRow, 50) << row;
        framesInRows += inRow;
        ++rows;
    }
    // The sum shows that no frame was lost or counted twice between rows.
    EXPECT_EQ(framesInRows, frames);
    EXPECT_EQ(rows, (frames + 49) / 50);
    std::filesystem::remove_all(dir);
}

#include "app/Display.h"
#include "platform/window/Window.h"

TEST(WindowInput, WindowEventsBecomeTheInputEventsTheGameReads) {
    using zup::InputEventType;
    using zup::KeyCode;
    using zup::WindowEvent;
    using zup::WindowEventType;
    struct Case {
        const char* key;
        KeyCode expected;
    };
    // The window names its keys in text; two-word names such as "Left Shift" have to be matched
    // whole.
    const Case keys[] = {{"Up", KeyCode::UpArrow},         {"Left", KeyCode::LeftArrow}, {"Escape", KeyCode::Escape},
                         {"Left Shift", KeyCode::LeftShift}, {"A", KeyCode::A},          {"Space", KeyCode::Space}};
    for (const auto& c : keys) {
        WindowEvent e;
        e.type = WindowEventType::KeyDown;
        e.key = c.key;
        auto input = zup::inputEventFromWindow(e);
        ASSERT_TRUE(input) << c.key;
        EXPECT_EQ(input->type, InputEventType::KeyDown);
        EXPECT_EQ(input->key, c.expected) << c.key;
    }
    WindowEvent repeat;
    repeat.type = WindowEventType::KeyDown;
    repeat.key = "A";
    repeat.repeat = true;
    EXPECT_FALSE(zup::inputEventFromWindow(repeat));  // held keys are not pressed again
    WindowEvent unknown;
    unknown.type = WindowEventType::KeyUp;
    unknown.key = "Keypad Whatever";
    // A key name without a counterpart gives no event at all, rather than one with a wrong key.
    EXPECT_FALSE(zup::inputEventFromWindow(unknown));
    WindowEvent click;
    click.type = WindowEventType::MouseButtonDown;
    click.button = 1;
    click.x = 10;
    click.y = 20;
    auto c = zup::inputEventFromWindow(click);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->button, zup::MouseButton::Right);
    EXPECT_FLOAT_EQ(c->position.y, 20.0f);
    WindowEvent resized;
    resized.type = WindowEventType::Resized;
    resized.width = 800;
    resized.height = 600;
    EXPECT_EQ(zup::inputEventFromWindow(resized)->width, 800);
    WindowEvent typed;
    typed.type = WindowEventType::TextInput;
    // The literal is split because "a" is a hex digit: written together, the escape would run on
    // and swallow it.
    typed.text = "\xC3\xA9" "a";  // "éa": passed on byte for byte
    auto t = zup::inputEventFromWindow(typed);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type, InputEventType::Text);
    EXPECT_EQ(t->text, typed.text);
    typed.text.clear();
    // Text input with nothing in it is dropped.
    EXPECT_FALSE(zup::inputEventFromWindow(typed));
}
