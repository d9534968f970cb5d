/*
 * Registers a rider figure as a reusable template and turns each live copy into a physics ragdoll
 * when it wakes. The wake step builds the bodies, sorts them into named slots and gathers bone
 * transforms into a private list. The late update reads that list to keep the skinned meshes'
 * bounds around the bones, so it has nothing to work on until the wake step has run.
 */
#include "game/pose/RagdollReference.h"

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/RiderTemplate.h"
#include "game/ride/RagdollBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

void RagdollReference::DaftarkanTemplate() {
    if (Resources::hasTemplate(TEMPLATE)) return;
    Resources::registerTemplate(TEMPLATE, [](GameObject& root) {
        root.setName("ZupFigureRagdoll");
        // The rider's own model, so the thrown figure can wear the rider's look.
        if (!RiderTemplate::BangunDi(root)) {
            Log::error("[RagdollActivator] ragdoll figure data not found");
            return;
        }
        if (auto* avatar = root.getComponent<AvatarCustomizer>()) avatar->lewatiMuatSimpanan = true;
        if (auto* animator = root.getComponent<Animator>()) animator->setEnabled(false);
        // Added last, so a root whose figure failed to build never gets this component or its wake
        // step.
        root.addComponent<RagdollReference>();
    });
}

void RagdollReference::awake() {
    // A filled hips slot marks the bodies as built, so waking again adds no second set.
    if (hips) return;
    // Built per live copy: a template never simulates.
    const auto bones = RagdollBuilder::build(gameObject());
    for (const RagdollBuilder::Bone& b : bones) {
        if (b.body) tulang_.emplace_back(&b.body->transform());
        if (b.body) b.body->body().setMotion(BodyMotion::Dynamic);
        if (b.collider) b.collider->setTrigger(false);
    }
    // Gives null when the bone or its body is missing, which leaves that slot empty.
    auto body = [&](const char* name) -> Rigidbody* {
        Transform* t = transform().findDeep(std::string("mixamorig:") + name);
        return t ? t->gameObject().getComponent<Rigidbody>() : nullptr;
    };
    hips = body("Hips");
    leftUpperLeg = body("LeftUpLeg");
    leftLowerLeg = body("LeftLeg");
    leftFoot = body("LeftFoot");
    rightUpperLeg = body("RightUpLeg");
    rightLowerLeg = body("RightLeg");
    rightFoot = body("RightFoot");
    chest = body("Spine2");
    // Takes the highest spine bone that has a body: with one on Spine only, both earlier lookups
    // give null and chest ends there.
    if (!chest) chest = body("Spine1");
    if (!chest) chest = body("Spine");
    leftUpperArm = body("LeftArm");
    leftLowerArm = body("LeftForeArm");
    leftHand = body("LeftHand");
    rightUpperArm = body("RightArm");
    rightLowerArm = body("RightForeArm");
    rightHand = body("RightHand");
    head = body("Head");
    // The ends past the last bodies: hands, feet and the top of the head.
    for (const char* ujung : {"LeftHand", "RightHand", "LeftToeBase", "RightToeBase", "HeadTop_End"})
        if (Transform* t = transform().findDeep(std::string("mixamorig:") + ujung)) tulang_.emplace_back(t);
}

void RagdollReference::lateUpdate() {
    // Room around the bones for the flesh, clothes and shoes on them.
    constexpr float kTebal = 0.35f;
    for (SkinnedMeshRenderer* r : getComponentsInChildren<SkinnedMeshRenderer>(false)) {
        Bounds b;
        bool ada = false;
        for (const Ref<Transform>& t : tulang_) {
            if (!t) continue;
            // The box is in the renderer's own space, so world positions are converted for each
            // mesh.
            const Vector3 p = r->transform().inverseTransformPoint(t->position());
            if (!ada) b = Bounds(p, Vector3::zero());
            else b.encapsulate(p);
            ada = true;
        }
        if (!ada) continue;
        // Padding is per side: bones spanning 1.0 on an axis give a box 1.7 wide, in renderer
        // units.
        b.extents += Vector3{kTebal, kTebal, kTebal};
        r->fixedLocalBounds = b;
    }
}

}  // namespace zup::game
