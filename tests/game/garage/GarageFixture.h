/*
 * Gives a garage test a fresh lobby to run in. SetUp clears the process-wide state (frame loop,
 * resources, shell, catalogue, hooks, preferences), then loads a scene and adds bike templates and
 * a static floor. The garage reads stored preferences when it starts, so a test that cares which
 * bike opens sets those keys before calling garasi(). Time moves only when a test calls frames()
 * or a helper built on it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/economy/EconomyManager.h"
#include "game/garage/GarageInstall.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/ride/RideBody.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/ColliderShape.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game::test {

// The static initialiser runs once per process, so the folder is wiped on first use and then
// shared by the tests that follow. The process id in its name keeps test binaries running in
// parallel apart.
inline const std::filesystem::path& dataRoot() {
    static const std::filesystem::path root = [] {
        auto p = std::filesystem::temp_directory_path() / ("zup-garage-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(p);
        AppFolders::setSharedRoot(p);
        return p;
    }();
    return root;
}

// The lobby scene with the shipped bikes on a flat floor.
class GarageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(std::getenv("ZUP_TEST_LOG") != nullptr);
        dataRoot();
        FrameLoop::reset();
        Resources::reset();
        resetShell();
        MotorModHooks::Reset();
        GameDatabaseManager::ResetPendaftar();
        MotorIDDatabase::Reset();
        PartPrefabLoader::Reset();
        CatalogueServices::Reset();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        PreferenceStore::shared().deleteAll();
        GarageManager::kait() = {};
        GarageManager::GantiMotorHalus = true;
        GarageManager::TundaHapusMotorLama = true;
        GarageCamera::PutarKameraAktif = false;
        SimpleRotator::KunciSwipe = false;
        // Assigned rather than appended, so the list holds one turntable hook however many tests
        // have run.
        BikeTemplates::SetelahBangun() = {PasangTurntable};
        // The sink captures this, so TearDown has to remove it before the fixture object goes
        // away.
        logSink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
        if (!SceneManager::hasScene("SCENEBARU")) SceneManager::registerScene("SCENEBARU", [](Scene) {});
        SceneManager::loadScene("SCENEBARU");
        FrameLoop::runFrames(1, 0.02f);
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
        RidePhysics::addStatic(ColliderShape::box(Vector3{20, 0.2f, 20}), {Vector3{0, -0.1f, 0}, Quaternion::identity()});
    }
    void TearDown() override {
        Log::removeSink(logSink_);
        BikeTemplates::SetelahBangun().clear();
        GarageManager::kait() = {};
        FrameLoop::reset();
        Resources::reset();
        CatalogueServices::Reset();
        MotorModHooks::Reset();
    }

    // Input is advanced before the loop with the same dt, one frame at a time. At the default 0.02
    // s, frames(70) is 1.4 s of game time.
    static void frames(int n = 1, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) {
            Input::shared().beginFrame(dt);
            FrameLoop::runFrames(1, dt);
        }
    }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }

    /// A garage over the carousel, started (its first bike shown).
    GarageManager* garasi(std::vector<std::string> carousel = {"Beat", "JupiterZ", "Cbr250rr"}) {
        GameObject* go = GameObject::create("GarageManager");
        // Kept inactive while the fields are filled, so start-up sees the given carousel and
        // starter bike.
        go->setActive(false);
        auto* g = go->addComponent<GarageManager>();
        g->motorPrefabNames = std::move(carousel);
        g->motorGratisID = "BEAT";
        g->motorPemainBaruID = "BEAT";
        go->setActive(true);
        frames();
        return g;
    }
    // Empty when no bike is on show, as after a failed template load.
    static std::string idOnShow(const GarageManager& g) {
        const MotorModManager* m = g.currentActiveMotor.get();
        return m ? m->motorIDString : std::string{};
    }
    /// Frames until no switch is pending (at most a second).
    static void tungguGanti(GarageManager& g) {
        // 50 frames of 0.02 s make the limit. Running out is not reported here, so callers check
        // the bike on show afterwards.
        for (int i = 0; i < 50 && g.LagiGantiMotor(); ++i) frames();
        frames();
    }
    EconomyManager* dompet(int64_t koin) {
        auto* e = GameObject::create("EconomyManager")->addComponent<EconomyManager>();
        e->SetMoney(koin);
        return e;
    }

    // Grows through the whole test, so finding a line proves it was logged, not when.
    std::string log_;
    int logSink_ = 0;
};

}  // namespace zup::game::test
