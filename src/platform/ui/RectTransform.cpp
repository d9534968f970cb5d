/*
 * Turns anchors, pivot, anchored position and size into a Transform local position, and answers
 * geometry and screen queries from the result. Before changing their fields, setters read back
 * direct Transform moves through syncFromTransform; they then bump a shared epoch if the rectangle
 * may have changed, and refresh this node and those below. rect() computes lazily up the parent
 * chain and keeps its result until that epoch or the structure version moves. Object look-ups
 * share one static cache, with further handles kept per node for the parent and children.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/StructureVersion.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiCamera.h"

namespace zup {

RectTransform* RectTransform::create(const std::string& name, Transform* parent) {
    GameObject* go = parent ? GameObject::create(name, parent) : GameObject::create(name);
    return go->addComponent<RectTransform>();
}

namespace {
// Object -> its rect transform. Entries of destroyed objects read as dead refs
// and are dropped when met (or swept when the table grows). An object found without
// one is remembered as such until some object gains or loses a component: world
// canvases sit under plain objects that every rect of theirs asks about.
struct Found {
    Ref<RectTransform> rect;
    uint64_t noneAt = 0;
    bool none = false;
};
std::unordered_map<const GameObject*, Found>& lookupCache() {
    static std::unordered_map<const GameObject*, Found> cache;
    return cache;
}
uint64_t& rectEpoch() {
    static uint64_t epoch = 1;
    return epoch;
}
}  // namespace

void RectTransform::rectsChanged() { ++rectEpoch(); }

RectTransform* RectTransform::find(const GameObject& object) {
    auto& cache = lookupCache();
    if (auto it = cache.find(&object); it != cache.end()) {
        const Found& f = it->second;
        if (f.none && f.noneAt == structureVersion()) return nullptr;
        RectTransform* rt = f.rect.get();
        // The key is a raw address that a new object may reuse, so a live handle must still belong
        // to this very object.
        if (!f.none && rt && &rt->gameObject() == &object) return rt;
        cache.erase(it);
    }
    RectTransform* rt = object.getComponent<RectTransform>();
    if (cache.size() > 8192)
        std::erase_if(cache, [](const auto& e) { return e.second.none ? e.second.noneAt != structureVersion() : !e.second.rect.get(); });
    if (!rt) {
        cache.emplace(&object, Found{{}, structureVersion(), true});
        return nullptr;
    }
    cache.emplace(&object, Found{rt, 0, false});
    return rt;
}

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* rt = find(object)) return *rt;
    return *object.addComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    if (!p) return nullptr;
    if (p == parentSeen_) {
        // A parent without a rect transform leaves the handle empty, so it is looked up again and
        // one added later is found.
        if (RectTransform* cached = parentRect_.get()) return cached;
    }
    RectTransform* rt = find(p->gameObject());
    parentSeen_ = p;
    parentRect_ = rt;
    return rt;
}

Rect RectTransform::parentRectOrZero() const {
    // A canvas-driven rect measures against zero, so its size is sizeDelta alone, whatever its
    // anchors.
    if (drivenByCanvas_) return {};
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    const uint64_t epoch = rectEpoch(), structure = structureVersion();
    // Epochs start at 1 while a fresh or copied KeptRect holds 0, so its first call computes.
    if (kept_.epoch == epoch && kept_.structure == structure) return kept_.rect;
    const Rect parent = parentRectOrZero();
    // With a parent 200 wide, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the width is 180 and x
    // is -90.
    const Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    kept_.rect = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    kept_.epoch = epoch;
    kept_.structure = structure;
    return kept_.rect;
}

Vector2 RectTransform::pivotReference(const Rect& parent) const {
    const Vector2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    const Vector2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    // The pivot fraction picks a point between the anchors: parent x -100 and width 200, anchors
    // 0.25 and 0.75 and pivot 0.25 give lo -50, hi 50 and a reference of -25.
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

bool RectTransform::placed() const { return wrote_ && transform().parent() == writtenParent_; }

void RectTransform::syncFromTransform() const {
    // Until the first write the local position doesn't derive from anchored_, so reading it back
    // would overwrite a value set before placement.
    if (!wrote_) return;
    const Vector3& lp = transform().localPosition();
    if (lp.x != written_.x || lp.y != written_.y) {
        // Moved directly (a world position set, or reparenting that kept the world pose).
        const Vector2 ref = transform().parent() == writtenParent_ ? lastReference_ : pivotReference(parentRectOrZero());
        anchored_ = {lp.x - ref.x, lp.y - ref.y};
        written_ = {lp.x, lp.y};
    }
}

Vector2 RectTransform::anchoredPosition() const {
    syncFromTransform();
    return anchored_;
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::refreshSelf() {
    if (drivenByCanvas_) return;
    syncFromTransform();
    const Vector2 ref = pivotReference(parentRectOrZero());
    lastReference_ = ref;
    const Vector2 target = ref + anchored_;
    const Vector3& lp = transform().localPosition();
    if (!wrote_ || lp.x != target.x || lp.y != target.y) transform().setLocalPosition({target.x, target.y, lp.z});
    // This must match what the Transform now holds, or the next sync would take this write for an
    // outside move.
    written_ = target;
    wrote_ = true;
    writtenParent_ = transform().parent();
}

RectTransform* RectTransform::childRect(size_t index) const {
    const Transform* child = transform().getChild(index);
    if (!child) return nullptr;
    if (childRects_.size() <= index) childRects_.resize(transform().childCount());
    auto& [seen, handle] = childRects_[index];
    if (seen == child) {
        // A handle of a destroyed rect reads none; a transform moved to this index is another.
        if (RectTransform* kept = handle.get(); kept && &kept->gameObject() == &child->gameObject()) return kept;
    }
    RectTransform* rt = find(child->gameObject());
    seen = rt ? child : nullptr;  // an object without one may get one later: asked again
    handle = rt;
    return rt;
}

void RectTransform::refreshChildren() {
    const size_t count = transform().childCount();
    for (size_t i = 0; i < count; ++i) {
        if (auto* child = childRect(i)) child->refreshTree();
    }
}

void RectTransform::refreshTree() {
    refreshSelf();
    refreshChildren();
}

void RectTransform::setAnchorMin(const Vector2& v) {
    // An equal value still goes through when the rect was never placed or has changed parent
    // since, because its position must then be rewritten.
    if (v.exactlyEquals(anchorMin_) && placed()) return;
    // The read-back may work out a reference from the current anchors, so it has to come before
    // they change.
    syncFromTransform();
    anchorMin_ = v;
    // The epoch moves before the refresh; otherwise children would be placed against the old kept
    // rectangle.
    rectsChanged();
    refreshTree();
}

void RectTransform::setAnchorMax(const Vector2& v) {
    if (v.exactlyEquals(anchorMax_) && placed()) return;
    syncFromTransform();
    anchorMax_ = v;
    rectsChanged();
    refreshTree();
}

void RectTransform::setAnchors(const Vector2& min, const Vector2& max) {
    if (min.exactlyEquals(anchorMin_) && max.exactlyEquals(anchorMax_) && placed()) return;
    syncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    rectsChanged();
    refreshTree();
}

void RectTransform::setPivot(const Vector2& v) {
    if (v.exactlyEquals(pivot_) && placed()) return;
    syncFromTransform();
    pivot_ = v;
    rectsChanged();
    refreshTree();
}

void RectTransform::setAnchoredPosition(const Vector2& v) {
    // Syncing first marks a direct move as seen; otherwise the sync inside refreshSelf would
    // replace `v` with it. The size doesn't change here, so neither the epoch nor the children
    // need touching.
    syncFromTransform();
    anchored_ = v;
    refreshSelf();
}

void RectTransform::setAnchoredPosition3D(const Vector3& v) {
    syncFromTransform();
    anchored_ = {v.x, v.y};
    const Vector3& lp = transform().localPosition();
    transform().setLocalPosition({lp.x, lp.y, v.z});
    written_ = {lp.x, lp.y};
    refreshSelf();
}

void RectTransform::setSizeDelta(const Vector2& v) {
    syncFromTransform();
    if (v.exactlyEquals(sizeDelta_) && placed()) return;
    sizeDelta_ = v;
    rectsChanged();
    refreshTree();
}

void RectTransform::setOffsetMin(const Vector2& v) {
    // offsetMin() also does the read-back. With pivot 0.25, moving the corner by 10 takes 10 off
    // sizeDelta and adds 7.5 to the anchored position, which leaves offsetMax as it was.
    const Vector2 off = v - offsetMin();
    sizeDelta_ -= off;
    anchored_ += Vector2{off.x * (1 - pivot_.x), off.y * (1 - pivot_.y)};
    rectsChanged();
    refreshTree();
}

void RectTransform::setOffsetMax(const Vector2& v) {
    const Vector2 off = v - offsetMax();
    sizeDelta_ += off;
    // The mirror case: with pivot 0.25, a move of 10 adds 10 to sizeDelta and 2.5 to the anchored
    // position, so offsetMin stays.
    anchored_ += Vector2{off.x * pivot_.x, off.y * pivot_.y};
    rectsChanged();
    refreshTree();
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int a = int(axis);
    const Rect parent = parentRectOrZero();
    const float parentSize = a == 0 ? parent.width : parent.height;
    Vector2 sd = sizeDelta_;
    // In a parent 200 wide with anchors 0 and 0.5, the span gives 100, so a size of 150 needs a
    // sizeDelta of 50.
    sd[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
    setSizeDelta(sd);
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    syncFromTransform();
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // Inset 10, size 40 and pivot 0.25 give 20 from the left edge, but -40 from the right one,
    // where the pivot lies 30 inside the near side.
    anchored_[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    rectsChanged();
    refreshTree();
}

void RectTransform::stretchToParent() {
    syncFromTransform();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchored_ = {0, 0};
    rectsChanged();
    refreshTree();
}

std::array<Vector3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    auto c = localCorners();
    const Matrix4x4& m = transform().localToWorldMatrix();
    for (auto& p : c) p = m.multiplyPoint3x4(p);
    return c;
}

bool RectTransform::screenPointToWorldPoint(const Vector2& screen, const UiCamera* camera, Vector3& world) const {
    // Without a camera, screen pixels serve as world x and y, and the ray starts far back on z so
    // that it meets planes ahead of that point.
    const Ray ray = camera ? camera->screenPointToRay(screen) : Ray(Vector3{screen.x, screen.y, -100000.0f}, Vector3::forward());
    const Vector3 normal = transform().rotation() * Vector3::back();
    const float denom = Vector3::dot(ray.direction, normal);
    // A denominator near zero means the ray runs along the plane, and dividing by it would give a
    // meaningless distance.
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = Vector3::dot(transform().position() - ray.origin, normal) / denom;
    // A negative distance puts the plane behind the ray's origin; `world` is left unwritten, as on
    // the other failure.
    if (t < 0) return false;
    world = ray.getPoint(t);
    return true;
}

bool RectTransform::screenPointToLocalPoint(const Vector2& screen, const UiCamera* camera, Vector2& local) const {
    Vector3 world;
    if (!screenPointToWorldPoint(screen, camera, world)) return false;
    const Vector3 p = transform().inverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransform::containsScreenPoint(const Vector2& screen, const UiCamera* camera, const Rect& padding) const {
    Vector2 local;
    if (!screenPointToLocalPoint(screen, camera, local)) return false;
    // Padding is (left, bottom, right, top) insets; negative values grow the area.
    const Rect r = rect();
    const Rect area = Rect::minMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.width,
                                       r.yMax() - padding.height);
    // Lower edges count and upper edges don't, so a point on the border between two adjoining
    // rectangles falls in one of them.
    return local.x >= area.xMin() && local.x < area.xMax() && local.y >= area.yMin() && local.y < area.yMax();
}

Vector2 RectTransform::worldToScreenPoint(const UiCamera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace zup
