/*
 * Checks how the camera of one bike passes between the follow, handlebar and free views, and what
 * each switch has to hide, disable and put back. The fixture builds a bike, a rider and the camera
 * components, then the tests drive the director or the free camera and read the result from the
 * follow camera. The views share that camera's transform, so a view that takes it over must also
 * give it back. Time moves when a test runs frames, so a check placed straight after a call covers
 * its immediate effect.
 */
#include "CameraFixture.h"
#include "game/camera/CameraSpeedEffect.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

namespace {

// The event waits in the shared queue, so a test must run a frame after pushing before it checks
// the effect.
void push(const InputEvent& e) { Input::shared().queue().push(e); }

}  // namespace

class ModesTest : public CameraTest {
protected:
    /// The local bike with its handlebar anchor and a rider whose head items can hide.
    void SetUp() override {
        CameraTest::SetUp();
        motor = bike("Motor");
        GameObject* stang = GameObject::create("Stang", &motor->transform());
        anchor = GameObject::create("DriverCamera_Stang", &stang->transform());
        anchor->transform().setLocalPosition({0, 1.3f, 0.2f});
        rider = GameObject::create("Rider", &motor->transform());
        GameObject* helm = GameObject::create("Wadah_Helm", &rider->transform());
        helmet = GameObject::create("Helm", &helm->transform())->addComponent<MeshRenderer>();
        arm = GameObject::create("Rider_Lengan", &rider->transform())->addComponent<MeshRenderer>();
        // Whatever object is passed in, the answer is this rider, read at the time of the call, so
        // the tests need no real avatar lookup.
        CameraServices::CariAvatarUtama = [this](GameObject&) { return rider; };
        follow = followCamera(&motor->transform());
        director = GameObject::create("CameraDirector")->addComponent<CameraDirector>();
        freeCam = GameObject::create("FreeCamMode")->addComponent<FreeCamMode>();
        frames(2);
    }
    RodalajuBikeController* motor = nullptr;
    GameObject* anchor = nullptr;
    GameObject* rider = nullptr;
    MeshRenderer* helmet = nullptr;
    MeshRenderer* arm = nullptr;
    FreeOrbitCamera* follow = nullptr;
    CameraDirector* director = nullptr;
    FreeCamMode* freeCam = nullptr;
};

TEST_F(ModesTest, CycleRunsThroughTheThreeModesAndHandlebarViewHidesTheHead) {
    director->CycleMode();
    ASSERT_EQ(director->Mode(), CameraDirector::CamMode::FPV);
    // The follow script has to be off here, or it would pull the shared transform away from the
    // anchor checked below.
    EXPECT_FALSE(follow->enabled());
    EXPECT_FALSE(helmet->enabled);
    EXPECT_TRUE(arm->enabled);  // only the head area
    frames(1);
    EXPECT_LT(Vector3::distance(follow->transform().position(), anchor->transform().position()), 1e-3f);

    director->CycleMode();  // leaving shows the rider before the free camera starts
    ASSERT_EQ(director->Mode(), CameraDirector::CamMode::FreeCam);
    EXPECT_TRUE(helmet->enabled);
    EXPECT_TRUE(freeCam->IsActive());
    EXPECT_FALSE(follow->enabled());

    director->CycleMode();
    EXPECT_EQ(director->Mode(), CameraDirector::CamMode::ThirdPerson);
    EXPECT_FALSE(freeCam->IsActive());
    EXPECT_TRUE(follow->enabled());
    EXPECT_STREQ(CameraDirector::LabelFor(director->Mode()), "Kamera: Normal");
}

TEST_F(ModesTest, HandlebarLookClampsIgnoresTapsAndSpringsBack) {
    director->SetFPV();
    frames(1);
    // A tap under 12 pixels never turns the view.
    push(InputEvent::touchDown(0, {640, 360}));
    frames(1);
    // From 640 to 650 is 10 pixels, so the finger is still inside the tap range and the yaw stays
    // 0.
    push(InputEvent::touchMove(0, {650, 360}));
    frames(1);
    EXPECT_FLOAT_EQ(director->lookYaw(), 0);
    // A long drag stops at 110 degrees.
    for (int i = 1; i <= 20; ++i) {
        // The finger ends at 1650, 1010 pixels right of where it landed, which is far enough to
        // reach the limit.
        push(InputEvent::touchMove(0, {650 + 50.0f * i, 360}));
        frames(1);
    }
    EXPECT_FLOAT_EQ(director->lookYaw(), 110);
    push(InputEvent::touchUp(0, {1650, 360}));
    frames(1);
    // The spring back has to arrive at 0 within this time, not just come near it.
    seconds(0.75f);
    EXPECT_FLOAT_EQ(director->lookYaw(), 0);
}

TEST_F(ModesTest, MissingAnchorOrFreeCameraFallsBackToTheFollowCamera) {
    // Destroying at once matters: the anchor must be gone before the next call, which runs in the
    // same frame.
    destroyImmediate(anchor);
    director->SetFPV();
    EXPECT_EQ(director->Mode(), CameraDirector::CamMode::ThirdPerson);
    EXPECT_TRUE(follow->enabled());
    destroyImmediate(&freeCam->gameObject());
    director->SetFreeCam();
    EXPECT_EQ(director->Mode(), CameraDirector::CamMode::ThirdPerson);
    // A second director removes itself.
    auto* second = GameObject::create("Lagi")->addComponent<CameraDirector>();
    frames(1);
    EXPECT_EQ(CameraDirector::Instance.get(), director);
    (void)second;
}

