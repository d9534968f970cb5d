#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/shell/ShellClock.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

inline const std::filesystem::path& dataRoot() { return bindDataRoot("zup-shell-test-"); }

inline std::string testContent(const std::string& name = "content") { return std::string(ZUP_TEST_DATA_DIR) + "/" + name; }

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-shell-test-");
        resetShell();
        Resources::setContentRoot(testContent());
        PreferenceStore::shared().deleteAll();
        PreferenceStore::shared().save();
        ShellClock::setSource([this] { return now; });
    }
    void TearDown() override {
        FrameLoop::reset();
        resetShell();
        ShellClock::setSource({});
    }
    /// A live scene and one frame run, so the game counts as playing.
    static void playScene(const std::string& name = "Uji") { playEmptyScene(name); }
    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }
    /// Runs frames (real sleeps between them) until done or about five seconds pass.
    template <class Fn>
    bool runUntil(Fn done) {
        for (int i = 0; i < 500; ++i) {
            if (done()) return true;
            FrameLoop::runFrame(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    double now = 0.0;  // the shell's real clock in these tests
};

}  // namespace zup::game::test
