/*
 * Builds small scenes frame by frame and checks where the walking head look, the pinch zoom and
 * the Kelotok cameras end up. Touches go into the shared input queue and take effect when the next
 * frame runs, while drags are handed straight to a surface's pointer methods. Both fixtures rest
 * on CameraTest for frames(), seconds(), inRoom() and the views map, where a fake view's id and
 * its mine flag decide who owns an object. The walking code also keeps static switches, which have
 * to be put back after a test.
 */
#include <cmath>

#include "CameraFixture.h"
#include "game/camera/WalkingCameraHelpers.h"
#include "game/camera/kelotok/KelotokCameras.h"
#include "game/shell/ShellUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"

namespace zup::game::test {

namespace {

// Only queues the event. A frame must run between two stages of a gesture, otherwise press, move
// and release would all arrive together.
void push(const InputEvent& e) { Input::shared().queue().push(e); }

}  // namespace

class WalkingTest : public CameraTest {
protected:
    void TearDown() override {
        // Both values are statics and would leak into the next test. Zoom matters most: the pinch
        // test stores a lambda that refers to a local variable, which is gone once that test body
        // returns.
        WalkingHeadLookSync::KEPALA_IKUT_KAMERA = false;
        KitKameraJalan::Zoom = nullptr;
        CameraTest::TearDown();
    }
    /// A walking character with a head tracker; with a view when id is above 0.
    WalkingHeadLookSync* walker(int viewId, bool mine) {
        GameObject* go = GameObject::create("Pejalan");
        // The view is entered before WalkingHeadLookSync is added, so the component can already
        // find its owner when it starts.
        if (viewId > 0) views[go] = std::make_unique<FakeView>(viewId, mine);
        auto* head = GameObject::create("Kepala", &go->transform())->addComponent<KepalaPelacak>();
        head->headBone = &GameObject::create("mixamorig:Head", &head->transform())->transform();
        head->headBone->setLocalPosition({0, 1.7f, 0});
        return go->addComponent<WalkingHeadLookSync>();
    }
};

TEST_F(WalkingTest, HeadLookSendsStraightAheadWhileOffAndRefusesBrokenDirections) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    // Yaw 90 turns the camera from +z to +x. The two readings of sendDir() therefore differ
    // clearly: (0, 0, 1) while the switch is off, (1, 0, 0) once it is on.
    cam->transform().setRotation(Quaternion::euler(0, 90, 0));
    WalkingHeadLookSync* local = walker(0, true);
    frames(1);
    EXPECT_LT(Vector3::distance(local->sendDir(), {0, 0, 1}), 1e-5f);
    WalkingHeadLookSync::KEPALA_IKUT_KAMERA = true;
    frames(1);
    EXPECT_LT(Vector3::distance(local->sendDir(), {1, 0, 0}), 1e-4f);

    // This direction already has length 1 (0.36 + 0.64), so netDir() can be compared with it
    // directly, whether or not it is normalised on the way in.
    EXPECT_TRUE(local->Terima(0, 0.6f, 0.8f));
    // One case per way to be unusable: not a number, infinite on either side, zero, and too short
    // to give a direction. The last has a length of about 0.007, so a check for exact zero alone
    // would let it through.
    for (auto bad : {std::array<float, 3>{NAN, 0, 1}, {0, INFINITY, 0}, {0, 0, -INFINITY}, {0, 0, 0}, {0.005f, 0, -0.005f}}) {
        EXPECT_FALSE(local->Terima(bad[0], bad[1], bad[2]));
        EXPECT_LT(Vector3::distance(local->netDir(), {0, 0.6f, 0.8f}), 1e-6f) << "the previous direction stays";
    }
}

TEST_F(WalkingTest, ARemoteHeadTurnsSmoothlyToLookFiveMetresAhead) {
    inRoom(true);
    WalkingHeadLookSync::KEPALA_IKUT_KAMERA = true;
    // Inside a room, a view with an id that is not ours makes this walker somebody else's, so its
    // head must follow the received direction and not the local camera.
    WalkingHeadLookSync* remote = walker(5, false);
    frames(1);
    ASSERT_TRUE(remote->isRemote());
    auto* head = remote->getComponentInChildren<KepalaPelacak>();
    EXPECT_FALSE(head->ikutKamera);
    remote->Terima(1, 0, 0);
    frames(1);
    // Subtracting the bone's position leaves the look vector alone. The received direction is +x,
    // yet after one frame z is still the larger part, which shows that the head eases over and
    // does not jump.
    const Vector3 early = head->lookAtPoint - head->headBone->position();
    EXPECT_GT(early.z, early.x) << "still turning";
    // Two seconds are enough for the turn to settle. The vector is then (5, 0, 0): five metres,
    // all of it along x.
    seconds(2);
    const Vector3 late = head->lookAtPoint - head->headBone->position();
    EXPECT_NEAR(late.x, 5, 0.01f);
    EXPECT_NEAR(late.magnitude(), 5, 0.01f);
}

