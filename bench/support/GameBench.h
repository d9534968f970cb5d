#pragma once
// A fresh game for a benchmark program: the engine's state reset, content read from the
// source tree, a fixed physics step and a headless device drawing on request.
#include <chrono>
#include <memory>

#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ShellReset.h"
#include "platform/anim/GltfModel.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::bench {

/// The device of `width` x `height`, installed; none without an EGL device.
inline std::unique_ptr<RenderDevice> freshGame(int width, int height, float fixedDt) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    zup::RidePhysics::reset();
    Resources::reset();
    game::resetShell();
    RenderSystem::reset();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    RenderResources::install();
    GltfModel::install();
    Time::setFixedDeltaTime(fixedDt);
    auto device = RenderDevice::createHeadless(width, height);
    if (device) RenderSystem::install(device.get(), RenderCadence::OnRequest);
    return device;
}

/// The shipped bike body and wheels on a test bike, so it is drawn as a bike is.
inline void dress(RodalajuBikeController& bike) {
    Transform* model = bike.bikeReferences.BikeModel.get();
    if (!model) return;
    if (auto body = GltfModel::load("Models/Motor/Bodi_Beat")) body->instantiate(model);
    for (Transform* wheel : {bike.bikeReferences.FrontWheel.get(), bike.bikeReferences.RearWheel.get()}) {
        if (!wheel) continue;
        if (auto tyre = GltfModel::load("Models/Motor/Ban_STD")) tyre->instantiate(wheel);
        if (auto rim = GltfModel::load("Models/Motor/Velg_STD")) rim->instantiate(wheel);
    }
}

/// Milliseconds a frame over n frames, each stepped by dt, drawn and waited for on the device.
inline double msPerRenderedFrame(RenderDevice& device, int n, float dt) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        FrameLoop::runFrames(1, dt);
        RenderSystem::renderNow();
        device.finish();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

}  // namespace zup::bench
