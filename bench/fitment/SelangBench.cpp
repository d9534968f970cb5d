// A flexible hose's per-frame work: the check of an unchanged hose (seven exact comparisons, then a
// stop) and the rebuild of a bent hose with a main layer and two sleeves. Neither may allocate once
// the first rebuild has made its meshes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "game/catalogue/FitmentPart.h"
#include "game/fitment/SelangLentur.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

// A layer of n vertices spread along the hose, each off the line in its cross-section.
SelangLenturBentuk::Lapis lapis(int n) {
    SelangLenturBentuk::Lapis l;
    for (int i = 0; i < n; ++i) {
        // Runs from 0 at the first vertex to 1 at the last, so n must be at least 2: a single
        // vertex would divide zero by zero.
        l.u.push_back(static_cast<float>(i) / static_cast<float>(n - 1));
        l.koord.push_back({0.01f, 0.005f, 0});
        l.normal.push_back({1, 0, 0});
        l.tangen.push_back({0, 1, 0, 1});
        l.uv.push_back({0, 0});
    }
    // Each vertex starts a triangle with the next two, which gives n - 2 triangles: 400 vertices
    // make 398 triangles and 1194 indices, 60 make 58 and 174.
    for (int i = 0; i + 2 < n; ++i)
        l.segitiga.insert(l.segitiga.end(), {static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1), static_cast<uint32_t>(i + 2)});
    // One submesh that starts at index 0 and covers the whole index list.
    l.subAwal = {0};
    l.subJumlah = {static_cast<int>(l.segitiga.size())};
    return l;
}

// Builds a hose in its rest pose with all its parts and runs the first check, so callers get one
// whose setup is behind it. The pointer belongs to the scene's objects and is of no use after the
// next FrameLoop::reset().
SelangLentur* selang() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    if (!SceneManager::hasScene("Uji")) SceneManager::registerScene("Uji", [](Scene) {});
    SceneManager::loadScene("Uji");
    FrameLoop::runFrames(1, 0.02f);
    SelangLentur::BersihStatik();
    GameObject* g = GameObject::create("Selang");
    // Kept inactive until the points, shape and mesh filters are all in place, so that activation
    // below meets a complete hose.
    g->setActive(false);
    auto* s = g->addComponent<SelangLentur>();
    s->lekukBawaan = 3;
    s->jari = 0.01f;
    // The straight distance between the end points, from z 0.2 to z -0.2.
    s->panjangBawaan = 0.4f;
    s->batasJarak = 0.05f;
    const Quaternion maju = Quaternion::lookRotation({0, 0, -1}, Vector3::up());
    for (int i = 0; i < 7; ++i) {
        // Points 0 to 4 step from 0.2 down to -0.2. The min holds the later ones there, so points
        // 4, 5 and 6 share one place.
        const float z = 0.2f - 0.1f * static_cast<float>(std::min(i, 4));
        // Only points 1 to 3 are raised, by 0.04. They are the three bends that lekukBawaan
        // counts.
        const Vector3 p{0, i > 0 && i < 4 ? 0.04f : 0.0f, i == 6 ? -0.2f : z};
        // The two ends look along -z, the three bends keep the identity, and points 4 and 5 get
        // ROT_MATI.
        const Quaternion q = i == 0 || i == 6 ? maju : (i <= 3 ? Quaternion::identity() : SelangLentur::ROT_MATI);
        GameObject* t = GameObject::create("T" + std::to_string(i), &g->transform());
        t->transform().setLocalPositionAndRotation(p, q);
        t->addComponent<FitmentPart>();
        s->titik.emplace_back(t);
        // The rest pose is stored from the same values the point was just given, so the hose
        // starts out exactly unchanged. The comparison is exact, so rounding one side differently
        // would count as a bend.
        s->posBawaan.push_back(p);
        s->rotBawaan.push_back(q);
    }
    auto b = std::make_shared<SelangLenturBentuk>();
    b->selang = lapis(400);
    b->sarung = {lapis(60), lapis(60)};
    s->bentuk = b;
    g->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    g->addComponent<MeshRenderer>();
    s->mfSelang = g->getComponent<MeshFilter>();
    for (int a = 0; a < 2; ++a) {
        GameObject* k = GameObject::create("Klem" + std::to_string(a), &g->transform());
        k->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        s->mfSarung.emplace_back(k->getComponent<MeshFilter>());
    }
    g->setActive(true);
    s->Periksa(false);
    return s;
}

void BM_CheckOfAnUnchangedHose(benchmark::State& state) {
    SelangLentur* s = selang();
    // Nothing moves the points between frames, so each call ends at the comparisons.
    zup::bench::FramesWithoutAllocations(state, 2, [s] { s->Periksa(false); }, "an unchanged hose's check allocated");
    FrameLoop::reset();
}

void BM_RebuildOfABentHoseWithTwoSleeves(benchmark::State& state) {
    SelangLentur* s = selang();
    Transform& lekuk = s->titik[2]->transform();
    float dy = 0;
    zup::bench::FramesWithoutAllocations(
        state, 2,
        [&] {
            // The offset climbs by 0.001 until it passes 0.03, then drops back to 0.001. It never
            // repeats the previous frame's value and never returns to 0, the rest pose, so every
            // frame has a new bend to rebuild.
            dy = dy > 0.03f ? 0.001f : dy + 0.001f;
            lekuk.setLocalPosition({0, 0.04f + dy, 0});
            s->Periksa(false);
        },
        "a bent hose's rebuild allocated");
    // Without a bend the loop would have timed the cheap check, so the result is thrown out
    // instead of being reported as a rebuild.
    if (!s->Dinamis()) state.SkipWithError("the hose was not bent");
    FrameLoop::reset();
}

}  // namespace
}  // namespace zup::game

BENCHMARK(zup::game::BM_CheckOfAnUnchangedHose);
BENCHMARK(zup::game::BM_RebuildOfABentHoseWithTwoSleeves);
