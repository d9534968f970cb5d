// A damaged preference file: the game loads the previous save instead of
// starting a new player (and handing out the starting coins over the balance).
#include <gtest/gtest.h>

#include "GameRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fs/Files.h"
#include "platform/prefs/PreferenceFile.h"

using namespace zup::test;

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(SaveRecovery, ADamagedPreferenceFileFallsBackToThePreviousSaveInTheGame) {
    const auto dir = freshDir("zup-save-recovery-");
    const std::string script = dataFile("save-recovery-lobby.txt");
    const fs::path log = dir / "log.txt";
    auto run = [&] {
        return runGame({"--headless", "--fixed-dt", "0.02", "--script", script, "--log", log.string(), "--data-dir",
                        dir.string()});
    };
    ASSERT_EQ(run(), 0);
    const fs::path file = dir / "data" / "preferences.dat";
    auto entries = zup::PreferenceFile::decode(zup::Files::readAll(file).value_or(""));
    ASSERT_TRUE(entries) << "the first run saves the player";

    // The player has earned coins since; then the newest file is damaged.
    (*entries)["PLAYER_MONEY"] = std::string("1234567");
    const std::string good = zup::PreferenceFile::encode(*entries);
    ASSERT_TRUE(zup::Files::writeAll(file.string() + ".prev", good));
    ASSERT_TRUE(zup::Files::writeAll(file, good.substr(0, good.size() / 2)));

    ASSERT_EQ(run(), 0);
    const std::string text = readText(log);
    EXPECT_NE(text.find("[Prefs] the preference file"), std::string::npos) << text;
    EXPECT_NE(text.find("loaded the previous save"), std::string::npos) << text;
    EXPECT_NE(text.find("[Scene] loaded SCENEBARU"), std::string::npos) << text;
    auto after = zup::PreferenceFile::decode(zup::Files::readAll(file).value_or(""));
    ASSERT_TRUE(after) << "the restored state is saved as the newest file";
    EXPECT_EQ(std::get<std::string>(after->at("PLAYER_MONEY")), "1234567");
    EXPECT_FALSE(zup::Files::listFiles(dir / "data", "preferences.dat.bad-*").empty()) << "the damaged file is kept";
    fs::remove_all(dir);
}
