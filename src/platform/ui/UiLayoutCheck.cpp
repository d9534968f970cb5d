#include "platform/ui/UiLayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup {
namespace {

constexpr float kEdgeSlack = 1.0f;     // pixels a shape may stick out of the screen
constexpr float kOverlapSlack = 3.0f;  // pixels two shapes may share along each axis
constexpr float kSeen = 0.05f;         // alpha below which a graphic is not seen

struct Item {
    GameObject* object = nullptr;
    Rect screen;
    bool control = false;  // else a text outside any control
    bool opaque = false;   // a panel that hides what lies under it
    int order = 0;         // drawing order, later on top
};

std::string pathOf(const GameObject& go) {
    std::string path = go.name();
    for (Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

Rect toScreen(const Canvas& canvas, const Transform& t, const Rect& local) {
    float xmin = 1e30f, ymin = 1e30f, xmax = -1e30f, ymax = -1e30f;
    const Vector2 corners[4] = {{local.xMin(), local.yMin()}, {local.xMax(), local.yMin()},
                                {local.xMin(), local.yMax()}, {local.xMax(), local.yMax()}};
    for (const Vector2& c : corners) {
        const Vector2 p = RectTransform::worldToScreenPoint(canvas.worldCamera(), t.transformPoint(c.toVector3()));
        xmin = std::min(xmin, p.x);
        ymin = std::min(ymin, p.y);
        xmax = std::max(xmax, p.x);
        ymax = std::max(ymax, p.y);
    }
    return Rect::minMaxRect(xmin, ymin, xmax, ymax);
}

Rect intersect(const Rect& a, const Rect& b) {
    return Rect::minMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()), std::min(a.xMax(), b.xMax()),
                            std::min(a.yMax(), b.yMax()));
}

bool isControl(const GameObject& go) {
    for (Component* c : go.getComponents<Component>()) {
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
        if (dynamic_cast<PointerDownHandler*>(c) || dynamic_cast<PointerClickHandler*>(c) ||
            dynamic_cast<DragHandler*>(c))
            return true;
    }
    return false;
}

bool holds(const GameObject& outer, const GameObject& inner) {
    return inner.transform().isChildOf(outer.transform());
}

// The part of the screen a masked branch may show; none when a mask hides it all.
bool clipOf(const Canvas& canvas, const GameObject& go, Rect& clip) {
    for (Transform* t = go.transform().parent(); t; t = t->parent()) {
        GameObject& p = t->gameObject();
        const bool masks = (p.getComponent<Mask>() && p.getComponent<Mask>()->enabled()) ||
                           (p.getComponent<RectMask2D>() && p.getComponent<RectMask2D>()->enabled());
        if (!masks) continue;
        const RectTransform* rt = RectTransform::find(p);
        if (!rt) continue;
        clip = intersect(clip, toScreen(canvas, p.transform(), rt->rect()));
        if (clip.width <= 0 || clip.height <= 0) return false;
    }
    return true;
}

void collect(const Canvas& canvas, Transform& t, int& order, std::vector<Item>& items, std::vector<UiLayoutCheck::Fault>& faults,
             const GameObject* insideControl) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    if (auto* nested = go.getComponent<Canvas>(); nested && &go != &canvas.gameObject() &&
                                                  (!nested->enabled() || nested->overrideSorting()))
        return;  // off, or drawn in its own place among the roots
    if (CanvasGroup::inheritedAlpha(go) < kSeen) return;
    const Rect screen = Rect::minMaxRect(0, 0, float(UiScreen::width()), float(UiScreen::height()));
    const RectTransform* rt = RectTransform::find(go);
    Graphic* graphic = nullptr;
    for (Graphic* g : go.getComponents<Graphic>())
        if (g->enabled()) graphic = g;
    const bool seen = graphic && graphic->color().a >= kSeen;
    const GameObject* control = insideControl;
    Rect clip = screen;
    if (rt && seen && clipOf(canvas, go, clip)) {
        const std::string path = pathOf(go);
        if (auto* text = dynamic_cast<Text*>(graphic)) {
            const std::string shown = text->shownText();
            if (shown.find_first_not_of(" \n\t") != std::string::npos) {
                if (text->wordWrapping() && TextLayout::breaksInsideWord(text->shownLayout())) {
                    std::string flat = shown;
                    std::replace(flat.begin(), flat.end(), '\n', '/');
                    faults.push_back({"broken word", "\"" + flat + "\" at " + path});
                }
                const Rect glyphs = toScreen(canvas, go.transform(), text->textBounds());
                if (glyphs.width > 0 && clip.width >= screen.width - 1 && clip.height >= screen.height - 1 &&
                    (glyphs.xMin() < -kEdgeSlack || glyphs.yMin() < -kEdgeSlack ||
                     glyphs.xMax() > screen.xMax() + kEdgeSlack || glyphs.yMax() > screen.yMax() + kEdgeSlack))
                    faults.push_back({"cut by the edge", "text \"" + shown.substr(0, shown.find('\n')) + "\" at " + path});
                // A control's own label counts on its own once it spills out of the control.
                bool loose = !insideControl;
                if (insideControl)
                    for (const Item& c : items)
                        if (c.object == insideControl)
                            loose = glyphs.xMin() < c.screen.xMin() - kOverlapSlack ||
                                    glyphs.yMin() < c.screen.yMin() - kOverlapSlack ||
                                    glyphs.xMax() > c.screen.xMax() + kOverlapSlack ||
                                    glyphs.yMax() > c.screen.yMax() + kOverlapSlack;
                if (loose && glyphs.width > 0) items.push_back({&go, intersect(glyphs, clip), false, false, order});
            }
        } else {
            const Rect box = toScreen(canvas, go.transform(), rt->rect());
            const bool wholeScreen = box.width * box.height >= 0.8f * screen.width * screen.height;
            if (isControl(go) && !wholeScreen && box.width > 0 && box.height > 0) {
                control = &go;
                if (clip.width >= screen.width - 1 &&
                    (box.xMin() < -kEdgeSlack || box.yMin() < -kEdgeSlack || box.xMax() > screen.xMax() + kEdgeSlack ||
                     box.yMax() > screen.yMax() + kEdgeSlack))
                    faults.push_back({"cut by the edge", "control at " + path});
                items.push_back({&go, intersect(box, clip), true, false, order});
            } else if (const float a = graphic->color().a * CanvasGroup::inheritedAlpha(go);
                       graphic->raycastTarget() && (a >= 0.9f || (wholeScreen && a >= 0.3f))) {
                // An opaque panel, or a screen's dimmed backdrop that takes every touch.
                items.push_back({&go, intersect(box, clip), false, true, order});
            }
        }
    }
    ++order;
    for (size_t i = 0; i < t.childCount(); ++i) collect(canvas, *t.getChild(i), order, items, faults, control);
}

