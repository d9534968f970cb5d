/*
 * Keeps enabled cameras in RenderSystem's list, looks them up there, and draws one on demand. The
 * list holds plain pointers, so the destructor removes the camera as onDisable does.
 */
#include "platform/render/scene/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup {

Camera::~Camera() { RenderSystem::remove(this); }
void Camera::onEnable() { RenderSystem::add(this); }
void Camera::onDisable() { RenderSystem::remove(this); }

Camera* Camera::main() {
    for (Camera* c : RenderSystem::cameras())
        if (c->isActiveAndEnabled() && c->compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : RenderSystem::cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

void Camera::syncFromScene() {
    position = transform().position();
    rotation = transform().rotation();
}

bool Camera::render() {
    RenderDevice* device = RenderSystem::device();
    if (!device) return false;
    SceneFrame frame = RenderSystem::gatherFrame();
    // Synced right before drawing, so a transform moved earlier in the same frame is already in
    // the picture.
    syncFromScene();
    return device->renderCamera(frame, *this);
}

}  // namespace zup
