/*
 * Builds the world the avatar tests run in and tears it down again. SetUp opens the shipped
 * content, clears the static hooks and then plays an empty scene, so a test starts with no rider.
 * A test usually writes its saved look through pakai, then calls rider(), which spawns the model
 * and runs a frame so that it has started with that look.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/LiveryPakaianLoader.h"
#include "game/avatar/RiderTemplate.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

inline const std::filesystem::path& dataRoot() { return bindDataRoot("zup-avatar-test-"); }

// The shipped catalogue and rider model, a live scene and an empty store.
class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-avatar-test-");
        openShippedContent();
        // The static hook holds this fixture's pointer, so TearDown has to clear it before the
        // fixture is destroyed.
        AvatarCustomizer::mintaSimpan = [this] { ++simpan; };
        AvatarCustomizer::kaitPose = {};
        LiveryPakaianLoader::izinCache = nullptr;
        LiveryPakaianLoader::izinCacheKonteks = nullptr;
        BikeNetView::setLookup({});
        playEmptyScene();
        GameDatabaseManager::Pastikan();
    }
    void TearDown() override {
        BikeNetView::setLookup({});
        closeShippedContent();
        AvatarCustomizer::mintaSimpan = nullptr;
        AvatarCustomizer::kaitPose = {};
    }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    static void frames(int n = 1, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }
    static void pakai(MotorPartType t, const std::string& v) { prefs().setString(AvatarCustomizer::KunciPakai(t), v); }
    static std::string dipakai(MotorPartType t) { return prefs().getString(AvatarCustomizer::KunciPakai(t)); }

    /// A rider model after its start.
    AvatarCustomizer* rider() {
        GameObject* go = RiderTemplate::Spawn({}, Quaternion::identity());
        if (!go) return nullptr;
        // The component starts during this frame. A test that must set a field before the start
        // has to spawn the model itself.
        frames();
        return go->getComponent<AvatarCustomizer>();
    }
    /// The body region renderer object with that name ending ("_Badan").
    static GameObject* wilayah(AvatarCustomizer& a, const std::string& akhiran) {
        Transform* t = a.transform().find("ZupRider" + akhiran);
        return t ? &t->gameObject() : nullptr;
    }

    int simpan = 0;
};

}  // namespace zup::game::test
