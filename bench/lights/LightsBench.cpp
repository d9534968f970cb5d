// Twenty bikes with their ground glows lit and their headlights animating: the glows' frame
// (one ray each into the fixed buffer, the quad placed and coloured) and the headlights' frame
// (a redraw every other call at 50 frames a second, only changed meshes written) without allocating.
#include <memory>
#include <string>
#include <vector>

#include "game/lights/KolongAnimator.h"
#include "game/lights/LampuDepanAnimator.h"
#include "game/lights/MotorLightManager.h"
#include "game/lights/StoplampModif.h"
#include "game/lights/ZupKolongGlow.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/CountAllocations.h"

using namespace zup;
using namespace zup::game;

namespace {

Ref<MeshRenderer> mesh(Transform& induk, const std::string& nama) {
    GameObject* go = GameObject::create(nama, &induk);
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
    auto* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterial(std::make_shared<Material>());
    return r;
}

struct Bengkel {
    std::vector<ZupKolongGlow*> glow;
    std::vector<LampuDepanAnimator*> depan;

    explicit Bengkel(int pola) {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        Physics::reset();
        PreferenceStore::shared().deleteAll();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        ZupKolongGlow::LupakanMaterial();
        GameObject* lantai = GameObject::create("Lantai");
        lantai->transform().setPosition({0, -0.5f, 0});
        lantai->addComponent<BoxCollider>()->setSize({200, 1, 200});
        for (int i = 0; i < 20; ++i) {
            GameObject* root = GameObject::create("Motor" + std::to_string(i));
            root->transform().setPosition({float(i % 5) * 4, 0.3f, float(i / 5) * 4});
            GameObject* model = GameObject::create("BikeModel", &root->transform());
            auto* lampu = model->addComponent<MotorLightManager>();
            auto* strip = model->addComponent<KolongAnimator>();
            strip->currentPattern = pola;
            glow.push_back(model->addComponent<ZupKolongGlow>());
            GameObject* h = GameObject::create("LampuDepanAnim", &model->transform());
            h->setActive(false);
            auto* a = h->addComponent<LampuDepanAnimator>();
            a->sumber = strip;
            for (LampuDepanAnimator::Sisi* s : {&a->kiri, &a->kanan}) {
                for (int k = 0; k < 5; ++k) s->alis.push_back(mesh(h->transform(), "Alis"));
                s->sirip = {mesh(h->transform(), "Sirip"), mesh(h->transform(), "Sirip")};
                for (int k = 0; k < 8; ++k) s->cincin.push_back(mesh(h->transform(), "Cincin"));
                s->lensa = mesh(h->transform(), "Lensa");
            }
            h->setActive(true);
            depan.push_back(a);
            FrameLoop::runFrames(1, 0.02f);
            lampu->kolongOn = true;
        }
        FrameLoop::runFrames(30, 0.02f);
    }
    ~Bengkel() {
        FrameLoop::reset();
        Physics::reset();
        ZupKolongGlow::LupakanMaterial();
    }
};

void BM_TwentyGroundGlows(benchmark::State& state) {
    Bengkel b(0);
    zup::bench::FramesWithoutAllocations(
        state, 10, [&b] {
            for (ZupKolongGlow* g : b.glow) g->lateUpdate();
        },
        "a glow frame allocated");
}
BENCHMARK(BM_TwentyGroundGlows)->Unit(benchmark::kMicrosecond);

// The moving rainbow: every mesh lit, most of them changing colour at every redraw.
void BM_TwentyHeadlightsRainbow(benchmark::State& state) {
    Bengkel b(15);
    zup::bench::FramesWithoutAllocations(
        state, 10, [&b] {
            for (LampuDepanAnimator* a : b.depan) a->update();
        },
        "a headlight frame allocated");
}
BENCHMARK(BM_TwentyHeadlightsRainbow)->Unit(benchmark::kMicrosecond);

// The chase: meshes go dark (their own material back, the block removed) and light again, and
// only those steps make a block anew; the count per frame is reported.
void BM_TwentyHeadlightsChase(benchmark::State& state) {
    Bengkel b(0);
    for (int i = 0; i < 10; ++i)
        for (LampuDepanAnimator* a : b.depan) a->update();
    const long sebelum = zup::bench::gAllocations.load();
    for (auto _ : state)
        for (LampuDepanAnimator* a : b.depan) a->update();
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = n > 0 ? static_cast<double>(zup::bench::gAllocations.load() - sebelum) / n : 0;
}
BENCHMARK(BM_TwentyHeadlightsChase)->Unit(benchmark::kMicrosecond);

// One LED-matrix tail lamp in view, a frame at a time over a whole playlist round (80.25 s at 50
// frames a second): a picture is drawn and uploaded only on a screen tick whose key is new, and
// no frame allocates once the first is drawn.
struct LampuBelakang {
    StoplampModif* sl = nullptr;
    LampuBelakang() {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        PreferenceStore::shared().deleteAll();
        GameObject* cam = GameObject::create("Main Camera");
        cam->transform().setPosition({0, 0, -3});
        cam->transform().lookAt(Vector3{0, 0, 0});
        cam->addComponent<Camera>();
        GameObject* root = GameObject::create("Motor");
        GameObject* model = GameObject::create("BikeModel", &root->transform());
        model->addComponent<MotorLightManager>();
        GameObject* part = GameObject::create("STOPLAMP_RACING", &root->transform());
        part->setActive(false);
        sl = part->addComponent<StoplampModif>();
        sl->layarRenderer = mesh(part->transform(), "SL_Layar");
        sl->remRenderers = {mesh(part->transform(), "SL_Rem")};
        part->setActive(true);
        FrameLoop::runFrames(2, 0.02f);
    }
    ~LampuBelakang() { FrameLoop::reset(); }
};

void BM_TailLampPlaylistRound(benchmark::State& state) {
    LampuBelakang b;
    const uint64_t awal = b.sl->JumlahGambar();
    const int bingkai = static_cast<int>(80.25 / 0.02);
    int n = 0;
    zup::bench::FramesWithoutAllocations(
        state, 1, [&] {
            for (int i = 0; i < bingkai; ++i) b.sl->update();
            n += bingkai;
        },
        "a tail lamp frame allocated");
    state.counters["drawn_per_frame"] =
        n > 0 ? static_cast<double>(b.sl->JumlahGambar() - awal) / static_cast<double>(n) : 0;
}
BENCHMARK(BM_TailLampPlaylistRound)->Unit(benchmark::kMillisecond);

// The heavy pictures: the eyes (a polygon test per cell and side) and the filling heart.
void BM_TailLampHeavyFrames(benchmark::State& state) {
    LampuBelakang b;
    const int anim = static_cast<int>(state.range(0));
    double tl = 0;
    zup::bench::FramesWithoutAllocations(
        state, 2, [&] {
            b.sl->GambarIsi(anim, tl, false, false, false);
            tl = StoplampModif::Mod(tl + 0.07, 6);
        },
        "a tail lamp picture allocated");
}
BENCHMARK(BM_TailLampHeavyFrames)
    ->Arg(StoplampModif::A_MATA)
    ->Arg(StoplampModif::A_LOVE_ISI)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
