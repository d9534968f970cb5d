// A ten-pull on a banner of 500 rewards (parts, bikes, coins; a tenth of them
// already owned, a tenth missing from the build): the filter runs once per
// draw, the bike map is built once and each missing id is reported once, so
// later pulls do no repeated work or logging.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/economy/ZupWallet.h"
#include "game/live/GachaEngine.h"
#include "game/live/GachaService.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::Gacha;

namespace {

GachaService* siapkan(GachaBannerData& banner) {
    Log::setConsoleEnabled(false);
    const auto root = std::filesystem::temp_directory_path() / "zup-bench-gacha";
    std::filesystem::create_directories(root);
    AppFolders::setSharedRoot(root);
    FrameLoop::reset();
    resetShell();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    if (!SceneManager::hasScene("UjiGacha")) SceneManager::registerScene("UjiGacha", [](Scene) {});
    SceneManager::loadScene("UjiGacha");
    FrameLoop::runFrames(1, 0.02f);
    PreferenceStore::shared().deleteAll();
    GameDatabaseManager::Pastikan();
    GachaEngine::reset();
    GachaService::reset();
    GachaAcak::BenihTetap = 1;
    banner.bannerID = "bench";
    const char* bagian[] = {"EXHAUSTPIPE_CUSTOM", "BRAKEDISC_CUSTOM", "HELM_CUSTOM", "KNALPOT_GAIB"};
    for (int i = 0; i < 500; ++i) {
        auto e = std::make_shared<GachaRewardEntry>();
        e->entryID = "r" + std::to_string(i);
        e->rate = float(1 + i % 7);
        e->rarity = GachaRarity(i % 5);
        if (i % 3 == 0) {
            e->type = GachaRewardType::Coin;
            e->coinAmount = 100'000;
        } else if (i % 3 == 1) {
            e->type = GachaRewardType::PremiumPart;
            e->targetID = bagian[i % 4];
        } else {
            e->type = GachaRewardType::MotorUnlock;
            e->targetID = i % 10 == 2 ? "MOTOR_GAIB" : "CBR250RR";
        }
        banner.rewardPool.push_back(std::move(e));
    }
    return GameObject::create(GachaService::NAMA_OBJEK)->addComponent<GachaService>();
}

void BM_SepuluhTarik(benchmark::State& state) {
    GachaBannerData banner;
    GachaService* layanan = siapkan(banner);
    for (auto _ : state) {
        ZupWallet::SetKoin(1'000'000, false);
        auto hasil = layanan->TryPullMulti(&banner, 10);
        if (hasil.size() != 10) state.SkipWithError("the ten-pull failed");
        benchmark::DoNotOptimize(hasil);
    }
}
BENCHMARK(BM_SepuluhTarik)->Unit(benchmark::kMicrosecond);

}  // namespace
