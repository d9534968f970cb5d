/*
 * Checks the Kelotok bike code from single calculations up to a whole vehicle with its rider. Many
 * tests build one component on a bare object, disable it so that frames do not advance it as well,
 * and then call its step by hand with a fixed time. That makes timers and limits exact to one
 * step. The vehicle tests instead build a full bike on the ground, let physics settle it, and then
 * set the crash flag to see how wheels, rider and reset respond.
 */
#include "RideFixture.h"

#include <cmath>
#include "game/ride/kelotok/AutoLeveling.h"
#include "game/ride/kelotok/CrashController.h"
#include "game/ride/kelotok/Input_Manager.h"
#include "game/ride/kelotok/KeyBoardShortCuts.h"
#include "game/ride/kelotok/KelotokScene.h"
#include "game/ride/kelotok/NitrousManager.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "game/ride/kelotok/RagdollManager.h"
#include "game/ride/kelotok/SkidManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"

namespace zup::test {
namespace {

using namespace Kelotok;

// Base for the controller tests. It supplies a bike that nothing but the test moves, so torque,
// gear and speed values can be checked without ground contact.
class KelotokTest : public RideTest {
protected:
    /// A floating bike body with the controller form T and its input, no wheels.
    template <class T>
    T* bareController(const std::function<void(T&)>& setup = {}) {
        // The body and the input are added before the controller, and setup runs before the first
        // frame, so the controller starts with the test's settings already in place. Changing them
        // after that frame would miss whatever is worked out at start, such as the speed limits
        // converted from mph.
        GameObject* go = GameObject::create("Motor");
        go->addComponent<Rigidbody>()->body().setUseGravity(false);
        // Each controller form gets its own input type. The input is disabled so that it does not
        // overwrite values a test writes into it.
        if constexpr (std::is_same_v<T, RB_Controller>) go->addComponent<Input_Manager>()->setEnabled(false);
        else go->addComponent<Input_ManagerNet>()->setEnabled(false);
        T* c = go->addComponent<T>();
        if (setup) setup(*c);
        frames(1);
        return c;
    }
};

TEST_F(KelotokTest, GearTorquesFallFromFirstToTopGear) {
    struct Case {
        bool networked;
        std::vector<float> torques;
    };
    // The torque falls in equal steps to 350 in top gear: by 30 from 500 in the networked form, by
    // 90 from 800 in the other, where gear 0 is then doubled from 800 to 1600.
    const Case cases[] = {
        {true, {500, 470, 440, 410, 380, 350}},
        {false, {1600, 710, 620, 530, 440, 350}},  // the single-player form doubles gear 0
    };
    for (const Case& k : cases) {
        RB_ControllerBase* c = k.networked ? static_cast<RB_ControllerBase*>(bareController<RB_ControllerNet>())
                                           : static_cast<RB_ControllerBase*>(bareController<RB_Controller>());
        for (int g = 0; g < 6; ++g) {
            c->currentGear = g;
            EXPECT_NEAR(c->gearTorque(), k.torques[static_cast<size_t>(g)], 1e-3f) << (k.networked ? "net" : "single") << " gear " << g;
        }
    }
    // An automatic has one gear, so its torque follows speed instead: 500 at rest down to 350 at
    // top speed, the same ends as the manual range.
    auto* automatic = bareController<RB_ControllerNet>([](RB_ControllerNet& c) { c.isAutomatic = true; });
    EXPECT_EQ(automatic->numGears, 1);
    automatic->currentSpeed = 0;
    EXPECT_NEAR(automatic->gearTorque(), 500, 1e-3f);
    automatic->currentSpeed = automatic->maxSpeed;
    EXPECT_NEAR(automatic->gearTorque(), 350, 1e-3f);
}

TEST_F(KelotokTest, SpeedsAreEnteredInMphWhateverTheReadoutUnit) {
    auto* c = bareController<RB_ControllerNet>([](RB_ControllerNet& k) { k.useKmph = true; });
    // 70 / 2.237 gives 31.29 m/s. The km/h setting must not change this conversion; it affects the
    // readout factor, which becomes 3.6 despite the field's name, so 10 m/s reads as 36.
    EXPECT_NEAR(c->maxSpeed, 31.29f, 0.01f) << "70 mph";
    EXPECT_NEAR(c->maxReverseSpeed, 3 / 2.237f, 1e-4f);
    EXPECT_FLOAT_EQ(c->msToMph, 3.6f) << "readouts in km/h";
    c->currentSpeed = 10;
    EXPECT_EQ(Speedometer::speedText(*c), "36 Kmph");
}

TEST_F(KelotokTest, ZeroSettingsGiveNoNaN) {
    // One manual gear, or zero reference speeds, would divide by zero.
    auto* c = bareController<RB_Controller>([](RB_Controller& k) {
        k.numGears = 1;
        k.maxSpeed = 0;
        k.speedForMaxLean = 0;
        k.speedForMinSteer = 0;
        // A bike without an engine sound does not shift, so the source is needed to bring the gear
        // and rpm code into this check.
        k.sound = AudioEngine::shared().createSource();
    });
    auto* in = c->gameObject().getComponent<InputBase>();
    // Throttle, steering and a speed of 3 m/s are all set, so the zero settings meet real input
    // and not a bike at rest.
    in->vInput = 1;
    in->hzInput = 0.5f;
    c->rb->body().setVelocity({0, 0, 3});
    frames(60);
    EXPECT_FLOAT_EQ(c->gearTorque(), 1600) << "the first-gear value";
    EXPECT_FLOAT_EQ(c->torqueDifference, 0);
    EXPECT_TRUE(std::isfinite(c->currentLeanTorque));
    EXPECT_TRUE(std::isfinite(c->rpm));
    EXPECT_TRUE(std::isfinite(c->firstGearTorque));
    EXPECT_NEAR(c->currentLeanTorque, c->minLeanTorque, 1e-3f) << "fraction 0";
}

TEST_F(KelotokTest, AtRestTheEngineDropsToFirstGearAtOnce) {
    auto* c = bareController<RB_ControllerNet>([](RB_ControllerNet& k) { k.sound = AudioEngine::shared().createSource(); });
    // The gear index counts from 0, while the readout adds 1, so index 0 is shown as "Gear 1".
    EXPECT_EQ(c->currentGear, 0) << "gear index 1 at start, 0 after the first frame";
    EXPECT_EQ(Speedometer::gearText(*c), "Gear 1");
    c->currentSpeed = 10;
    // Written by hand to switch the readout to mph: 10 × 2.237 is 22.37, shown as the whole number
    // 22.
    c->msToMph = 2.237f;
    EXPECT_EQ(Speedometer::speedText(*c), "22 Mph");
    // Without an engine sound a bike never shifts.
    auto* mute = bareController<RB_ControllerNet>();
    EXPECT_EQ(mute->currentGear, 1);
}

TEST_F(KelotokTest, ThrottleAndBrakeButtonsSettleWhereTheTwoStepsMeet) {
    struct Case {
        const char* name;
        bool maju, brake;
        float settles;
    };
    // The expected values fit two blends per step, each covering the fraction k = 2/60. The
    // throttle pulls towards 1 and then back towards 0, which settles at (1 - k)/(2 - k). The
    // brake works the other way round, back towards 0 first and then towards -1, so it settles a
    // little beyond one half.
    const float k = 2.0f / 60;
    const Case cases[] = {
        {"throttle", true, false, (1 - k) / (2 - k)},   // about 0.49
        {"brake button", false, true, -1 / (2 - k)},    // about -0.51
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::create("Motor");
        auto* in = go->addComponent<Input_Manager>();
        in->setEnabled(false);
        in->isMaju = c.maju;
        in->isBrake = c.brake;
        // 600 steps are 10 s, long enough for the start value to fade out of the result.
        for (int i = 0; i < 600; ++i) in->step(1.0f / 60);
        EXPECT_NEAR(in->vInput, c.settles, 1e-4f) << c.name;
        EXPECT_NEAR(std::fabs(in->vInput), 0.5f, 0.01f) << c.name;
    }
}

TEST_F(KelotokTest, ButtonHandlersKeepOneSteeringAndLeanSide) {
    GameObject* go = GameObject::create("Motor");
    auto* in = go->addComponent<Input_Manager>();
    in->setEnabled(false);
    // Pressing right while left is held clears left, so the newest press wins. The lean flags
    // below are set directly, past the handlers, to reach the state with both sides on.
    in->OnPointerDownBelokKiri();
    in->OnPointerDownBelokKanan();
    EXPECT_FALSE(in->isBelokKiri);
    EXPECT_TRUE(in->isBelokKanan);
    in->isLeanLeft = in->isLeanRight = true;
    in->GetLeanValue();
    EXPECT_EQ(in->leanInput, 1) << "right wins";
    in->OnPointerDownStanding();
    in->isLeanBack = true;
    for (int i = 0; i < 30; ++i) in->step(0.02f);
    EXPECT_FLOAT_EQ(in->wheelieInput, -1.1f) << "standing holds the lean-back value";
    // A released steering button pulls the value back to exactly 0.
    in->OnPointerUpBelokKanan();
    in->hzInput = 0.8f;
    // The return runs over later frames and has to end on exactly 0, hence the strict comparison;
    // a leftover fraction would keep the bike steering slightly.
    in->ResetHorizontalInput();
    frames(200);
    EXPECT_EQ(in->hzInput, 0);
}

TEST_F(KelotokTest, ADropOfExactlyFiveMetresASecondIsNoCrash) {
    struct Case {
        float after;
        bool crashes;
    };
    // The limit is strict: 10 to 5.0 is a drop of exactly 5 and passes, while 10 to 4.9 is a drop
    // of 5.1 and crashes.
    for (const Case& k : {Case{5.0f, false}, Case{4.9f, true}}) {
        auto* c = bareController<RB_Controller>();
        auto* crash = c->gameObject().addComponent<CrashController>();
        frames(1);
        crash->setEnabled(false);
        // Starts a fresh window, so the three steps of 0.02 s below fill it exactly. The speed
        // falls after the second step, and nothing may be decided until the third one closes the
        // window.
        crash->counter = 0;
        c->rb->body().setVelocity({0, 0, 10});
        crash->step(0.02f);
        crash->step(0.02f);
        c->rb->body().setVelocity({0, 0, k.after});
        EXPECT_FALSE(c->isCrashed);
        crash->step(0.02f);  // the window closes at 0.06 s
        EXPECT_EQ(c->isCrashed, k.crashes) << "10 -> " << k.after;
    }
}

TEST_F(KelotokTest, TheGroundAngleFollowsTheSlopeUnderTheRearRay) {
    struct Case {
        const char* name;
        bool frontHit;
        float frontDistance;
        Vector3 rearNormal;
        float forwardY;
        bool upHill;
    };
    const float r = std::sqrt(0.5f);
    // The rear ray measures 0.5 in each case. A shorter front distance (0.3) means rising ground
    // and a longer one (0.7) falling ground. With r * r = 0.5 the climb gives forwardY 0.5, while
    // the descent gives -1, twice that size. A front ray that misses counts as uphill with
    // forwardY at 0.
    const Case cases[] = {
        {"flat", true, 0.5f, {0, 1, 0}, 0, false},
        {"45 degree climb", true, 0.3f, {0, r, -r}, 0.5f, true},
        {"45 degree descent", true, 0.7f, {0, r, r}, -1, false},
        {"front ray misses", false, 0, {0, 1, 0}, 0, true},
    };
    for (const Case& k : cases) {
        GameObject* go = GameObject::create("Motor");
        auto* g = go->addComponent<GroundAngle>();
        g->measure(k.frontHit, k.frontDistance, true, 0.5f, k.rearNormal);
        EXPECT_NEAR(g->forwardY, k.forwardY, 1e-4f) << k.name;
        EXPECT_EQ(g->upHill, k.upHill) << k.name;
    }
}

class NitrousTest : public KelotokTest {
protected:
    NitrousManager* tank() {
        GameObject* go = GameObject::create("Motor");
        auto* n = go->addComponent<NitrousManager>();
        // The frame lets the component start before it is disabled; from then on just the helpers
        // below advance it.
        frames(1);
        n->setEnabled(false);  // the test holds the key
        return n;
    }
    /// Physics steps spent boosting while the key is held for at most `steps`.
    static int hold(NitrousManager& n, int steps) {
        int boosting = 0;
        for (int i = 0; i < steps; ++i) {
            // The key is read first and the physics step follows, as a frame with one physics step
            // would do. Boosting is counted after both, so a step that ends the boost does not
            // count.
            n.frameStep(true);
            n.physicsStep();
            if (n.isBoosting) ++boosting;
        }
        return boosting;
    }
    static void release(NitrousManager& n, int steps) {
        for (int i = 0; i < steps; ++i) {
            n.frameStep(false);
            n.physicsStep();
        }
    }
};

TEST_F(NitrousTest, ThreeTanksOfThreeSecondsThenNothing) {
    NitrousManager* n = tank();
    // 600 steps are 12 s. Nine of them boost, and the other three, with the key still held, bring
    // no refill, so the bottle ends with no tanks.
    const int boosted = hold(*n, 600);
    EXPECT_NEAR(boosted * 0.02f, 9.0f, 0.1f) << "three boosts of 3 s (each ends on the step after its last)";
    EXPECT_EQ(n->numberOfTanks, 0);
    EXPECT_FALSE(n->isBoosting) << "an empty bottle adds no torque";
}

TEST_F(NitrousTest, AHalfRefilledTankGivesHalfItsSeconds) {
    NitrousManager* n = tank();
    hold(*n, 600);
    release(*n, 1 + 125);  // the refill starts a tank, then 2.5 s of its 5
    EXPECT_EQ(n->numberOfTanks, 1);
    // 2.5 s of a 5 s refill is half a tank, and half of 3 s is 1.5 s. The next hold lasts 4 s,
    // more than enough to burn that and stop.
    EXPECT_NEAR(n->timeToEmptyTank, 1.5f, 0.03f);
    EXPECT_NEAR(hold(*n, 200) * 0.02f, 1.5f, 0.05f);
}

TEST_F(NitrousTest, ReleasingMidTankKeepsItsSeconds) {
    NitrousManager* n = tank();
    hold(*n, 50);  // 1 s of the first tank
    release(*n, 1);
    EXPECT_EQ(n->numberOfTanks, 3);
    EXPECT_NEAR(n->timeToEmptyTank, 2.0f, 0.03f);
    // One second burnt is a third of the tank, so the 5 s refill timer falls by 5/3 to 3.33, and
    // the single released step adds 0.02 back.
    EXPECT_NEAR(n->timeToRefil, 5 - 5.0f / 3 + 0.02f, 0.03f) << "the refill timer ran down in proportion";
}

TEST_F(KelotokTest, PedalRatiosRunFromTwoToTen) {
    auto* c = bareController<RB_Controller>();
    auto* pedals = c->gameObject().addComponent<PedalManager>();
    frames(1);
    // Evenly spaced over six gears: (10 - 2) / 5 is 1.6 per gear, so gear 3 gives 2 + 3 × 1.6 =
    // 6.8.
    const float expected[6] = {2, 3.6f, 5.2f, 6.8f, 8.4f, 10};
    for (int g = 0; g < 6; ++g) EXPECT_NEAR(pedals->ratioFor(g), expected[g], 1e-4f) << "gear " << g;
}

TEST_F(KelotokTest, OnlyTheRearWheelDrawsMarksButBothCountForTheSound) {
    auto* c = bareController<RB_Controller>();
    auto* skid = c->gameObject().addComponent<SkidManager>();
    int made = 0;
    // Stands in for the trail template and counts how many trails are started.
    skid->skidTrail = [&made] {
        ++made;
        return GameObject::create("Jejak");
    };
    frames(1);
    skid->setEnabled(false);
    // The first entry is the rear wheel and the second the front, the same order as the slots in
    // skidTrails. Both wheels touch the ground here, and just the front one slips.
    skid->step({SkidManager::WheelSlip{true, 0, 0}, SkidManager::WheelSlip{true, 0.9f, 0}}, 0.02f);
    EXPECT_EQ(made, 0) << "a front skid draws no mark by default";
    skid->step({SkidManager::WheelSlip{true, 0.9f, 0}, SkidManager::WheelSlip{true, 0, 0}}, 0.02f);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(skid->skidTrails[0]);
    skid->step({SkidManager::WheelSlip{false, 0, 0}, SkidManager::WheelSlip{true, 0, 0}}, 0.02f);
    EXPECT_FALSE(skid->skidTrails[0]) << "a wheel in the air ends its trail";
}

// The test vehicle on the physics world: the crash throws the rider off as a ragdoll,
// the reset puts it back on.
TEST_F(KelotokTest, ACrashThrowsTheRiderAndAResetPutsItBack) {
    // With this pair of layers off, the bike cannot push the bones once they turn solid, so the
    // velocities checked below come from the throw and not from contact.
    Physics::world().setLayerCollision(KelotokScene::kBikeLayer, KelotokScene::kRiderLayer, false);
    RideTestContent::buildGround();
    GameObject* bike = KelotokScene::buildVehicle(KelotokScene::Kind::Motocross, {0, 0.2f, 0});
    // Created after the bike, because the keys look for it by its tag when they start.
    auto* keys = GameObject::create("Tombol")->addComponent<KeyBoardShortCuts>();
    seconds(1);
    auto* c = bike->getComponent<RB_ControllerBase>();
    auto* ragdoll = bike->getComponentInChildren<RagdollBase>();
    ASSERT_TRUE(c && ragdoll);
    ASSERT_GE(ragdoll->rbs.size(), 11u) << "hips, spine, head, arms and legs";
    // While seated, the bones follow the bike as kinematic bodies with trigger colliders. The
    // crash reverses both settings and the reset has to bring both back.
    for (auto& r : ragdoll->rbs) EXPECT_TRUE(r->body().isKinematic());
    for (auto& col : ragdoll->colliders) EXPECT_TRUE(col->isTrigger());
    Transform* hips = bike->transform().findDeep("mixamorig:Hips");
    // Kept in local space, so it can be compared after the reset, when the whole bike stands
    // somewhere else.
    const Vector3 seatedHips = hips->localPosition();

    const Vector3 speed{0, 0, 6};
    c->rb->body().setVelocity(speed);
    c->isCrashed = true;
    frames(1);
    for (auto& r : ragdoll->rbs) {
        EXPECT_FALSE(r->body().isKinematic());
        EXPECT_NEAR(r->body().velocity().z, c->rb->body().velocity().z, 1.5f) << "the bike's velocity";
    }
    for (auto& col : ragdoll->colliders) EXPECT_FALSE(col->isTrigger());
    EXPECT_TRUE(ragdoll->velocitySet);
    // Later frames of the same crash leave the bones' velocities alone.
    c->rb->body().setVelocity({0, 0, -8});
    frames(1);
    for (auto& r : ragdoll->rbs) EXPECT_GT(r->body().velocity().z, 2.0f) << "the bike's velocity is given once";
    // The bones keep their own pose while the bike rolls on from under them.
    c->rb->body().setVelocity({0, 0, -8});
    const Vector3 hipsAt = hips->position();
    frames(10);
    EXPECT_GT(hips->position().z - hipsAt.z, 0.5f) << "flying on with their own speed, not dragged back";
    EXPECT_GT(hips->position().z - bike->transform().position().z, 1.0f);

    // Taken before the reset, which moves the bike to this point; read afterwards, the rider's
    // position would no longer be where it had landed.
    const Vector3 lifted = ragdoll->transform().position() + Vector3::up();
    keys->ResetMotor();
    EXPECT_FALSE(c->isCrashed);
    EXPECT_LT((bike->transform().position() - lifted).magnitude(), 1e-3f) << "1 m above the rider";
    // ResetMotor moves the bike at once, but the ragdoll takes its own reset request on the next
    // frame and then clears resetRider.
    frames(1);
    for (auto& r : ragdoll->rbs) EXPECT_TRUE(r->body().isKinematic());
    for (auto& col : ragdoll->colliders) EXPECT_TRUE(col->isTrigger());
    EXPECT_LT((hips->localPosition() - seatedHips).magnitude(), 1e-4f);
    EXPECT_FALSE(ragdoll->resetRider);
    EXPECT_NEAR(bike->transform().eulerAngles().z, 0, 1e-3f);
}

TEST_F(KelotokTest, ACrashedBikeDoesNotDriveItselfAway) {
    RideTestContent::buildGround();
    GameObject* bike = KelotokScene::buildVehicle(KelotokScene::Kind::Motocross, {0, 0.2f, 0});
    seconds(1);
    auto* c = bike->getComponent<RB_ControllerBase>();
    auto* in = bike->getComponent<InputBase>();
    // Disabled so that the reverse input stays at -1 for the rest of the test, also after the
    // crash.
    in->setEnabled(false);
    in->vInput = -1;  // reversing: the brake step leaves a negative torque on the rear wheel
    seconds(1);
    // Without a negative torque to begin with, the checks for 0 below would prove nothing.
    ASSERT_LT(c->wheelColliders[0]->wheel()->motorTorque(), 0);
    c->isCrashed = true;
    frames(1);
    EXPECT_EQ(c->wheelColliders[0]->wheel()->motorTorque(), 0);
    // The input still asks for reverse during these three seconds, so the torque has to stay at 0
    // and not just be cleared once.
    seconds(3);
    EXPECT_EQ(c->wheelColliders[0]->wheel()->motorTorque(), 0);
    EXPECT_LT(c->rb->body().velocity().magnitude(), 0.5f);
}

TEST_F(KelotokTest, AResetWithoutTheBikesPartsChangesNothing) {
    auto* keys = GameObject::create("Tombol")->addComponent<KeyBoardShortCuts>();
    // The capture starts before the frame in which the keys look for the bike, so it catches their
    // message. The reset after that must log and return without touching the parts it could not
    // find.
    LogCapture log;
    frames(1);
    EXPECT_TRUE(log.contains("Player with tag 'Motor' not found."));
    keys->ResetMotor();
    EXPECT_TRUE(log.contains("Required components are not assigned or found on the currentBike."));
}

TEST_F(KelotokTest, ARiderTriggerOnThePlayerCrashesNothing) {
    struct Case {
        const char* tag;
        bool crashes;
    };
    for (const Case& k : {Case{"Player", false}, Case{"Pohon", true}, Case{"", true}}) {
        GameObject* bike = GameObject::create("Motor");
        bike->transform().setPosition({0, 5, 0});
        auto* body = bike->addComponent<Rigidbody>();
        body->body().setUseGravity(false);
        bike->addComponent<Input_Manager>()->setEnabled(false);
        auto* c = bike->addComponent<RB_Controller>();
        GameObject* head = GameObject::create("Kepala", &bike->transform());
        head->transform().setLocalPosition({0, 0, 1});
        // The head has a body of its own and carries the only collider on this bike, so whatever
        // crashes it must come through the head's trigger.
        head->addComponent<Rigidbody>()->body().setMotion(BodyMotion::Kinematic);
        head->addComponent<BoxCollider>()->setTrigger(true);
        head->addComponent<TriggerToCollider>();
        GameObject* thing = GameObject::create("Benda");
        thing->setTag(k.tag);
        thing->transform().setPosition({0, 5, 3});
        thing->addComponent<BoxCollider>();
        // The components start and the colliders enter physics before the bike moves. At 4 m/s it
        // covers about 4 m in the next second, enough for the head to reach the object 2 m in
        // front of it.
        frames(2);
        body->body().setVelocity({0, 0, 4});
        seconds(1);
        EXPECT_EQ(c->isCrashed, k.crashes) << "tag '" << k.tag << "'";
        // Both objects go before the next case, so a leftover box cannot set off the trigger of
        // the next bike.
        destroyImmediate(bike);
        destroyImmediate(thing);
        frames(1);
    }
}

}  // namespace
}  // namespace zup::test
