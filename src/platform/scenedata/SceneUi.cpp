/*
 * Turns the UI sections of one JSON object entry into components, in three steps that must run in
 * order. `check` tests types and changes no object, `apply` adds components to the object, and
 * `link` fills in whatever names another object. The later steps lean on the first: they read
 * optional keys with defaults and dereference listener texts without testing them again. Component
 * makers and button methods come from two name tables shared by the whole process, filled through
 * the register calls.
 */
#include "platform/scenedata/SceneUi.h"

#include <map>

#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup {
namespace {

// A local static is built on the first call, so a registration made while other globals are still
// being constructed finds a ready map.
std::map<std::string, SceneUi::ComponentMaker>& makers() {
    static std::map<std::string, SceneUi::ComponentMaker> m;
    return m;
}
std::map<std::string, SceneUi::Method>& methods() {
    static std::map<std::string, SceneUi::Method> m;
    return m;
}

// Without a colon, `find` gives npos and `substr` takes the whole text: "KindName:argument" and
// "KindName" both give "KindName".
std::string kindOf(std::string_view entry) { return std::string(entry.substr(0, entry.find(':'))); }

// --- Reading values (checked first, so applying cannot fail) ---

bool numbers(const JsonValue* v, size_t n, float* out) {
    // The length must match exactly, so a colour without its alpha fails. On failure `out` may be
    // partly written; use it only after true.
    if (!v || !v->isArray() || v->size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        auto f = v->at(i).asFloat();
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

// None means either a missing key or a wrong shape. Once `check` has passed, only the missing key
// is left, which is why `apply` can answer none with a default.
std::optional<Vector2> vec2(const JsonValue& o, const char* key) {
    float f[2];
    if (!numbers(o.find(key), 2, f)) return std::nullopt;
    return Vector2{f[0], f[1]};
}

std::optional<Color> colour(const JsonValue& o, const char* key) {
    float f[4];
    if (!numbers(o.find(key), 4, f)) return std::nullopt;
    return Color{f[0], f[1], f[2], f[3]};
}

std::optional<float> num(const JsonValue& o, const char* key) {
    const JsonValue* v = o.find(key);
    return v ? v->asFloat() : std::nullopt;
}

std::optional<bool> flag(const JsonValue& o, const char* key) {
    const JsonValue* v = o.find(key);
    return v ? v->asBool() : std::nullopt;
}

// Copies the characters, so the result does not depend on how long the JSON value lives.
std::optional<std::string> text(const JsonValue& o, const char* key) {
    const JsonValue* v = o.find(key);
    if (!v) return std::nullopt;
    auto s = v->asString();
    return s ? std::optional<std::string>(std::string(*s)) : std::nullopt;
}

// One optional key of a section and the type its value must have; the tables in `check` are made
// of these.
struct Field {
    const char* key;
    enum Type { Vec2, Colour, Number, Flag, Text } type;
};

// A missing section or key passes, and keys outside `fields` are not looked at, so a misspelt key
// is ignored without a message. For "rect": {"pivot": [0.5]} the error reads "'rect.pivot' has the
// wrong type".
bool checkSection(const JsonValue& entry, const char* section, std::initializer_list<Field> fields, std::string& error) {
    const JsonValue* s = entry.find(section);
    if (!s) return true;
    // The assignment binds tighter than the comma: the message is stored first, then false is
    // returned.
    if (!s->isObject()) return error = std::string("'") + section + "' must be an object", false;
    for (const Field& f : fields) {
        const JsonValue* v = s->find(f.key);
        if (!v) continue;
        bool ok = false;
        // Room for the longest kind, a colour. The numbers are thrown away; only whether they
        // could be read counts.
        float tmp[4];
        switch (f.type) {
            case Field::Vec2: ok = numbers(v, 2, tmp); break;
            case Field::Colour: ok = numbers(v, 4, tmp); break;
            case Field::Number: ok = v->asFloat().has_value(); break;
            case Field::Flag: ok = v->asBool().has_value(); break;
            case Field::Text: ok = v->asString().has_value(); break;
        }
        if (!ok) return error = std::string("'") + section + "." + f.key + "' has the wrong type", false;
    }
    return true;
}

// `check` only asks that "align" is text, so an unknown word ends up centred here. The match is
// case-sensitive: "Left" centres too.
TextAlignment alignment(const std::string& s) {
    if (s == "left") return TextAlignment::Left;
    if (s == "right") return TextAlignment::Right;
    if (s == "top") return TextAlignment::Top;
    if (s == "bottom") return TextAlignment::Bottom;
    return TextAlignment::Center;
}

// The path starts at `o` itself, unlike listener targets. Null, for an absent key or a path that
// leads nowhere, tells `link` to leave that part unset.
RectTransform* childRect(GameObject& o, const std::optional<std::string>& path) {
    if (!path) return nullptr;
    Transform* t = o.transform().find(*path);
    return t ? RectTransform::find(t->gameObject()) : nullptr;
}

// Listener targets: a path from a root object of the object's scene.
GameObject* scenePath(const GameObject& from, const std::string& path) {
    // "Canvas/Panel/Ok" splits at the first slash into the root "Canvas" and the rest "Panel/Ok".
    // With no slash the whole text is the root's name and the root itself is the target.
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (GameObject* r : from.scene().getRootGameObjects()) {
        if (r->name() != root) continue;
        if (slash == std::string::npos) return r;
        // A miss does not end the search: roots may share a name, and the first one that also
        // holds the rest of the path wins.
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

// Register the bare kind. Lookup cuts the text at its first colon, so a name that contains one is
// never matched.
void SceneUi::registerComponent(const std::string& kind, ComponentMaker maker) { makers()[kind] = std::move(maker); }
// Replacing a method affects only buttons linked afterwards, because `link` copies the function
// into the listener.
void SceneUi::registerMethod(const std::string& name, Method method) { methods()[name] = std::move(method); }
bool SceneUi::hasComponent(const std::string& kind) { return makers().count(kind) > 0; }
bool SceneUi::hasMethod(const std::string& name) { return methods().count(name) > 0; }

// Stops at the first fault, so `error` describes one problem and is left as it was on success.
// Unregistered kinds and methods are not faults here; they are met with a warning when used.
bool SceneUi::check(const JsonValue& e, std::string& error) {
    using F = Field;
    if (!checkSection(e, "rect", {{"anchorMin", F::Vec2}, {"anchorMax", F::Vec2}, {"pivot", F::Vec2}, {"position", F::Vec2},
                                  {"size", F::Vec2}}, error) ||
        !checkSection(e, "canvas", {{"order", F::Number}, {"reference", F::Vec2}, {"match", F::Number}}, error) ||
        !checkSection(e, "image", {{"color", F::Colour}, {"sprite", F::Text}, {"sliced", F::Flag}, {"raycast", F::Flag}}, error) ||
        !checkSection(e, "text", {{"text", F::Text}, {"size", F::Number}, {"color", F::Colour}, {"align", F::Text},
                                  {"bold", F::Flag}}, error) ||
        !checkSection(e, "button", {}, error) ||
        !checkSection(e, "slider", {{"min", F::Number}, {"max", F::Number}, {"value", F::Number}, {"fill", F::Text},
                                    {"handle", F::Text}}, error) ||
        !checkSection(e, "input", {{"text", F::Text}, {"placeholder", F::Text}}, error) ||
        !checkSection(e, "scroll", {{"content", F::Text}, {"viewport", F::Text}}, error) ||
        !checkSection(e, "group", {{"alpha", F::Number}, {"interactable", F::Flag}, {"blocksRaycasts", F::Flag}}, error))
        return false;
    // The section is known to be an object by now: the empty field list above still made that
    // test. Its listeners need this separate pass because a `Field` cannot describe a list of
    // objects.
    if (const JsonValue* b = e.find("button")) {
        if (const JsonValue* l = b->find("onClick")) {
            if (!l->isArray()) return error = "'button.onClick' must be a list", false;
            for (size_t i = 0; i < l->size(); ++i) {
                const JsonValue& x = l->at(i);
                auto target = x.isObject() ? text(x, "target") : std::nullopt;
                auto method = x.isObject() ? text(x, "method") : std::nullopt;
                // `link` dereferences both texts unconditionally, so an entry lacking either one
                // must be refused here.
                if (!target || !method) return error = "a listener needs a target and a method", false;
            }
        }
    }
    if (const JsonValue* c = e.find("components")) {
        if (!c->isArray()) return error = "'components' must be a list", false;
        for (size_t i = 0; i < c->size(); ++i) {
            auto s = c->at(i).asString();
            if (!s) return error = "a component must be named by text", false;
        }
    }
    // "group" and "components" are left out on purpose of this list: {"group": {"alpha": 0.5}}
    // passes alone, while {"text": {}} without a "rect" is refused.
    const bool needsRect = e.find("canvas") || e.find("image") || e.find("text") || e.find("button") ||
                           e.find("slider") || e.find("input") || e.find("scroll");
    if (needsRect && !e.find("rect")) return error = "UI parts need a 'rect'", false;
    return true;
}

// Expects an entry that passed `check`. The order matters: the rect comes first so the UI parts
// are added to an object that has one, and the registered components come last so their makers
// find those parts in place.
void SceneUi::apply(GameObject& o, const JsonValue& e) {
    if (const JsonValue* r = e.find("rect")) {
        RectTransform& rt = RectTransform::of(o);
        // Keys that are absent leave the rect's present value alone; no default is written over
        // it.
        if (auto v = vec2(*r, "anchorMin")) rt.setAnchorMin(*v);
        if (auto v = vec2(*r, "anchorMax")) rt.setAnchorMax(*v);
        if (auto v = vec2(*r, "pivot")) rt.setPivot(*v);
        if (auto v = vec2(*r, "position")) rt.setAnchoredPosition(*v);
        if (auto v = vec2(*r, "size")) rt.setSizeDelta(*v);
    }
    if (const JsonValue* c = e.find("canvas")) {
        auto* canvas = o.addComponent<Canvas>();
        canvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
        // The cast drops any fraction, so an order of 2.7 becomes 2. An empty "canvas": {} gives
        // order 0, reference 1920 by 1080 and match 0.5.
        canvas->setSortingOrder(static_cast<int>(num(*c, "order").value_or(0)));
        auto* scaler = o.addComponent<CanvasScaler>();
        scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution(vec2(*c, "reference").value_or(Vector2{1920, 1080}));
        scaler->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
        scaler->setMatchWidthOrHeight(num(*c, "match").value_or(0.5f));
        o.addComponent<GraphicRaycaster>();
    }
    if (const JsonValue* i = e.find("image")) {
        auto* img = o.addComponent<Image>();
        if (auto c = colour(*i, "color")) img->setColor(*c);
        if (auto s = text(*i, "sprite")) img->setSprite(SpriteLoader::load(*s));
        if (flag(*i, "sliced").value_or(false)) img->setType(ImageType::Sliced);
        // Images are raycast targets unless the entry says otherwise.
        img->setRaycastTarget(flag(*i, "raycast").value_or(true));
    }
    if (const JsonValue* t = e.find("text")) {
        auto* tx = o.addComponent<Text>();
        tx->setText(text(*t, "text").value_or(""));
        if (auto s = num(*t, "size")) tx->setFontSize(*s);
        if (auto c = colour(*t, "color")) tx->setColor(*c);
        tx->setAlignment(alignment(text(*t, "align").value_or("center")));
        if (flag(*t, "bold").value_or(false)) tx->setFontStyle(FontStyles::Bold);
        // Unlike an image, a text is never made a raycast target here, so a label lying over a
        // button does not stand in for the button's own graphic.
        tx->setRaycastTarget(false);
    }
    if (e.find("button")) {
        auto* b = o.addComponent<Button>();
        // Picks up the Image added from this same entry's "image" section, so this block has to
        // stay below that one.
        b->setTargetGraphic(o.getComponent<Image>());
    }
    if (const JsonValue* s = e.find("slider")) {
        auto* sl = o.addComponent<Slider>();
        // The range is set before the value: {"max": 10, "value": 4} gives 0 to 10 first, then 4.
        // The fill and handle are children that do not exist yet, so `link` attaches them.
        sl->setMinValue(num(*s, "min").value_or(0));
        sl->setMaxValue(num(*s, "max").value_or(1));
        sl->setValueWithoutNotify(num(*s, "value").value_or(0));
    }
    // Both are added bare, since the children they refer to are built later; `link` connects them.
    if (e.find("input")) o.addComponent<InputField>();
    if (e.find("scroll")) o.addComponent<ScrollRect>();
    if (const JsonValue* g = e.find("group")) {
        auto* grp = o.addComponent<CanvasGroup>();
        grp->setAlpha(num(*g, "alpha").value_or(1));
        grp->setInteractable(flag(*g, "interactable").value_or(true));
        grp->setBlocksRaycasts(flag(*g, "blocksRaycasts").value_or(true));
    }
    if (const JsonValue* c = e.find("components")) addComponents(o, *c);
}

// Tolerates a value that is no list and items that are no text, as callers need not have run
// `check`. The count from the overload below is dropped.
void SceneUi::addComponents(GameObject& o, const JsonValue& list) {
    if (!list.isArray()) return;
    std::vector<std::string> kinds;
    for (size_t i = 0; i < list.size(); ++i)
        if (const auto text = list.at(i).asString()) kinds.emplace_back(*text);
    addComponents(o, kinds);
}

// A kind listed twice runs its maker twice. The result counts makers run, not components added,
// since a maker returns nothing.
int SceneUi::addComponents(GameObject& o, const std::vector<std::string>& kinds) {
    int made = 0;
    for (const std::string& s : kinds) {
        const size_t colon = s.find(':');
        // A kind whose feature is not installed leaves the object without it.
        auto it = makers().find(kindOf(s));
        if (it == makers().end()) {
            Log::warning("[Scene] no component kind '" + kindOf(s) + "' for " + o.name());
            continue;
        }
        // The argument is everything after the first colon: "Kind:a:b" passes "a:b", and "Kind"
        // passes an empty text.
        it->second(o, colon == std::string::npos ? std::string() : s.substr(colon + 1));
        ++made;
    }
    return made;
}

// Takes the same entry that `apply` had for this object. It must wait for the whole file because a
// listener may point to an object described further down. Each block does nothing if its component
// is not on the object.
void SceneUi::link(GameObject& o, const JsonValue& e) {
    if (const JsonValue* s = e.find("slider")) {
        if (auto* sl = o.getComponent<Slider>()) {
            if (RectTransform* f = childRect(o, text(*s, "fill"))) sl->setFillRect(f);
            if (RectTransform* h = childRect(o, text(*s, "handle"))) sl->setHandleRect(h);
            // Repeats the value from `apply`, because that call ran before the slider had a fill
            // or handle.
            sl->setValueWithoutNotify(num(*s, "value").value_or(0));
        }
    }
    if (const JsonValue* in = e.find("input")) {
        if (auto* f = o.getComponent<InputField>()) {
            if (RectTransform* t = childRect(o, text(*in, "text"))) f->setTextComponent(t->gameObject().getComponent<Text>());
            // Asks for any Graphic, not just a Text, so a placeholder can be another kind of
            // graphic.
            if (RectTransform* p = childRect(o, text(*in, "placeholder"))) f->setPlaceholder(p->gameObject().getComponent<Graphic>());
        }
    }
    if (const JsonValue* sc = e.find("scroll")) {
        if (auto* sr = o.getComponent<ScrollRect>()) {
            if (RectTransform* c = childRect(o, text(*sc, "content"))) sr->setContent(c);
            if (RectTransform* v = childRect(o, text(*sc, "viewport"))) sr->setViewport(v);
        }
    }
    if (const JsonValue* b = e.find("button")) {
        const JsonValue* l = b->find("onClick");
        auto* button = o.getComponent<Button>();
        // `l` and `button` are tested in the loop condition, so a button without "onClick" simply
        // gets no rounds.
        for (size_t i = 0; l && button && i < l->size(); ++i) {
            const std::string path = *text(l->at(i), "target");
            const std::string name = *text(l->at(i), "method");
            GameObject* target = scenePath(o, path);
            if (!target) {
                Log::warning("[Scene] no listener target '" + path + "' for " + o.name());
                // Only this listener is dropped; the button's remaining ones are still linked.
                continue;
            }
            auto it = methods().find(name);
            if (it == methods().end()) {
                Log::warning("[Scene] no method '" + name + "' for " + o.name());
                continue;
            }
            const Method m = it->second;
            // The listener is handed its target as a plain Object, so it is cast back before the
            // call; anything but a GameObject is ignored. `m` is captured by value and does not
            // rely on the table entry.
            button->onClick().addPersistentListener(target, name, [m](Object& t) {
                if (auto* go = dynamic_cast<GameObject*>(&t)) m(*go);
            });
        }
    }
}

}  // namespace zup
