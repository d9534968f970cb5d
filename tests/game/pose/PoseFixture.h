#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/catalogue/BikeTemplates.h"
#include "game/pose/BikerAnimationController.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/pose/PustakaPose.h"
#include "game/pose/RiderRig.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideHooks.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup::test {

/// A room link that keeps the pose codes it was asked to send.
class RecordingPoseHub : public game::PoseHub {
public:
    std::vector<int> sent;
    void SyncBikerPoseToNetwork(int kode) override { sent.push_back(kode); }
};

// A fresh scene and world at 50 Hz, content from the source tree, files in a folder of the tests.
class PoseTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        static const bool rooted = [] {
            AppFolders::setSharedRoot(std::filesystem::temp_directory_path() / ("zup-pose-test-" + std::to_string(::getpid())));
            return true;
        }();
        (void)rooted;
        Log::setConsoleEnabled(std::getenv("ZUP_TEST_LOG") != nullptr);
        FrameLoop::reset();
        RidePhysics::reset();
        RideHooks::reset();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        game::PustakaPose::Pasang(nullptr);
        Time::setFixedDeltaTime(kDt);
        logSink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
    }
    void TearDown() override {
        Log::removeSink(logSink_);
        FrameLoop::reset();
        RidePhysics::reset();
        RideHooks::reset();
        game::PustakaPose::Pasang(nullptr);
    }

    static void frames(int n) { FrameLoop::runFrames(n, kDt); }
    static void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }

    /// A shipped bike built live from its file, with its seated rider.
    static GameObject* catalogueBike(const std::string& file = "Beat") {
        auto text = Files::readAll(std::string(ZUP_CONTENT_DIR) + "/MotorPrefabs/" + file + ".json");
        if (!text) return nullptr;
        GameObject* root = GameObject::create(file);
        std::string error;
        if (!game::BikeTemplates::Bangun(*root, *text, error)) return nullptr;
        if (!game::RiderRig::Pasang(*root)) return nullptr;
        return root;
    }

    std::string log_;

private:
    int logSink_ = 0;
};

}  // namespace zup::test
