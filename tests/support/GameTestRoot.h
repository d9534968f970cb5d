#pragma once
// What every game test fixture starts from: a data folder of its own, quiet
// logs unless asked for, and an empty scene to play in.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"

namespace zup::game::test {

/// One data folder for the whole test binary, emptied at first use and removed
/// when the binary ends: the shared preference store binds to it, never to the
/// user's. The first call's tag names it.
inline const std::filesystem::path& bindDataRoot(const std::string& tag) {
    static const std::filesystem::path root = [&] {
        auto p = std::filesystem::temp_directory_path() / (tag + std::to_string(::getpid()));
        std::filesystem::remove_all(p);
        AppFolders::setSharedRoot(p);
        return p;
    }();
    // Every test runs in a process of its own: without this each leaves a folder behind.
    static const struct Remover {
        std::filesystem::path path;
        ~Remover() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } remover{root};
    return root;
}

/// The log on the console only with ZUP_TEST_LOG, the data folder bound and the frame loop emptied.
inline void startGameTest(const std::string& tag) {
    Log::setConsoleEnabled(std::getenv("ZUP_TEST_LOG") != nullptr);
    bindDataRoot(tag);
    FrameLoop::reset();
}

/// An empty scene of that name loaded and one frame run, so the game counts as playing.
inline void playEmptyScene(const std::string& name = "Uji") {
    if (!SceneManager::hasScene(name)) SceneManager::registerScene(name, [](Scene) {});
    SceneManager::loadScene(name);
    FrameLoop::runFrames(1, 0.02f);
}

}  // namespace zup::game::test
