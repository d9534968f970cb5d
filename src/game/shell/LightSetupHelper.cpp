/*
 * Works in two passes at start, lights first and glow meshes second, both including inactive
 * objects. Each glow takes its colour from a light found by walking up its parents.
 */
#include "game/shell/LightSetupHelper.h"

#include "platform/render/Material.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

// The light a glow belongs to: on the glow's own object or the nearest parent.
Light* lampuUntuk(GameObject& glow) {
    for (Transform* t = &glow.transform(); t; t = t->parent())
        if (Light* l = t->gameObject().getComponentInChildren<Light>(true)) return l;
    return nullptr;
}

}  // namespace

void LightSetupHelper::start() {
    for (Light* l : gameObject().getComponentsInChildren<Light>(true)) {
        l->gameObject().setActive(true);
        l->setEnabled(true);
    }
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true)) {
        if (r->gameObject().name() != "Glow") continue;
        Light* l = lampuUntuk(r->gameObject());
        const Color c = l ? l->color : Color::white();
        // A new material per mesh keeps the tint from spreading to others sharing the old one.
        auto mat = std::make_shared<Material>("Unlit");
        // Alpha is not scaled: (1, 0.5, 0, 1) becomes (3, 1.5, 0, 1).
        mat->setColor("_Color", Color{c.r * KALI_GLOW, c.g * KALI_GLOW, c.b * KALI_GLOW, c.a});
        r->setSharedMaterial(mat);
    }
}

bool LightSetupHelper::AdaDi(const GameObject& object) {
    return object.getComponentInChildren<LightSetupHelper>(true) != nullptr;
}

}  // namespace zup::game
