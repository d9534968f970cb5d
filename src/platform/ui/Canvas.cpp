/*
 * Keeps the list of enabled canvases and prepares them for drawing. Enabling a canvas registers it
 * and renews the frame hooks; the late-update hook runs forceUpdateCanvases(), which places each
 * root, lays it out, and gathers its graphics with their depths when something changed. Camera,
 * scale factor and render mode are looked up on the root canvas by walking the parents at each
 * call. A shared flag, set by that pass and cleared at the end of the frame, lets draws in between
 * skip a second update.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <limits>

#include "platform/core/FrameLoop.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/StructureVersion.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoles.h"
#include "platform/ui/UiScreen.h"

namespace zup {

namespace {
// Never destroyed: objects the world still holds at exit unregister their canvases after
// every other static is gone.
std::vector<Canvas*>& registry() {
    static auto* list = new std::vector<Canvas*>();
    return *list;
}
int& hookId() {
    static int id = 0;
    return id;
}
int& endHookId() {
    static int id = 0;
    return id;
}
// From the late-update pass to the end of the frame only drawing runs: a draw in between
// finds the canvases as that pass left them.
bool& freshForDrawing() {
    static bool fresh = false;
    return fresh;
}
}  // namespace

// Copies the settings only. The graphics list, render order and collected_ keep their defaults, so
// the copy gathers its own graphics instead of pointing at those of the source.
Canvas::Canvas(const Canvas& other)
    : Behaviour(other),
      renderMode_(other.renderMode_),
      sortingOrder_(other.sortingOrder_),
      overrideSorting_(other.overrideSorting_),
      drawsOverScene_(other.drawsOverScene_),
      camera_(other.camera_),
      planeDistance_(other.planeDistance_),
      scaleFactor_(other.scaleFactor_),
      referencePixelsPerUnit_(other.referencePixelsPerUnit_) {}

Canvas::~Canvas() { std::erase(registry(), this); }

Event<>& Canvas::willRenderCanvases() {
    static Event<> e;
    return e;
}

void Canvas::onEnable() {
    RectTransform::of(gameObject());
    auto& list = registry();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // Re-adding on every enable keeps exactly one pair of hooks, also after the loop was reset.
    FrameLoop::removeHook(hookId());
    FrameLoop::removeHook(endHookId());
    // A canvas enabled after this frame's pass has not been laid out yet, so the next draw must
    // run the update again.
    freshForDrawing() = false;
    hookId() = FrameLoop::addHook(FrameHook::AfterLateUpdate, [] {
        Canvas::forceUpdateCanvases();
        freshForDrawing() = true;
    }, -100);
    endHookId() = FrameLoop::addHook(FrameHook::EndOfFrame, [] { freshForDrawing() = false; }, std::numeric_limits<int>::min());
}

void Canvas::onDisable() {
    std::erase(registry(), this);
    // Forces a new collection once the canvas is enabled again, even if both version counters
    // happen to match.
    collected_ = false;
}

std::vector<Canvas*> Canvas::all() { return registry(); }

// Asked for every canvas's and graphic's parents each frame, so by cached class roles
// rather than casts, and without a list.
Canvas* Canvas::enabledOn(const GameObject& go) {
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.componentAt(i);
        if (!ComponentKinds::of(*c).canvas) continue;
        if (auto* canvas = static_cast<Canvas*>(c); canvas->enabled()) return canvas;
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (enabledOn(t->gameObject())) return false;
    }
    return true;
}

// Does not stop at the first canvas found: each enabled one further up replaces the last, so the
// outermost wins. Disabled canvases are passed over.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (Canvas* c = enabledOn(t->gameObject())) root = c;
    }
    return root;
}

int Canvas::sortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    return rootCanvas()->sortingOrder_;
}

const UiCamera* Canvas::worldCamera() const {
    const Canvas* root = rootCanvas();
    return root->renderMode_ == RenderMode::ScreenSpaceOverlay ? nullptr : root->camera_;
}

float Canvas::scaleFactor() const { return rootCanvas()->scaleFactor_; }

// collect() chooses its depth counter by this flag, so a change raises the activation version,
// which makes the cached lists of every root stale.
void Canvas::setOverrideSorting(bool on) {
    // Drawing orders are counted anew from here on.
    if (on != overrideSorting_) ++activationVersion();
    overrideSorting_ = on;
}

void Canvas::setScaleFactor(float factor) {
    // placeRoot() divides the screen size by this factor, so zero must never be stored; a refused
    // value leaves the old one in place.
    if (factor > 0) scaleFactor_ = factor;
}

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera && !root->camera_) return RenderMode::ScreenSpaceOverlay;
    return root->renderMode_;
}

void Canvas::placeRoot() {
    RectTransform& rt = RectTransform::of(gameObject());
    const RenderMode mode = effectiveRenderMode();
    if (mode == RenderMode::WorldSpace) {
        // Reports a change only when the canvas had been driving the rect until now; the rect's
        // values themselves stay as they were.
        if (rt.drivenByCanvas_) RectTransform::rectsChanged();
        rt.drivenByCanvas_ = false;
        return;
    }
    if (auto* scaler = getComponent<CanvasScaler>(); scaler && scaler->enabled())
        setScaleFactor(scaler->computeScaleFactor(float(UiScreen::width()), float(UiScreen::height()), UiScreen::dpi()));
    const float w = float(UiScreen::width()), h = float(UiScreen::height());
    // A 1920 x 1080 screen with a scale factor of 2 gives a canvas of 960 x 540 units.
    const Vector2 size{w / scaleFactor_, h / scaleFactor_};
    const Vector2 corner{0, 0}, centre{0.5f, 0.5f};
    // Compared before the fields are written, so an unchanged screen does not mark rects as
    // changed every frame.
    if (!rt.drivenByCanvas_ || !rt.anchorMin_.exactlyEquals(corner) || !rt.anchorMax_.exactlyEquals(corner) ||
        !rt.pivot_.exactlyEquals(centre) || !rt.sizeDelta_.exactlyEquals(size))
        RectTransform::rectsChanged();
    rt.drivenByCanvas_ = true;
    rt.anchorMin_ = rt.anchorMax_ = corner;
    rt.pivot_ = centre;
    rt.sizeDelta_ = size;
    Transform& t = transform();
    Vector3 position{w * 0.5f, h * 0.5f, 0};
    Quaternion rotation = Quaternion::identity();
    float scale = scaleFactor_;
    if (mode == RenderMode::ScreenSpaceCamera) {
        // camera_ is set here: effectiveRenderMode() reports camera mode only if the root has one,
        // and placeRoot() is run on roots.
        position = camera_->screenToWorldPoint({w * 0.5f, h * 0.5f, planeDistance_});
        const Vector3 edge = camera_->screenToWorldPoint({w, h * 0.5f, planeDistance_});
        // Half the view's width in world units over half its width in pixels gives world units per
        // pixel. With 96 units across 960 pixels that is 0.1, and a scale factor of 2 makes each
        // canvas unit 0.2 wide.
        scale = (edge - position).magnitude() / (w * 0.5f) * scaleFactor_;
        rotation = camera_->rotation();
    }
    t.setPositionAndRotation(position, rotation);
    const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    // Divides out the parent's scale so that the canvas ends at the wanted world scale: 1 under a
    // parent scaled by 2 becomes 0.5. An axis where the parent's scale is 0 is left undivided.
    const Vector3 local{safeDiv(scale, parentScale.x), safeDiv(scale, parentScale.y), safeDiv(scale, parentScale.z)};
    if (!(local == t.localScale())) t.setLocalScale(local);
}

// Walks depth first and numbers a node before its children, so children draw over their parent and
// later siblings over earlier ones. Inactive branches are left out whole.
void Canvas::collect(RectTransform& node, Canvas& owner, int& depth) {
    GameObject& go = node.gameObject();
    if (!go.activeInHierarchy()) return;
    Canvas* current = &owner;
    // Counts for a nested canvas that overrides sorting. If the outer count stands at 5, two
    // graphics in such a canvas get 0 and 1 and the next outer one gets 5; without the override
    // they get 5 and 6, and the next one 7.
    int localDepth = 0;
    int* counter = &depth;
    // Scratch kept between nodes: it is used up before the walk goes down to the children.
    static std::vector<Graphic*> graphics;
    graphics.clear();
    bool nestedFound = false;
    for (const UiRole& role : uiRolesOf(node)) {
        if (role.canvas && &go != &gameObject() && !nestedFound) {
            Canvas* c = role.canvas;
            if (!c->enabled()) continue;
            nestedFound = true;
            current = c;
            c->graphics_.clear();
            if (c->overrideSorting_) counter = &localDepth;  // its own drawing order
        } else if (role.graphic) {
            graphics.push_back(role.graphic);
        }
    }
    // Numbered only after all roles are read: a nested canvas listed after a graphic on the same
    // object must still become that graphic's owner.
    for (Graphic* g : graphics) {
        if (!g->enabled()) {
            g->depth_ = -1;
            continue;
        }
        g->depth_ = (*counter)++;
        current->graphics_.push_back(g);
    }
    const size_t children = node.transform().childCount();
    for (size_t i = 0; i < children; ++i) {
        if (auto* child = node.childRect(i)) collect(*child, *current, *counter);
    }
}

void Canvas::forceUpdateCanvases() {
    FrameProfile::Scope ui(FrameSection::Ui);
    // Reused between frames unless a canvas update runs inside another.
    static std::vector<Canvas*> scratch;
    static bool busy = false;
    std::vector<Canvas*> nested;
    // Layout code may call back into this function; clearing the shared scratch list then would
    // break the loop of the outer call, so an inner call uses its own vector.
    std::vector<Canvas*>& roots = busy ? nested : scratch;
    const bool outermost = !busy;
    busy = true;
    roots.clear();
    for (Canvas* c : registry()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    for (Canvas* c : roots) {
        // The order matters: the root's size has to be set before the rects are refreshed and the
        // layout is rebuilt from it.
        c->placeRoot();
        RectTransform& rt = RectTransform::of(c->gameObject());
        rt.refreshTree();
        LayoutRebuilder::rebuild(rt);
        // The drawing lists stay while no object changed structure or was switched on or off.
        const uint64_t structure = structureVersion(), activation = activationVersion();
        // The versions were read after the layout rebuild, so objects that the rebuild added or
        // switched are caught in this same pass.
        if (c->collectedStructure_ != structure || c->collectedActivation_ != activation || !c->collected_) {
            c->graphics_.clear();
            int depth = 0;
            c->collect(rt, *c, depth);
            c->collectedStructure_ = structure;
            c->collectedActivation_ = activation;
            c->collected_ = true;
        }
    }
    // Stable, so equal orders keep the order in which the canvases were enabled. Orders 5, 0, 5
    // yield render orders 1, 0, 2.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->renderOrder_ = int(i);
    if (outermost) busy = false;
    // Raised last, when placement, depths and render orders are final. The roots list is no longer
    // read, so a listener that forces another update may reuse the scratch list.
    willRenderCanvases().raise();
}

void Canvas::updateCanvasesForDrawing() {
    if (!freshForDrawing()) forceUpdateCanvases();
}

}  // namespace zup
