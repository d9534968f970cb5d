/*
 * Checks the rider's bone solver, the lean target and the choice of vehicle by running frames and
 * reading back what the components did. The solver tests mostly use a bare three-bone chain from
 * makeChain(), and the lean test sets the input values by hand. The last two tests work on a built
 * vehicle and on the whole scene. Targets and inputs are set first and show in the transforms
 * after frames() or seconds() has run.
 */
#include "RideFixture.h"

#include "game/ride/kelotok/IK.h"
#include "game/ride/kelotok/Input_Manager.h"
#include "game/ride/kelotok/KelotokScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace zup::test {
namespace {

using namespace Kelotok;

// Adds nothing to RideTest but a suite name. The second namespace block further down uses it too,
// which works because both blocks are in one translation unit.
class KelotokRiderTest : public RideTest {};

// A straight three-bone chain along +x, 1 m per bone, its root one level above.
struct Chain {
    GameObject* base;
    Transform* bones[3];
    IK* ik;
    Transform* target;
};

Chain makeChain(const Vector3& targetAt) {
    Chain c;
    c.base = GameObject::create("Dasar");
    Transform* parent = &c.base->transform();
    for (int i = 0; i < 3; ++i) {
        GameObject* b = GameObject::create("Tulang" + std::to_string(i), parent);
        // In world space the bones stand at x 0, 1 and 2, so the two segments reach 2 m from the
        // first bone.
        b->transform().setLocalPosition(i == 0 ? Vector3{} : Vector3{1, 0, 0});
        c.bones[i] = &b->transform();
        parent = c.bones[i];
    }
    // chainLength 2 needs three ancestors above the last bone: add one more level.
    GameObject* top = GameObject::create("Atas");
    c.base->transform().setParent(&top->transform(), false);
    GameObject* t = GameObject::create("Sasaran");
    t->transform().setPosition(targetAt);
    c.target = &t->transform();
    // Added once the hierarchy is complete, because the solver's setup depends on the ancestors
    // above the tip. The target is set before a frame runs.
    c.ik = c.bones[2]->gameObject().addComponent<IK>();
    c.ik->target = c.target;
    return c;
}

TEST_F(KelotokRiderTest, FabrikStretchesTowardFarTargetsAndCapsItsPasses) {
    // The target is 5 m from the first bone and the chain reaches 2 m, so the bones end at y 1 and
    // y 2.
    Chain far = makeChain({0, 5, 0});
    frames(1);
    // Beyond reach: the chain points straight at the target.
    EXPECT_NEAR(far.bones[1]->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(far.bones[2]->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(far.bones[2]->position().x, 0.0f, 1e-4f);
    EXPECT_EQ(far.ik->lastPasses, 0) << "stretching needs no passes";

    // Within reach: the tip lands on the target.
    Chain near = makeChain({1.2f, 1.2f, 0});
    // This target is about 1.70 m from the first bone, inside the 2 m reach, so the chain has to
    // bend and the passes do the work.
    frames(1);
    EXPECT_LT((near.bones[2]->position() - near.target->position()).magnitude(), 0.01f);
    EXPECT_NEAR((near.bones[1]->position() - near.bones[0]->position()).magnitude(), 1.0f, 1e-3f) << "bone lengths kept";

    // An unreachable tolerance runs the whole pass budget and stops there.
    Chain capped = makeChain({1.0f, 1.5f, 0.3f});
    // At about 1.83 m this target is within reach too, so the solver iterates instead of
    // stretching. With a tolerance of 0 the passes go on until the limit of 10 stops them.
    capped.ik->delta = 0;
    capped.ik->iterations = 10;
    frames(1);
    EXPECT_EQ(capped.ik->lastPasses, 10);
}

TEST_F(KelotokRiderTest, ChainsStopWhileCrashedAndTooLongChainsRefuse) {
    Chain c = makeChain({0, 5, 0});
    // Set before the first frame, so the bones still stand as built, with the tip at x 2. Clearing
    // it later lets the next frame solve the chain with no new setup.
    c.ik->hasCrashed = true;
    frames(2);
    EXPECT_NEAR(c.bones[2]->position().x, 2.0f, 1e-4f) << "a crashed rider's bones are left to the ragdoll";
    c.ik->hasCrashed = false;
    frames(1);
    EXPECT_NEAR(c.bones[2]->position().y, 2.0f, 1e-4f);

    GameObject* lone = GameObject::create("Sendiri");
    // Ujung has one ancestor where a chainLength of 2 needs three, so Initialise() returns false.
    auto* ik = GameObject::create("Ujung", &lone->transform())->addComponent<IK>();
    ik->chainLength = 2;
    EXPECT_FALSE(ik->Initialise());
}

TEST_F(KelotokRiderTest, TheLeanTargetSweepsWithTheRidersInput) {
    GameObject* bike = GameObject::create("Motor");
    auto* input = bike->addComponent<Input_Manager>();
    input->setEnabled(false);  // the test sets the values
    GameObject* target = GameObject::create("HipLeanTarget", &bike->transform());
    auto* lean = target->addComponent<PlayerLeaning>();
    frames(1);
    frames(9);
    EXPECT_EQ(target->transform().localPosition(), Vector3{}) << "still for the first ten frames";
    input->wheelieInput = -1.1f;  // lean back
    seconds(0.46f);
    EXPECT_NEAR(lean->forwardPos, lean->maxLeanBack, 1e-4f);
    EXPECT_NEAR(target->transform().localPosition().z, lean->maxLeanBack, 1e-4f);
    input->wheelieInput = 0;
    input->leanInput = 1;
    seconds(0.5f);
    EXPECT_NEAR(lean->rightPos, lean->maxLeanSide, 1e-4f);
    input->leanInput = 0;
    // The wheelie input has been 0 since before the side lean, so forwardPos has had 1.5 s to come
    // back. It may stop slightly past the middle, hence a range instead of an exact 0.
    seconds(1);
    EXPECT_GE(lean->forwardPos, 0.0f) << "back toward the middle, resting at or just above 0";
    EXPECT_LT(lean->forwardPos, 0.05f);
}

TEST_F(KelotokRiderTest, TheTestRiderKeepsItsHandsOnTheBars) {
    RideTestContent::buildGround();
    GameObject* bike = KelotokScene::buildVehicle(KelotokScene::Kind::Motocross, {0, 0.2f, 0});
    // Gives the bike time to settle on the ground while the solver keeps pulling the hand to a
    // target that moves with it.
    seconds(0.5f);
    Transform* hand = bike->transform().findDeep("mixamorig:LeftHand");
    Transform* target = bike->transform().findDeep("LeftHandTarget");
    ASSERT_TRUE(hand && target);
    EXPECT_LT((hand->position() - target->position()).magnitude(), 0.05f);
}

}  // namespace
}  // namespace zup::test

#include "game/ride/kelotok/KeyBoardShortCuts.h"
#include "game/ride/kelotok/NitrousManager.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "game/ride/kelotok/SkidManager.h"
#include "game/ride/kelotok/VehicleSelect.h"

namespace zup::test {
namespace {

using namespace Kelotok;

// Choosing a vehicle points the camera, speedometer and nitrous display at it; the
// shortcuts only swap their bike and keep the parts they found at start.
TEST_F(KelotokRiderTest, ChoosingAVehicleKeepsTheShortcutsParts) {
    KelotokScene::build();
    frames(2);
    auto* select = findObjectOfType<VehicleSelect>();
    auto* keys = findObjectOfType<KeyBoardShortCuts>();
    ASSERT_TRUE(select && keys);
    // Both are looked up before the choice, since choosing the moped switches Motocross off.
    GameObject* motocross = GameObject::find("Motocross");
    GameObject* moped = GameObject::find("Moped");
    ASSERT_TRUE(motocross && moped);
    EXPECT_EQ(keys->rbController.get(), motocross->getComponent<RB_ControllerBase>()) << "the first bike tagged Motor";
    select->SelectMoped();
    EXPECT_EQ(keys->currentBike.get(), &moped->transform());
    EXPECT_EQ(keys->rbController.get(), motocross->getComponent<RB_ControllerBase>());
    EXPECT_EQ(select->speedo->controller.get(), moped->getComponent<RB_ControllerBase>());
    EXPECT_EQ(select->nitrousUI->nitrousScript.get(), moped->getComponent<NitrousBase>());
    EXPECT_EQ(select->cameraScript->lookAt.get(), &moped->transform());
    EXPECT_FALSE(motocross->activeSelf());
    EXPECT_TRUE(moped->activeSelf());
    EXPECT_FALSE(select->gameObject().activeSelf());
}

}  // namespace
}  // namespace zup::test
