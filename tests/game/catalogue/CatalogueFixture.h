/*
 * Gives the catalogue tests a shared base that opens the shipped content before each test and
 * closes it afterwards. spawn() takes a bike from an empty scene through the catalogue and the
 * templates to its first frame, so a caller gets a manager that has already fitted its parts. Save
 * requests are only counted here.
 */
#pragma once

#include <gtest/gtest.h>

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
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

inline const std::filesystem::path& dataRoot() { return bindDataRoot("zup-catalogue-test-"); }

// The game's own content: the bikes and catalogues the tests ride on are the shipped ones.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-catalogue-test-");
        openShippedContent();
        // The count belongs to this fixture object, and a test gets a fresh one, so it starts at
        // 0.
        CatalogueServices::mintaSimpan = [this] { ++permintaanSimpan; };
    }
    void TearDown() override { closeShippedContent(); }
    static void playScene(const std::string& name = "Uji") { playEmptyScene(name); }
    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }

    /// A live scene, the catalogue, the bike templates and one spawned bike after its start.
    MotorModManager* spawn(const std::string& id = "BEAT") {
        playScene();
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
        GameObject* bike = BikeTemplates::Spawn(id, {}, Quaternion::identity());
        if (!bike) return nullptr;
        // Saved part keys are read during this frame, so a test writes its prefs before calling
        // spawn().
        frames();
        return bike->getComponent<MotorModManager>();
    }
    // Call it after spawn() or Pastikan(), as it reads through Instance.
    static const ModPartData* part(const std::string& id) { return GameDatabaseManager::Instance->GetPartByID(id); }

    int permintaanSimpan = 0;
};

}  // namespace zup::game::test