TEST_F(WalkingTest, PinchZoomIgnoresTheJoystickStripAndFingersThatBeganOnButtons) {
    GameObject::create("EventSystem")->addComponent<EventSystem>();
    Canvas* c = ui::kanvas("Kanvas", 1);
    // The anchors run from 0.8 to 1 on both axes. On a 1280 by 720 screen the button covers x from
    // 1024 and y from 576, so (1200, 650) is on it and (650, 300) is not.
    ui::tombol(c->transform(), "Tombol", Vector2(0.8f, 0.8f), Vector2(1, 1), "X", Color::white(), [] {});
    float zoomed = 0;
    KitKameraJalan::Zoom = [&zoomed](float v) { zoomed += v; };
    GameObject::create("Zoom")->addComponent<MobilePCZoom>();
    frames(1);
    // Plays one whole two-finger gesture and returns the zoom it caused. The frame after the
    // presses fixes where each finger began, the next one measures the spread, and the last
    // releases both fingers so that the following call starts with none down.
    auto pinch = [&](Vector2 a, Vector2 b, float spread) {
        zoomed = 0;
        push(InputEvent::touchDown(0, a));
        push(InputEvent::touchDown(1, b));
        frames(1);
        push(InputEvent::touchMove(0, a - Vector2{spread, 0}));
        push(InputEvent::touchMove(1, b + Vector2{spread, 0}));
        frames(1);
        push(InputEvent::touchUp(0, a - Vector2{spread, 0}));
        push(InputEvent::touchUp(1, b + Vector2{spread, 0}));
        frames(1);
        return zoomed;
    };
    EXPECT_FALSE(MobilePCZoom::KenaTombol({650, 300}));
    EXPECT_TRUE(MobilePCZoom::KenaTombol({1200, 650}));
    // The fingers part by 100 here, just as in the next call, so the zero can only come from where
    // the first finger began.
    EXPECT_FLOAT_EQ(pinch({200, 300}, {900, 300}, 50), 0) << "one finger on the joystick";
    // Each finger moves 50 outwards, so the gap grows from 200 to 300. At 0.01 per unit that makes
    // 1.0.
    EXPECT_NEAR(pinch({700, 300}, {900, 300}, 50), 100 * 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(pinch({700, 300}, {1200, 650}, 50), 0) << "one finger began on a button";
}

class EarlierTest : public CameraTest {};

TEST_F(EarlierTest, TheBikeCameraSwingsWithTheBikeAndTheWalkingCameraKeepsItsWorldYaw) {
    GameObject* motor = GameObject::create("Motor");
    motor->setTag("Motor");
    GameObject* walk = GameObject::create("Pejalan");
    walk->setTag("PlayerWalk");
    // The trailing space is part of the object's name; keep it when editing.
    GameObject::create("HeadCamTarget ", &walk->transform())->transform().setLocalPosition({0, 1.6f, 0});
    auto* bikeCam = GameObject::create("KameraMotor")->addComponent<Kelotok::ThirdPersonCamera>();
    auto* walkCam = GameObject::create("KameraJalan")->addComponent<Kelotok::ThirdPersonCameraWalk>();
    // Yaw 0 alone could not tell the two cameras apart, since both would then stand on the -z
    // side. At 90 and 200 only the bike camera may have moved round.
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(yaw);
        motor->transform().setRotation(Quaternion::euler(0, yaw, 0));
        walk->transform().setRotation(Quaternion::euler(0, yaw, 0));
        frames(2);
        // Height is dropped before normalising, so only the heading counts. A dot product below
        // -0.99 puts the camera within about 8 degrees of straight behind the bike.
        const Vector3 behind = bikeCam->transform().position() - motor->transform().position();
        EXPECT_LT((Vector3::dot(Vector3{behind.x, 0, behind.z}.normalized(), motor->transform().forward())), -0.99f);
        const Vector3 w = walkCam->transform().position() - walk->transform().position();
        EXPECT_LT((Vector3{w.x, 0, w.z}.normalized().z), -0.99f) << "world yaw 0 looks along +z";
    }
    // The head view sits on the anchor and no zoom moves it.
    walkCam->KameraMotor();  // walking player -> no "PlayerMotor": the head anchor
    ASSERT_TRUE(walkCam->lihatKepala());
    walkCam->ZoomOut();
    frames(1);
    EXPECT_LT(Vector3::distance(walkCam->transform().position(), walkCam->playerHead->position()), 1e-4f);
}

TEST_F(EarlierTest, PanningOnlyWhileLookingAtTheBikeAndTheOffsetClearsOnSwitching) {
    GameObject* walk = GameObject::create("Pejalan");
    walk->setTag("PlayerWalk");
    GameObject* motor = GameObject::create("MotorSaya");
    motor->setTag("PlayerMotor");
    auto* cam = GameObject::create("KameraJalan")->addComponent<Kelotok::ThirdPersonCameraWalk>();
    frames(1);
    // The hold is never released in this test. It does nothing in the first half second and starts
    // to move the offset as soon as the view changes to the bike.
    cam->PanLeftHold(true);
    seconds(0.5f);
    EXPECT_LT(cam->cameraOffset.magnitude(), 1e-5f);
    cam->KameraMotor();
    ASSERT_TRUE(cam->lihatMotor());
    seconds(0.5f);
    // Half a second of holding gives an offset of about 1, which is 2 units a second. The
    // tolerance leaves room for a frame more or less.
    EXPECT_NEAR(cam->cameraOffset.magnitude(), 1.0f, 0.05f);
    // A second call leaves the bike view. No frame runs before the check, so the offset must be
    // cleared by the switch itself even though the pan is still held.
    cam->KameraMotor();
    EXPECT_FLOAT_EQ(cam->cameraOffset.magnitude(), 0);
}

