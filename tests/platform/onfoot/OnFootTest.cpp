// Walking on foot: camera-relative moves at the set speed, jumps and rolls
// only from the ground with their events, the follow camera's zoom, and the
// on-screen stick.

#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/onfoot/OnFootWalker.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/Physics.h"
#include "platform/ui/VirtualJoystick.h"

namespace zup::test {
namespace {

// FrameLoop and Physics keep state between tests, so both are reset before and after each one.
class OnFootTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        Physics::reset();
        GameObject* g = GameObject::create("tanah");
        // The box is 1 high, so a centre at -0.5 puts the ground's top at y = 0, the height the
        // landing check expects.
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<BoxCollider>()->setSize({60, 1, 60});
        Physics::syncTransforms();
    }
    void TearDown() override {
        FrameLoop::reset();
        Physics::reset();
    }
    // Steps of 0.02 s: 50 frames are one second, so the distance covered in them reads directly as
    // a speed.
    static void frames(int n) { FrameLoop::runFrames(n, 0.02f); }
};

TEST_F(OnFootTest, WalksRelativeToTheCameraAtItsSpeed) {
    GameObject* kamera = GameObject::create("kamera");
    // The downward tilt of 20 must not slow the walk: the full speed is still expected along x.
    kamera->transform().setRotation(Quaternion::euler(20, 90, 0));  // looking along +x
    auto* w = GameObject::create("pejalan")->addComponent<OnFootWalker>();
    w->camera = &kamera->transform();
    w->useTestInput = true;
    frames(5);
    const Vector3 awal = w->transform().position();
    w->testDirection = {0, 1};  // forward
    frames(50);
    const Vector3 d = w->transform().position() - awal;
    EXPECT_NEAR(d.x, w->speed, 0.1f);
    EXPECT_NEAR(d.z, 0, 0.02f);
    EXPECT_NEAR(w->currentSpeed(), w->speed, 0.05f);
    EXPECT_GT(w->transform().forward().x, 0.95f);  // turned to face where it walks

    w->testDirection = {3, 4};  // longer than 1: full speed, no faster
    const Vector3 dari = w->transform().position();
    frames(50);
    // The heading now lies between the axes, so the length of the whole move is measured. The
    // input's length is 5, which would show as five times the speed if it were not limited.
    EXPECT_NEAR((w->transform().position() - dari).magnitude(), w->speed, 0.15f);
    w->testDirection = {};
    frames(3);
    EXPECT_NEAR(w->currentSpeed(), 0, 1e-3);
}

TEST_F(OnFootTest, JumpsAndRollsOnlyFromTheGround) {
    auto* w = GameObject::create("pejalan")->addComponent<OnFootWalker>();
    w->useTestInput = true;
    int lompat = 0, guling = 0;
    w->onJump.add([&] { ++lompat; });
    w->onRoll.add([&] { ++guling; });
    frames(5);
    w->jump();
    // No frame runs between the call and this check, so jump() has to raise its event itself.
    EXPECT_EQ(lompat, 1);
    frames(5);
    EXPECT_GT(w->transform().position().y, 0.2f);
    w->jump();  // in the air
    EXPECT_EQ(lompat, 1);
    // 1.2 s, enough to come down again before the roll, which needs the ground.
    frames(60);
    EXPECT_NEAR(w->transform().position().y, 0, 0.05f);
    w->roll();
    EXPECT_EQ(guling, 1);
    EXPECT_TRUE(w->isRolling());
    w->jump();  // not while rolling
    EXPECT_EQ(lompat, 1);
    const Vector3 awal = w->transform().position();
    frames(40);
    EXPECT_FALSE(w->isRolling());
    // No testDirection is set in this test, so the roll itself has to carry the walker forward.
    EXPECT_GT((w->transform().position() - awal).magnitude(), 1.5f);
}

TEST_F(OnFootTest, TheFollowCameraZoomsWithinItsLimits) {
    auto* target = GameObject::create("pejalan");
    target->transform().setPosition({2, 0, 3});
    auto* cam = GameObject::create("kamera")->addComponent<OnFootCamera>();
    cam->target = &target->transform();
    cam->yaw = 0;
    cam->pitch = 0;
    frames(1);
    // With yaw and pitch at 0 the camera sits straight behind the target on z. The target stands
    // at y = 0, so the camera's y is just its height.
    EXPECT_NEAR(cam->transform().position().z, 3 - cam->distance, 1e-4);
    EXPECT_NEAR(cam->transform().position().y, cam->height, 1e-4);
    // A positive amount moves the camera away. 100 is meant to overshoot, and the limit must hold
    // at once, without a frame.
    cam->zoom(100);
    EXPECT_FLOAT_EQ(cam->distance, cam->maxDistance);
    cam->zoom(-100);
    EXPECT_FLOAT_EQ(cam->distance, cam->minDistance);
}

// The value is the finger's offset from the centre divided by the radius: 50 / 100 gives 0.5. This
// test has no fixture, so it resets FrameLoop itself at both ends.
TEST(VirtualJoystickTest, TheFirstFingerSteersItWithinItsRadius) {
    FrameLoop::reset();
    auto* j = GameObject::create("stik")->addComponent<VirtualJoystick>();
    j->radius = 100;
    j->pusatLayar = {200, 200};
    j->press(3, {250, 200});
    EXPECT_TRUE(j->isHeld());
    EXPECT_NEAR(j->value().x, 0.5f, 1e-5);
    j->press(4, {200, 300});  // a second finger changes nothing
    j->drag(4, {200, 300});
    EXPECT_NEAR(j->value().y, 0, 1e-5);
    // An offset of 300 would give 3 without the limit.
    j->drag(3, {200, 500});
    EXPECT_NEAR(j->value().y, 1, 1e-5);  // length kept at 1
    // 5 / 100 is 0.05, small enough to count as no input.
    j->drag(3, {205, 200});
    EXPECT_NEAR(j->value().x, 0, 1e-5);  // inside the dead zone
    // Finger 4 never took hold of the stick, so lifting it must not let go for finger 3.
    j->release(4);
    EXPECT_TRUE(j->isHeld());
    // Moves the stick well off centre first, so the zero after the release shows that release
    // cleared it.
    j->drag(3, {300, 300});
    j->release(3);
    EXPECT_FALSE(j->isHeld());
    EXPECT_NEAR(j->value().x, 0, 1e-6);
    FrameLoop::reset();
}

}  // namespace
}  // namespace zup::test
