/*
 * Gives camera tests a clean engine and the few objects a camera needs: a bike with a speed set by
 * hand, a follow camera and a switchable online room. SetUp returns the global services to a known
 * state, installs the lookup that maps objects to network views and registers the camera
 * templates. A test then creates its objects and moves time on with frames or seconds, which feed
 * input and the frame loop in step. TearDown removes the global hooks before the fixture goes
 * away.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include "game/camera/CameraDirector.h"
#include "game/camera/CameraInstall.h"
#include "game/camera/CameraServices.h"
#include "game/camera/FreeCamMode.h"
#include "game/camera/FreeOrbitCamera.h"
#include "game/camera/ZupKameraJatuh.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/UiScreen.h"

namespace zup::game::test {

/// A view whose id and owner the test sets.
class FakeView : public BikeNetView {
public:
    FakeView(int id, bool mine) : id_(id), mine_(mine) {}
    int viewId() const override { return id_; }
    bool isMine() const override { return mine_; }
    // The local player is actor 1 and a remote owner is actor 2, so the number agrees with isMine.
    int controllerActor() const override { return mine_ ? 1 : 2; }
    // Messages are dropped, so code under test can send without a network.
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
    std::string ownerNickname() const override { return nickname; }
    std::string nickname;

private:
    int id_;
    bool mine_;
};

class CameraTest : public ::testing::Test {
protected:
    // One frame is as long as one physics step, because SetUp gives the fixed step the same value.
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        // The static runs this once per process. The process id in the folder name keeps test
        // programs that run side by side out of each other's preferences.
        static const bool rooted = [] {
            AppFolders::setSharedRoot(std::filesystem::temp_directory_path() /
                                      ("zup-camera-test-" + std::to_string(::getpid())));
            return true;
        }();
        (void)rooted;
        Log::setConsoleEnabled(std::getenv("ZUP_TEST_LOG") != nullptr);
        FrameLoop::reset();
        Resources::reset();
        resetShell();
        CameraServices::reset();
        PreferenceStore::shared().deleteAll();
        Input::shared().releaseAll();
        Input::shared().setScreen(1280, 720, 160);
        UiScreen::setSize(1280, 720, 160);
        Time::setTimeScale(1);
        Time::setFixedDeltaTime(kDt);
        views.clear();
        // Climbs from the asked object to the root, so a bike's child finds the view registered
        // for the bike. The lambda captures this fixture, so it has to be removed before the
        // fixture is destroyed.
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            for (const Transform* t = &go.transform(); t; t = t->parent())
                if (auto it = views.find(&t->gameObject()); it != views.end()) return it->second.get();
            return nullptr;
        });
        // Comes after Resources::reset, which would otherwise drop the templates again.
        daftarTemplateKamera();
    }
    void TearDown() override {
        BikeNetView::setLookup(nullptr);
        GameplayManager::resetKait();
        FrameLoop::reset();
        Time::setTimeScale(1);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Input opens its frame first, so scripts in the same step see the current input.
            Input::shared().beginFrame(kDt);
            FrameLoop::runFrames(1, kDt);
        }
    }
    // Adding 0.5 rounds to the nearest frame, so a division that lands just below a whole number
    // loses none: 0.5 s gives 25 frames.
    static void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }

    /// A bike root tagged "PlayerMotor" with a bare controller whose speed the test sets
    /// (no body: nothing overwrites the velocity).
    RodalajuBikeController* bike(const std::string& name = "Motor", float speed = 0, float yaw = 0) {
        GameObject* root = GameObject::create(name);
        root->setTag("PlayerMotor");
        GameObject* rot = GameObject::create("Rotator", &root->transform());
        // The heading is put on the Rotator child, which the controller uses as its reference,
        // while the root stays unturned.
        rot->transform().setRotation(Quaternion::euler(0, yaw, 0));
        auto* c = root->addComponent<RodalajuBikeController>();
        c->bikeReferences.Rotator = &rot->transform();
        c->bikeSettings.maxSpeed = 80;
        c->bikeSettings.maxLeanAngle = 40;
        // Speed runs along the local z axis, which is forward.
        c->localBikeVelocity = Vector3{0, 0, speed};
        return c;
    }

    /// The follow camera from its template, aimed at target.
    FreeOrbitCamera* followCamera(Transform* target) {
        GameObject* go = instantiate(*Resources::loadTemplate(TEMPLATE_KAMERA_IKUT), Vector3{0, 3, -8},
                                     Quaternion::euler(15, 0, 0));
        auto* f = go->getComponent<FreeOrbitCamera>();
        // Without a target the camera keeps what its template gave it, for tests that choose the
        // target later.
        if (target) f->SetTarget(target);
        return f;
    }

    /// The follow camera without the engine's micro shake, for tests that measure where it sits.
    FreeOrbitCamera* steadyFollowCamera(Transform* target) {
        FreeOrbitCamera* f = followCamera(target);
        f->engineMicroShake = 0;
        return f;
    }

    void inRoom(bool on) {
        // The value is captured by copy, since the hook is called long after this method has
        // returned.
        GameplayManager::kait().diRoom = [on] { return on; };
    }

    // Keyed by the object that owns the view. The map owns the views, and the lookup hands out
    // plain pointers that last until the entry is removed.
    std::map<GameObject*, std::unique_ptr<FakeView>> views;
};

}  // namespace zup::game::test
