/*
 * Works out how a UI element is tinted, hit and turned into triangles, partly by walking from its
 * object up the parent chain. Drawing goes through buildMesh, which gets triangles from
 * populateMesh and then hands them to the mesh effects on the same object. Image overrides
 * populateMesh with its own shapes; the one here is a plain quad in drawColor.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/RectTransform.h"

namespace zup {

RectTransform& Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

void Graphic::awake() { RectTransform::of(gameObject()); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = Canvas::enabledOn(t->gameObject())) return c;
    return nullptr;
}

void Graphic::crossFadeColor(const Color& target, float, bool, bool useAlpha) {
    // Without useAlpha the target's alpha is dropped and the tint keeps the one it had.
    tint_ = Color{target.r, target.g, target.b, useAlpha ? target.a : tint_.a};
}

void Graphic::crossFadeAlpha(float alpha, float, bool) { tint_.a = alpha; }

Color Graphic::drawColor() const {
    Color c = color_ * tint_;
    c.a *= CanvasGroup::inheritedAlpha(gameObject());
    return c;
}

// Climbs from the object towards the root, and one refusal ends it. An enabled canvas that
// overrides sorting stops the climb, but only after the remaining filters on its own object were
// asked.
bool Graphic::raycast(const Vector2& screen, const UiCamera* camera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool keepClimbing = true;
        const GameObject& go = t->gameObject();
        for (size_t i = 0; i < go.componentCount(); ++i) {
            Component* c = go.componentAt(i);
            const ComponentKinds& kinds = ComponentKinds::of(*c);
            if (kinds.canvas) {
                auto* canvas = static_cast<Canvas*>(c);
                if (canvas->enabled() && canvas->overrideSorting()) keepClimbing = false;
            }
            if (!kinds.raycastFilter) continue;
            if (kinds.behaviour && !static_cast<Behaviour*>(c)->enabled()) continue;
            auto* filter = dynamic_cast<RaycastFilter*>(c);
            if (kinds.canvasGroup) {
                auto* group = static_cast<CanvasGroup*>(c);
                if (ignoreParentGroups) continue;
                // Set after the test above, so this group is still asked; later groups are
                // skipped, while other kinds of filter still count.
                if (group->ignoreParentGroups()) ignoreParentGroups = true;
            }
            if (!filter->isRaycastLocationValid(screen, camera)) return false;
        }
        if (!keepClimbing) break;
    }
    return true;
}

void Graphic::populateMesh(UiMesh& mesh) const {
    mesh.clear();
    const Rect r = rectTransform().rect();
    mesh.addQuad(r.min(), r.max(), {0, 0}, {1, 1}, drawColor());
}

}  // namespace zup

namespace zup {

void Graphic::buildMesh(UiMesh& mesh) const {
    populateMesh(mesh);
    const GameObject& go = gameObject();
    for (size_t i = 0; i < go.componentCount(); ++i) {
        auto* effect = dynamic_cast<MeshEffect*>(go.componentAt(i));
        // Effects run in component order, each on the mesh the previous one left.
        if (effect) effect->modifyMesh(mesh);
    }
}

}  // namespace zup
