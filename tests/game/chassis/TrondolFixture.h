/*
 * Gives the stripped-body tests a clean game root, bikes built by hand and a network view whose
 * owner can be switched. A test builds a MotorUji, which stays inactive while panels are added,
 * writes the bike's file with tulis, and then calls hidupkan so that the loader reads both at
 * waking. berkas reads the same file back to check what was written. The hooks and flags are
 * static and outlive a fixture, so SetUp and TearDown put them back.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/TrondolBerkas.h"
#include "game/chassis/TrondolGameplayLoader.h"
#include "game/chassis/TrondolInstall.h"
#include "game/chassis/TrondolOtomatis.h"
#include "game/chassis/TrondolPart.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryPart.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

/// A view whose owner the test decides.
struct ViewUji : BikeNetView {
    // True means the bike is this player's own. controllerActor follows it, so the two answers
    // cannot contradict each other.
    bool milik = true;
    int viewId() const override { return 7; }
    bool isMine() const override { return milik; }
    int controllerActor() const override { return milik ? 1 : 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

/// A bare bike: a part manager, a loader and hand-made panels; it wakes on Hidupkan().
struct MotorUji {
    GameObject* root;
    MotorModManager* mm;
    TrondolGameplayLoader* loader;

    explicit MotorUji(const std::string& id, const std::string& bikeId = "") {
        root = GameObject::create("MotorUji");
        // The components must not wake before the ids are set and the panels added.
        root->setActive(false);
        mm = root->addComponent<MotorModManager>();
        mm->motorIDString = id;
        loader = root->addComponent<TrondolGameplayLoader>();
        // The loader's id equals the part manager's unless a test gives another, as when a bike is
        // still filed under an older id.
        loader->bikeID = bikeId.empty() ? id : bikeId;
    }
    TrondolPart* panel(const std::string& nama, const std::string& id = "", std::optional<LiveryType> livery = {},
                       Transform* induk = nullptr) {
        GameObject* g = GameObject::create(nama, induk ? induk : &root->transform());
        auto* p = g->addComponent<TrondolPart>();
        p->partIdOverride = id;
        g->addComponent<BoxCollider>();
        if (livery) g->addComponent<LiveryPart>()->type = *livery;
        return p;
    }
    /// Wakes the bike and runs its first frame.
    void hidupkan() {
        root->setActive(true);
        FrameLoop::runFrames(1, 0.02f);
    }
    std::string berkas() const { return Files::readAll(TrondolGameplayLoader::JalurUntuk(loader->bikeID)).value_or("<none>"); }
};

class TrondolTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-trondol-test-");
        playEmptyScene();
        installTrondol();
        PreferenceStore::shared().deleteAll();
        // Files from an earlier test would otherwise be loaded by a bike with the same id.
        for (const auto& f : Files::listFiles(AppFolders::shared().folderPath(AppFolder::Data), "trondol_*.json"))
            Files::remove(f);
        // Banners are collected here as text and seconds instead of being shown.
        TrondolOtomatis::peringatan = [this](const std::string& t, float d) { banner.emplace_back(t, d); };
        TrondolGameplayLoader::IkutMotorIDString = false;
    }
    void TearDown() override {
        TrondolOtomatis::peringatan = nullptr;
        TrondolOtomatis::simpanCloud = nullptr;
        TrondolGameplayLoader::IkutMotorIDString = false;
        // The lookup usually captures a view local to the test, so it must not stay in place.
        BikeNetView::setLookup(nullptr);
        // Nothing of the scene may outlive the test: at exit the physics world goes first.
        FrameLoop::reset();
    }
    static void tulis(const std::string& id, const std::string& teks) {
        ASSERT_TRUE(Files::writeAll(TrondolGameplayLoader::JalurUntuk(id), teks));
    }
    static void frames(int n) { FrameLoop::runFrames(n, 0.02f); }
    static bool nyala(const TrondolPart* p) { return p->gameObject().activeSelf(); }
    static bool kolider(const TrondolPart* p) { return p->getComponent<BoxCollider>()->enabled(); }
    static void simpanLivery(const MotorModManager* mm, LiveryType t) {
        // Only the presence of a saved livery matters here, so the default value is enough.
        PreferenceStore::shared().setString(GarageLiveryManager::KunciLivery(mm, t), GarageLiveryManager::NILAI_DEFAULT);
    }

    std::vector<std::pair<std::string, float>> banner;
};

}  // namespace zup::game::test
