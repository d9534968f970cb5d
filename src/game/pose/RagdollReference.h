#pragma once
// Names the bodies of a rider ragdoll. A ragdoll template holds only the
// figure; each live copy gets its bodies, colliders and joints when it wakes.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::game {

class RagdollReference : public Behaviour {
public:
    Ref<Rigidbody> hips, leftUpperLeg, leftLowerLeg, leftFoot, rightUpperLeg, rightLowerLeg, rightFoot, chest,
        leftUpperArm, leftLowerArm, leftHand, rightUpperArm, rightLowerArm, rightHand, head;

    /// The template "Figures/ZupFigureRagdoll": the test figure to be thrown off.
    static constexpr const char* TEMPLATE = "Figures/ZupFigureRagdoll";
    static void DaftarkanTemplate();

    void awake() override;
    /// The skinned body's culling box follows the thrown bones: it was made around the standing
    /// figure at the ragdoll's root, and a body flung metres away fell outside it and went unseen.
    void lateUpdate() override;

private:
    std::vector<Ref<Transform>> tulang_;
};

}  // namespace zup::game