TEST_F(EarlierTest, VlogCameraBlocksDragsAndTheSharedSwitchObeysOnlyTheOwner) {
    inRoom(true);
    GameObject* other = GameObject::create("MotorOrangLain");
    other->setTag("PlayerMotor");
    views[other] = std::make_unique<FakeView>(4, false);  // listed first: someone else's bike
    GameObject* motor = GameObject::create("MotorSaya");
    motor->setTag("PlayerMotor");
    views[motor] = std::make_unique<FakeView>(5, true);  // owner actor 1
    GameObject* orbitGo = GameObject::create("KameraMotor");
    auto* orbit = orbitGo->addComponent<Kelotok::ThirdPersonCameraNet>();
    GameObject* vlog = GameObject::create("CameraVlog");
    vlog->addComponent<Camera>();
    auto* surface = GameObject::create("Permukaan")->addComponent<Kelotok::CameraTouchControlMotorNet>();
    surface->cameraControl = orbit;
    frames(1);
    ASSERT_EQ(surface->bikeObject.get(), motor) << "the local bike, not the first tagged one";
    BikeNetView* v = BikeNetView::of(*motor);
    // Both calls go to the same view with the same argument and differ only in the sender's actor
    // number, so the sender alone decides whether the switch is obeyed.
    NetMessageInfo stranger;
    stranger.senderActor = 3;
    v->deliverCall(Kelotok::CameraTouchControlMotorNet::RPC, NetArray{NetValue(true)}, stranger);
    EXPECT_FALSE(surface->isVlogCameraActive) << "refused from a player who does not own the bike";
    NetMessageInfo owner;
    owner.senderActor = 1;
    v->deliverCall(Kelotok::CameraTouchControlMotorNet::RPC, NetArray{NetValue(true)}, owner);
    EXPECT_TRUE(surface->isVlogCameraActive);
    // An accepted call swaps whole objects: the vlog camera's is switched on and the orbit
    // camera's is switched off.
    EXPECT_TRUE(vlog->activeInHierarchy());
    EXPECT_FALSE(orbitGo->activeInHierarchy());

    // A local vehicle surface with the vlog camera on ignores drags.
    inRoom(false);
    auto* orbit2 = GameObject::create("Kamera2")->addComponent<Kelotok::ThirdPersonCamera>();
    auto* local = GameObject::create("Permukaan2")->addComponent<Kelotok::CameraTouchControlMotor>();
    local->cameraControl = orbit2;
    local->cameraVlog = vlog;
    PointerEventData e;
    // A drag of 100 turns the orbit by 10. Had the second drag below counted as well, currentX
    // would read 20.
    e.delta = Vector2{100, 0};
    local->onPointerDown(e);
    local->onDrag(e);
    EXPECT_NEAR(orbit2->currentX, 10, 1e-4f);
    local->PanggilKameraVlog();
    ASSERT_TRUE(local->isVlogCameraActive);
    local->onDrag(e);
    EXPECT_NEAR(orbit2->currentX, 10, 1e-4f);
}

TEST_F(EarlierTest, FieldOfViewPinchStaysBetweenFiveAndTwenty) {
    GameObject* camGo = GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    auto* cam = camGo->addComponent<Camera>();
    cam->fieldOfView = 12;
    auto* s = GameObject::create("Permukaan")->addComponent<Kelotok::CameraTouchControlMode>();
    frames(1);
    // The first round spreads the fingers from 100 to 900 apart and the second closes them again,
    // both centred on x 640. Each change of 800 is large enough to push the view against a limit.
    for (auto [from, to] : {std::pair{100.0f, 900.0f}, {900.0f, 100.0f}}) {
        push(InputEvent::touchDown(0, {640 - from / 2, 300}));
        push(InputEvent::touchDown(1, {640 + from / 2, 300}));
        frames(1);
        push(InputEvent::touchMove(0, {640 - to / 2, 300}));
        push(InputEvent::touchMove(1, {640 + to / 2, 300}));
        frames(1);
        EXPECT_GE(cam->fieldOfView, 5);
        EXPECT_LE(cam->fieldOfView, 20);
        // Both fingers are lifted before the next round, so its first distance is taken afresh and
        // not compared with the last one of this round.
        push(InputEvent::touchUp(0, {0, 0}));
        push(InputEvent::touchUp(1, {0, 0}));
        frames(1);
    }
    // The last gesture closed the fingers, which widens the view, so it must rest exactly on the
    // upper limit.
    EXPECT_FLOAT_EQ(cam->fieldOfView, 20);
    (void)s;
}

}  // namespace zup::game::test
