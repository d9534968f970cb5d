// The light crowd's cost: the five-rider race of the director, first with the 24 people of the
// top preset at the start and at a finish line beside the course (their object active), then with
// them hidden; the two kinds of frame take turns and the best of each counts (budget 1.15). The
// frames are drawn as the player sees them: the follow camera on the player's bike, the start
// crowd around it. Then the synthesized crowd clip is made once and its time set against drawn
// free-ride frames measured before the race (budget 10 frames).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "game/camera/FreeOrbitCamera.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapInstall.h"
#include "game/race/BalapPenonton.h"
#include "game/race/FinishLineTrigger.h"
#include "game/race/PenontonDaftar.h"
#include "game/race/RaceManager.h"
#include "game/race/ZupBalapPenonton.h"
#include "game/race/ZupBalapSeru.h"
#include "game/shell/GameplayManager.h"
#include "platform/anim/AnimationResources.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "race/BalapUji.h"
#include "support/GameBench.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
constexpr double kBudget = 1.15;
constexpr double kBudgetKlip = 10;
constexpr int kFrames = 30, kRounds = 5, kFramesDrawn = 10;

// The race's view: the follow camera behind the player's bike. It takes its orbit from where the
// camera stands, and the start screen leaves it facing the rider: it is put behind first.
void ikutiPemain(RaceManager& rm) {
    Camera* cam = Camera::main();
    if (!cam || rm.racers.empty() || !rm.racers[0]->transform) return;
    Transform& motor = *rm.racers[0]->transform;
    Vector3 maju = motor.forward();
    maju.y = 0;
    maju = maju.sqrMagnitude() > 0.01f ? maju.normalized() : Vector3::forward();
    const Vector3 dari = motor.position() - maju * 5 + Vector3::up() * 2.5f;
    cam->transform().setPositionAndRotation(dari, Quaternion::lookRotation(motor.position() + Vector3::up() * 1.5f - dari));
    auto* f = cam->gameObject().addComponent<FreeOrbitCamera>();
    f->cam = cam;
    FreeOrbitCamera::Instance = f;
    f->SetTarget(rm.racers[0]->transform.get());
}

// The test ground reaches 1 km out in tiles of 400 m, its texture repeated 50 times a tile with
// anisotropic filtering; a far tile seen at a grazing angle holds the software rasterizer's
// anisotropic sampling for tens of seconds a frame, whatever the crowd does. The race keeps to
// the middle tiles: the outer ring goes.
void tanahSeperlunya() {
    std::vector<GameObject*> jauh;
    for (MeshRenderer* m : findObjectsOfType<MeshRenderer>()) {
        GameObject* akar = &m->transform().root().gameObject();
        const Vector3 p = akar->transform().position();
        if (akar->name() == "Ground" && (std::abs(p.x) > 500 || std::abs(p.z) > 500) &&
            std::find(jauh.begin(), jauh.end(), akar) == jauh.end())
            jauh.push_back(akar);
    }
    for (GameObject* g : jauh) destroyImmediate(g);
}

// Triangles of the last drawn frame: the crowd's people show in them when they are in view.
int gSegitiga = 0, gGambar = 0;

// Processor time of the whole process (the rasterizer's threads too), in ms: on a shared machine
// it stays steadier than the clock on the wall.
double processorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Processor ms per frame of the last msPerFrame.
double gProcessorMs = 0;

double msPerFrame(RenderDevice* dev, int n) {
    const double c0 = processorMs();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        FrameLoop::runFrames(1, kDt);
        if (!dev) continue;
        RenderSystem::renderNow();
        dev->finish();
        gSegitiga = dev->stats().triangles;
        gGambar = dev->stats().drawCalls;
    }
    gProcessorMs = (processorMs() - c0) / n;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

// What the rasterizer did for one drawn frame: vertices shaded, fragments shaded and
// primitives that reached clipping. Taken outside the timed frames, after them.
struct PipelineCounts {
    double vertices = 0, fragments = 0, primitives = 0;
};

