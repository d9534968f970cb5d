// The paddock stand's per-frame helpers: the foot height the grounding asks for every frame and the
// tint every live preview puts on again. Neither may allocate once warmed up.
#include <benchmark/benchmark.h>

#include "game/fitment/PaddockPas.h"
#include "game/fitment/PaddockSetelan.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

// A stand of six tinted bars and a plain one, under a pitched parent.
GameObject* stand(const char* nama) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    // The benchmark function can run more than once in a process, so the scene is registered only
    // the first time.
    if (!SceneManager::hasScene("Uji")) SceneManager::registerScene("Uji", [](Scene) {});
    SceneManager::loadScene("Uji");
    FrameLoop::runFrames(1, 0.02f);
    auto tabel = std::make_shared<PaddockPas>();
    // The only foot row. A stand named after it is measured by the row, any other name by its
    // renderers, and the two foot height benchmarks pick their path by the name they pass.
    tabel->kaki.push_back({"Paddock1", -0.2f});
    PaddockPas::Daftarkan(tabel);
    GameObject* induk = GameObject::create("Motor");
    // The pitch and turn keep the stand's axes off the world's, so a local height is not simply a
    // world height.
    induk->transform().setRotation(Quaternion::euler(8, 40, 0));
    GameObject* s = GameObject::create(nama, &induk->transform());
    s->addComponent<PaddockNoRotate>();
    auto warna = std::make_shared<Material>();
    warna->setName("Rangka_Warna");
    auto karet = std::make_shared<Material>();
    karet->setName("Karet");
    for (int i = 0; i < 7; ++i) {
        GameObject* b = GameObject::create("Batang", &s->transform());
        // The bars step 0.1 sideways and cycle through three heights: 0, -0.1 and -0.2.
        b->transform().setLocalPosition({0.1f * static_cast<float>(i), -0.1f * static_cast<float>(i % 3), 0});
        b->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
        // Bars 0 to 5 carry the one shared Rangka_Warna material in their first slot. Bar 6 has
        // Karet in both slots, so it has no material of that name.
        b->addComponent<MeshRenderer>()->setSharedMaterials({i < 6 ? warna : karet, karet});
    }
    return s;
}

void BM_KakiYByFootRow(benchmark::State& state) {
    GameObject* s = stand("Paddock1(Clone)");
    // The 2 is the number of warm-up frames, after which an allocation counts as a failure with
    // the message given. The name has the (Clone) suffix while the row is plain Paddock1.
    zup::bench::FramesWithoutAllocations(state, 2, [s] { benchmark::DoNotOptimize(PaddockPas::KakiY(s)); },
                                         "the foot height by its row allocated");
}

void BM_KakiYByRenderers(benchmark::State& state) {
    GameObject* s = stand("PaddockLain");
    zup::bench::FramesWithoutAllocations(state, 2, [s] { benchmark::DoNotOptimize(PaddockPas::KakiY(s)); },
                                         "the foot height by the renderers allocated");
}

void BM_TerapkanWarna(benchmark::State& state) {
    GameObject* s = stand("Paddock1");
    const Color merah{0.9f, 0.2f, 0.2f, 1};
    // The same colour goes on every frame, as a live preview does, so this is the cost of
    // repeating a tint and not of changing it.
    zup::bench::FramesWithoutAllocations(state, 2, [s, merah] { PaddockSetelan::TerapkanWarna(s, true, merah); },
                                         "tinting the stand allocated");
}

void BM_HapusWarna(benchmark::State& state) {
    GameObject* s = stand("Paddock1");
    // The same call with the flag false and a default colour, repeated on one stand.
    zup::bench::FramesWithoutAllocations(state, 2, [s] { PaddockSetelan::TerapkanWarna(s, false, {}); },
                                         "taking the tint off allocated");
}

}  // namespace
}  // namespace zup::game

// The functions sit in an unnamed namespace inside zup::game, so the qualified names still reach
// them from here.
BENCHMARK(zup::game::BM_KakiYByFootRow);
BENCHMARK(zup::game::BM_KakiYByRenderers);
BENCHMARK(zup::game::BM_TerapkanWarna);
BENCHMARK(zup::game::BM_HapusWarna);
