/*
 * Gives the gacha tests a common starting point: an empty store, a fixed date and random seed, a
 * bare scene and a banner whose reward pool each test fills. Setup clears the static state that
 * the engine, schedule, service and wallet keep between tests, and teardown releases the hooks
 * that reach into the fixture. Rewards come from the two builder functions, while the service and
 * the token manager are created only when a test first asks for them. Log lines are collected
 * along the way so that tests can count messages.
 */
#pragma once
// A gacha banner built in code, the shared store emptied, a fixed clock, the
// log kept, and the gacha's run-wide memory cleared between tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/economy/EkonomiKait.h"
#include "game/economy/TokenManager.h"
#include "game/economy/ZupWallet.h"
#include "game/live/GachaAcak.h"
#include "game/live/GachaBannerData.h"
#include "game/live/GachaEngine.h"
#include "game/live/GachaSchedule.h"
#include "game/live/GachaService.h"
#include "game/shell/ShellReset.h"
#include "game/shell/ZupLite.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "support/GameTestRoot.h"
#include "support/KreatorUji.h"

namespace zup::game::test {

using namespace zup::game::Gacha;

inline std::shared_ptr<GachaRewardEntry> hadiah(std::string id, GachaRewardType t, GachaRarity r, float rate,
                                                std::string target = {}, int64_t koin = 0) {
    auto e = std::make_shared<GachaRewardEntry>();
    e->entryID = std::move(id);
    // Copied from the field, since the parameter has already been moved from. Tests that check a
    // display name therefore compare it with an id.
    e->displayName = e->entryID;
    e->type = t;
    e->rarity = r;
    e->rate = rate;
    e->targetID = std::move(target);
    e->coinAmount = koin;
    return e;
}

// The amount comes last and defaults to 500,000, so tests about weights or rarity can leave it
// out.
inline std::shared_ptr<GachaRewardEntry> koin(std::string id, GachaRarity r, float rate, int64_t jumlah = 500'000) {
    return hadiah(std::move(id), GachaRewardType::Coin, r, rate, {}, jumlah);
}

class GachaTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-gacha-test-");
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        PreferenceStore::shared().deleteAll();
        ZupWallet::ResetStatic();
        GachaEngine::reset();
        GachaSchedule::reset();
        GachaService::reset();
        // A fixed seed keeps draws that take no generator of their own the same from run to run.
        GachaAcak::BenihTetap = 11;
        // 03:00 UTC with a seven-hour offset is 10:00 local time, so both calendars show 30
        // December and date checks do not depend on which is used.
        clock = std::make_shared<TestClock>(*DateTime::fromParts(2026, 12, 30, 3, 0, 0, 0, DateKind::Utc), TimeSpan::fromHours(7));
        Clock::setCurrent(clock);
        sink = Log::addSink([this](const LogLine& l) { logs.push_back(l.text); });
        playEmptyScene();
        EkonomiKait::kait().kreatorLokal = [] { return CreatorManager::IsLocalCreatorStatic(); };
        banner = std::make_shared<GachaBannerData>();
        banner->bannerID = "uji";
    }
    void TearDown() override {
        // The sink writes to this object's list, so it goes before anything else is torn down.
        Log::removeSink(sink);
        lepasKreator();
        GachaAcak::BenihTetap.reset();
        GachaEngine::reset();
        GachaSchedule::reset();
        GachaService::reset();
        // Cleared by hand so that the next test's token() builds a new manager instead of using a
        // pointer to this test's object.
        TokenManager::Instance = nullptr;
        EkonomiKait::reset();
        Clock::setCurrent(nullptr);
        ZupLite::reset();
        FrameLoop::reset();
        resetShell();
    }

    GachaService& layanan() {
        // Relies on the component setting Instance while it is being added, as the next line
        // dereferences it. Later calls in the same test return the same service.
        if (!GachaService::Instance) GameObject::create(GachaService::NAMA_OBJEK)->addComponent<GachaService>();
        return *GachaService::Instance;
    }
    TokenManager& token() {
        if (!TokenManager::Instance) GameObject::create("TokenManager")->addComponent<TokenManager>();
        return *TokenManager::Instance;
    }
    int hitungLog(const std::string& potongan) const {
        int n = 0;
        // Counts matching lines, not matches: a line that holds the text twice adds one.
        for (const auto& l : logs) n += l.find(potongan) != std::string::npos;
        return n;
    }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    void saldo(int64_t koin) { ZupWallet::SetKoin(koin, false); }

    std::shared_ptr<TestClock> clock;
    std::shared_ptr<GachaBannerData> banner;
    std::vector<std::string> logs;
    int sink = 0;
};

}  // namespace zup::game::test
