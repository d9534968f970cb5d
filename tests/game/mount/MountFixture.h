/*
 * Starts a test game on the shipped content, puts a ground into an empty scene and registers the
 * bike templates with a callback that adds BikeInteraction and TuntunMotor to each root. A test
 * then takes a live bike from motor() and may call pasangView() to catch the bikes' network calls
 * in a recording view. The hooks, the view lookup and the callback list are static and outlive a
 * test, so SetUp resets them before use, and TearDown empties the lookup, the callbacks and Aktif
 * before the content closes.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/RiderSystem.h"
#include "game/mount/TuntunMotor.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/RecordingNetView.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

using RekamView = RecordingNetView;

// The shipped bikes and rider model on a flat ground, with the hub on every bike template.
class MountTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-mount-test-");
        openShippedContent();
        BikeInteraction::kait = {};
        RiderSystem::kait = {};
        TuntunMotor::Aktif = nullptr;
        TuntunMotor::FITUR_AKTIF = true;
        BikeNetView::setLookup({});
        BikeTemplates::SetelahBangun().clear();
        // Pushed before DaftarkanSemua, so the callback is in place when the templates are
        // registered.
        BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
            root.addComponent<BikeInteraction>();
            root.addComponent<TuntunMotor>();
        });
        playEmptyScene();
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
        GameObject* tanah = GameObject::create("Tanah");
        tanah->transform().setPosition({0, -0.5f, 0});
        // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0.
        tanah->addComponent<BoxCollider>()->setSize({200, 1, 200});
    }
    void TearDown() override {
        // The lookup may hold a raw pointer into view_, which dies with the fixture.
        BikeNetView::setLookup({});
        BikeTemplates::SetelahBangun().clear();
        TuntunMotor::Aktif = nullptr;
        closeShippedContent();
    }
    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }

    /// A live bike (after its start) with its hub.
    BikeInteraction* motor(const std::string& id = "BEAT", Vector3 posisi = {}) {
        GameObject* go = BikeTemplates::Spawn(id, posisi, Quaternion::identity());
        if (!go) return nullptr;
        frames(1);
        return go->getComponent<BikeInteraction>();
    }
    /// Every bike's calls go through this one view.
    RekamView& pasangView() {
        // A second call destroys the earlier view, so a reference from the first must not be kept.
        view_ = std::make_unique<RekamView>();
        RekamView* v = view_.get();
        BikeNetView::setLookup([v](const GameObject& go) -> BikeNetView* {
            return go.getComponent<BikeInteraction>() ? v : nullptr;
        });
        return *v;
    }

    std::unique_ptr<RekamView> view_;
};

}  // namespace zup::game::test