char* rectText(char* buf, size_t n, const Rect& r) {
    std::snprintf(buf, n, "(%.0f,%.0f %.0fx%.0f)", r.xMin(), r.yMin(), r.width, r.height);
    return buf;
}

}  // namespace

std::vector<UiLayoutCheck::Fault> UiLayoutCheck::run() {
    Canvas::forceUpdateCanvases();
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::all())
        if ((c->isRootCanvas() || c->overrideSorting()) && c->effectiveRenderMode() != RenderMode::WorldSpace &&
            c->gameObject().activeInHierarchy())
            roots.push_back(c);
    std::vector<std::pair<Canvas*, size_t>> keyed;
    for (size_t i = 0; i < roots.size(); ++i) keyed.push_back({roots[i], i});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder() != b.first->sortingOrder()) return a.first->sortingOrder() < b.first->sortingOrder();
        const int ra = a.first->rootCanvas()->renderOrder(), rb = b.first->rootCanvas()->renderOrder();
        return ra != rb ? ra < rb : a.second < b.second;
    });
    for (size_t i = 0; i < keyed.size(); ++i) roots[i] = keyed[i].first;
    std::vector<Fault> faults;
    std::vector<Item> items;
    int order = 0;
    for (Canvas* c : roots) collect(*c, c->transform(), order, items, faults, nullptr);
    // What an opaque panel drawn later covers whole is hidden; what it holds is not.
    auto hidden = [&](const Item& it) {
        for (const Item& o : items) {
            if (!o.opaque || o.order <= it.order || holds(*o.object, *it.object) || holds(*it.object, *o.object)) continue;
            if (o.screen.xMin() <= it.screen.xMin() + 1 && o.screen.yMin() <= it.screen.yMin() + 1 &&
                o.screen.xMax() >= it.screen.xMax() - 1 && o.screen.yMax() >= it.screen.yMax() - 1)
                return true;
        }
        return false;
    };
    std::vector<const Item*> shown;
    for (const Item& it : items)
        if (it.object && !it.opaque && !hidden(it)) shown.push_back(&it);
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Item& a = *shown[i];
            const Item& b = *shown[j];
            if (holds(*a.object, *b.object) || holds(*b.object, *a.object)) continue;
            const Rect both = intersect(a.screen, b.screen);
            if (both.width <= kOverlapSlack || both.height <= kOverlapSlack) continue;
            char ra[64], rb[64];
            faults.push_back({"overlap", pathOf(*a.object) + " " + rectText(ra, sizeof ra, a.screen) + " and " +
                                             pathOf(*b.object) + " " + rectText(rb, sizeof rb, b.screen)});
        }
    }
    // A panel drawn over part of a control or text it does not hold covers it.
    for (const Item* it : shown) {
        for (const Item& o : items) {
            if (!o.opaque || o.order <= it->order || holds(*o.object, *it->object) || holds(*it->object, *o.object))
                continue;
            const Rect both = intersect(it->screen, o.screen);
            if (both.width <= kOverlapSlack || both.height <= kOverlapSlack) continue;
            char ra[64], rb[64];
            faults.push_back({"covered", pathOf(*it->object) + " " + rectText(ra, sizeof ra, it->screen) + " under " +
                                             pathOf(*o.object) + " " + rectText(rb, sizeof rb, o.screen)});
            break;
        }
    }
    return faults;
}

}  // namespace zup
