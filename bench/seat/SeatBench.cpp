// The custom seat's work per change: shaping BEAT's seat on a slider step (in the editor, which
// keeps one readable copy) allocates nothing; painting the own bike's 512-pixel skin.
#include <benchmark/benchmark.h>

#include "game/catalogue/MotorModManager.h"
#include "game/paint/LiveryPart.h"
#include "game/seat/JokPapas.h"
#include "game/seat/JokPapasKulit.h"
#include "game/seat/SumberJok.h"
#include "platform/anim/GltfModel.h"
#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/CountAllocations.h"

using namespace zup;
using namespace zup::game;

namespace {

// BEAT's shipped seat on a bare bike in an empty scene; the component's one target.
struct Jok {
    // Both pointers are borrowed: the scene's objects own what they point to. sasaran stays null
    // when the component finds no target, so callers check it, and its sumber, before use.
    JokPapas* jp = nullptr;
    JokPapas::Sasaran* sasaran = nullptr;

    // The bike, its id and the seat part are complete before JokPapas is added and refreshed,
    // because its target list is read straight afterwards.
    Jok() {
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        if (!SceneManager::hasScene("Bangku")) SceneManager::registerScene("Bangku", [](Scene) {});
        SceneManager::loadScene("Bangku");
        FrameLoop::runFrames(1, 0.02f);
        auto model = GltfModel::load("Models/Motor/JokBeat_STD");
        GameObject* root = GameObject::create("Motor");
        auto* mm = root->addComponent<MotorModManager>();
        mm->motorIDString = "BEAT";
        GameObject* go = GameObject::create("Jok", &root->transform());
        // A model that fails to load leaves the mesh null rather than stopping here; the
        // benchmarks then rely on their own check of the target and its source.
        go->addComponent<MeshFilter>()->sharedMesh = model ? model->meshes()[0] : nullptr;
        go->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>());
        go->addComponent<LiveryPart>()->type = LiveryType::Jok;
        jp = root->addComponent<JokPapas>();
        jp->Segarkan();
        // Editing mode is what keeps the readable copy that both benchmarks need as sumber.
        jp->ModeSunting(true);
        // The list is read as const, while Bentuk is given the target itself to work on, hence the
        // cast.
        if (!jp->DaftarSasaran().empty()) sasaran = const_cast<JokPapas::Sasaran*>(&jp->DaftarSasaran()[0]);
    }
};

// Reshapes the same target again and again with one setting moving, and fails if any timed step
// allocates.
void BM_BentukJokBeat(benchmark::State& state) {
    Jok jok;
    if (!jok.sasaran || !jok.sasaran->sumber) {
        state.SkipWithError("BEAT's seat has no readable copy");
        return;
    }
    JokPapasSetelan s;
    s.papasDepan = 0.6f;
    s.papasBelakang = 0.5f;
    s.bevel = 0.4f;
    s.halus = 0.5f;
    s.putar = 10;
    int langkah = 0;
    state.counters["verts"] = static_cast<double>(jok.sasaran->sumber->pos.size());
    // Three untimed steps come first, so buffers made on first use are not counted.
    bench::FramesWithoutAllocations(state, 3, [&] {
        // Runs from 0.40 to 0.79 and wraps after 40 steps, replacing the 0.6 set above. The
        // counter carries on from the warm-up, so the first timed step has langkah = 3 and uses
        // 0.43.
        s.papasDepan = 0.4f + 0.01f * static_cast<float>(langkah++ % 40);  // a slider dragged along
        jok.jp->Bentuk(*jok.sasaran, s);
    }, "a slider step allocated");
}
BENCHMARK(BM_BentukJokBeat)->Unit(benchmark::kMicrosecond);

// Times a whole skin built from the seat's source on each iteration. Allocations are not checked
// here, since every pass makes a new texture.
void BM_KulitJok512(benchmark::State& state) {
    Jok jok;
    if (!jok.sasaran || !jok.sasaran->sumber) {
        state.SkipWithError("BEAT's seat has no readable copy");
        return;
    }
    JokPapasSetelan s;
    s.warnaKulit = 4;
    for (auto _ : state) {
        auto tex = JokPapasKulit::Buat(jok.sasaran->sumber.get(), Vector3::up(), Vector3::forward(), 1, &s, false);
        benchmark::DoNotOptimize(tex);
    }
}
BENCHMARK(BM_KulitJok512)->Unit(benchmark::kMillisecond);

}  // namespace
