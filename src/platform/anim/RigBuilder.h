#pragma once
// Solves the rigs of a figure every frame after the animators: each active
// layer's rig in layer order, and within a rig its constraints by kind
// (multi-parent, multi-rotation, two-bone IK, multi-aim), then by place in
// the hierarchy. Constraints added or removed at run time are picked up.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {

class Rig;
class RigConstraint;

struct RigLayer {
    Ref<Rig> rig;
    bool active = true;
};

class RigBuilder : public Behaviour {
public:
    std::vector<RigLayer> layers;

    /// Adds a rig as a new active layer.
    void addLayer(Rig* rig);
    /// Solves every active layer now (the frame loop calls this after the animators).
    void evaluate();

    void onEnable() override;
    void onDisable() override;
    ~RigBuilder() override;

private:
    std::vector<RigConstraint*> scratch_;
};

}  // namespace zup
