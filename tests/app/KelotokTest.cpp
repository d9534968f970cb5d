/*
 * Tests the scene option from the parser up to a scripted ride in the game. The ride runs once,
 * and its checks work on the log left behind: first the expected events in order, then the speed
 * and nitrous figures taken from the status lines, divided by where the first crash and the first
 * reset stand in the text.
 */
#include <gtest/gtest.h>

#include "GameRun.h"

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/CommandLine.h"

using namespace zup;

using namespace zup::test;

TEST(KelotokCommandLine, TheSceneOptionNeedsANameAndAKnownScene) {
    std::string error;
    auto ok = CommandLine::parse({"--scene", "KelotokTes"}, error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->scene, "KelotokTes");
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--scene"}, {"--scene", ""}}) {
        error.clear();
        EXPECT_FALSE(CommandLine::parse(bad, error));
        EXPECT_FALSE(error.empty());
    }
    const auto dir = freshDir("zup-kelotok-bad-");
    // A well-formed name that matches no scene is tried on the game itself, which must exit with
    // code 2.
    EXPECT_EQ(runGame({"--headless", "--frames", "2", "--scene", "TidakAda", "--data-dir", dir.string()}), 2);
    std::filesystem::remove_all(dir);
}

// From the splash through the lobby into the test scene: the motocross rides into the
// wall and crashes, is reset, boosts, and ends thrown off again for the picture.
TEST(KelotokScene, AScriptedRideCrashesResetsAndBoosts) {
    const auto dir = freshDir("zup-kelotok-");
    const auto log = dir / "log.txt";
    const auto shot = dir / "shot.png";
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--scene", "KelotokTes", "--script",
                      dataFile("kelotok-crash.txt"), "--log", log.string(), "--screenshot",
                      shot.string(), "--size", "480x270", "--data-dir", (dir / "data").string()}),
              0);
    const std::string text = readText(log);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(text, {"[Scene] loaded Splash", "[Scene] loaded SCENEBARU",
                                                 "[Scene] loaded KelotokTes", "[Kelotok] vehicle chosen: Motocross",
                                                 "] CRASH", "[Kelotok] crash: Motocross", "[Kelotok] reset: Motocross",
                                                 "] CRASH"}));
    // Speed lines climb before the first crash.
    const std::regex line(R"(\[Kelotok\] (\d+) Mph \| Gear (\d+) \| nitrous (\d)x ([0-9.]+) s( \| crashed)?)");
    int fastest = 0;
    const size_t crash = text.find("] CRASH");
    const size_t reset = text.find("[Kelotok] reset:");
    std::vector<float> tankSeconds;
    std::vector<int> tanks;
    // A line "[Kelotok] 34 Mph | Gear 2 | nitrous 3x 1.5 s" yields speed 34, tank count 3 and 1.5
    // seconds.
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
        const size_t pos = static_cast<size_t>(it->position());
        if (pos < crash) fastest = std::max(fastest, std::stoi((*it)[1]));
        // Takes the first six samples after the reset. Lines between the crash and the reset count
        // for neither check.
        if (pos > reset && tanks.size() < 6) {
            tanks.push_back(std::stoi((*it)[3]));
            tankSeconds.push_back(std::stof((*it)[4]));
        }
    }
    EXPECT_GE(fastest, 20) << "the bike got going before the wall";
    // Guards the fixed indexes below, which would otherwise read past the end if few status lines
    // followed the reset.
    ASSERT_GE(tankSeconds.size(), 4u);
    // Holding Left Alt empties the first tank second by second, then starts the next.
    EXPECT_EQ(tanks[0], 3);
    EXPECT_GT(tankSeconds[0], tankSeconds[1]);
    EXPECT_GT(tankSeconds[1], tankSeconds[2]);
    // The samples start at 3, so a 2 among them shows that the count dropped by one.
    EXPECT_NE(std::find(tanks.begin(), tanks.end(), 2), tanks.end()) << "a tank was used up";
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove_all(dir);
}
