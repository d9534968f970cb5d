/*
 * Builds the scene the decor tests run in: shipped content is opened, the tape, flag and pillion
 * cargo parts are reset and installed, and their databases are ensured before the bike templates
 * are registered. TearDown resets the same three parts again, so what one test leaves in them does
 * not reach the next. A test goes from spawn() to a bike's MotorModManager and reads slots and
 * mounted shapes through the helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/pillion/BarangBonceng.h"
#include "game/decor/BenderaSpion.h"
#include "game/decor/BungkusLakban.h"
#include "game/decor/BungkusLakbanBentuk.h"
#include "game/decor/DecorInstall.h"
#include "game/pillion/PillionInstall.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

// The shipped bikes with the tape and flag parts installed.
class DecorTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-decor-test-");
        openShippedContent();
        BungkusLakban::Reset();
        BenderaSpion::Reset();
        BarangBonceng::Reset();
        installDecor();
        installBarangBonceng();
        playEmptyScene();
        GameDatabaseManager::Pastikan();
        BungkusLakban::PastikanDatabase();
        BenderaSpion::PastikanDatabase();
        BarangBonceng::PastikanDatabase();
        BikeTemplates::DaftarkanSemua();
    }
    void TearDown() override {
        closeShippedContent();
        BungkusLakban::Reset();
        BenderaSpion::Reset();
        BarangBonceng::Reset();
    }
    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    static const ModPartData* part(const std::string& id) { return GameDatabaseManager::Instance->GetPartByID(id); }

    // Null when Spawn gives no bike, so callers check before use. One 0.02 s frame runs before the
    // manager is handed out.
    MotorModManager* spawn(const std::string& id = "BEAT") {
        GameObject* bike = BikeTemplates::Spawn(id, {}, Quaternion::identity());
        if (!bike) return nullptr;
        frames();
        return bike->getComponent<MotorModManager>();
    }
    static int jumlahSlot(const MotorModManager* m, MotorPartType t) {
        int n = 0;
        for (const auto& s : m->modSlots) n += s.partType == t;
        return n;
    }
    // Null when the bike has no tape slot, when the slot is empty, or when the mounted object
    // carries no BungkusLakbanBentuk.
    static BungkusLakbanBentuk* bentuk(MotorModManager* m) {
        const ModSlot* s = m->SlotDari(MotorPartType::BungkusLakban);
        GameObject* go = s ? s->currentObject.get() : nullptr;
        return go ? go->getComponent<BungkusLakbanBentuk>() : nullptr;
    }
};

}  // namespace zup::game::test
