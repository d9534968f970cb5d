#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "game/ride/RideBody.h"
#include "game/ride/RideHooks.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include <filesystem>
#include <unistd.h>
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {

// A fresh scene and riding world with flat ground; steps at 50 Hz.
class RideTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        static const bool rooted = [] {
            // Preferences of the tests go to a folder of their own, never the user's.
            AppFolders::setSharedRoot(std::filesystem::temp_directory_path() /
                                      ("zup-ride-test-" + std::to_string(::getpid())));
            return true;
        }();
        (void)rooted;
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        RidePhysics::reset();
        RideHooks::reset();
        ZupGigiOtomatis::lupakan();
        RodalajuBikeController::ResetSaklar();
        Time::setFixedDeltaTime(kDt);
    }
    void TearDown() override {
        FrameLoop::reset();
        RidePhysics::reset();
        RideHooks::reset();
    }

    static void frames(int n) { FrameLoop::runFrames(n, kDt); }
    static void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }

    /// A bike on flat ground, settled on its wheels.
    RodalajuBikeController* settledBike(const std::function<void(RodalajuBikeController&)>& setup = {}) {
        RideTestContent::buildGround();
        RodalajuBikeController* bike = RideTestContent::spawnBike({0, 0.5f, 0});
        if (setup) setup(*bike);
        seconds(2);
        return bike;
    }
    /// Runs frames with the input held until the condition holds or the time is up; the seconds taken.
    static float rideUntil(RodalajuBikeController& bike, const BikeInput& in, const std::function<bool()>& done,
                           float limit) {
        float t = 0;
        while (t < limit && !done()) {
            bike.provideInput(in.Accelerate, in.Reverse, in.HandBrake, in.SteeringLeft, in.SteeringRight, in.Wheelie);
            frames(1);
            t += kDt;
        }
        return t;
    }
    static void hold(RodalajuBikeController& bike, const BikeInput& in, float time) {
        rideUntil(bike, in, [] { return false; }, time);
    }
    static float speed(const RodalajuBikeController& bike) { return bike.bikeReferences.BikeRb->velocity().magnitude(); }
    static float forwardSpeed(const RodalajuBikeController& bike) {
        return bike.bikeReferences.Rotator->inverseTransformDirection(bike.bikeReferences.BikeRb->velocity()).z;
    }
    /// Physics time since the mark; frames of one fixed step do not always run exactly one step.
    struct Clock {
        float start = Time::fixedTime();
        float elapsed() const { return Time::fixedTime() - start; }
    };
    static float height(const RodalajuBikeController& bike) { return bike.transform().position().y; }
};

inline BikeInput throttle(float a = 1) { return BikeInput{a, 0, 0, 0, 0, 0}; }

}  // namespace zup::test
