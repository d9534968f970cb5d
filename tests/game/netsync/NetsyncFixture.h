/*
 * Runs shipped bikes against recording network views instead of a real room. SetUp clears the
 * static hooks and guards, installs the modules, then fills the catalogue and registers the bike
 * templates. motor() spawns a bike and stores its view in `views`, and the sync code reaches that
 * view through the lookup set on BikeNetView. A bike therefore has to be in the map before its
 * first frame.
 */
#pragma once
// The shipped bikes with the catalogue, paint, liveries, body style and the state sync
// installed, and a view that makes a bike another player's copy (or ours) and records sends.
#include <gtest/gtest.h>

#include <map>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/CatalogueInstall.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/ChassisInstall.h"
#include "game/chassis/TrondolInstall.h"
#include "game/netsync/MotorNetworkSync.h"
#include "game/netsync/NetsyncInstall.h"
#include "game/netsync/PenjagaGambar.h"
#include "game/online/PenjagaRPC.h"
#include "game/paint/CatMotorInstall.h"
#include "game/paint/LiveryInstall.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "support/RecordingNetView.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

/// Another player's copy unless told: id 9, controlled by actor 2.
struct ViewUji : RecordingNetView {
    ViewUji() {
        id = 9;
        milikSaya = false;
        pengendali = 2;
    }
};

class NetsyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-netsync-test-");
        FrameLoop::setRealClockFollowsFrames(true);
        openShippedContent();
        PenjagaRPC::reset();
        PenjagaGambar::reset();
        MotorNetworkSync::kait() = {};
        BikeNetworkSetup::kait() = {};
        installCatalogue();
        installCatMotor();
        installLivery();
        installTrondol();
        installChassis();
        installNetsync();
        BikeNetworkSetup::kait().inRoom = [] { return true; };
        // Climbs from the asked object to the root, so a component on a child part finds the view
        // registered for its bike. An object with no registered ancestor gets null.
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            for (const Transform* t = &go.transform(); t; t = t->parent())
                if (auto it = views.find(&t->gameObject()); it != views.end()) return it->second.get();
            return nullptr;
        });
        playEmptyScene();
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
    }
    void TearDown() override {
        // The scene's objects go first: their views must outlive their onDestroy.
        FrameLoop::reset();
        BikeNetView::setLookup({});
        views.clear();
        MotorNetworkSync::kait() = {};
        BikeNetworkSetup::kait() = {};
        PenjagaRPC::reset();
        PenjagaGambar::reset();
        // Puts back the culture read when the fixture was built, so a case that switches it does
        // not affect the next one.
        Culture::setCurrent(budaya_);
        closeShippedContent();
    }
    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }
    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 25 frames even if the float quotient
    // lands just under 25.
    static void detik(float s) { frames(int(s / 0.02f + 0.5f)); }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }

    /// A bike with its view (another player's copy unless `milik`), started.
    MotorNetworkSync* motor(bool milik = false, const std::string& id = "BEAT", const std::string& data = {}) {
        GameObject* go = BikeTemplates::Spawn(id, {}, Quaternion::identity());
        EXPECT_TRUE(go);
        auto v = std::make_unique<ViewUji>();
        v->milikSaya = milik;
        // Counted before the insertion below, so the first bike gets id 9 and the second 10.
        v->id = 9 + int(views.size());
        view = v.get();
        views[go] = std::move(v);
        // Set before the first frame runs, so the bike starts with its data and its view already
        // in place.
        if (!data.empty()) go->getComponent<BikeNetworkSetup>()->dataModif = data;
        frames();
        return go->getComponent<MotorNetworkSync>();
    }

    Culture budaya_ = Culture::current();
    std::map<const GameObject*, std::unique_ptr<ViewUji>> views;
    // Not owned: points at the view of the bike made last, while `views` keeps them all alive.
    ViewUji* view = nullptr;
};

}  // namespace zup::game::test
