#include <cmath>

#include "CameraFixture.h"
#include "game/camera/CameraSpeedEffect.h"
#include "game/shell/ShellUi.h"
#include "game/world/LiteTrafficContent.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace zup::game::test {

namespace {

void push(const InputEvent& e) { Input::shared().queue().push(e); }

}  // namespace

TEST_F(CameraTest, SpeedFeelSettlesOnTheTableValues) {
    struct Case {
        float ratio, fov, pullback, vignette, chromatic, blur;
    };
    const Case cases[] = {
        {0.30f, 60.0f, 0.0f, 0.2f, 0.0f, 0.0f},
        {0.55f, 63.75f, 0.625f, 0.255f, 0.034375f, 0.1125f},
        {0.80f, 75.0f, 2.5f, 0.42f, 0.55f, 0.45f},
        {1.20f, 75.0f, 2.5f, 0.42f, 0.55f, 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        FrameLoop::reset();
        daftarTemplateKamera();
        RodalajuBikeController* b = bike("Motor", c.ratio * 80);
        FreeOrbitCamera* f = steadyFollowCamera(&b->transform());
        seconds(6);
        EXPECT_NEAR(f->currentFOV, c.fov, 0.01f);
        EXPECT_NEAR(f->getComponent<Camera>()->fieldOfView, c.fov, 0.01f);
        EXPECT_NEAR(f->desiredDistance - f->userBaseDistance, c.pullback, 0.01f);
        EXPECT_NEAR(f->currentLookAhead, c.pullback / 2.5f * 1.8f, 0.01f);
        EXPECT_NEAR(f->vignette()->intensity.value, c.vignette, 0.001f);
        EXPECT_NEAR(f->chromatic()->intensity.value, c.chromatic, 0.001f);
        EXPECT_NEAR(f->motionBlur()->intensity.value, c.blur, 0.001f);
    }
}

TEST_F(CameraTest, BikesWithoutTopSpeedOrLeanGiveNoSpeedFeelAndNoNaN) {
    RodalajuBikeController* b = bike("Motor", 20);
    b->bikeSettings.maxSpeed = 0;
    b->bikeSettings.maxLeanAngle = 0;
    b->currentLeanAngle = 30;
    FreeOrbitCamera* f = followCamera(&b->transform());
    seconds(2);
    EXPECT_FLOAT_EQ(f->currentFOV, 60);
    EXPECT_FLOAT_EQ(f->currentTilt, 0);
    EXPECT_TRUE(std::isfinite(f->transform().position().x));
    // A positive full lean rolls the camera 4 degrees the other way at full lean.
    b->bikeSettings.maxSpeed = 80;
    b->bikeSettings.maxLeanAngle = 40;
    b->currentLeanAngle = 40;
    seconds(3);
    EXPECT_NEAR(f->currentTilt, -4, 0.01f);
}

TEST_F(CameraTest, HandBackKeepsASlightlyUpwardPitch) {
    // An upward look reads 270..360 in Euler angles; it must not swing the camera to the top limit.
    struct Case {
        float euler, pitch;
    };
    for (const Case c : {Case{355, -5}, Case{330, -10}, Case{20, 20}}) {
        SCOPED_TRACE(c.euler);
        FreeOrbitCamera* f = followCamera(nullptr);
        f->transform().setRotation(Quaternion::euler(c.euler, 30, 0));
        f->target = &GameObject::create("Titik")->transform();
        f->InitCamera();
        frames(3);
        EXPECT_NEAR(f->yDeg, c.pitch, 0.01f);
        EXPECT_NEAR(f->xDeg, 30, 0.01f);
        destroyImmediate(&f->gameObject());
    }
    EXPECT_FLOAT_EQ(FreeOrbitCamera::ClampAngle(370, -10, 80), 10);
    EXPECT_FLOAT_EQ(FreeOrbitCamera::ClampAngle(-370, -10, 80), -10);
}

TEST_F(CameraTest, SwingsBackBehindTheBikeTheShortWayAfterTheIdleDelay) {
    RodalajuBikeController* b = bike("Motor", 40, 350);
    FreeOrbitCamera* f = followCamera(&b->transform());
    f->xDeg = 0;
    f->lastUserInputTime = Time::time();
    seconds(1.0f);
    EXPECT_NEAR(f->xDeg, 0, 1e-4f);  // still within the 1.2 s of the last input
    seconds(0.5f);
    EXPECT_LT(f->xDeg, 0);  // towards 350 through 0, not the long way up
    EXPECT_GT(f->xDeg, -10);
    seconds(8);
    EXPECT_NEAR(f->xDeg, -10, 0.05f);
    // Below 15 % of top speed nothing swings.
    b->localBikeVelocity = Vector3{0, 0, 10};
    f->xDeg = 100;
    seconds(3);
    EXPECT_FLOAT_EQ(f->xDeg, 100);
}

TEST_F(CameraTest, OrbitAndPinchOnlyFromTouchesThatBeginInTheZone) {
    GameObject::create("EventSystem")->addComponent<EventSystem>();
    Canvas* c = ui::kanvas("Kanvas", 1);
    ui::gambar(c->transform(), FreeOrbitCamera::NAMA_ZONA, Vector2(0, 0), Vector2(1, 1), Color{1, 1, 1, 0});
    ui::tombol(c->transform(), "Tombol", Vector2(0, 0), Vector2(0.2f, 0.2f), "X", Color::white(), [] {});
    ui::gambar(c->transform(), "Hiasan", Vector2(0.8f, 0.8f), Vector2(1, 1), Color::white());
    RodalajuBikeController* b = bike("Motor");
    FreeOrbitCamera* f = followCamera(&b->transform());
    frames(2);
    auto drag = [&](Vector2 from, Vector2 by) {
        const float before = f->xDeg;
        push(InputEvent::touchDown(0, from));
        frames(1);
        push(InputEvent::touchMove(0, from + by));
        frames(1);
        push(InputEvent::touchUp(0, from + by));
        frames(1);
        return f->xDeg - before;
    };
    EXPECT_NEAR(drag({640, 360}, {100, 0}), 100 * 120 * 0.002f, 0.01f);
    EXPECT_FLOAT_EQ(drag({100, 60}, {100, 0}), 0);       // began on a button over the zone
    EXPECT_NEAR(drag({1200, 700}, {50, 0}), 12, 0.01f);  // a plain image does not block

    // Pinching: the step at the far limit is four times the step at the near limit.
    auto pinch = [&](float start, float spreadFrom, float spreadTo) {
        f->userBaseDistance = start;
        push(InputEvent::touchDown(0, {640 - spreadFrom / 2, 360}));
        push(InputEvent::touchDown(1, {640 + spreadFrom / 2, 360}));
        frames(1);
        push(InputEvent::touchMove(0, {640 - spreadTo / 2, 360}));
        push(InputEvent::touchMove(1, {640 + spreadTo / 2, 360}));
        frames(1);
        const float step = f->userBaseDistance - start;
        push(InputEvent::touchUp(0, {640 - spreadTo / 2, 360}));
        push(InputEvent::touchUp(1, {640 + spreadTo / 2, 360}));
        frames(1);
        return step;
    };
    const float near = pinch(2, 300, 290);  // closing pushes away
    const float far = pinch(10, 290, 300);  // spreading brings nearer
    EXPECT_NEAR(near, 10 * 0.008f * 0.5f, 1e-4f);
    EXPECT_NEAR(far, -4 * near, 1e-4f);
}

TEST_F(CameraTest, InARoomOnlyTheLocalBikeIsFollowedAndRemoteCopiesStayOff) {
    inRoom(true);
    RodalajuBikeController* other = bike("MotorOrangLain", 60);
    views[&other->gameObject()] = std::make_unique<FakeView>(7, false);
    RodalajuBikeController* mine = bike("MotorSaya", 0);
    views[&mine->gameObject()] = std::make_unique<FakeView>(8, true);
    FreeOrbitCamera* f = followCamera(nullptr);
    seconds(1);
    ASSERT_TRUE(f->target);
    EXPECT_EQ(&f->target->gameObject(), &mine->gameObject());
    EXPECT_EQ(f->bikeController.get(), mine);
    EXPECT_EQ(FreeOrbitCamera::Instance.get(), f);

    // A target without a controller: the controller comes from the local bike, even one
    // without a view, never from the first bike that happens to carry the tag.
    views.erase(&mine->gameObject());
    f->target = &GameObject::create("Titik")->transform();
    f->InitCamera();
    EXPECT_EQ(f->bikeController.get(), mine);

    // Another player's copy of the camera switches itself off and ignores SetTarget.
    GameObject* copy = GameObject::create("KameraOrangLain");
    views[copy] = std::make_unique<FakeView>(9, false);
    auto* remote = copy->addComponent<FreeOrbitCamera>();
    frames(1);
    EXPECT_FALSE(copy->activeInHierarchy());
    remote->SetTarget(&mine->transform());
    EXPECT_FALSE(remote->target);
    EXPECT_EQ(FreeOrbitCamera::Instance.get(), f);
}

TEST_F(CameraTest, TagFollowsTheEnabledFlagAndSetTargetForgetsThePinch) {
    RodalajuBikeController* b = bike("Motor");
    FreeOrbitCamera* f = followCamera(&b->transform());
    frames(1);
    EXPECT_EQ(f->gameObject().tag(), "MainCamera");
    f->setEnabled(false);
    EXPECT_EQ(f->gameObject().tag(), "Untagged");
    f->setEnabled(true);
    EXPECT_EQ(f->gameObject().tag(), "MainCamera");
    f->userBaseDistance = 8;
    f->SetTarget(&b->transform());
    EXPECT_FLOAT_EQ(f->userBaseDistance, 5);
}

TEST_F(CameraTest, ShakeStaysWithinItsRadiusAndFades) {
    RodalajuBikeController* b = bike("Motor");
    FreeOrbitCamera* f = steadyFollowCamera(&b->transform());
    frames(2);
    f->Shake(0.15f, 0.4f, 5);
    float most = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        most = std::max(most, f->shakeOffset.magnitude());
    }
    EXPECT_GT(most, 0.0f);
    EXPECT_LE(most, 0.15f);
    seconds(2);
    EXPECT_LT(f->shakeOffset.magnitude(), 1e-4f);
}

