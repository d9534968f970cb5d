#include "RideFixture.h"

#include <string>

#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/Rig.h"
#include "platform/anim/RigBuilder.h"
#include "platform/core/Resources.h"

namespace zup::test {

namespace {

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The test bike with a rig under its lean node: a fork aimed at a point ahead, and
// constraints that must be left alone (another up mode, outside the lean node).
constexpr const char* kAimBike = "Test/AimBike";

MultiAimConstraint* aimOn(Transform& parent, const char* name, AimWorldUp up, Transform& target) {
    GameObject* go = GameObject::create(name, &parent);
    auto* aim = go->addComponent<MultiAimConstraint>();
    aim->constrainedObject = &go->transform();
    aim->sourceObjects = {{&target, 1}};
    aim->worldUpType = up;
    return aim;
}

void buildAimBike(GameObject& root) {
    RideTestContent::buildBikeInto(root);
    auto* c = root.getComponent<RodalajuBikeController>();
    Transform& lean = *c->bikeReferences.LeanTransform;
    GameObject* ahead = GameObject::create("Ahead", &lean);
    ahead->transform().setLocalPosition({0, 0, 5});
    GameObject* rig = GameObject::create("Rig", &lean);
    root.addComponent<RigBuilder>()->addLayer(rig->addComponent<Rig>());
    aimOn(rig->transform(), "Fork", AimWorldUp::SceneUp, ahead->transform());
    aimOn(rig->transform(), "Spare", AimWorldUp::SceneUp, ahead->transform())->gameObject().setActive(false);
    aimOn(rig->transform(), "Free", AimWorldUp::None, ahead->transform());
    aimOn(*c->bikeReferences.Rotator, "Outside", AimWorldUp::SceneUp, ahead->transform());
}

struct AimBike {
    RodalajuBikeController* bike;
    MultiAimConstraint* fork;
    MultiAimConstraint* spare;
    MultiAimConstraint* free;
    MultiAimConstraint* outside;
};

MultiAimConstraint* aimNamed(RodalajuBikeController& bike, const std::string& name) {
    for (MultiAimConstraint* a : bike.getComponentsInChildren<MultiAimConstraint>(true))
        if (a->gameObject().name() == name) return a;
    return nullptr;
}

AimBike spawnAimBike() {
    if (!Resources::hasTemplate(kAimBike)) Resources::registerTemplate(kAimBike, buildAimBike);
    GameObject* made = instantiate(*Resources::loadTemplate(kAimBike), Vector3{0, 0.5f, 0}, Quaternion::identity());
    auto* bike = made->getComponent<RodalajuBikeController>();
    return {bike, aimNamed(*bike, "Fork"), aimNamed(*bike, "Spare"), aimNamed(*bike, "Free"), aimNamed(*bike, "Outside")};
}

// The fork's up after the rig solves with the lean node rolled by `roll` degrees; the fork
// starts rolled the other way, so only the constraint brings its up anywhere.
Vector3 forkUpAtRoll(const AimBike& b, float roll) {
    b.bike->bikeReferences.LeanTransform->setLocalRotation(Quaternion::euler(0, 0, roll));
    b.fork->transform().setLocalRotation(Quaternion::euler(0, 0, -40));
    b.bike->getComponent<RigBuilder>()->evaluate();
    return b.fork->transform().up();
}

}  // namespace

TEST_F(RideTest, AimConstraintsUnderTheLeanNodeRollWithIt) {
    const AimBike b = spawnAimBike();
    ASSERT_TRUE(b.fork && b.spare && b.free && b.outside);
    Transform* lean = b.bike->bikeReferences.LeanTransform.get();

    // At creation: the scene-up ones under the lean node, inactive too, follow the lean node.
    for (MultiAimConstraint* a : {b.fork, b.spare}) {
        EXPECT_EQ(a->worldUpType, AimWorldUp::ObjectRotationUp) << a->gameObject().name();
        EXPECT_EQ(a->worldUpObject.get(), lean);
        expectNear(a->worldUpVector, Vector3::up());
    }
    EXPECT_EQ(b.free->worldUpType, AimWorldUp::None);
    EXPECT_EQ(b.outside->worldUpType, AimWorldUp::SceneUp);

    // Leaning 30 degrees: the fork's up is the lean node's, not the scene's.
    const Vector3 leaning = forkUpAtRoll(b, 30);
    expectNear(leaning, lean->up(), 1e-3f);
    EXPECT_LT(leaning.y, 0.9f);  // really rolled
    EXPECT_NE(b.bike->DiagnosaPoseLobi().find(" up=ObjectRotationUp aktif=True en=True w=1.000\n"), std::string::npos)
        << b.bike->DiagnosaPoseLobi();

    // Off: back to the scene's up with no object; a constraint destroyed meanwhile is skipped.
    destroyImmediate(b.spare);
    b.bike->SetAimIkutBody(false);
    EXPECT_EQ(b.fork->worldUpType, AimWorldUp::SceneUp);
    EXPECT_EQ(b.fork->worldUpObject.get(), nullptr);
    EXPECT_EQ(b.free->worldUpType, AimWorldUp::None);
    expectNear(forkUpAtRoll(b, 30), Vector3::up(), 1e-3f);

    // On again follows the lean node again; while some are remembered it does not look again.
    b.bike->SetAimIkutBody(true);
    EXPECT_EQ(b.fork->worldUpObject.get(), lean);
    b.fork->worldUpType = AimWorldUp::SceneUp;
    b.bike->SetAimIkutBody(true);
    EXPECT_EQ(b.fork->worldUpType, AimWorldUp::SceneUp);
    b.bike->SetAimIkutBody(false);
    b.bike->SetAimIkutBody(true);
    EXPECT_EQ(b.fork->worldUpType, AimWorldUp::ObjectRotationUp);
}

}  // namespace zup::test
