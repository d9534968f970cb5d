// The dyno room's idle frame against the lobby's, measured in the same run on
// the same device: the room may cost at most 1.3 times the lobby's frame, and
// its idle frame allocates nothing; the same for the room at the limiter with
// its screens and signboards against the idle room.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "support/CountAllocations.h"
#include "support/GameBench.h"
#include "game/catalogue/MotorModManager.h"
#include "game/dyno/DynoInstall.h"
#include "game/dyno/DynoKarakter.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pose/BikerAnimationController.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/TestFigure.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/input/Input.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game {
namespace {

void kubus(const std::string& nama, Transform* induk, Vector3 pos, Vector3 skala, Color warna) {
    GameObject* go = GameObject::create(nama, induk);
    go->transform().setPosition(pos);
    go->transform().setLocalScale(skala);
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
    auto m = std::make_shared<Material>();
    m->setColor(warna);
    go->addComponent<MeshRenderer>()->setSharedMaterial(m);
}

// A lobby like the game's: a floor and props, a sun with shadows, a graded camera and a bike.
void lobi() {
    // Every measured pull counts as a failed tune; the computer's rest after five would refuse the next.
    DynoSetelanUI::JEDA_GAGAL_AKTIF = false;
    if (!SceneManager::hasScene("Lobi")) SceneManager::registerScene("Lobi", [](Scene) {});
    SceneManager::loadScene("Lobi");
    FrameLoop::runFrames(1, 0.02f);
    installDyno();
    kubus("Lantai", nullptr, {0, -0.05f, 0}, {20, 0.1f, 20}, {0.5f, 0.5f, 0.5f, 1});
    for (int i = 0; i < 30; ++i)
        kubus("Rak" + std::to_string(i), nullptr, {-6.0f + (i % 6) * 2.4f, 0.6f, -5.0f + (i / 6) * 2.5f}, {0.8f, 1.2f, 0.4f},
              {0.4f, 0.35f, 0.3f, 1});
    GameObject* sun = GameObject::create("Matahari");
    sun->transform().setRotation(Quaternion::euler(50, 30, 0));
    Light* l = sun->addComponent<Light>();
    l->shadows = LightShadows::Hard;
    GameObject* kam = GameObject::create("KameraGarasi");
    kam->setTag("MainCamera");
    kam->transform().setPositionAndRotation({3, 1.6f, -3}, Quaternion::lookRotation(Vector3{-3, -1, 3}));
    Camera* c = kam->addComponent<Camera>();
    c->renderPostProcessing = true;
    auto* v = GameObject::create("VolumeGarasi")->addComponent<VolumeComponent>();
    v->volume.profile = std::make_shared<VolumeProfile>();
    v->volume.profile->colorAdjustments.emplace();
    v->volume.profile->colorAdjustments->contrast.override(10);
    auto* g = GameObject::create("Garasi")->addComponent<GarageManager>();
    g->setEnabled(false);
    GameObject* motor = GameObject::create("MotorLobi");
    auto* mm = motor->addComponent<MotorModManager>();
    mm->motorIDString = "BEAT";
    kubus("Badan", &motor->transform(), {0, 0.6f, 0.6f}, {0.3f, 0.5f, 1.4f}, {0.8f, 0.1f, 0.1f, 1});
    kubus("RodaBelakang", &motor->transform(), {0, 0.28f, 0}, {0.1f, 0.56f, 0.56f}, {0.1f, 0.1f, 0.1f, 1});
    kubus("RodaDepan", &motor->transform(), {0, 0.28f, 1.25f}, {0.1f, 0.56f, 0.56f}, {0.1f, 0.1f, 0.1f, 1});
    g->currentActiveMotor = mm;
    // The exhaust outlet and the grips, and the lobby avatar that walks to them.
    GameObject::create("PosAsap", &motor->transform())->transform().setPosition({0.2f, 0.35f, -0.35f});
    GameObject* rig = GameObject::create("RiderRig", &motor->transform());
    auto* b = rig->addComponent<BikerAnimationController>();
    b->setEnabled(false);
    b->leftHandTarget = &GameObject::create("GripKiri", &rig->transform())->transform();
    b->rightHandTarget = &GameObject::create("GripKanan", &rig->transform())->transform();
    b->leftHandTarget->setPosition({-0.33f, 1.0f, 1.0f});
    b->rightHandTarget->setPosition({0.33f, 1.0f, 1.0f});
    AnimationResources::install();
    GameObject* avatar = TestFigure::spawn({-1.5f, 0, 0.5f});
    GameObject* menu = GameObject::create("GarasiMenu");
    menu->setActive(false);
    menu->addComponent<GarageUIManager>()->activeAvatar = avatar ? &avatar->transform() : nullptr;
}

void frame() {
    Input::shared().beginFrame(0.02f);
    FrameLoop::runFrame(0.02f);
    RenderSystem::renderNow();
}

double msPerFrame(int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

bool masuk() {
    DynoRuang::Masuk();
    for (int i = 0; i < 200 && !DynoRuang::Aktif(); ++i) frame();
    for (int i = 0; i < 30; ++i) frame();  // the curtain lifts, the hint stays
    return DynoRuang::Aktif();
}

void BM_RoomFrameAgainstLobby(benchmark::State& state) {
    auto device = bench::freshGame(1280, 720, 0.02f);
    lobi();
    for (int i = 0; i < 30; ++i) frame();
    double lobby = 0, room = 0;
    for (auto _ : state) lobby = msPerFrame(60);
    if (!masuk()) {
        state.SkipWithError("the room did not open");
        return;
    }
    room = msPerFrame(60 * static_cast<int>(std::max<int64_t>(state.iterations(), 1)));
    state.counters["lobby_ms"] = lobby;
    state.counters["room_ms"] = room;
    state.counters["ratio"] = lobby > 0 ? room / lobby : 0;
    std::fprintf(stderr, "lobby %.2f ms, room %.2f ms\n", lobby, room);
    if (device && room > lobby * 1.3) state.SkipWithError("the room's idle frame costs more than 1.3 lobby frames");
}
BENCHMARK(BM_RoomFrameAgainstLobby)->Unit(benchmark::kMillisecond)->Iterations(3);

// The room's own frame at idle (its update and its after-update step): nothing allocated.
void BM_RoomIdleFrame(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, 0.02f);
    lobi();
    if (!masuk()) {
        state.SkipWithError("the room did not open");
        return;
    }
    DynoRuang* r = DynoRuang::Instance.get();
    bench::FramesWithoutAllocations(
        state, 50,
        [r] {
            // The input's own frame start is the platform's; the room's work is its update and after-update.
            r->update();
            r->lateUpdate();
            for (ParticleSystem* ps : {r->psAsap(), r->psApi(), r->psAngin(), r->psDebu()})
                if (ps) ps->simulate(0.02f);
        },
        "the room's idle frame allocated");
}
BENCHMARK(BM_RoomIdleFrame)->Unit(benchmark::kMillisecond);

// Holds GEBER from a pull's start to the limiter (the sweep is 3.6 s of game time).
bool keLimiter() {
    DynoRuang* r = DynoRuang::Instance.get();
    if (!r) return false;
    DynoRuang::TahanGas(true);
    DynoRuang::Geber();
    // The rider walks to the bike first (at most 10 s), then the 3.6 s sweep.
    for (int i = 0; i < 800 && !(r->SedangGeber() && r->Kemajuan() >= 1); ++i) frame();
    for (int i = 0; i < 50; ++i) frame();
    return r->SedangGeber() && r->gas() > 0.5f && r->karakter() && r->karakter()->DiMotor() && r->psAsap();
}

// The room at the limiter with its three screens refreshing, both signboards placed, the rider
// posed at the bars and the four effects running, against the idle room in the same run: at most
// 1.3 times its frame.
void BM_LimiterFrameAgainstIdleRoom(benchmark::State& state) {
    auto device = bench::freshGame(1280, 720, 0.02f);
    lobi();
    if (!masuk()) {
        state.SkipWithError("the room did not open");
        return;
    }
    double idle = 0, limiter = 0;
    for (auto _ : state) idle = msPerFrame(60);
    DynoRuang::SUHU_DYNO = false;  // a long hold at the limiter must not blow the engine mid-measure
    const bool sampai = keLimiter();
    if (sampai) limiter = msPerFrame(60 * static_cast<int>(std::max<int64_t>(state.iterations(), 1)));
    DynoRuang::TahanGas(false);
    DynoRuang::SUHU_DYNO = true;
    if (!sampai) {
        state.SkipWithError("the pull did not reach the limiter");
        return;
    }
    state.counters["idle_ms"] = idle;
    state.counters["limiter_ms"] = limiter;
    state.counters["ratio"] = idle > 0 ? limiter / idle : 0;
    std::fprintf(stderr, "idle room %.2f ms, at the limiter %.2f ms\n", idle, limiter);
    if (device && limiter > idle * 1.3) state.SkipWithError("the limiter frame costs more than 1.3 idle room frames");
}
BENCHMARK(BM_LimiterFrameAgainstIdleRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

// The room's own frame at the limiter, screens, signboards, rider and effects included: nothing
// allocated once the first second has passed.
void BM_LimiterRoomFrame(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, 0.02f);
    lobi();
    if (!masuk()) {
        state.SkipWithError("the room did not open");
        return;
    }
    DynoRuang::SUHU_DYNO = false;
    const bool sampai = keLimiter();
    DynoRuang* r = DynoRuang::Instance.get();
    if (sampai)
        bench::FramesWithoutAllocations(
            state, 50,
            [r] {
                r->update();
                r->lateUpdate();
                for (ParticleSystem* ps : {r->psAsap(), r->psApi(), r->psAngin(), r->psDebu()})
                    if (ps) ps->simulate(0.02f);
            },
            "the room's limiter frame allocated");
    DynoRuang::TahanGas(false);
    DynoRuang::SUHU_DYNO = true;
    if (!sampai) state.SkipWithError("the pull did not reach the limiter");
}
BENCHMARK(BM_LimiterRoomFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
