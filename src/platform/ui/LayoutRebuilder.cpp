#include "platform/ui/LayoutRebuilder.h"

#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RectTransform.h"

namespace zup {

namespace {
// The layout components of one object, found once per pass.
struct Node {
    RectTransform* rect;
    std::vector<LayoutSource*> sources;
    std::vector<LayoutController*> selfControllers, groupControllers;
    bool ignoresLayout = false;
};

struct Pass {
    std::vector<Node> nodes;  // parents before children
    std::unordered_map<const RectTransform*, size_t> index;
};
Pass* activePass = nullptr;

void gather(RectTransform& rt, Pass& pass) {
    GameObject& go = rt.gameObject();
    if (!go.activeInHierarchy()) return;
    Node node{&rt, {}, {}, {}, false};
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.componentAt(i);
        const ComponentKinds& kinds = ComponentKinds::of(*c);
        if (!kinds.layoutSource && !kinds.layoutController && !kinds.layoutIgnorer) continue;
        if (kinds.behaviour && !static_cast<Behaviour*>(c)->enabled()) continue;
        if (kinds.layoutSource) node.sources.push_back(dynamic_cast<LayoutSource*>(c));
        if (kinds.layoutController) {
            auto* ctl = dynamic_cast<LayoutController*>(c);
            (ctl->controlsSelf() ? node.selfControllers : node.groupControllers).push_back(ctl);
        }
        if (kinds.layoutIgnorer && dynamic_cast<LayoutIgnorer*>(c)->ignoreLayout()) node.ignoresLayout = true;
    }
    pass.index.emplace(&rt, pass.nodes.size());
    pass.nodes.push_back(std::move(node));
    const size_t children = rt.transform().childCount();
    for (size_t i = 0; i < children; ++i) {
        if (auto* child = rt.childRect(i)) gather(*child, pass);
    }
}

void calculate(Pass& pass, int axis) {
    for (auto it = pass.nodes.rbegin(); it != pass.nodes.rend(); ++it) {
        for (LayoutSource* s : it->sources) {
            if (axis == 0) s->calculateLayoutInputHorizontal();
            else s->calculateLayoutInputVertical();
        }
    }
}

void control(Pass& pass, int axis) {
    for (const Node& node : pass.nodes) {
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
    auto it = activePass->index.find(&rect);
    if (it == activePass->index.end()) return nullptr;
    const Node& n = activePass->nodes[it->second];
    ignores = n.ignoresLayout;
    return &n.sources;
}

void LayoutRebuilder::rebuild(RectTransform& root) {
    Pass pass;
    gather(root, pass);
    Pass* outer = activePass;
    activePass = &pass;
    calculate(pass, 0);
    control(pass, 0);
    calculate(pass, 1);
    control(pass, 1);
    activePass = outer;
}

}  // namespace zup
