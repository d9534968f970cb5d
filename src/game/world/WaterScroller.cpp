/*
 * Moves the texture offset of a shared material each frame, so renderers sharing that material
 * scroll together, and lets scene content attach the component with an optional speed.
 */
#include "game/world/WaterScroller.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/Camera.h"
#include "platform/log/Log.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/text/NumberParse.h"

namespace zup::game {

void WaterScroller::update() {
    MeshRenderer* r = gameObject().getComponent<MeshRenderer>();
    const std::shared_ptr<Material> m = r ? r->sharedMaterial() : nullptr;
    if (!m) return;
    // The water's shader may read the scene depth (shore softening); the camera keeps its other modes.
    if (const Shader* s = m->shader(); s && s->supported())
        if (Camera* cam = Camera::main()) cam->depthTextureWanted = true;
    const float t = Time::time();
    // Taken from the total time, not added up, so it does not drift with the frame rate. At speed
    // 0.1 and 20 s the offset is (0.2, 2).
    m->setTextureOffset(m->hasProperty("_BaseMap") ? "_BaseMap" : "_MainTex", {t * scrollSpeed / 10, t * scrollSpeed});
}

void WaterScroller::DaftarJenis() {
    SceneUi::registerComponent("WaterScroller", [](GameObject& o, const std::string& laju) {
        auto* w = o.addComponent<WaterScroller>();
        if (laju.empty()) return;
        // The invariant culture reads "0.5" alike in any phone language; infinite or NaN speeds
        // are refused.
        const auto v = NumberParse::parseFloat(laju, Culture::invariant(), NumberStyle::Float, NonFinite::Refuse);
        if (!v) {
            Log::warning("[Scene] WaterScroller on " + o.name() + ": speed '" + laju + "' unreadable, kept " +
                         std::to_string(w->scrollSpeed));
            return;
        }
        w->scrollSpeed = *v;
    });
}

}  // namespace zup::game
