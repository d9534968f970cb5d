/*
 * Checks the crash camera from the ragdoll event that starts it to the respawn event that ends it.
 * The fixture raises the crash event by hand, so no physical crash is needed, and the tests then
 * run frames and read the camera's flags, the main camera and the global time scale. The time
 * curve and the wall check are static functions tested with plain numbers.
 */
#include "CameraFixture.h"
#include "game/ride/BikeAI.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"

namespace zup::game::test {

class CrashCameraTest : public CameraTest {
protected:
    // The ragdoll gets a hips bone by name because the orbit test looks that bone up to measure
    // the distance. The main camera is tagged so that it can be found as such.
    void SetUp() override {
        CameraTest::SetUp();
        motor = bike("Motor");
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        cam->transform().setPosition({0, 2, -5});
        ragdoll = GameObject::create("Ragdoll");
        GameObject::create("mixamorig:Hips", &ragdoll->transform())->transform().setPosition({0, 0.3f, 2});
        kamera = GameObject::create("ZupKameraJatuh")->addComponent<ZupKameraJatuh>();
        frames(2);  // binds to the local bike
    }
    void crash() { RagdollEvents::onRagdollActivated().raise(motor->gameObject(), *ragdoll); }

    RodalajuBikeController* motor = nullptr;
    GameObject* ragdoll = nullptr;
    ZupKameraJatuh* kamera = nullptr;
};

TEST(CrashTimeScale, RampsDownHoldsAndRampsBack) {
    struct Case {
        float t, scale;
    };
    // 0.625 is midway between 1 and 0.25. It is reached at 0.06 s, half of the 0.12 s ramp down,
    // and again at 1.47 s on the way back to full speed at 1.82 s.
    for (const Case c : {Case{0, 1}, Case{0.06f, 0.625f}, Case{0.12f, 0.25f}, Case{1.0f, 0.25f}, Case{1.47f, 0.625f},
                         Case{1.82f, 1}, Case{3, 1}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(ZupKameraJatuh::SkalaWaktu(c.t), c.scale, 1e-4f);
    }
}

TEST_F(CrashCameraTest, ACrashSlowsTimeOrbitsTheRiderAndRespawnEndsIt) {
    // Has to exist before the crash, because the start message is logged while the event is
    // raised.
    LogCapture log;
    crash();
    ASSERT_TRUE(kamera->aktif());
    EXPECT_TRUE(log.contains("[KameraJatuh] mulai"));
    frames(10);
    EXPECT_LT(Time::timeScale(), 1);
    Camera* cam = Camera::main();
    seconds(1);
    const Vector3 hips = ragdoll->transform().findDeep("mixamorig:Hips")->position();
    EXPECT_GT(Vector3::distance(cam->transform().position(), hips), 0.6f);
    // No frame runs after this event, so the shot must end and the time scale must be restored
    // inside the handler itself.
    RagdollEvents::onBikeReEnabled().raise(motor->gameObject());
    EXPECT_FALSE(kamera->aktif());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(log.contains("[KameraJatuh] selesai"));
}

TEST_F(CrashCameraTest, NoSlowMotionInARoomAndNoShotInTheFreeOrCinematicCamera) {
    inRoom(true);
    crash();
    EXPECT_TRUE(kamera->aktif());
    EXPECT_FALSE(kamera->slowmo());
    frames(5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Ends the first shot, so that the later checks speak about the new crashes alone.
    kamera->Selesai();

    inRoom(false);
    auto* cine = GameObject::create("Sinema")->addComponent<CinematicCam>();
    // The flag alone is enough to block the shot. Clearing it and crashing again proves that
    // nothing else was holding it back.
    cine->isActive = true;
    crash();
    EXPECT_FALSE(kamera->aktif());
    cine->isActive = false;
    crash();
    EXPECT_TRUE(kamera->aktif());
}

TEST_F(CrashCameraTest, AnotherWriterOfTheTimeScaleWins) {
    crash();
    frames(3);
    // From here the slow motion must give up: it leaves 0.5 in place, yet still returns the
    // physics step to kDt.
    Time::setTimeScale(0.5f);  // a pause menu, say
    frames(3);
    EXPECT_FALSE(kamera->slowmo());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), kDt);
}

TEST_F(CrashCameraTest, TheCameraKeepsOffWallsButNeverComesCloserThanHalfAMetreAndABit) {
    GameObject* wall = GameObject::create("Tembok");
    wall->transform().setPosition({0, 1, 1});
    wall->addComponent<BoxCollider>()->setSize({10, 10, 0.2f});
    GameObject* far = GameObject::create("TembokJauh");
    far->transform().setPosition({0, 1, 3});
    far->addComponent<BoxCollider>()->setSize({10, 10, 0.2f});
    Physics::syncTransforms();
    // The near wall would allow 0.9 - 0.25 - 0.15 = 0.5 m, so the 0.6 m minimum takes over. With
    // that wall ignored, the far one stops the camera at 2.9 - 0.25 - 0.15 = 2.5 m.
    const Vector3 fokus{0, 1, 0};
    // The near wall 0.9 m away (its face): never nearer than 0.6 m.
    EXPECT_NEAR(Vector3::distance(ZupKameraJatuh::CekHalangan(fokus, {0, 1, 5}, nullptr), fokus), 0.6f, 0.02f);
    // Nothing in the way: the wanted point, 0.15 m short.
    const Vector3 back = ZupKameraJatuh::CekHalangan(fokus, {0, 1, -4}, nullptr);
    // The 0.15 m margin is taken off even without a hit, so 4 m becomes 3.85 m.
    EXPECT_NEAR(back.z, -3.85f, 1e-3f);
    // The rider's own colliders never count.
    EXPECT_NEAR(ZupKameraJatuh::CekHalangan(fokus, {0, 1, 5}, &wall->transform()).z, 3 - 0.1f - 0.25f - 0.15f, 0.05f);
}

// The autopilot riding the player's own bike leaves it the player's, so the crash camera follows
// its rider thrown off (a pedestrian hit, say); a race rival's AI bike is never the player's.
TEST_F(CrashCameraTest, TheAutopilotOnThePlayersBikeStillCountsAsThePlayersCrash) {
    RodalajuBikeController* own = bike("Motor");
    own->gameObject().addComponent<BikeAI>();
    EXPECT_TRUE(CameraServices::MotorPemain(&own->gameObject()));
    RodalajuBikeController* rival = bike("Lawan");
    // The rival carries the same BikeAI as the own bike, so that component cannot be what decides;
    // the missing player tag sets it apart.
    rival->gameObject().setTag("Untagged");
    rival->gameObject().addComponent<BikeAI>();
    EXPECT_FALSE(CameraServices::MotorPemain(&rival->gameObject()));
}

}  // namespace zup::game::test