PipelineCounts pipelineCounts(RenderDevice* dev) {
    PipelineCounts out;
    if (!dev || !epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return out;
    const GLenum targets[3] = {GL_VERTEX_SHADER_INVOCATIONS_ARB, GL_FRAGMENT_SHADER_INVOCATIONS_ARB,
                               GL_CLIPPING_INPUT_PRIMITIVES_ARB};
    GLuint q[3];
    glGenQueries(3, q);
    FrameLoop::runFrames(1, kDt);
    for (int k = 0; k < 3; ++k) glBeginQuery(targets[k], q[k]);
    RenderSystem::renderNow();
    for (int k = 0; k < 3; ++k) glEndQuery(targets[k]);
    dev->finish();
    GLuint64 v[3] = {};
    for (int k = 0; k < 3; ++k) glGetQueryObjectui64v(q[k], GL_QUERY_RESULT, &v[k]);
    glDeleteQueries(3, q);
    out.vertices = double(v[0]);
    out.fragments = double(v[1]);
    out.primitives = double(v[2]);
    return out;
}

void BM_LightCrowdAgainstNone(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    FrameLoop::setRealClockFollowsFrames(true);
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    AnimationResources::install();
    PenontonDaftar::DaftarTemplat();
    RaceManager::kait() = {};
    installBalapDirektur();
    BalapPenonton::perangkat = {};
    ZupBalapPenonton::presetPemain = {};
    RaceSessionData::CurrentMode = GameMode::Race1v4;
    RaceManager* rm = bench::siapkanLimaPembalap(kDt);
    if (!rm) return state.SkipWithError("no test bike");
    for (const auto& r : rm->racers) rm->spawnPoints.push_back(r->transform);
    tanahSeperlunya();
    // A finish line off the course (so nobody crosses it), in view ahead on the left.
    GameObject* garis = GameObject::create("GarisFinish");
    garis->transform().setPosition({-25, 0.5f, 30});
    auto* box = garis->addComponent<BoxCollider>();
    box->setSize({12, 3, 1});
    box->setTrigger(true);
    garis->addComponent<FinishLineTrigger>();

    double bebas = 1e9, dengan = 1e9, tanpa = 1e9, klip = 0, denganCpu = 1e9, tanpaCpu = 1e9;
    size_t orang = 0;
    PipelineCounts pipaDengan, pipaTanpa;
    int segitigaDengan = 0, segitigaTanpa = 0, gambarDengan = 0, gambarTanpa = 0;
    for (auto _ : state) {
        for (int r = 0; r < 2; ++r) bebas = std::min(bebas, msPerFrame(device.get(), kFramesDrawn));
        const auto t0 = std::chrono::steady_clock::now();
        auto kerumunan = ZupBalapSeru::BikinKerumunan(4, false);
        klip = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(kerumunan);

        BalapDirektur* d = bench::mulaiBalapPendek(*rm, kDt);
        if (!d) break;
        ZupBalapPenonton::Pasang();
        ZupBalapPenonton* c = ZupBalapPenonton::Instance();
        if (!c) break;
        orang = c->orang().size();
        ikutiPemain(*rm);
        FrameLoop::runFrames(10, kDt);
        for (int r = 0; r < kRounds; ++r) {
            c->gameObject().setActive(true);
            dengan = std::min(dengan, msPerFrame(device.get(), kFrames));
            denganCpu = std::min(denganCpu, gProcessorMs);
            segitigaDengan = gSegitiga;
            gambarDengan = gGambar;
            c->gameObject().setActive(false);
            tanpa = std::min(tanpa, msPerFrame(device.get(), kFrames));
            tanpaCpu = std::min(tanpaCpu, gProcessorMs);
            segitigaTanpa = gSegitiga;
            gambarTanpa = gGambar;
        }
        c->gameObject().setActive(true);
        pipaDengan = pipelineCounts(device.get());
        c->gameObject().setActive(false);
        pipaTanpa = pipelineCounts(device.get());
    }
    state.counters["people"] = double(orang);
    state.counters["ms_crowd"] = dengan;
    state.counters["ms_no_crowd"] = tanpa;
    state.counters["triangles_crowd"] = segitigaDengan;
    state.counters["triangles_no_crowd"] = segitigaTanpa;
    state.counters["draws_crowd"] = gambarDengan;
    state.counters["draws_no_crowd"] = gambarTanpa;
    state.counters["vs_invocations_crowd"] = pipaDengan.vertices;
    state.counters["vs_invocations_no_crowd"] = pipaTanpa.vertices;
    state.counters["fs_invocations_crowd"] = pipaDengan.fragments;
    state.counters["fs_invocations_no_crowd"] = pipaTanpa.fragments;
    state.counters["clip_primitives_crowd"] = pipaDengan.primitives;
    state.counters["clip_primitives_no_crowd"] = pipaTanpa.primitives;
    state.counters["ratio"] = tanpa > 0 ? dengan / tanpa : 0;
    state.counters["cpu_ms_crowd"] = denganCpu;
    state.counters["cpu_ms_no_crowd"] = tanpaCpu;
    state.counters["cpu_ratio"] = tanpaCpu > 0 ? denganCpu / tanpaCpu : 0;
    state.counters["within_budget"] = tanpa > 0 && dengan / tanpa <= kBudget ? 1 : 0;
    state.counters["ms_free_ride_frame"] = bebas;
    state.counters["ms_crowd_clip"] = klip;
    state.counters["clip_in_frames"] = bebas > 0 ? klip / bebas : 0;
    state.counters["clip_within_budget"] = bebas > 0 && klip / bebas <= kBudgetKlip ? 1 : 0;
    if (orang == 0) state.SkipWithError("no crowd was placed");
    else if (segitigaDengan <= segitigaTanpa) state.SkipWithError("the crowd was not in view");
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
    GameplayManager::Instance = nullptr;
    FreeOrbitCamera::Instance = nullptr;
}
BENCHMARK(BM_LightCrowdAgainstNone)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