TEST_F(CameraTest, SpeedEffectFollowsTheSquareOfTheSpeedUpTo180) {
    struct Case {
        float kmh, strength, tremble;
    };
    CameraSpeedEffect e;
    for (const Case c : {Case{0, 0, 0}, Case{59, 0.1074f, 0}, Case{90, 0.25f, 0.3f}, Case{110, 0.3735f, 0.5f},
                         Case{180, 1, 1}, Case{300, 1, 1}}) {
        SCOPED_TRACE(c.kmh);
        if (c.kmh == 90) {
            EXPECT_FLOAT_EQ(e.minFOV + CameraSpeedEffect::Kuat(c.kmh) * (e.maxFOV - e.minFOV), 66.25f);
        }
        EXPECT_NEAR(CameraSpeedEffect::Kuat(c.kmh), c.strength, 1e-3f);
        EXPECT_NEAR(e.BagianGetar(c.kmh), c.tremble, 1e-3f);
    }
}

// Riding past a workshop or any building, the follow camera stays on the bike's side of the
// wall behind it instead of showing the wall's inside; with the wall gone it goes back out.
TEST_F(CameraTest, TheFollowCameraKeepsOnTheBikesSideOfAWallBehindIt) {
    RodalajuBikeController* b = bike("Motor", 0);
    FreeOrbitCamera* f = steadyFollowCamera(&b->transform());
    seconds(3);
    const float open = -f->transform().position().z;
    ASSERT_GT(open, 3.0f) << "the camera rides behind the bike";
    GameObject* wall = GameObject::create("TembokBengkel");
    wall->transform().setPosition({0, 2, -2});
    wall->addComponent<BoxCollider>()->setSize({12, 6, 0.3f});
    Physics::syncTransforms();
    seconds(1);
    EXPECT_GT(f->transform().position().z, -2 + 0.15f) << "in front of the wall's face";
    destroyImmediate(wall);
    Physics::syncTransforms();
    seconds(3);
    EXPECT_NEAR(-f->transform().position().z, open, 0.2f);
}

