#include "game/world/WaterScroller.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

void WaterScroller::update() {
    MeshRenderer* r = gameObject().getComponent<MeshRenderer>();
    const std::shared_ptr<Material> m = r ? r->sharedMaterial() : nullptr;
    if (!m) return;
    // The water shaders here read no depth texture, and our cameras have none to ask for.
    const float t = Time::time();
    m->setTextureOffset(m->hasProperty("_BaseMap") ? "_BaseMap" : "_MainTex", {t * scrollSpeed / 10, t * scrollSpeed});
}

}  // namespace zup::game
