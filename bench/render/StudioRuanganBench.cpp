// A lobby frame in the studio's room "hitam" (its set, six lights, the probe
// captured) against the same lobby's frame without the studio, in one run on
// the same device: the room may cost at most 1.5 lobby frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "game/photo/ZupStudioRuangan.h"
#include "platform/input/Input.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "render/BenchRatios.h"
#include "support/GameBench.h"

namespace zup::game {
namespace {

// Makes a cube with its own mesh filter and a fresh material, so no two cubes share one. It hands
// back the transform, which lets the caller add a collider or use the cube in the scene.
Transform* kubus(const std::string& nama, Transform* induk, Vector3 pos, Vector3 skala, Color warna) {
    GameObject* go = GameObject::create(nama, induk);
    go->transform().setPosition(pos);
    go->transform().setLocalScale(skala);
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
    auto m = std::make_shared<Material>();
    m->setColor(warna);
    go->addComponent<MeshRenderer>()->setSharedMaterial(m);
    return &go->transform();
}

// A frame drawn and waited for: without the wait the device's queue hides the drawing's cost,
// and one side of the ratio would time only its submission.
void frame(RenderDevice* device) {
    Input::shared().beginFrame(0.02f);
    FrameLoop::runFrame(0.02f);
    RenderSystem::renderNow();
    if (device) device->finish();
}

// Mean wall time over n frames, each including the device wait in frame(). It divides by n, so n
// must be above zero.
double msPerFrame(RenderDevice* device, int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) frame(device);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

// Times the plain lobby in the benchmark loop, then opens the room in that same scene and times it
// after the loop. The ratio therefore comes from the two msPerFrame figures, not from the time the
// benchmark library reports.
void BM_StudioRoomAgainstLobby(benchmark::State& state) {
    auto device = bench::freshGame(1280, 720, 0.02f);
    // The benchmark function may run more than once in a process, so the scene is registered only
    // if it is not there yet.
    if (!SceneManager::hasScene("SCENEBARU")) SceneManager::registerScene("SCENEBARU", [](Scene) {});
    SceneManager::loadScene("SCENEBARU");
    FrameLoop::runFrames(1, 0.02f);
    kubus("Lantai", nullptr, {0, -0.05f, 0}, {20, 0.1f, 20}, {0.5f, 0.5f, 0.5f, 1})->gameObject().addComponent<BoxCollider>();
    // Six columns 2.4 apart and five rows 2.5 apart: i = 8 is column 2, row 1, so x = -1.2 and z =
    // -2.5. At 1.2 high and centred on 0.6, each stands on the floor's top at y = 0.
    for (int i = 0; i < 30; ++i)
        kubus("Rak" + std::to_string(i), nullptr, {-6.0f + float(i % 6) * 2.4f, 0.6f, -5.0f + float(i / 6) * 2.5f},
              {0.8f, 1.2f, 0.4f}, {0.4f, 0.35f, 0.3f, 1});
    GameObject* sun = GameObject::create("Matahari");
    sun->transform().setRotation(Quaternion::euler(50, 30, 0));
    sun->addComponent<Light>()->shadows = LightShadows::Hard;
    Transform* rig = &GameObject::create("RigStudio")->transform();
    GameObject* kam = GameObject::create("Kamera", rig);
    kam->transform().setPositionAndRotation({3, 1.6f, -3}, Quaternion::lookRotation(Vector3{-3, -1, 3}));
    Camera* c = kam->addComponent<Camera>();
    Transform* motor = &GameObject::create("MotorLobi")->transform();
    kubus("Badan", motor, {0, 0.6f, 0.6f}, {0.3f, 0.5f, 1.4f}, {0.8f, 0.1f, 0.1f, 1});
    kubus("RodaBelakang", motor, {0, 0.28f, 0}, {0.1f, 0.56f, 0.56f}, {0.1f, 0.1f, 0.1f, 1});
    kubus("RodaDepan", motor, {0, 0.28f, 1.25f}, {0.1f, 0.56f, 0.56f}, {0.1f, 0.1f, 0.1f, 1});
    // Untimed frames first, so that first-use work does not count against the lobby.
    for (int i = 0; i < 30; ++i) frame(device.get());

    double lobby = 0;
    // Each iteration overwrites the figure, so the last 60-frame mean is the one compared.
    for (auto _ : state) lobby = msPerFrame(device.get(), 60);
    auto* studio = GameObject::create("ZupStudioLobi")->addComponent<ZupStudioRuangan>();
    studio->SimpanAwal();
    studio->Siapkan(motor, nullptr, rig, c);
    // Pasang runs as a routine, so it needs frames to advance. The loop below pumps them until
    // Sibuk() clears, and gives up after 200 so that a stuck opening cannot hang the run.
    studio->startRoutine(studio->Pasang("hitam", ZupStudioRuangan::PaletWarna[0], 0));
    for (int i = 0; i < 200 && studio->Sibuk(); ++i) frame(device.get());
    if (studio->RuangSekarang() != "hitam") {
        state.SkipWithError("the room did not open");
        return;
    }
    // With the three iterations registered below this is 180 frames; the floor of 1 keeps the
    // count, and so the divisor, above zero.
    const double room = msPerFrame(device.get(), 60 * static_cast<int>(std::max<int64_t>(state.iterations(), 1)));
    state.counters["lobby_ms"] = lobby;
    state.counters["room_ms"] = room;
    state.counters["ratio"] = lobby > 0 ? room / lobby : 0;
    std::fprintf(stderr, "lobby %.2f ms, studio room %.2f ms\n", lobby, room);
    if (lobby > 0) bench::ratios()["studio room hitam"] = {room / lobby, 1.5};
    // The goal is inclusive: a 4 ms lobby allows a room of up to 6 ms. A lobby time of zero reads
    // as over.
    state.SetLabel(lobby > 0 && room <= lobby * 1.5 ? "met (goal 1.5)" : "over (goal 1.5)");
    studio->Lepas();
    studio->Bersihkan();
    studio->BalikinAwal();
    FrameLoop::reset();
    // The device is local to this function, so the render system lets go of it before it is
    // destroyed.
    RenderSystem::install(nullptr);
}
BENCHMARK(BM_StudioRoomAgainstLobby)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zup::game
