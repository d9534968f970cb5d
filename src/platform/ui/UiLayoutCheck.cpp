#include "platform/ui/UiLayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup {
namespace {

constexpr float kEdgeSlack = 1.0f;     // pixels a shape may stick out of the screen
constexpr float kOverlapSlack = 3.0f;  // pixels two shapes may share along each axis
constexpr float kSeen = 0.05f;         // alpha below which a graphic is not seen
constexpr float kSmallestText = 14.0f; // screen pixels of the em below which a text is too small to read
constexpr float kLegible = 1.8f;       // contrast ratio below which a text melts into what lies behind it
constexpr float kKnownBehind = 0.85f;  // how much of the backdrop the interface itself must paint to judge it

struct Item {
    GameObject* object = nullptr;
    Rect screen;
    bool control = false;  // else a text outside any control
    bool opaque = false;   // a panel that hides what lies under it
    int order = 0;         // drawing order, later on top
};

// A shown text, for the size and contrast checks.
struct Label {
    GameObject* object = nullptr;
    const Text* text = nullptr;
    Rect screen;
    int order = 0;
    float pixels = 0;  // the smallest glyph's em on screen
};

// A graphic that paints what a text is read against: its colour as drawn, and its alpha.
struct Paint {
    Rect screen;
    Color colour;
    float alpha = 0;
    bool unknown = false;  // a picture (camera view, photo) whose colour is not known here
    int order = 0;
    const Image* image = nullptr;
};

// Anything seen, in drawing order: what may lie over a card drawn before it.
struct Drawn {
    GameObject* object = nullptr;
    Rect screen;
    int order = 0;
};

struct Collected {
    bool readability = false;
    std::vector<Item> items;
    std::vector<Drawn> drawn;
    std::vector<Label> labels;
    std::vector<Paint> paints;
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

// Screen pixels per local unit along the text's up axis.
float pixelsPerUnit(const Canvas& canvas, const Transform& t) {
    const Vector2 a = RectTransform::worldToScreenPoint(canvas.worldCamera(), t.transformPoint(Vector3(0, 0, 0)));
    const Vector2 b = RectTransform::worldToScreenPoint(canvas.worldCamera(), t.transformPoint(Vector3(0, 100, 0)));
    return std::hypot(b.x - a.x, b.y - a.y) / 100.0f;
}

void collect(const Canvas& canvas, Transform& t, int& order, Collected& got, std::vector<UiLayoutCheck::Fault>& faults,
             const GameObject* insideControl) {
    std::vector<Item>& items = got.items;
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
                if (got.readability &&
                    (text->overflowMode() == TextOverflowMode::Ellipsis || text->overflowMode() == TextOverflowMode::Truncate) &&
                    text->isTextOverflowing()) {
                    std::string flat = shown;
                    std::replace(flat.begin(), flat.end(), '\n', '/');
                    faults.push_back({"cut text", "\"" + flat + "\" at " + path});
                }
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
                if (glyphs.width > 0) got.drawn.push_back({&go, intersect(glyphs, clip), order});
                if (glyphs.width > 0) {
                    float em = 1e30f;
                    for (const Text::GlyphPlacement& g : text->glyphPlacements()) em = std::min(em, g.size);
                    if (em < 1e30f) got.labels.push_back({&go, text, intersect(glyphs, clip), order, em * pixelsPerUnit(canvas, go.transform())});
                }
            }
        } else {
            const Rect box = toScreen(canvas, go.transform(), rt->rect());
            // A control's transition tint and the groups' fading are part of what is seen.
            const Color drawn = graphic->drawColor();
            if (dynamic_cast<RawImage*>(graphic)) {
                got.paints.push_back({intersect(box, clip), {}, drawn.a, true, order, nullptr});
            } else if (auto* image = dynamic_cast<Image*>(graphic)) {
                got.paints.push_back({intersect(box, clip), drawn, drawn.a, false, order, image});
            }
            const bool wholeScreen = box.width * box.height >= 0.8f * screen.width * screen.height;
            if (!wholeScreen && drawn.a >= kSeen && box.width > 0 && box.height > 0)
                got.drawn.push_back({&go, intersect(box, clip), order});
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
    for (size_t i = 0; i < t.childCount(); ++i) collect(canvas, *t.getChild(i), order, got, faults, control);
}

// The sprite's colour where the point falls (its middle for sliced and tiled ones, whose
// centre is what fills a control).
Color spriteAt(const Image& image, const Rect& box, Vector2 p) {
    const std::shared_ptr<Sprite>& sprite = image.overrideSprite();
    if (!sprite || !sprite->texture() || !sprite->texture()->hasPixels()) return Color::white();
    const Rect r = sprite->rect();
    float fx = 0.5f, fy = 0.5f;
    if (image.type() == ImageType::Simple && box.width > 0 && box.height > 0) {
        fx = std::clamp((p.x - box.xMin()) / box.width, 0.0f, 1.0f);
        fy = std::clamp((p.y - box.yMin()) / box.height, 0.0f, 1.0f);
    }
    return sprite->texture()->pixel(int(r.xMin() + fx * (r.width - 1)), int(r.yMin() + fy * (r.height - 1))).toColor();
}

float luminance(const Color& c) {
    auto lin = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float contrast(const Color& a, const Color& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color over(const Color& under, const Color& top, float alpha) {
    return {under.r + (top.r - under.r) * alpha, under.g + (top.g - under.g) * alpha, under.b + (top.b - under.b) * alpha, 1};
}

char* rectText(char* buf, size_t n, const Rect& r) {
    std::snprintf(buf, n, "(%.0f,%.0f %.0fx%.0f)", r.xMin(), r.yMin(), r.width, r.height);
    return buf;
}

std::string firstLine(const Text& text) {
    const std::string shown = text.shownText();
    return shown.substr(0, shown.find('\n'));
}

// What the interface paints behind a point, for a text drawn at `at`; false when
// mostly the world (or a picture) shows there.
bool behind(const std::vector<Paint>& paints, Vector2 p, int at, Color& colour) {
    Color known{0, 0, 0, 1};
    float painted = 0;
    for (const Paint& g : paints) {
        if (g.order >= at || !g.screen.contains(p)) continue;
        if (g.unknown) {
            known = {known.r * (1 - g.alpha), known.g * (1 - g.alpha), known.b * (1 - g.alpha), 1};
            painted *= 1 - g.alpha;
            continue;
        }
        Color c = g.colour;
        float a = g.alpha;
        if (g.image) {
            const Color s = spriteAt(*g.image, g.screen, p);
            c = {c.r * s.r, c.g * s.g, c.b * s.b, 1};
            a *= s.a;
        }
        known = {known.r * (1 - a) + c.r * a, known.g * (1 - a) + c.g * a, known.b * (1 - a) + c.b * a, 1};
        painted = painted * (1 - a) + a;
    }
    if (painted < kKnownBehind) return false;
    colour = {known.r / painted, known.g / painted, known.b / painted, 1};
    return true;
}

void checkLabel(const Label& l, const std::vector<Paint>& paints, std::vector<UiLayoutCheck::Fault>& faults) {
    const std::string path = pathOf(*l.object);
    char px[32];
    if (l.pixels < kSmallestText) {
        std::snprintf(px, sizeof px, "%.1f px", l.pixels);
        faults.push_back({"text too small", "\"" + firstLine(*l.text) + "\" " + px + " at " + path});
    }
    const auto glyphs = l.text->glyphPlacements();
    if (glyphs.empty()) return;
    Color back;
    if (!behind(paints, l.screen.center(), l.order, back)) return;
    const Color ink = glyphs.front().color;
    const float ratio = contrast(over(back, ink, std::clamp(ink.a, 0.0f, 1.0f)), back);
    if (ratio >= kLegible) return;
    // A rim in another colour keeps the letters readable.
    for (const Shadow* rim : l.object->getComponents<Shadow>())
        if (rim->enabled() && contrast(over(back, rim->effectColor(), rim->effectColor().a), back) >= kLegible) return;
    if (l.text->outlineWidth() > 0 && contrast(over(back, l.text->outlineColor(), l.text->outlineColor().a), back) >= kLegible)
        return;
    std::snprintf(px, sizeof px, "%.2f", ratio);
    faults.push_back({"text on its own colour", "\"" + firstLine(*l.text) + "\" (contrast " + px + ") at " + path});
}

}  // namespace

std::vector<UiLayoutCheck::Fault> UiLayoutCheck::run(bool readability) {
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
    Collected got;
    got.readability = readability;
    const std::vector<Item>& items = got.items;
    int order = 0;
    for (Canvas* c : roots) collect(*c, c->transform(), order, got, faults, nullptr);
    // What an opaque panel drawn later covers whole is hidden; what it holds is not.
    auto hiddenAt = [&](const GameObject& object, const Rect& r, int at) {
        for (const Item& o : items) {
            if (!o.opaque || o.order <= at || holds(*o.object, object) || holds(object, *o.object)) continue;
            if (o.screen.xMin() <= r.xMin() + 1 && o.screen.yMin() <= r.yMin() + 1 && o.screen.xMax() >= r.xMax() - 1 &&
                o.screen.yMax() >= r.yMax() - 1)
                return true;
        }
        return false;
    };
    auto hidden = [&](const Item& it) { return hiddenAt(*it.object, it.screen, it.order); };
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
    // A modal card (on a screen's dimmed backdrop) with a graphic of another branch drawn later
    // over part of it: a bar or a text of the screen under the modal, whichever was built first.
    const float screenArea = float(UiScreen::width()) * float(UiScreen::height());
    auto wholeScreen = [&](const Item& it) { return it.screen.width * it.screen.height >= 0.8f * screenArea; };
    for (const Item& card : items) {
        if (!card.opaque || wholeScreen(card) || hidden(card)) continue;
        const Item* modal = nullptr;
        for (const Item& o : items)
            if (o.opaque && wholeScreen(o) && &o != &card && holds(*o.object, *card.object)) modal = &o;
        if (!modal) continue;
        for (const Drawn& g : got.drawn) {
            if (g.order <= card.order || holds(*modal->object, *g.object) || holds(*g.object, *card.object)) continue;
            const Rect both = intersect(card.screen, g.screen);
            if (both.width <= kOverlapSlack || both.height <= kOverlapSlack || hiddenAt(*g.object, g.screen, g.order)) continue;
            char ra[64], rb[64];
            faults.push_back({"covered", pathOf(*card.object) + " " + rectText(ra, sizeof ra, card.screen) + " under " +
                                             pathOf(*g.object) + " " + rectText(rb, sizeof rb, g.screen)});
            break;
        }
    }
    for (const Label& l : got.labels) {
        if (!readability || hiddenAt(*l.object, l.screen, l.order)) continue;
        checkLabel(l, got.paints, faults);
    }
    return faults;
}

}  // namespace zup
