#pragma once
// Fixtures that ride on the game's own content: the shipped bikes, parts and
// rider model, read afresh for each test with an empty store.
#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

/// After startGameTest: the shell and the catalogue's registries back to empty,
/// the shipped content as the resources and nothing stored.
inline void openShippedContent() {
    Resources::reset();
    resetShell();
    MotorModHooks::Reset();
    GameDatabaseManager::ResetPendaftar();
    MotorIDDatabase::Reset();
    PartPrefabLoader::Reset();
    CatalogueServices::Reset();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    PreferenceStore::shared().deleteAll();
}

/// What a test left in the scene, the resources and the catalogue's hooks, gone.
inline void closeShippedContent() {
    FrameLoop::reset();
    Resources::reset();
    CatalogueServices::Reset();
    MotorModHooks::Reset();
}

}  // namespace zup::game::test
