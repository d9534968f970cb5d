// A damaged preference file: the game loads the previous save instead of
// starting a new player (and handing out the starting coins over the balance).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fs/Files.h"
#include "platform/prefs/PreferenceFile.h"

namespace {

namespace fs = std::filesystem;

// Runs the game binary to its end in a child process and returns its exit code, or -1 when a
// signal ended it. The arguments come by value because execv wants writable char pointers, and
// these point straight into the strings' own buffers, which must live until the call.
int runGame(std::vector<std::string> args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::string bin = ZUP_BINARY;
        std::vector<char*> argv{bin.data()};
        for (auto& a : args) argv.push_back(a.data());
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(bin.c_str(), argv.data());
        // Reached only when execv failed. _exit ends the child at once; returning would let a copy
        // of the test process carry on with the tests. The caller sees 127, so its check for 0
        // fails.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(SaveRecovery, ADamagedPreferenceFileFallsBackToThePreviousSaveInTheGame) {
    // The process id keeps test processes running side by side out of each other's folder; a
    // leftover folder of the same name is cleared first.
    const fs::path dir = fs::temp_directory_path() / ("zup-save-recovery-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string script = std::string(ZUP_TEST_DATA_DIR) + "/save-recovery-lobby.txt";
    const fs::path log = dir / "log.txt";
    // Both runs use the same data folder, so the second one starts from the files left and edited
    // after the first.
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
    // The previous save gets the whole encoded text, the newest file only its first half. The
    // balance was changed after the first run had ended, so finding it later shows the edited save
    // was used.
    ASSERT_TRUE(zup::Files::writeAll(file.string() + ".prev", good));
    ASSERT_TRUE(zup::Files::writeAll(file, good.substr(0, good.size() / 2)));

    ASSERT_EQ(run(), 0);
    const std::string text = readText(log);
    EXPECT_NE(text.find("[Prefs] the preference file"), std::string::npos) << text;
    EXPECT_NE(text.find("loaded the previous save"), std::string::npos) << text;
    EXPECT_NE(text.find("[Scene] loaded SCENEBARU"), std::string::npos) << text;
    auto after = zup::PreferenceFile::decode(zup::Files::readAll(file).value_or(""));
    ASSERT_TRUE(after) << "the restored state is saved as the newest file";
    // A missing key or a value of another type throws here, which also fails the test.
    EXPECT_EQ(std::get<std::string>(after->at("PLAYER_MONEY")), "1234567");
    EXPECT_FALSE(zup::Files::listFiles(dir / "data", "preferences.dat.bad-*").empty()) << "the damaged file is kept";
    fs::remove_all(dir);
}
