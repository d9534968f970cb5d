#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/StructureVersion.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRoles.h"

namespace zup {

namespace {
// The layout components of one object, found once per pass.
struct Node {
    RectTransform* rect;
    std::vector<LayoutSource*> sources;
    std::vector<LayoutController*> selfControllers, groupControllers;
    bool ignoresLayout = false;
};

// Kept between frames with their capacity, so a pass over a standing tree allocates nothing.
struct Pass {
    std::vector<Node> nodes;  // parents before children; the first `used` are this pass's
    size_t used = 0;
    // What the nodes were gathered at: while no object changed structure or was switched on
    // or off, the same tree holds the same layout components and a rebuild only recomputes.
    uint64_t structure = 0, activation = 0;
    // Rect -> node, open addressing over a power-of-two table at most half full.
    std::vector<std::pair<const RectTransform*, size_t>> index;
    size_t mask = 0;

    static size_t slot(const RectTransform* r) { return (reinterpret_cast<uintptr_t>(r) >> 4) * 0x9E3779B97F4A7C15ull >> 20; }
    void buildIndex() {
        size_t size = 16;
        while (size < used * 2) size *= 2;
        index.assign(size, {nullptr, 0});
        mask = size - 1;
        for (size_t i = 0; i < used; ++i) {
            size_t s = slot(nodes[i].rect) & mask;
            while (index[s].first) s = (s + 1) & mask;
            index[s] = {nodes[i].rect, i};
        }
    }
    const Node* lookup(const RectTransform* r) const {
        if (index.empty()) return nullptr;
        for (size_t s = slot(r) & mask;; s = (s + 1) & mask) {
            if (index[s].first == r) return &nodes[index[s].second];
            if (!index[s].first) return nullptr;
        }
    }
};
Pass* activePass = nullptr;

// One pass per nesting level: a layout callback may rebuild another tree.
Pass& passAt(size_t depth) {
    static std::vector<std::unique_ptr<Pass>> pool;
    while (pool.size() <= depth) pool.push_back(std::make_unique<Pass>());
    return *pool[depth];
}
size_t passDepth = 0;

// The outermost pass of each root, kept with what it gathered.
Pass& keptPass(const RectTransform& root) {
    static std::unordered_map<const RectTransform*, std::unique_ptr<Pass>> kept;
    auto& slot = kept[&root];
    if (!slot) {
        // Roots come and go with screens: drop passes no tree could still match.
        if (kept.size() > 256)
            std::erase_if(kept, [](const auto& e) { return e.second && e.second->structure != structureVersion(); });
        auto& fresh = kept[&root];
        fresh = std::make_unique<Pass>();
        return *fresh;
    }
    return *slot;
}

void gather(RectTransform& rt, Pass& pass) {
    GameObject& go = rt.gameObject();
    if (!go.activeInHierarchy()) return;
    if (pass.used == pass.nodes.size()) pass.nodes.emplace_back();
    const size_t at = pass.used++;
    {
        Node& node = pass.nodes[at];
        node.rect = &rt;
        node.sources.clear();
        node.selfControllers.clear();
        node.groupControllers.clear();
        node.ignoresLayout = false;
        for (const UiRole& role : uiRolesOf(rt)) {
            if (!role.source && !role.controller && !role.ignorer) continue;
            if (role.kinds->behaviour && !static_cast<Behaviour*>(role.component)->enabled()) continue;
            if (role.source) node.sources.push_back(role.source);
            if (role.controller)
                (role.controller->controlsSelf() ? node.selfControllers : node.groupControllers).push_back(role.controller);
            if (role.ignorer && role.ignorer->ignoreLayout()) node.ignoresLayout = true;
        }
    }
    const size_t children = rt.transform().childCount();
    for (size_t i = 0; i < children; ++i) {
        if (auto* child = rt.childRect(i)) gather(*child, pass);
    }
}

void calculate(Pass& pass, int axis) {
    for (size_t i = pass.used; i-- > 0;) {
        for (LayoutSource* s : pass.nodes[i].sources) {
            if (axis == 0) s->calculateLayoutInputHorizontal();
            else s->calculateLayoutInputVertical();
        }
    }
}

void control(Pass& pass, int axis) {
    for (size_t i = 0; i < pass.used; ++i) {
        const Node& node = pass.nodes[i];
        for (const auto* list : {&node.selfControllers, &node.groupControllers}) {
            for (LayoutController* ctl : *list) {
                if (axis == 0) ctl->setLayoutHorizontal();
                else ctl->setLayoutVertical();
            }
        }
    }
}
}  // namespace

const std::vector<LayoutSource*>* LayoutRebuilder::sourcesInPass(const RectTransform& rect, bool& ignores) {
    if (!activePass) return nullptr;
    const Node* found = activePass->lookup(&rect);
    if (!found) return nullptr;
    const Node& n = *found;
    ignores = n.ignoresLayout;
    return &n.sources;
}

void LayoutRebuilder::rebuild(RectTransform& root) {
    Pass& pass = passDepth == 0 ? keptPass(root) : passAt(passDepth);
    const uint64_t structure = structureVersion(), activation = activationVersion();
    if (passDepth > 0 || pass.used == 0 || pass.structure != structure || pass.activation != activation) {
        pass.used = 0;
        gather(root, pass);
        pass.buildIndex();
        pass.structure = structure;
        pass.activation = activation;
    }
    ++passDepth;
    Pass* outer = activePass;
    activePass = &pass;
    calculate(pass, 0);
    control(pass, 0);
    calculate(pass, 1);
    control(pass, 1);
    activePass = outer;
    --passDepth;
}

}  // namespace zup
