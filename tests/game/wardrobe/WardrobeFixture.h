/*
 * Builds the world that the wardrobe tests run in and takes it down again. SetUp first opens the
 * content and sets the static hooks, then creates the scene objects in dependency order and leaves
 * pointers to the garage menu, the rider and the wallet. The advert hook stores its callback
 * rather than answering, and a log sink gathers messages into one string, so tests can drive
 * payments and search for player messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/RiderTemplate.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiKait.h"
#include "game/garage/menus/GarageMenuScene.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/GlobalUIManager.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiScreen.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

// The shipped catalogue and rider, the garage menus and the modification menu
// on a 1920 x 1080 screen, a wallet and an advert that can be answered later.
class WardrobeTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-wardrobe-test-");
        openShippedContent();
        UiScreen::setSize(1920, 1080);
        // The hooks below are static and outlive a single test, so they get known values before
        // any scene object exists.
        AvatarCustomizer::mintaSimpan = [] {};
        AvatarCustomizer::kaitPose = {};
        GarageUIManager::kait() = {};
        EkonomiKait::kait().iklanHadiah = [this](const std::string&, std::function<void(bool)> selesai) {
            iklanTertunda = std::move(selesai);
        };
        logSink_ = Log::addSink([this](const LogLine& l) { log += l.text + "\n"; });
        playEmptyScene();
        GameDatabaseManager::Pastikan();
        // Without its popup the shared manager logs each message, which the tests read.
        GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>()->purchasePopup.reset();
        GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
        GameObject* go = GameObject::create("GarageUIManager");
        // The object stays inactive until BangunMenuGarasi has filled the component, so it becomes
        // active with its menus in place.
        go->setActive(false);
        ui = go->addComponent<GarageUIManager>();
        BangunMenuGarasi(*ui);
        go->setActive(true);
        GameObject* r = RiderTemplate::Spawn({}, Quaternion::identity());
        ASSERT_NE(r, nullptr);
        avatar = r->getComponent<AvatarCustomizer>();
        ui->activeAvatar = &r->transform();
        dompet = GameObject::create("EconomyManager")->addComponent<EconomyManager>();
        dompet->SetMoney(100'000);
        frames();  // the garage starts in bike mode
        // Set after the first frame, so that starting in bike mode cannot overwrite it.
        ui->currentMode = GarageMode::Avatar;
        Canvas::forceUpdateCanvases();
    }
    void TearDown() override {
        // The sink's lambda captures this fixture, so it has to go before the fixture is
        // destroyed. The same holds for the advert hook below.
        Log::removeSink(logSink_);
        EkonomiKait::kait().iklanHadiah = nullptr;
        GarageUIManager::kait() = {};
        closeShippedContent();
        AvatarCustomizer::mintaSimpan = nullptr;
        UiScreen::reset();
    }
    static void frames(int n = 1, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    static std::string kunci(const std::string& k) { return prefs().getString(k); }
    static const ModPartData* part(const std::string& id) { return GameDatabaseManager::Instance->GetPartByID(id); }
    // Writes the saved choice only. The model keeps its look until something loads or applies it.
    static void pakai(MotorPartType t, const std::string& v) { prefs().setString(AvatarCustomizer::KunciPakai(t), v); }

    GarageUIManager* ui = nullptr;
    AvatarCustomizer* avatar = nullptr;
    EconomyManager* dompet = nullptr;
    // Empty until an advert is requested, so its truth value tells whether one was.
    std::function<void(bool)> iklanTertunda;
    std::string log;
    int logSink_ = 0;
};

}  // namespace zup::game::test
