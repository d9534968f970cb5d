#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RectTransform.h"

namespace zup {

namespace {
bool usable(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->enabled();
}

// Active rects of the tree, parents before children.
void gather(RectTransform& node, std::vector<RectTransform*>& out) {
    if (!node.gameObject().activeInHierarchy()) return;
    out.push_back(&node);
    Transform& t = node.transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        if (auto* child = t.getChild(i)->gameObject().getComponent<RectTransform>()) gather(*child, out);
    }
}

void calculate(const std::vector<RectTransform*>& nodes, int axis) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        GameObject& go = (*it)->gameObject();
        for (size_t i = 0; i < go.componentCount(); ++i) {
            Component* c = go.componentAt(i);
            auto* source = dynamic_cast<LayoutSource*>(c);
            if (!source || !usable(c)) continue;
            if (axis == 0) source->calculateLayoutInputHorizontal();
            else source->calculateLayoutInputVertical();
        }
    }
}

void control(const std::vector<RectTransform*>& nodes, int axis) {
    for (RectTransform* node : nodes) {
        GameObject& go = node->gameObject();
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < go.componentCount(); ++i) {
                Component* c = go.componentAt(i);
                auto* ctl = dynamic_cast<LayoutController*>(c);
                if (!ctl || !usable(c) || ctl->controlsSelf() != (pass == 0)) continue;
                if (axis == 0) ctl->setLayoutHorizontal();
                else ctl->setLayoutVertical();
            }
        }
    }
}
}  // namespace

void LayoutRebuilder::rebuild(RectTransform& root) {
    std::vector<RectTransform*> nodes;
    gather(root, nodes);
    calculate(nodes, 0);
    control(nodes, 0);
    calculate(nodes, 1);
    control(nodes, 1);
}

}  // namespace zup
