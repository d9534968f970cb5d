#pragma once
// Runs the built game as a child process for the scripted-run tests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {

/// Runs the game binary with the arguments; returns its exit status (or -1). With
/// signalAfterMs it is sent SIGTERM after that long.
/// The arguments with a fixed mission seed, unless they name one: every run draws the same
/// daily missions, so a completion toast shows (or not) the same way each time.
/// The daily login panel stays shut unless a run names "harian.otomatis": opening by itself on a
/// fresh data folder it would cover the lobby in every run.
inline std::vector<std::string> withMissionSeed(std::vector<std::string> args) {
    bool benih = false, harian = false;
    for (const auto& a : args) {
        benih = benih || a.find("misi.benih") != std::string::npos;
        harian = harian || a.find("harian.otomatis") != std::string::npos;
    }
    if (!benih) {
        args.push_back("--setting");
        args.push_back("misi.benih=1");
    }
    if (!harian) {
        args.push_back("--setting");
        args.push_back("harian.otomatis=mati");
    }
    return args;
}

inline int runGame(const std::vector<std::string>& args, int signalAfterMs = -1) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string bin = ZUP_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = withMissionSeed(args);
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    if (signalAfterMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(signalAfterMs));
        kill(pid, SIGTERM);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// The graphics choice the picture tests are drawn under: the base level of this machine's own
/// category, no colour style, full resolution, full shadows, the usual view distance and effects.
inline constexpr const char* kPilihanGrafikAcuan = "2|4|1|45|0|100|2|1|1|0";

/// Pictures whose colours are measured are drawn without the player's colour filter (a fresh
/// install has one on).
inline void tanpaFilterWarna(const std::filesystem::path& dir) {
    zup::PreferenceStore p(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    p.setInt("ZUP_FILTER_BAWAAN", 0);
    EXPECT_TRUE(p.save());
}

/// A file of tests/app/data.
inline std::string dataFile(const std::string& name) { return std::string(ZUP_TEST_DATA_DIR) + "/" + name; }

/// A paced player of a room on the loopback server at port, at a screen size, its marked pictures
/// kept in dir/"shots".
inline std::vector<std::string> roomPlayer(const std::string& script, const std::filesystem::path& dir, int port,
                                           const std::string& size) {
    std::filesystem::create_directories(dir / "shots");
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--size", size, "--setting",
            "mabar=127.0.0.1:" + std::to_string(port), "--script", dataFile(script), "--data-dir", dir.string(),
            "--mark-shots", (dir / "shots").string()};
}

/// An empty folder of this process under the temporary folder.
inline std::filesystem::path freshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / (name + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// What follows the first `text` in a log, up to the end of its line ("" when it is not there).
inline std::string lineAfter(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    if (at == std::string::npos) return {};
    const size_t from = at + text.size();
    return log.substr(from, log.find('\n', from) - from);
}

/// The word that follows the first `text` in a log, up to a space or the end of its line.
inline std::string wordAfter(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    if (at == std::string::npos) return {};
    const size_t from = at + text.size();
    return log.substr(from, log.find_first_of(" \n", from) - from);
}

/// A bike's place on the ground.
struct RoomSpot {
    float x = 0, z = 0;
};

/// Where each actor's bike was put down in a room, from the "[Mabar] motor aktor N muncul di
/// (x, y, z)" line each player's log holds for its own bike.
inline std::map<int, RoomSpot> roomSpawnSpots(const std::vector<std::string>& logs) {
    std::map<int, RoomSpot> out;
    const std::string tag = "[Mabar] motor aktor ";
    for (const std::string& log : logs)
        for (size_t at = log.find(tag); at != std::string::npos; at = log.find(tag, at + 1)) {
            int actor = 0;
            float x = 0, y = 0, z = 0;
            if (std::sscanf(log.c_str() + at + tag.size(), "%d muncul di (%f, %f, %f)", &actor, &x, &y, &z) == 4)
                out[actor] = {x, z};
        }
    return out;
}

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Runs a script of tests/app/data headless at 50 frames a second; the log's text.
inline std::string runScript(const std::string& script, const std::filesystem::path& dataDir,
                             const std::vector<std::string>& extra = {}, int* status = nullptr) {
    const std::string log = (dataDir / ("log-" + script + ".txt")).string();
    std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--script", std::string(ZUP_TEST_DATA_DIR) + "/" + script,
                                     "--log", log, "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const int rc = runGame(args);
    if (status) *status = rc;
    return readText(log);
}

/// A game run beside others (players of one room): started at once, its log followed while it runs.
class GameProcess {
public:
    /// Starts the game with the arguments and "--log logFile".
    GameProcess(std::vector<std::string> args, std::filesystem::path logFile) : log_(std::move(logFile)) {
        args = withMissionSeed(std::move(args));
        args.push_back("--log");
        args.push_back(log_.string());
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            std::string bin = ZUP_BINARY;
            argv.push_back(bin.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
            execv(bin.c_str(), argv.data());
            _exit(127);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        if (pid_ > 0 && status_ == kRunning) {
            kill(pid_, SIGCONT);
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    std::string log() const { return readText(log_); }
    /// Waits until the log holds the text (from byte `from` on); false after the time-out or
    /// when the game has ended without it.
    bool waitForLog(const std::string& text, int timeoutMs, size_t from = 0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            const std::string l = log();
            if (l.size() > from && l.find(text, from) != std::string::npos) return true;
            if (!running()) return log().find(text, from) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    /// Freezes the process (SIGSTOP) or lets it go on (SIGCONT).
    void pause() { kill(pid_, SIGSTOP); }
    void resume() { kill(pid_, SIGCONT); }
    bool running() {
        if (status_ != kRunning) return false;
        int st = 0;
        if (waitpid(pid_, &st, WNOHANG) == pid_) status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return status_ == kRunning;
    }
    /// Waits for the end; the exit status, or -1 (killed after the time-out).
    int wait(int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            status_ = -1;
        }
        return status_;
    }

private:
    static constexpr int kRunning = -1000;
    std::filesystem::path log_;
    pid_t pid_ = -1;
    int status_ = kRunning;
};

/// A text on screen at the end of a run (--ui-texts): the object's path and its text.
struct ShownText {
    std::string path, text;
};

/// The texts a run's --ui-texts file lists.
inline std::vector<ShownText> shownTexts(const std::filesystem::path& file) {
    std::vector<ShownText> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) out.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return out;
}

/// The text of the first shown object whose path ends with the suffix; empty when none is shown.
inline std::string shownText(const std::vector<ShownText>& texts, const std::string& pathEnd) {
    for (const ShownText& t : texts)
        if (t.path.size() >= pathEnd.size() && t.path.compare(t.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
            return t.text;
    return {};
}

/// Fails (fatally, in the caller's test) unless the steps appear in the text in this order.
inline void expectInOrder(const std::string& text, std::initializer_list<const char*> steps) {
    size_t at = 0;
    for (const char* step : steps) {
        const size_t found = text.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order: " << step << "\n" << text;
        at = found + 1;
    }
}

}  // namespace zup::test
