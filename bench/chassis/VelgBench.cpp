// The wheel line-up's costs: reshaping the largest shipped tyre mesh the first
// time and as a cache hit, and an unchanged bike's rim and tyre scale pass,
// which writes nothing and allocates nothing.
#include <benchmark/benchmark.h>

#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/BanIkutVelg.h"
#include "game/chassis/VelgWidthAdjuster.h"
#include "platform/anim/GltfModel.h"
#include "platform/core/Core.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "support/CountAllocations.h"

using namespace zup;
using namespace zup::game;

namespace {

// The benchmark library may enter a benchmark function more than once, so the scene is registered
// only if it is not there yet, while loading it again gives each entry a newly loaded scene.
void bangku() {
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    if (!SceneManager::hasScene("Bangku")) SceneManager::registerScene("Bangku", [](Scene) {});
    SceneManager::loadScene("Bangku");
    FrameLoop::runFrames(1, 0.02f);
}

// The shipped tyre model with the most vertices, as a tyre object.
struct Ban {
    std::shared_ptr<Mesh> mesh;
    ModPartData data;
    // The scene and content root must be set up before any model is loaded. A model that fails to
    // load is skipped, and mesh stays null if none loads, which is why the benchmarks check it
    // before calling buat.
    Ban() {
        bangku();
        for (const char* nama : {"Models/Motor/Ban_STD", "Models/Motor/Ban_RACING", "Models/Motor/Ban_CUSTOM"}) {
            auto model = GltfModel::load(nama);
            if (!model) continue;
            for (const auto& m : model->meshes())
                if (m && (!mesh || m->vertexCount() > mesh->vertexCount())) mesh = m;
        }
        data.id = "BAN_BENCH";
        data.rodaTerukur = true;
        data.jariLuar = 0.255f;
        data.jariDalam = 0.085f;
    }
    // Every tyre made here shares the one mesh, so two tyres given the same data and sizes ask for
    // the same fit. The child with the mesh is in place before the component is added.
    BanIkutVelg* buat() const {
        GameObject* go = GameObject::create("Ban");
        GameObject::create("Tapak", &go->transform())->addComponent<MeshFilter>()->sharedMesh = mesh;
        return go->addComponent<BanIkutVelg>();
    }
};

void BM_BanIkutVelgPertama(benchmark::State& state) {
    Ban ban;
    if (!ban.mesh) {
        state.SkipWithError("no shipped tyre mesh");
        return;
    }
    BanIkutVelg* b = ban.buat();
    float dalam = 0.16f;
    for (auto _ : state) {
        // Climbs from 0.161 in steps of 0.001 until it passes 0.2, then drops back to 0.16, so no
        // two calls in a row ask for the same value.
        dalam = dalam > 0.2f ? 0.16f : dalam + 0.001f;  // a new fit every time: a new mesh
        b->Terapkan(&ban.data, dalam, 0.255f);
    }
    state.counters["verts"] = static_cast<double>(ban.mesh->vertexCount());
}
BENCHMARK(BM_BanIkutVelgPertama)->Unit(benchmark::kMicrosecond);

void BM_BanIkutVelgCache(benchmark::State& state) {
    Ban ban;
    if (!ban.mesh) {
        state.SkipWithError("no shipped tyre mesh");
        return;
    }
    BanIkutVelg* a = ban.buat();
    BanIkutVelg* b = ban.buat();
    // Tyre a is never given Pulihkan, so its fit stays applied for the whole loop.
    a->Terapkan(&ban.data, 0.166f, 0.255f);  // holds the entry
    for (auto _ : state) {
        b->Terapkan(&ban.data, 0.166f, 0.255f);  // the same fit on another bike
        // Part of the timed work: one iteration is a Terapkan and Pulihkan pair, and b starts the
        // next one without its fit.
        b->Pulihkan();
    }
}
BENCHMARK(BM_BanIkutVelgCache)->Unit(benchmark::kMicrosecond);

void BM_VelgWidthAdjusterTanpaUbah(benchmark::State& state) {
    bangku();
    GameObject* root = GameObject::create("Motor");
    auto* mm = root->addComponent<MotorModManager>();
    mm->motorIDString = "BENCH";
    mm->rodaRapi = true;
    for (const char* n : {VelgWidthAdjuster::MOUNT_VELG_DEPAN, VelgWidthAdjuster::MOUNT_VELG_BELAKANG,
                          VelgWidthAdjuster::MOUNT_BAN_DEPAN, VelgWidthAdjuster::MOUNT_BAN_BELAKANG})
        GameObject::create(n, &root->transform());
    auto* adj = root->addComponent<VelgWidthAdjuster>();
    // The mounts exist before the adjuster is added, and these frames let it start before its
    // values change.
    FrameLoop::runFrames(3, 0.02f);
    adj->SetVelgFrontY(1.2f);
    adj->SetFrontX(1.1f);
    // Lets the new values be applied outside the timing, so the measured passes find nothing left
    // to change.
    FrameLoop::runFrames(1, 0.02f);
    bool tulis = false;
    // The call stands left of the || so that it still runs once tulis is true; the other way
    // round, one write would turn later passes into no work at all.
    zup::bench::FramesWithoutAllocations(state, 3, [&] { tulis = adj->TerapkanSemua() || tulis; },
                                         "an unchanged pass allocated");
    if (tulis) state.SkipWithError("an unchanged pass wrote a mount");
}
BENCHMARK(BM_VelgWidthAdjusterTanpaUbah);

}  // namespace
