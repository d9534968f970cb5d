#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupWallet.h"
#include "game/shell/ShellClock.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"

namespace zup::game::test {

/// 2026-12-26 10:00 UTC as Unix seconds (python3: calendar.timegm((2026,12,26,10,0,0))).
constexpr int64_t kAwal = 1'798'279'200;

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-economy-test-");
        resetShell();
        resetEconomy();
        PreferenceStore::shared().deleteAll();
        clock = std::make_shared<TestClock>(*DateTime::fromUnixSeconds(kAwal), TimeSpan::fromHours(7));
        Clock::setCurrent(clock);
        ShellClock::setSource([this] { return realNow; });
        Culture::setCurrent(Culture::englishUnitedStates());
        // One frame so that saves are coalesced, as in play.
        playEmptyScene();
    }
    void TearDown() override {
        FrameLoop::reset();
        resetShell();
        resetEconomy();
        Clock::setCurrent(nullptr);
        ShellClock::setSource({});
        Culture::setCurrent(Culture::englishUnitedStates());
    }
    static void resetEconomy() {
        ZupWallet::ResetStatic();
        EkonomiRebase::ResetStatic();
        EkonomiRebase::FITUR_AKTIF = true;
        EkonomiKait::reset();
        EconomyManager::Instance = nullptr;
        EconomyManager::OnMoneyChanged.clear();
    }
    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }

    /// A money manager; with a label when asked. Created on an inactive object so
    /// the settings are in place before it wakes, as a scene would have them.
    EconomyManager* manager(int64_t starting = 50'000, bool label = false) {
        GameObject* go = GameObject::create("EconomyManager");
        go->setActive(false);
        auto* m = go->addComponent<EconomyManager>();
        m->startingMoney = starting;
        if (label) {
            GameObject* t = GameObject::create("Saldo", &go->transform());
            m->moneyText = t->addComponent<Text>();
        }
        go->setActive(true);
        return m;
    }
    /// The rebase already done, so the gate lets spends through.
    static void converted() {
        prefs().setInt(EkonomiRebase::KUNCI_VERSI, 2);
        EkonomiRebase::ResetStatic();
    }
    static std::string stored() { return prefs().getString(ZupWallet::KUNCI_KOIN, "<none>"); }

    std::shared_ptr<TestClock> clock;
    double realNow = 0.0;
};

}  // namespace zup::game::test
