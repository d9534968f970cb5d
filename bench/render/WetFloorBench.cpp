// Cost of one rendered frame of a small riding scene through the show camera,
// with the photo wet floor (a mirror pass plus its mips) off and on.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/ModeFoto.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "render/BoxTown.h"

namespace zup::game {
namespace {

using bench::kotak;

// Created by the first adegan() call and reused by later runs; renderFrames only uninstalls it
// from the render system, so its creation is never part of a timed loop.
std::unique_ptr<RenderDevice> device;

// Resets the shared state left by an earlier run, installs the device and builds the scene anew,
// so both variants start from the same set. The returned component belongs to the camera object.
ModeFoto* adegan() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::reset();
    resetShell();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    if (!device) device = RenderDevice::createHeadless(1280, 720);
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    GameObject* tanah = kotak("Tanah", {0, -0.5f, 0}, {200, 1, 200}, Color{0.5f, 0.45f, 0.4f, 1});
    tanah->addComponent<BoxCollider>()->setSize({1, 1, 1});
    // Eight columns and five rows, 6 apart: i = 10 is column 2, row 1, so x = -9 and z = 12. All
    // stand ahead of the bike, within the depth the camera looks along.
    for (int i = 0; i < 40; ++i)
        kotak("Rumah", {static_cast<float>(i % 8) * 6 - 21, 2, static_cast<float>(i / 8) * 6 + 6}, {3, 4, 3},
              Color{0.7f, 0.7f, 0.75f, 1});
    GameObject* motor = kotak("Motor", {0, 0.6f, 0}, {0.4f, 0.8f, 1.8f}, Color{0.8f, 0.1f, 0.1f, 1});
    motor->setTag("PlayerMotor");
    Light* sun = GameObject::create("Matahari")->addComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->transform().setRotation(Quaternion::euler(45, 30, 0));
    GameObject* go = GameObject::create("KameraSinema");
    go->transform().setPositionAndRotation({0, 1.4f, -5}, Quaternion::euler(8, 0, 0));
    go->addComponent<Camera>()->fieldOfView = 24;
    auto* sinema = go->addComponent<CinematicCam>();
    auto* foto = go->addComponent<ModeFoto>();
    sinema->isActive = true;  // on from the start: it keeps its object active
    sinema->targetMotor = &motor->transform();
    // The objects were just placed, so physics takes their poses before the two frames run.
    Physics::syncTransforms();
    FrameLoop::runFrames(2, 0.02f);
    return foto;
}

// Both variants go through here and differ only in the flag, so the gap between their times is the
// wet floor's cost.
void renderFrames(benchmark::State& state, bool basah) {
    ModeFoto* foto = adegan();
    foto->fotoBasah = basah;
    foto->TerapinBasah();
    // Without this check a floor that failed to appear would be timed as a dry frame under the wet
    // name. The error makes the loop below run no iterations, and the clean-up after it still
    // happens.
    if (basah && !foto->lantaiBasah()) state.SkipWithError("the wet floor was not placed");
    for (auto _ : state) {
        RenderSystem::renderNow();
        // Waiting inside the loop charges outstanding readbacks to the frame that caused them.
        device->waitForReadbacks();
    }
    // The floor goes while the render system and the scene are still up.
    foto->HapusBasah();
    RenderSystem::install(nullptr);
    FrameLoop::reset();
}

void BM_FrameWetFloorOff(benchmark::State& state) { renderFrames(state, false); }
BENCHMARK(BM_FrameWetFloorOff)->Unit(benchmark::kMillisecond);

void BM_FrameWetFloorOn(benchmark::State& state) { renderFrames(state, true); }
BENCHMARK(BM_FrameWetFloorOn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game

