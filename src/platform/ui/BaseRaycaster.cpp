/*
 * Gathers hits under a pointer, from a canvas's graphics or from a plugged-in world query, and
 * keeps the list of enabled raycasters. The graphic path filters what the canvas last collected,
 * sorts it topmost first and turns each survivor into a result. Where an event camera exists,
 * distance and world point come from a ray against the graphic's plane; otherwise the distance
 * stays 0. Only overlay canvases report their own sort and render priorities; the others keep the
 * base's lowest value.
 */
#include "platform/ui/BaseRaycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCamera.h"

namespace zup {

namespace {
std::vector<BaseRaycaster*>& registry() {
    return componentRegistry<BaseRaycaster>();
}
}  // namespace

bool RaycastResult::isValid() const { return gameObject.get() != nullptr && module.get() != nullptr; }

bool RaycastResult::hitsSelectable() const {
    GameObject* go = gameObject.get();
    return go && go->getComponentInParent<Selectable>() != nullptr;
}

// Erasing a pointer that is not listed does nothing, so this also holds after onDisable() has
// already removed it.
BaseRaycaster::~BaseRaycaster() { std::erase(registry(), this); }
const std::vector<BaseRaycaster*>& BaseRaycaster::all() { return registry(); }
void BaseRaycaster::onEnable() {
    // The check keeps a repeated enable from listing the raycaster twice, which would double its
    // hits for whoever walks the list.
    if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}
void BaseRaycaster::onDisable() { std::erase(registry(), this); }

void WorldRaycaster::raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    if (!query_) return;
    // Results may already hold other raycasters' hits. With 3 present and 2 added by the query,
    // only entries 3 and 4 are stamped below.
    const size_t first = results.size();
    query_(pointer, results);
    for (size_t i = first; i < results.size(); ++i) {
        results[i].module = this;
        results[i].source = RaycastSource::World;
    }
}

Canvas* GraphicRaycaster::canvas() const { return getComponent<Canvas>(); }

const UiCamera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    if (!c || c->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return c->worldCamera();
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    // The root's order is used because Canvas::forceUpdateCanvases() numbers root canvases only.
    if (c && c->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return c->rootCanvas()->renderOrder();
    return BaseRaycaster::renderOrderPriority();
}

const BaseRaycaster* GraphicRaycaster::rootRaycaster() const {
    Canvas* c = canvas();
    if (!c) return this;
    if (auto* r = c->rootCanvas()->getComponent<GraphicRaycaster>()) return r;
    return this;
}

void GraphicRaycaster::raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    const UiCamera* camera = eventCamera();
    const Vector2 screen = pointer.position;
    struct Hit {
        Graphic* graphic;
        int depth;
    };
    std::vector<Hit> hits;
    for (const Ref<Graphic>& ref : c->graphics()) {
        Graphic* g = ref.get();
        // Canvas::collect() gives depth -1 to a disabled graphic, so a negative depth means it has
        // no place in the drawing order.
        if (!g || g->depth() < 0 || !g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        const Vector4 p = g->raycastPadding();
        if (!g->rectTransform().containsScreenPoint(screen, camera, Rect{p.x, p.y, p.z, p.w})) continue;
        // Tests the graphic's own position against the far plane, not the point under the pointer.
        if (camera && camera->worldToScreenPoint(g->transform().position()).z > camera->farClipPlane()) continue;
        if (!g->raycast(screen, camera)) continue;
        hits.push_back({g, g->depth()});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    for (const Hit& h : hits) {
        Transform& t = h.graphic->transform();
        const Vector3 forward = t.rotation() * Vector3::forward();
        float distance = 0;
        Vector3 world;
        if (camera) {
            const Ray ray = camera->screenPointToRay(screen);
            // A graphic faces the viewer when its forward axis points the same way as the ray;
            // zero or less means edge-on or seen from behind.
            if (ignoreReversed_ && Vector3::dot(ray.direction, forward) <= 0) continue;
            const float denom = Vector3::dot(forward, ray.direction);
            // A ray almost parallel to the plane would make the division below blow up.
            if (std::fabs(denom) < 1e-6f) continue;
            // Ray and plane intersection: with forward (0, 0, 1), the plane 100 ahead and a ray
            // direction whose z is 0.8, the distance is 100 / 0.8 = 125. A negative result lies
            // behind the ray's origin.
            distance = Vector3::dot(forward, t.position() - ray.origin) / denom;
            if (distance < 0) continue;
            world = ray.getPoint(distance);
        } else {
            h.graphic->rectTransform().screenPointToWorldPoint(screen, nullptr, world);
        }
        RaycastResult r;
        r.gameObject = &h.graphic->gameObject();
        r.module = this;
        r.source = RaycastSource::Graphic;
        r.distance = distance;
        // The position in the shared list, so it keeps counting across raycasters that append to
        // the same results.
        r.index = float(results.size());
        r.depth = h.depth;
        r.sortingOrder = c->sortingOrder();
        r.screenPosition = screen;
        r.worldPosition = world;
        r.worldNormal = -forward;
        results.push_back(r);
    }
}

}  // namespace zup
