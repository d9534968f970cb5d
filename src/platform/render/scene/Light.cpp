/*
 * Lists the light with RenderSystem while it is enabled and copies its transform's placement into
 * the light data on request.
 */
#include "platform/render/scene/Light.h"

#include "platform/core/Transform.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup {

Light::~Light() { RenderSystem::remove(this); }
void Light::onEnable() { RenderSystem::add(this); }
void Light::onDisable() { RenderSystem::remove(this); }

void Light::syncFromScene() {
    position = transform().position();
    rotation = transform().rotation();
}

}  // namespace zup
