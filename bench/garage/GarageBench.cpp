// Cost of the garage's costly steps: showing a bike whose template is in
// memory, and one full settle of the bike on show (up to 40 steps).
#include <benchmark/benchmark.h>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/garage/GarageInstall.h"
#include "game/garage/controller/GarageManager.h"
#include "game/ride/RideBody.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/ColliderShape.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

// Sets up a garage with three bikes over a static floor, then times switching between them and
// settling the one on show. The setup clears the frame loop, resources, shell and saved
// preferences first, so no run inherits another's state. The scene, the database and the templates
// must be ready before the GarageManager is created, and 15 frames then run so that a bike is on
// show when the timing starts.
GarageManager* garasi() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::reset();
    resetShell();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    PreferenceStore::shared().deleteAll();
    // Assigned, not appended, so a repeated setup leaves a single hook in the list.
    BikeTemplates::SetelahBangun() = {PasangTurntable};
    if (!SceneManager::hasScene("SCENEBARU")) SceneManager::registerScene("SCENEBARU", [](Scene) {});
    SceneManager::loadScene("SCENEBARU");
    FrameLoop::runFrames(1, 0.02f);
    GameDatabaseManager::Pastikan();
    BikeTemplates::DaftarkanSemua();
    RidePhysics::addStatic(ColliderShape::box(Vector3{20, 0.2f, 20}), {Vector3{0, -0.1f, 0}, Quaternion::identity()});
    auto* g = GameObject::create("GarageManager")->addComponent<GarageManager>();
    g->motorPrefabNames = {"Beat", "JupiterZ", "Cbr250rr"};
    g->motorGratisID = "BEAT";
    g->unloadEveryNSwitches = 0;
    FrameLoop::runFrames(15, 0.02f);
    return g;
}

void BM_ShowMotorFromMemory(benchmark::State& state) {
    GarageManager* g = garasi();
    // A static flag, so it outlives this garage. It is set back to true after the loop for
    // whatever runs next.
    GarageManager::TundaHapusMotorLama = false;
    int i = 0;
    for (auto _ : state) {
        // The index goes 0, 1, 2, 0, so two calls in a row never ask for the same bike.
        g->ShowMotor(i++ % 3);
        benchmark::DoNotOptimize(g->currentActiveMotor.get());
    }
    GarageManager::TundaHapusMotorLama = true;
}
BENCHMARK(BM_ShowMotorFromMemory)->Unit(benchmark::kMicrosecond);

void BM_OneFullSettle(benchmark::State& state) {
    GarageManager* g = garasi();
    g->lobbyAntiBanTembus = false;
    Transform& t = g->currentMotorObject->transform();
    // Read once before the loop. Each pass lifts the bike from this same height, so a small
    // difference in where one settle ends can't add up over the passes.
    const Vector3 rest = t.position();
    for (auto _ : state) {
        // 10 cm high: the settle needs several steps back down.
        t.setPosition(rest + Vector3{0, 0.1f, 0});
        g->SettleUlangCeper(true);
        benchmark::DoNotOptimize(g->LastSnap());
    }
}
BENCHMARK(BM_OneFullSettle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zup::game