TEST_F(ModesTest, FreeCameraAtTheCentreAndBackToItsOldParentAndPose) {
    GameObject* holder = GameObject::create("Pemegang");
    follow->transform().setParent(&holder->transform(), true);
    // The bike's renderers are switched off: the orbit centre is the bike's own position.
    helmet->enabled = false;
    arm->enabled = false;
    const Vector3 entry = motor->transform().position();
    // With the camera exactly on the orbit centre there is no offset to derive a distance or angle
    // from, so the mode has to start from its fallback of 4 units, yaw 0 and pitch 15.
    follow->transform().setPosition(entry);
    const Quaternion rot = follow->transform().rotation();
    auto* speed = follow->gameObject().addComponent<CameraSpeedEffect>();
    speed->setEnabled(false);  // already off before: stays off after

    freeCam->SetFreeCamMode(true);
    ASSERT_TRUE(freeCam->IsActive());
    EXPECT_FLOAT_EQ(freeCam->orbitDistance(), 4);
    EXPECT_FLOAT_EQ(freeCam->orbitYaw(), 0);
    EXPECT_FLOAT_EQ(freeCam->orbitPitch(), 15);
    EXPECT_EQ(follow->transform().parent(), nullptr);
    frames(30);  // orbits away
    EXPECT_GT(Vector3::distance(follow->transform().position(), entry), 3.0f);

    freeCam->SetFreeCamMode(false);
    EXPECT_EQ(follow->transform().parent(), &holder->transform());
    EXPECT_LT(Vector3::distance(follow->transform().position(), entry), 1e-3f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_GT(std::fabs(Quaternion::dot(follow->transform().rotation(), rot)), 0.9999f);
    EXPECT_TRUE(follow->enabled());
    EXPECT_FALSE(speed->enabled());
}

TEST_F(ModesTest, DisablingTheFreeCameraWhileOnRestoresAndClearsTheFlag) {
    freeCam->SetFreeCamMode(true);
    ASSERT_TRUE(freeCam->IsActive());
    freeCam->setEnabled(false);
    EXPECT_FALSE(freeCam->IsActive());
    // The flag is static and can be read without the component, so it has to be cleared along with
    // the mode.
    EXPECT_FALSE(FreeCamMode::KameraNyetir());
    EXPECT_TRUE(follow->enabled());
    // And it can be entered again once back on.
    freeCam->setEnabled(true);
    freeCam->SetFreeCamMode(true);
    EXPECT_TRUE(freeCam->IsActive());
}

TEST_F(ModesTest, FreeCameraTakesOnlyTheLocalBikeInARoom) {
    inRoom(true);
    GameplayManager::Instance.reset();
    destroyImmediate(&motor->gameObject());
    RodalajuBikeController* other = bike("MotorOrangLain");
    // The bike from the setup is gone, so this is the one bike left, and it must still be refused.
    // The second argument of the view is what separates it from the bike accepted below.
    views[&other->gameObject()] = std::make_unique<FakeView>(7, false);
    EXPECT_EQ(freeCam->ResolveLocalMotor(), nullptr);
    RodalajuBikeController* mine = bike("MotorSaya");
    views[&mine->gameObject()] = std::make_unique<FakeView>(8, true);
    EXPECT_EQ(freeCam->ResolveLocalMotor(), &mine->transform());
}

TEST_F(ModesTest, SeeThroughSettingStaysInItsRange) {
    EXPECT_FLOAT_EQ(CinematicCam::Tembus(), 0.2f);
    // 0 is raised to 0.05, 0.4 passes unchanged and 2 is cut to 0.6.
    for (auto [set, got] : {std::pair{0.0f, 0.05f}, {0.4f, 0.4f}, {2.0f, 0.6f}}) {
        CinematicCam::SetTembus(set);
        EXPECT_FLOAT_EQ(CinematicCam::Tembus(), got);
    }
}

TEST_F(ModesTest, TheHandlebarViewIsTheDirectorsFpvOrWithoutItADriverCameraSeenWithin2s) {
    EXPECT_FALSE(kameraSopirAktif());
    director->SetFPV();
    EXPECT_TRUE(kameraSopirAktif());
    director->SetFreeCam();
    EXPECT_FALSE(kameraSopirAktif());
    director->SetThirdPerson();
    destroy(&director->gameObject());
    frames(1);
    // With the director gone this call looks for driver cameras and finds none. That empty list is
    // what the next check still sees after the component is added.
    EXPECT_FALSE(kameraSopirAktif()) << "no driver camera on";
    auto* sopir = motor->gameObject().addComponent<DriverCameraController>();
    sopir->isDriverCamActive = true;
    EXPECT_FALSE(kameraSopirAktif()) << "the list is refreshed every 2 s";
    frames(101);
    EXPECT_TRUE(kameraSopirAktif());
    // No frame runs before the next check: the active flag is read live, and just the list of
    // cameras waits for its refresh.
    sopir->isDriverCamActive = false;
    EXPECT_FALSE(kameraSopirAktif());
}

}  // namespace zup::game::test
