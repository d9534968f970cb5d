// A child process saves a large store over and over and is killed at a random
// moment of a save; the file must then load as the last or the next state.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "../fs/TempFolder.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup;
namespace fsys = std::filesystem;

namespace {

constexpr int kKeys = 2500;

// The whole content of generation gen; odd generations also drop some keys.
PreferenceEntries generation(std::int32_t gen) {
    PreferenceEntries out;
    out["GEN"] = gen;
    for (int i = 0; i < kKeys; ++i) {
        std::string k = std::to_string(i);
        if (gen % 2 == 1 && i % 7 == 0) continue;
        out["S_" + k] = std::string(200 + (gen + i) % 300, static_cast<char>('a' + (gen + i) % 26));
        out["I_" + k] = gen * 31 + i;
        out["F_" + k] = static_cast<float>(gen) + static_cast<float>(i) / 4.0f;
    }
    return out;
}

void apply(PreferenceStore& store, std::int32_t gen) {
    for (int i = 0; i < kKeys; i += 7) {
        std::string k = std::to_string(i);
        store.deleteKey("S_" + k);
        store.deleteKey("I_" + k);
        store.deleteKey("F_" + k);
    }
    for (const auto& [key, value] : generation(gen)) {
        if (auto* i = std::get_if<std::int32_t>(&value)) store.setInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
        else store.setString(key, std::get<std::string>(value));
    }
}

// Reports -gen when a save of gen starts and gen once it has returned.
[[noreturn]] void saveForever(const fsys::path& file, int reportFd) {
    Log::setConsoleEnabled(false);
    PreferenceStore store(file);
    std::int32_t gen = store.getInt("GEN", 0);
    for (;;) {
        ++gen;
        apply(store, gen);
        std::int32_t starting = -gen;
        if (::write(reportFd, &starting, sizeof starting) != sizeof starting) _exit(4);
        if (!store.save()) _exit(3);
        if (::write(reportFd, &gen, sizeof gen) != sizeof gen) _exit(4);
    }
}

bool readGen(int fd, std::int32_t& gen) {
    size_t got = 0;
    auto* p = reinterpret_cast<char*>(&gen);
    while (got < sizeof gen) {
        ssize_t n = ::read(fd, p + got, sizeof gen - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

TEST(PreferenceCrash, KilledDuringSaveLeavesTheOldOrTheNewState) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    fsys::path file = tmp.path() / "p.dat";
    std::mt19937 random(12345);
    std::int32_t lastSaved = 0;

    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(file, fds[1]);
        }
        ::close(fds[1]);

        // Time one whole save, then kill at a random moment inside the next one.
        std::int32_t gen = 0;
        do {
            ASSERT_TRUE(readGen(fds[0], gen));
        } while (gen >= 0);
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(readGen(fds[0], gen));
        ASSERT_GT(gen, 0);
        auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        do {
            ASSERT_TRUE(readGen(fds[0], gen));
        } while (gen >= 0);
        std::uniform_int_distribution<long> delay(0, std::max<long>(1, saveTime.count()));
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        lastSaved = -gen - 1;  // the save that was starting may or may not have finished
        while (readGen(fds[0], gen))
            if (gen > 0) lastSaved = gen;
        ::close(fds[0]);

        LogCapture capture;
        auto bytes = Files::readAll(file);
        ASSERT_TRUE(bytes);
        auto entries = PreferenceFile::decode(*bytes);
        ASSERT_TRUE(entries) << "torn file in round " << round;
        std::int32_t onDisk = std::get<std::int32_t>(entries->at("GEN"));
        EXPECT_TRUE(onDisk == lastSaved || onDisk == lastSaved + 1)
            << "round " << round << ": disk has " << onDisk << ", last reported save " << lastSaved;
        EXPECT_EQ(*entries, generation(onDisk)) << "mixed state in round " << round;
        EXPECT_FALSE(capture.contains("[Prefs]"));
    }
    // The kills leave temporary files behind; loading clears them.
    PreferenceStore store(file);
    EXPECT_TRUE(Files::listFiles(tmp.path(), ".p.dat*").empty());
}
