#include "platform/anim/RigBuilder.h"

#include <algorithm>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Rig.h"
#include "platform/anim/RigConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace zup {
namespace {

// Constraints of the rig in hierarchy order, into out (no allocation once warm).
void collect(const Transform& t, std::vector<RigConstraint*>& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf()) return;
    for (size_t i = 0; i < go.componentCount(); ++i)
        if (auto* c = dynamic_cast<RigConstraint*>(go.componentAt(i))) out.push_back(c);
    for (size_t i = 0; i < t.childCount(); ++i) collect(*t.getChild(i), out);
}

}  // namespace

void RigBuilder::addLayer(Rig* rig) { layers.push_back({rig, true}); }

void RigBuilder::evaluate() {
    for (const RigLayer& layer : layers) {
        Rig* rig = layer.rig.get();
        if (!layer.active || !rig || !rig->enabled() || !rig->gameObject().activeInHierarchy()) continue;
        scratch_.clear();
        collect(rig->transform(), scratch_);
        // A stable insertion sort: a rig holds a handful of constraints, and stable_sort's
        // buffer would allocate every frame.
        for (size_t i = 1; i < scratch_.size(); ++i) {
            RigConstraint* c = scratch_[i];
            size_t j = i;
            for (; j > 0 && scratch_[j - 1]->solveRank() > c->solveRank(); --j) scratch_[j] = scratch_[j - 1];
            scratch_[j] = c;
        }
        for (RigConstraint* c : scratch_) c->solve(rig->weight);
    }
}

void RigBuilder::onEnable() { AnimationSystem::add(this); }
void RigBuilder::onDisable() { AnimationSystem::remove(this); }
RigBuilder::~RigBuilder() { AnimationSystem::remove(this); }

}  // namespace zup
