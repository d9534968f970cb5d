/*
 * Steps the platform runtime by hand and checks that scripted input, tweens and native messages
 * arrive during frames. A script is written to disk, passed to install, and then played out by
 * FrameLoop::runFrames with a fixed time step, so results depend on frame counts and not on the
 * clock. The frame loop is shared by the whole process, so the fixture resets it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/tween/TweenEngine.h"

using namespace zup;

namespace {
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
    }
    void TearDown() override { FrameLoop::reset(); }
    std::string writeScript(const std::string& text) {
        // One file per test process: ctest runs tests side by side.
        const std::string path = ::testing::TempDir() + "zup_runtime_script_" + std::to_string(getpid()) + ".txt";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before install opens it.
        std::ofstream(path) << text;
        return path;
    }
};

// Reads the key as the game would, from its own update.
struct KeyWatcher : Behaviour {
    int framesHeld = 0;
    void update() override {
        if (Input::shared().getKey(KeyCode::Space)) ++framesHeld;
    }
};
}  // namespace

TEST_F(RuntimeTest, ScriptedKeysReachComponentsAndTweensAdvance) {
    ASSERT_TRUE(PlatformRuntime::install({writeScript("key down Space\nwait 3f\nkey up Space\n")}));
    auto* watcher = GameObject::create("w")->addComponent<KeyWatcher>();
    float value = 0.0f;
    // Both lambdas refer to the local value, so the tween must not be stepped after this test
    // returns. Ten frames of 0.02 s make 0.2 s, twice the tween's 0.1 s, so it ends exactly on
    // 1.0.
    TweenEngine::shared().toFloat(&value, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    FrameLoop::runFrames(10, 0.02f);
    EXPECT_EQ(watcher->framesHeld, 3);
    EXPECT_TRUE(PlatformRuntime::scriptFinished());
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(RuntimeTest, ABadScriptInstallsNothing) {
    LogCapture capture;
    EXPECT_FALSE(PlatformRuntime::install({writeScript("fly to the moon\n")}));
    EXPECT_TRUE(capture.contains("line 1"));
    EXPECT_FALSE(PlatformRuntime::install({"/nonexistent/script.txt"}));
}

#include "platform/android/AndroidBridge.h"

namespace {
struct Receiver : Behaviour {
    std::string got;
    // Returns true only for the one method it handles, and leaves got untouched otherwise.
    bool receiveMessage(const std::string& method, const std::string& arg) override {
        if (method != "OnWallpaperSelesai") return false;
        got = arg;
        return true;
    }
};
}  // namespace

TEST_F(RuntimeTest, NativeRepliesReachTheNamedObject) {
    ASSERT_TRUE(PlatformRuntime::install());
    auto* receiver = GameObject::create("ZupFotoHasil")->addComponent<Receiver>();
    receiver->gameObject().setActive(false);  // inactive objects still hear replies
    AndroidBridge::shared().sendMessage("ZupFotoHasil", "OnWallpaperSelesai", "1");
    EXPECT_TRUE(receiver->got.empty());  // delivered on the main thread at the next frame
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(receiver->got, "1");
}
