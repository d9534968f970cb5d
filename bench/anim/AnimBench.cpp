/*
 * Times a crowd of 30 animated figures over one 60 fps frame, first with animation and IK alone,
 * then with CPU skinning added. Both benchmarks build the same crowd and, in each iteration, move
 * the IK targets and then step the frame loop once, so the gap between their results is the
 * skinning. The frame loop is shared by the whole process, so it is reset before the figures are
 * spawned and again when a benchmark ends.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/AnimationResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TestFigure.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/scene/MeshRenderer.h"

using namespace zup;

namespace {

struct Crowd {
    std::vector<TestFigure::LimbRig> rigs;
    std::vector<Animator*> animators;
    std::vector<SkinnedMeshRenderer*> skins;
};

// 30 figures in a grid, each walking or running with hand and foot IK and a head aim.
Crowd makeCrowd() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::setContentRoot(std::string(ZUP_SOURCE_DIR) + "/content");
    AnimationResources::install();
    Crowd crowd;
    for (int i = 0; i < 30; ++i) {
        // Six columns and five rows, 1.5 apart: figure 8 stands at x = 3, z = 1.5.
        GameObject* f = TestFigure::spawn({static_cast<float>(i % 6) * 1.5f, 0, static_cast<float>(i / 6) * 1.5f});
        auto* a = f->getComponent<Animator>();
        // Ten figures get speed 3.0 and twenty get 1.2, so one frame covers both paces; six of
        // them also start with the trigger set.
        a->setFloat("Speed", i % 3 == 0 ? 3.0f : 1.2f);
        if (i % 5 == 0) a->setTrigger("Lambai");
        crowd.animators.push_back(a);
        crowd.rigs.push_back(TestFigure::addLimbRig(*f));
        crowd.skins.push_back(f->getComponentInChildren<SkinnedMeshRenderer>());
    }
    return crowd;
}

// Rigs and animators share an index. Targets are placed from each figure's current position, so
// they stay within its reach if it moves, and the feet swing in opposite phase.
void moveTargets(Crowd& crowd, float t) {
    for (size_t i = 0; i < crowd.rigs.size(); ++i) {
        const TestFigure::LimbRig& r = crowd.rigs[i];
        const Vector3 base = crowd.animators[i]->transform().position();
        r.leftHandTarget->setPosition(base + Vector3{-0.35f, 1.1f + 0.1f * std::sin(t * 3), 0.3f});
        r.rightHandTarget->setPosition(base + Vector3{0.35f, 1.1f + 0.1f * std::cos(t * 3), 0.3f});
        r.leftFootTarget->setPosition(base + Vector3{-0.1f, 0.1f, 0.1f * std::sin(t * 5)});
        r.rightFootTarget->setPosition(base + Vector3{0.1f, 0.1f, -0.1f * std::sin(t * 5)});
        r.lookTarget->setPosition(base + Vector3{2 * std::sin(t), 1.6f, 2});
    }
}

// One 60 fps frame of game time: state machines, clips, IK pass, rigs.
void BM_ThirtyFiguresWithIkPerFrame(benchmark::State& state) {
    Crowd crowd = makeCrowd();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        moveTargets(crowd, t);
        FrameLoop::runFrames(1, 1.0f / 60);
    }
    // Counts figures, not frames, so the reported rate is figures per second.
    state.SetItemsProcessed(state.iterations() * 30);
    FrameLoop::reset();
}
BENCHMARK(BM_ThirtyFiguresWithIkPerFrame)->Unit(benchmark::kMicrosecond);

// The same frame plus CPU skinning of every figure's body, as the renderer does before drawing.
void BM_ThirtyFiguresWithIkAndSkinningPerFrame(benchmark::State& state) {
    Crowd crowd = makeCrowd();
    Mesh baked;
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        moveTargets(crowd, t);
        FrameLoop::runFrames(1, 1.0f / 60);
        // Skinning comes after the frame has run, so it works on the pose that frame has just
        // produced.
        for (SkinnedMeshRenderer* s : crowd.skins) {
            s->syncFromScene();
            s->bakeMesh(baked);
        }
        benchmark::DoNotOptimize(baked.vertexCount());
    }
    state.SetItemsProcessed(state.iterations() * 30);
    FrameLoop::reset();
}
BENCHMARK(BM_ThirtyFiguresWithIkAndSkinningPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
