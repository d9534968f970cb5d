// One mounted speedometer dash per frame: at a steady speed nothing on the glass is
// written and nothing is allocated; at a changing speed every design, the stock look
// and the replicas follow without allocating and rewrite only part of the glass; and
// what one rebuild of the drawn design costs.
// A run is 400 frames (8 s of play): the odometer's store every 15 s, which makes its
// key, lies outside it.
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "game/lights/SpeedoGayaLain.h"
#include "game/lights/SpeedoLCDBar.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/CountAllocations.h"

using namespace zup;
using namespace zup::game;

namespace {

struct Dash {
    SpeedoLCDBar* s = nullptr;

    explicit Dash(int gaya, const char* desain = "") {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        PreferenceStore::shared().deleteAll();
        SpeedoLCDBar::ResetStatis();
        SpeedoGayaLain::Pasang();  // designs 2 to 8, as the game installs them
        GameObject* root = GameObject::create("RxKing");
        root->addComponent<RodalajuBikeController>()->setEnabled(false);
        GameObject* kaca = GameObject::create("kacaspeedometer", &root->transform());
        auto mesh = MeshPrimitives::create(PrimitiveType::Cube);
        std::vector<Vector3> v = mesh->vertices();
        for (Vector3& p : v) p = {p.x * 0.16f, p.y * 0.08f, p.z * 0.001f};
        mesh->setVertices(std::move(v));
        mesh->recalculateBounds();
        kaca->addComponent<MeshFilter>()->sharedMesh = mesh;
        kaca->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>());
        s = root->addComponent<SpeedoLCDBar>();
        s->gayaBawaan = gaya;
        if (gaya == 9) {  // the stock look: two needles and three digits
            s->asliAda = s->jarumAda = s->jarumRpmAda = s->angkaAda = true;
            s->jarumPoros = {0.27f, 0.6f};
            s->jarumNol = {0.1f, 0.82f};
            s->jarumMaks = {0.44f, 0.82f};
            s->rpmPoros = {0.76f, 0.6f};
            s->rpmNol = {0.62f, 0.8f};
            s->rpmMaks = {0.9f, 0.8f};
            s->angkaKotak = {0.4f, 0.62f, 0.6f, 0.92f};
            s->desainAsli = desain;
        }
        FrameLoop::runFrames(80, 0.02f);  // past the colour LCD's lamp test
    }
    ~Dash() {
        FrameLoop::reset();
        SpeedoLCDBar::ResetStatis();
    }
    void frame() {
        s->update();
        s->lateUpdate();
    }
    // Every graphic's colour and every text of the glass, to tell whether anything was written.
    std::vector<std::string> snapshot() const {
        std::vector<std::string> out;
        for (Graphic* g : s->Kanvas()->gameObject().getComponentsInChildren<Graphic>(true)) {
            const Color c = g->color();
            std::string e = std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b) + std::to_string(c.a);
            if (auto* t = dynamic_cast<Text*>(g)) e += t->text();
            e += std::to_string(g->transform().localRotation().z);
            out.push_back(std::move(e));
        }
        return out;
    }
};

void BM_DashSteadySpeed(benchmark::State& state) {
    Dash d(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) d.frame();
    const auto sebelum = d.snapshot();
    zup::bench::FramesWithoutAllocations(state, 0, [&d] { d.frame(); }, "a steady dash frame allocated");
    if (d.snapshot() != sebelum) state.SkipWithError("a steady dash wrote to the glass");
}
BENCHMARK(BM_DashSteadySpeed)->Arg(0)->Arg(9)->Iterations(400)->Unit(benchmark::kMicrosecond);

// The replicas: a glass-kit one (two needles, digits, odometer, fuel blocks) and a per-model one
// (rpm bar, lamps, gear, temperature and clock texts).
void BM_ReplicaSteadySpeed(benchmark::State& state, const char* desain) {
    Dash d(9, desain);
    for (int i = 0; i < 10; ++i) d.frame();
    const auto sebelum = d.snapshot();
    zup::bench::FramesWithoutAllocations(state, 0, [&d] { d.frame(); }, "a steady replica frame allocated");
    if (d.snapshot() != sebelum) state.SkipWithError("a steady replica wrote to the glass");
}
BENCHMARK_CAPTURE(BM_ReplicaSteadySpeed, Xmax2018, "Xmax2018")->Iterations(400)->Unit(benchmark::kMicrosecond);

// Changing speed (and with it rpm): each frame only some of the glass changes, and nothing is allocated.
void gantiKecepatan(benchmark::State& state, Dash& d) {
    int i = 0;
    const auto langkah = [&d, &i] {
        d.s->tampil = static_cast<float>(20 + (i++ * 7) % 120);
        d.frame();
    };
    zup::bench::FramesWithoutAllocations(state, 10, langkah, "a changing dash frame allocated");
    // Outside the timed frames: how much of the glass one changing frame rewrites.
    auto lalu = d.snapshot();
    size_t berubah = 0;
    constexpr int N = 20;
    for (int k = 0; k < N; ++k) {
        langkah();
        auto kini = d.snapshot();
        for (size_t e = 0; e < kini.size() && e < lalu.size(); ++e) berubah += kini[e] != lalu[e] ? 1 : 0;
        lalu = std::move(kini);
    }
    state.counters["elements"] = static_cast<double>(lalu.size());
    state.counters["changed_per_frame"] = static_cast<double>(berubah) / N;
    if (berubah == 0) state.SkipWithError("a changing speed showed nothing new");
    if (berubah >= N * lalu.size()) state.SkipWithError("a changing frame rewrote the whole glass");
}

void BM_DashChangingSpeed(benchmark::State& state) {
    Dash d(static_cast<int>(state.range(0)));
    gantiKecepatan(state, d);
}
BENCHMARK(BM_DashChangingSpeed)->DenseRange(0, 9)->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_ReplicaChangingSpeed(benchmark::State& state, const char* desain) {
    Dash d(9, desain);
    gantiKecepatan(state, d);
}
BENCHMARK_CAPTURE(BM_ReplicaChangingSpeed, Xmax2018, "Xmax2018")->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReplicaChangingSpeed, M_MxKingV2, "M_MxKingV2")->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_DashRebuild(benchmark::State& state) {
    Dash d(static_cast<int>(state.range(0)));
    for (auto _ : state) d.s->BangunUlang();
}
BENCHMARK(BM_DashRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
