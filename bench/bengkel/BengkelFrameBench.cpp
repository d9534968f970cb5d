// The free-ride frame with six shown workshops of 300 pieces each against the
// same frame without them, frame by frame in turn in one run of the whole app
// (goal: at most 1.2x, by the process's CPU time). Also counts the meshes of a
// workshop (at most eight) and the materials all six share.
// Needs a display (run under xvfb-run without one); skipped otherwise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/bengkel/ZupBengkel.h"
#include "game/bengkel/ZupBengkelBangun.h"
#include "game/bengkel/ZupBengkelData.h"
#include "game/ride/RideScene.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/FeatureRide.h"

namespace zup {
namespace {

using bench::median;

constexpr int kWorkshops = 6;
constexpr int kPieces = 300;
constexpr int kFrames = 120;

// 300 plain pieces of every kind and all eight colours over both storeys.
game::ZupBengkelData::Rancangan design() {
    game::ZupBengkelData::Rancangan r;
    r.nama = "BENGKEL UJI";
    for (int l = 0; l < 2 && static_cast<int>(r.isi.size()) < kPieces; ++l)
        for (int x = 0; x < 8 && static_cast<int>(r.isi.size()) < kPieces; ++x)
            for (int z = 0; z < 6 && static_cast<int>(r.isi.size()) < kPieces; ++z) {
                const int c = (x + z) % 8;
                r.isi.push_back({l == 0 ? 0 : 6, x, z, l, 0, c, ""});
                for (int s = 0; s < 2; ++s) r.isi.push_back({s == 0 ? 1 : 2, x, z, l, s, (c + s + 1) % 8, ""});
            }
    r.isi.resize(kPieces);
    return r;
}

struct Shown {
    std::vector<GameObject*> roots;
    int maxMeshes = 0;
    size_t materials = 0;
};

// The six workshops on the map's plots, as the room's players' would stand.
Shown build() {
    Shown out;
    game::ZupBengkel* manager = game::ZupBengkel::Instance.get();
    if (!manager) return out;
    const auto r = design();
    std::set<const void*> materials;
    const int plots = static_cast<int>(manager->Kav().size());
    if (plots == 0) return out;
    for (int i = 0; i < kWorkshops; ++i) {
        GameObject* root = GameObject::create("Bengkel_" + std::to_string(100 + i), &manager->transform());
        const int plot = i % plots;
        root->transform().setPositionAndRotation(manager->PosBengkel(plot, r), manager->RotBengkel(plot, r));
        game::ZupBengkelBangun::Susun(root->transform(), &r, true, nullptr);
        int meshes = 0;
        for (auto* m : root->getComponentsInChildren<MeshRenderer>(true)) {
            ++meshes;
            for (const auto& mat : m->sharedMaterials()) materials.insert(mat.get());
        }
        out.maxMeshes = std::max(out.maxMeshes, meshes);
        out.roots.push_back(root);
    }
    out.materials = materials.size();
    return out;
}

void BM_SixWorkshopsAgainstNone(benchmark::State& state) {
    bench::FramesInTurns turns;
    Shown shown;
    bool built = false;
    int settle = 0;
    const bench::RideLog run = bench::rideFrames(
        state, "bengkel", "free-ride.txt",
        [&](double ms) {
            const bool riding = SceneManager::activeScene().name() == RideScene::kScene;
            if (!built && riding && game::ZupBengkel::Instance && GameObject::findWithTag("PlayerMotor")) {
                shown = build();
                built = true;
            }
            if (built && ++settle > 50) turns.take(ms, shown.roots, kFrames);
        },
        bench::RideWindow::Windowed);
    if (!run.windowed) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    if (!built || shown.roots.empty() || turns.with.empty() || turns.without.empty()) {
        state.SkipWithError("the free ride or its workshop manager did not come up");
        return;
    }
    const double w = median(turns.with), wo = median(turns.without);
    state.counters["with_cpu_ms"] = w;
    state.counters["without_cpu_ms"] = wo;
    state.counters["ratio"] = wo > 0 ? w / wo : 0;
    state.counters["meshes_per_workshop"] = shown.maxMeshes;
    state.counters["materials"] = static_cast<double>(shown.materials);
    const bool met = wo > 0 && w / wo <= 1.2 && shown.maxMeshes <= 8;
    state.SetLabel(met ? "goal met (<= 1.2x, <= 8 meshes)" : "goal over (<= 1.2x, <= 8 meshes)");
}
BENCHMARK(BM_SixWorkshopsAgainstNone)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