// A traffic car waiting right behind a stopped bike: its box is a trigger, yet the camera keeps in
// front of it rather than inside it. Other triggers (a finish line, a pick-up zone) are no wall.
TEST_F(CameraTest, TheFollowCameraKeepsInFrontOfATrafficCarBehindTheBikeButNotOfOtherTriggers) {
    struct Case {
        const char* name;
        int layer;
        bool pulled;
    };
    const Case cases[] = {{"traffic car", LAPISAN_LALULINTAS, true}, {"plain trigger", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RodalajuBikeController* b = bike("Motor", 0);
        FreeOrbitCamera* f = steadyFollowCamera(&b->transform());
        seconds(3);
        const float open = -f->transform().position().z;
        ASSERT_GT(open, 3.0f) << "the camera rides behind the bike";
        // A car's box 2.2 m long whose nose is 2 m behind the bike: the camera would sit in it.
        GameObject* car = GameObject::create("Mobil");
        car->setLayer(c.layer);
        car->transform().setPosition({0, 0.9f, -3.1f});
        auto* rb = car->addComponent<Rigidbody>();
        rb->body().setMotion(BodyMotion::Kinematic);
        rb->body().setUseGravity(false);
        auto* box = car->addComponent<BoxCollider>();
        box->setSize({1.6f, 1.8f, 2.2f});
        box->setTrigger(true);
        Physics::syncTransforms();
        seconds(1);
        const float z = f->transform().position().z;
        if (c.pulled) {
            EXPECT_GT(z, -2.0f + 0.15f) << "in front of the car's nose";
        } else {
            EXPECT_NEAR(-z, open, 0.2f) << "where it was";
        }
        destroyImmediate(car);
        destroyImmediate(&b->gameObject());
        destroyImmediate(&f->gameObject());
        Physics::syncTransforms();
    }
}

}  // namespace zup::game::test
