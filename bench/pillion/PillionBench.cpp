// What one received seat packet costs another player's copy of a bike: the
// largest packet the hub lets through (18,000 characters, four look codes),
// once it stands (poses and shifts re-applied, nothing rebuilt) and when its
// passengers change inside the rebuild window (kept for later). A flood of
// such packets must not stall a frame.
#include <benchmark/benchmark.h>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/mount/BikeInteraction.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pillion/PillionInstall.h"
#include "game/pose/SteeringLoader.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

struct ViewLain : BikeNetView {
    int viewId() const override { return 5; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

// Four codes of about 4,000 characters and four seats, padded to exactly 18,000 characters.
std::string paketBesar(char isi) {
    std::string kode;
    for (int i = 0; i < 4; ++i) kode += std::string(i ? ",\"" : "\"") + "Warna_Baju=C|" + char('A' + i) + "0A0A0|1;" + std::string(3960, isi) + "\"";
    std::string k;
    for (int i = 0; i < 4; ++i) k += std::string(i ? "," : "") + R"({"i":)" + std::to_string(i) + R"(,"p":0,"m":0.1,"n":0.05,"s":0,"r":10,"t":false})";
    std::string teks = R"({"v":2,"sm":0.1,"sn":0.05,"k":[)" + k + R"(],"kode":[)" + kode + "]";
    teks += std::string(18000 - teks.size() - 1, ' ') + "}";
    return teks;
}

BoncenganKursi* siapkan() {
    static ViewLain view;
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::reset();
    resetShell();
    MotorModHooks::Reset();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    PreferenceStore::shared().deleteAll();
    FrameLoop::setRealClockFollowsFrames(true);
    BikeNetView::setLookup([](const GameObject& go) -> BikeNetView* {
        return go.getComponent<BikeInteraction>() ? &view : nullptr;
    });
    BikeTemplates::SetelahBangun().clear();
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        root.addComponent<BikeInteraction>();
        root.addComponent<SteeringLoader>();
    });
    installPillion();
    if (!SceneManager::hasScene("Uji")) SceneManager::registerScene("Uji", [](Scene) {});
    SceneManager::loadScene("Uji");
    FrameLoop::runFrames(1, 0.02f);
    GameDatabaseManager::Pastikan();
    BikeTemplates::DaftarkanSemua();
    GameObject* go = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
    FrameLoop::runFrames(10, 0.02f);
    return go ? go->getComponent<BoncenganKursi>() : nullptr;
}

// The same packet again: the seats stand, poses and shifts are applied anew.
void BM_TerimaPaketTetap(benchmark::State& state) {
    BoncenganKursi* k = siapkan();
    if (!k || !k->Siap()) {
        state.SkipWithError("the copy's seat system is not ready");
        return;
    }
    const std::string teks = paketBesar('x');
    k->TerimaPaket(teks);
    FrameLoop::runFrames(5, 0.02f);
    const long sebelum = bench::gAllocations.load();
    for (auto _ : state) k->TerimaPaket(teks);
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_packet"] = n > 0 ? static_cast<double>(bench::gAllocations.load() - sebelum) / n : 0;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(teks.size()));
}
BENCHMARK(BM_TerimaPaketTetap)->Unit(benchmark::kMicrosecond);

// New passengers inside the rebuild window: read, repaired and kept for later.
void BM_TerimaPaketTunda(benchmark::State& state) {
    BoncenganKursi* k = siapkan();
    if (!k || !k->Siap()) {
        state.SkipWithError("the copy's seat system is not ready");
        return;
    }
    k->TerimaPaket(paketBesar('x'));
    const std::string lain = paketBesar('y');
    const long sebelum = bench::gAllocations.load();
    for (auto _ : state) k->TerimaPaket(lain);
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_packet"] = n > 0 ? static_cast<double>(bench::gAllocations.load() - sebelum) / n : 0;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(lain.size()));
}
BENCHMARK(BM_TerimaPaketTunda)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zup::game
