#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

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
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game::test {

inline void bindDataRoot() {
    static const bool once = [] {
        auto p = std::filesystem::temp_directory_path() / ("zup-mount-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(p);
        AppFolders::setSharedRoot(p);
        return true;
    }();
    (void)once;
}

/// A view that records what the hub sends, with a chosen owner.
struct RekamView : BikeNetView {
    int id = 5;
    bool milikSaya = true;
    int pengendali = 1;
    struct Kirim {
        int ke;  // 0: everyone else
        std::string method;
        NetArray args;
    };
    std::vector<Kirim> terkirim;
    int viewId() const override { return id; }
    bool isMine() const override { return milikSaya; }
    int controllerActor() const override { return pengendali; }
    void sendToOthers(const std::string& m, const NetArray& a) override { terkirim.push_back({0, m, a}); }
    void sendToPlayer(int actor, const std::string& m, const NetArray& a) override { terkirim.push_back({actor, m, a}); }
    int hitung(const std::string& m) const {
        int n = 0;
        for (const auto& k : terkirim) n += k.method == m;
        return n;
    }
};

// The shipped bikes and rider model on a flat ground, with the hub on every bike template.
class MountTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(std::getenv("ZUP_TEST_LOG") != nullptr);
        bindDataRoot();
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
        BikeInteraction::kait = {};
        RiderSystem::kait = {};
        TuntunMotor::Aktif = nullptr;
        TuntunMotor::FITUR_AKTIF = true;
        BikeNetView::setLookup({});
        BikeTemplates::SetelahBangun().clear();
        BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
            root.addComponent<BikeInteraction>();
            root.addComponent<TuntunMotor>();
        });
        if (!SceneManager::hasScene("Uji")) SceneManager::registerScene("Uji", [](Scene) {});
        SceneManager::loadScene("Uji");
        frames(1);
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
        GameObject* tanah = GameObject::create("Tanah");
        tanah->transform().setPosition({0, -0.5f, 0});
        tanah->addComponent<BoxCollider>()->setSize({200, 1, 200});
    }
    void TearDown() override {
        BikeNetView::setLookup({});
        BikeTemplates::SetelahBangun().clear();
        TuntunMotor::Aktif = nullptr;
        FrameLoop::reset();
        Resources::reset();
        MotorModHooks::Reset();
        CatalogueServices::Reset();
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
