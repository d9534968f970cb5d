#pragma once
// The small riding scene the render benchmarks draw: a ground, forty grey houses,
// a red box for the bike, a soft-shadowed sun and a camera behind the bike.
#include <memory>
#include <string>

#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::bench {

inline GameObject* kotak(const std::string& name, Vector3 pos, Vector3 scale, Color c) {
    GameObject* g = GameObject::create(name);
    g->transform().setPosition(pos);
    g->transform().setLocalScale(scale);
    g->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
    auto m = std::make_shared<Material>("Lit");
    m->setColor("_BaseColor", c);
    g->addComponent<MeshRenderer>()->setSharedMaterial(m);
    return g;
}

/// A fresh engine drawing the box town at 1280 x 720 on `device` (made once); the camera, two frames in.
inline Camera* kotaKotak(std::unique_ptr<RenderDevice>& device) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::reset();
    game::resetShell();
    Input::shared().setScreen(1280, 720, 160);
    if (!device) device = RenderDevice::createHeadless(1280, 720);
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    kotak("Tanah", {0, -0.5f, 0}, {200, 1, 200}, Color{0.5f, 0.45f, 0.4f, 1});
    for (int i = 0; i < 40; ++i)
        kotak("Rumah", {static_cast<float>(i % 8) * 6 - 21, 2, static_cast<float>(i / 8) * 6 + 6}, {3, 4, 3},
              Color{0.7f, 0.7f, 0.75f, 1});
    kotak("Motor", {0, 0.6f, 0}, {0.4f, 0.8f, 1.8f}, Color{0.8f, 0.1f, 0.1f, 1});
    Light* sun = GameObject::create("Matahari")->addComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->transform().setRotation(Quaternion::euler(45, 30, 0));
    GameObject* go = GameObject::create("Kamera");
    go->transform().setPositionAndRotation({0, 1.4f, -5}, Quaternion::euler(8, 0, 0));
    Camera* c = go->addComponent<Camera>();
    FrameLoop::runFrames(2, 0.02f);
    return c;
}

}  // namespace zup::bench
