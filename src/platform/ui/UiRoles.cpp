#include "platform/ui/UiRoles.h"

#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RectTransform.h"

namespace zup {

namespace {

struct Entry {
    // Every component of the object as last seen: a component freed and another of the
    // same class made at its address casts the same, so address and class suffice.
    std::vector<std::pair<const Component*, const std::type_info*>> seen;
    std::vector<UiRole> roles;
    uint64_t usedAt = 0;
};

struct Table {
    std::unordered_map<const RectTransform*, Entry> entries;
    uint64_t calls = 0;
};

Table& table() {
    static auto* t = new Table();  // never destroyed: rects may be asked for during exit
    return *t;
}

bool unchanged(const Entry& e, const GameObject& go) {
    const size_t count = go.componentCount();
    if (e.seen.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        const Component* c = go.componentAt(i);
        if (e.seen[i].first != c || e.seen[i].second != &typeid(*c)) return false;
    }
    return true;
}

void refill(Entry& e, const GameObject& go) {
    e.seen.clear();
    e.roles.clear();
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.componentAt(i);
        e.seen.emplace_back(c, &typeid(*c));
        const ComponentKinds& kinds = ComponentKinds::of(*c);
        UiRole role{c, &kinds};
        if (kinds.layoutSource) role.source = dynamic_cast<LayoutSource*>(c);
        if (kinds.layoutController) role.controller = dynamic_cast<LayoutController*>(c);
        if (kinds.layoutIgnorer) role.ignorer = dynamic_cast<LayoutIgnorer*>(c);
        if (kinds.graphic) role.graphic = dynamic_cast<Graphic*>(c);
        if (kinds.canvas) role.canvas = static_cast<Canvas*>(c);
        if (role.source || role.controller || role.ignorer || role.graphic || role.canvas) e.roles.push_back(role);
    }
}

// Entries of rects nobody asked for in a long while (mostly destroyed ones) are dropped.
void prune(Table& t) {
    constexpr uint64_t kEvery = 1u << 16;
    if (t.calls % kEvery != 0) return;
    std::erase_if(t.entries, [&](const auto& kv) { return kv.second.usedAt + kEvery < t.calls; });
}

}  // namespace

const std::vector<UiRole>& uiRolesOf(const RectTransform& rect) {
    Table& t = table();
    ++t.calls;
    prune(t);
    Entry& e = t.entries[&rect];
    e.usedAt = t.calls;
    const GameObject& go = rect.gameObject();
    if (!unchanged(e, go)) refill(e, go);
    return e.roles;
}

}  // namespace zup
