// Cost of the tape build (the two-surface tape on the scooter, per style; the panel rebuilds on
// every slider step) and of one frame of 20 visible flags waving.
#include <benchmark/benchmark.h>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/MotorModManager.h"
#include "game/decor/BenderaKibar.h"
#include "game/decor/BenderaSpion.h"
#include "game/decor/BungkusLakban.h"
#include "game/decor/BungkusLakbanBentuk.h"
#include "game/decor/DecorInstall.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

// Builds a fresh game for each benchmark run: shared state is cleared first, then the decor is
// installed, a scene loaded, and the databases and templates filled before the spawn that looks up
// BEAT. The result is null when no bike was spawned.
MotorModManager* motor() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::reset();
    resetShell();
    MotorModHooks::Reset();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    PreferenceStore::shared().deleteAll();
    BungkusLakban::Reset();
    BenderaSpion::Reset();
    installDecor();
    // Each benchmark run calls this again in the same process, so the scene may already be
    // registered.
    if (!SceneManager::hasScene("Uji")) SceneManager::registerScene("Uji", [](Scene) {});
    SceneManager::loadScene("Uji");
    FrameLoop::runFrames(1, 0.02f);
    GameDatabaseManager::Pastikan();
    BungkusLakban::PastikanDatabase();
    BenderaSpion::PastikanDatabase();
    BikeTemplates::DaftarkanSemua();
    GameObject* bike = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
    FrameLoop::runFrames(1, 0.02f);
    return bike ? bike->getComponent<MotorModManager>() : nullptr;
}

void BM_BangunLakban(benchmark::State& state) {
    MotorModManager* m = motor();
    m->EquipPart(MotorPartType::BungkusLakban, GameDatabaseManager::Instance->GetPartByID("LAKBAN_LENGKAP"), false);
    auto* b = m->SlotDari(MotorPartType::BungkusLakban)->currentObject->getComponent<BungkusLakbanBentuk>();
    BungkusLakbanSetelan s;
    // The benchmark argument, 0 to 2, picks the style and later indexes the name table for the
    // label.
    s.gaya = static_cast<int>(state.range(0));
    s.Rapikan();
    b->Terapkan(s);
    // Read after the equip and the first apply, so their allocations stay out of the count.
    const long awal = bench::gAllocations.load();
    for (auto _ : state) b->Bangun();
    const auto n = static_cast<double>(state.iterations());
    // An average over the timed builds: 300 allocations in 100 iterations give 3.
    state.counters["allocs_per_build"] = n > 0 ? static_cast<double>(bench::gAllocations.load() - awal) / n : 0;
    state.SetLabel(BungkusLakban::NAMA_GAYA[static_cast<size_t>(s.gaya)]);
}
BENCHMARK(BM_BangunLakban)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DuaPuluhBenderaBerkibar(benchmark::State& state) {
    MotorModManager* m = motor();
    const ModPartData* bendera = GameDatabaseManager::Instance->GetPartByID("BENDERA_MERAHPUTIH");
    std::vector<BenderaKibar*> kibar;
    for (int i = 0; i < 20; ++i) {
        // The bikes stand in a row 1.5 apart along x, from 0 to 28.5, and the camera below looks
        // at x = 15, close to the middle.
        GameObject* bike = BikeTemplates::Spawn("BEAT", {static_cast<float>(i) * 1.5f, 0, 0}, Quaternion::identity());
        FrameLoop::runFrames(1, 0.02f);
        auto* mm = bike->getComponent<MotorModManager>();
        mm->EquipPart(MotorPartType::BenderaSpion, bendera, false);
        kibar.push_back(mm->SlotDari(MotorPartType::BenderaSpion)->currentObject->getComponent<BenderaKibar>());
    }
    (void)m;
    // The camera must exist before the flags are stepped, since the benchmark is about flags in
    // view.
    GameObject* kam = GameObject::create("Kamera");
    kam->setTag("MainCamera");
    kam->addComponent<Camera>();
    kam->transform().setPosition({15, 2, 12});
    kam->transform().lookAt(Vector3{15, 0.8f, 0});
    FrameLoop::runFrames(1, 0.02f);
    // One untimed step for each flag keeps first-step allocations out of the count that starts
    // below.
    for (BenderaKibar* k : kibar) k->Langkah(0.02f);
    const long awal = bench::gAllocations.load();
    // One iteration steps all twenty flags, so the time and the allocation counter are for a whole
    // frame; divide by 20 for one flag.
    for (auto _ : state)
        for (BenderaKibar* k : kibar) k->Langkah(0.02f);
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = n > 0 ? static_cast<double>(bench::gAllocations.load() - awal) / n : 0;
}
BENCHMARK(BM_DuaPuluhBenderaBerkibar)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zup::game

