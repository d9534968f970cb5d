// The riding scene's car: calling it in front of the walker, the ground under
// it, the walking UI's buttons, entering and leaving, the touch buttons, the
// feature gate, and the bike carried on the bed.
#include "CarFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/cars/CarRig.h"
#include "game/cars/CarSystem.h"
#include "game/cars/CarTouchButton.h"
#include "game/cars/FreeOrbitCar.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/mount/RiderSystem.h"
#include "game/economy/EkonomiKait.h"
#include "game/ride/RideBody.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/vehicle/VehicleDrive.h"

namespace zup::game::test {
namespace {

// Plays the riding scene's car on flat physics ground, from the call through entering, driving and
// leaving to carrying a bike. Set-up grants the feature and picks a car, then hands the walker and
// a two-button UI to the system through OnPlayerUIReady, which wires them. SpawnOrCallCar places
// the car and EnterCar works only once the walker has been noticed near it, so most tests start
// with masukMobil, which does both in order. A car has a transform and a physics body, and several
// tests set both when they move it. Results are read from positions, bodies, button states and the
// log.
class CarSystemTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        // A static flag, so it outlives the fixture; TearDown puts it back so that later tests in
        // the same process do not inherit it.
        CarRig::SelaluPasang = true;
        // Cleared so that the feature comes from the stored OWNED_premium2 alone. Tests that need
        // a creator set their own callback.
        EkonomiKait::kait().kreatorLokal = {};
        prefs().setInt("OWNED_premium2", 1);
        prefs().setString("SELECTED_CAR_ID", "PickupZup");
        // The slab is 1 m thick and centred at -0.5, which puts its top at height 0. It reaches
        // 200 m from the origin along x and z.
        tanah = RidePhysics::addStatic(ColliderShape::box({400, 1, 400}), {{0, -0.5f, 0}, Quaternion::identity()});
        sistem = GameObject::create("CarSystem")->addComponent<CarSystem>();
        pejalan = GameObject::create("Pejalan");
        pejalan->transform().setPosition({0, 0, 0});
        ui = GameObject::create("MobileUI_Basic");
        // The names are the keys by which tombol and tampil find these buttons, so they must match
        // in both places.
        for (const char* n : {"Btn_SpawnMobil", "Btn_NaikMobil"}) {
            GameObject::create(n, &ui->transform())->addComponent<Button>();
        }
        sistem->OnPlayerUIReady(pejalan, ui);
        frames(1);
    }
    void TearDown() override {
        CarRig::SelaluPasang = false;
        EkonomiKait::kait().kreatorLokal = {};
        CarFixture::TearDown();
    }
    Button* tombol(const char* n) { return ui->transform().find(n)->gameObject().getComponent<Button>(); }
    bool tampil(const char* n) { return ui->transform().find(n)->gameObject().activeSelf(); }
    // Returns null when the call was refused. The frame lets the scripts and physics take in the
    // new position before a test looks at it.
    GameObject* panggil() {
        sistem->SpawnOrCallCar();
        frames(1);
        return sistem->Car();
    }
    // Returns the car whether or not entering worked, so callers that depend on it assert IsInCar
    // themselves.
    GameObject* masukMobil() {
        GameObject* car = panggil();
        pejalan->transform().setPosition(car->transform().position() + Vector3{1, 0, 0});
        // The range has to be noticed before EnterCar, which refuses while no car is in range.
        frames(1);
        sistem->EnterCar();
        return car;
    }
    /// A bike tagged as the player's, with a body, standing at the spot.
    GameObject* motor(Vector3 spot, bool kinematic = false) {
        GameObject* m = GameObject::create("MotorUji");
        m->setTag("PlayerMotor");
        m->transform().setPosition(spot);
        auto* b = m->addComponent<RideBody>();
        // The box is 1 m high and centred at 0.5, so its underside lies at the object's origin and
        // the bike's y is the height of whatever it stands on.
        b->addCollider(ColliderShape::box({0.4f, 1, 1.8f}, {0, 0.5f, 0}));
        b->setKinematic(kinematic);
        return m;
    }
    // Searches the whole tree, because these buttons are not direct children of the car. The named
    // button must exist.
    Button* diKanvas(GameObject* car, const char* n) {
        return car->transform().findDeep(n)->gameObject().getComponent<Button>();
    }
    Collider* tanah = nullptr;
    CarSystem* sistem = nullptr;
    GameObject* pejalan = nullptr;
    GameObject* ui = nullptr;
};

TEST_F(CarSystemTest, CallingAgainMovesTheSameCarWithItsMotionStopped) {
    GameObject* car = panggil();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->name(), "PickupZup");
    EXPECT_TRUE(logged("🚗 [CarSystem] Mobil di-spawn LOKAL (offline)."));
    // The walker stands at the origin facing +z, and the car is put 4 m ahead.
    EXPECT_NEAR(car->transform().position().z, 4, 1e-3);
    EXPECT_NEAR(car->transform().position().y, 0, 1e-2);
    // Driven off and left rolling, the player elsewhere facing +x.
    car->getComponent<CarInteraction>()->SetActiveCar(true);
    // About 3.2 m/s, well above the 0.5 that is allowed after the second call.
    car->getComponent<Rigidbody>()->body().setVelocity({3, 0, 1});
    // A yaw of 90 degrees faces +x, so 4 m ahead of x = 20 is x = 24 while z stays 20.
    pejalan->transform().setPositionAndRotation({20, 0, 20}, Quaternion::euler(0, 90, 0));
    EXPECT_EQ(panggil(), car);
    EXPECT_TRUE(logged("🚗 [CarSystem] Mobil dipanggil ke depan player."));
    // Counts the cars in the scene: the second call must move the first car and not add another.
    EXPECT_EQ(findObjectsOfType<CarInteraction>().size(), 1u);
    EXPECT_NEAR(car->transform().position().x, 24, 0.05);
    EXPECT_NEAR(car->transform().position().z, 20, 0.05);
    EXPECT_LT(car->getComponent<Rigidbody>()->body().velocity().magnitude(), 0.5f);
}

// The view direction has to be flattened and brought back to full length. At a pitch of 80 only
// cos 80 = 0.17 of it is level, which would put the car 0.7 m ahead instead of 4. At 90 nothing
// level is left, and the heading must still come out as the yaw.
TEST_F(CarSystemTest, LookingStraightUpOrDownStillPlacesTheCarAhead) {
    struct Kasus {
        float pitch, yaw;
        Vector3 harap;
    } kasus[] = {{-80, 0, {0, 0, 4}}, {80, 90, {4, 0, 0}}, {-90, 0, {0, 0, 4}}, {90, 0, {0, 0, 4}}, {0, 180, {0, 0, -4}}};
    for (const Kasus& k : kasus) {
        sistem->Car() ? (void)0 : (void)0;
        pejalan->transform().setPositionAndRotation({0, 0, 0}, Quaternion::euler(k.pitch, k.yaw, 0));
        GameObject* car = panggil();
        ASSERT_TRUE(car);
        const Vector3 p = car->transform().position();
        EXPECT_NEAR(p.x, k.harap.x, 0.05) << k.pitch << "/" << k.yaw;
        EXPECT_NEAR(p.z, k.harap.z, 0.05) << k.pitch << "/" << k.yaw;
        // Upright whatever the head does.
        EXPECT_NEAR(car->transform().up().y, 1, 1e-3);
    }
}

TEST_F(CarSystemTest, TheGroundRaySkipsTheCarAndTheWalker) {
    GameObject* car = panggil();
    ASSERT_TRUE(car);
    // The walker's own box and the car right over the spot; the ground stays at 0.
    auto* kotak = pejalan->addComponent<BoxCollider>();
    // The box spans heights 0 to 0.6, so a ray that hit the walker would report 0.6 instead of 0.
    kotak->setSize({1, 0.6f, 1});
    kotak->setCenter({0, 0.3f, 0});
    car->transform().setPosition({0, 0, 0});
    // The body is given the same pose as the transform, so the physics step does not carry the car
    // back to where it was.
    car->getComponent<Rigidbody>()->body().setPose({{0, 0, 0}, Quaternion::identity()});
    frames(1);
    // Brings the colliders up to date with the transforms, since the ray below tests the physics
    // scene.
    Physics::syncTransforms();
    EXPECT_NEAR(sistem->GetGroundY(0, 0, 0), 0, 1e-2);
    // A roof of scenery over the spot is ground.
    RidePhysics::addStatic(ColliderShape::box({2, 0.2f, 2}), {{6, 0.4f, 6}, Quaternion::identity()});
    frames(1);
    // The slab is 0.2 thick and centred at 0.4, so its top is at 0.5.
    EXPECT_NEAR(sistem->GetGroundY(6, 0, 6), 0.5f, 1e-2);
    // Nothing below within 25 m: the walker's height.
    EXPECT_NEAR(sistem->GetGroundY(900, 0, 900), 0, 1e-3);
}

TEST_F(CarSystemTest, WiringTheWalkingUiAgainKeepsOneListenerAndTheGateDecides) {
    // With the call in SetUp the UI is now wired three times. If listeners piled up, two taps
    // would run the handler six times and log one spawn and five calls.
    sistem->OnPlayerUIReady(pejalan, ui);
    sistem->OnPlayerUIReady(pejalan, ui);
    EXPECT_TRUE(tampil("Btn_SpawnMobil"));
    // No car has been called yet, so there is none in range to enter.
    EXPECT_FALSE(tampil("Btn_NaikMobil"));
    tombol("Btn_SpawnMobil")->onClick().invoke();
    tombol("Btn_SpawnMobil")->onClick().invoke();
    frames(1);
    int dibuat = 0, dipanggil = 0;
    for (const auto& l : lines) {
        // Each comparison adds 0 or 1, so the sums are the numbers of matching log lines.
        dibuat += l.find("Mobil di-spawn") != std::string::npos;
        dipanggil += l.find("Mobil dipanggil") != std::string::npos;
    }
    EXPECT_EQ(dibuat, 1);
    EXPECT_EQ(dipanggil, 1);

    // Without the feature the button hides; renting it shows the button at the next wiring.
    prefs().deleteKey("OWNED_premium2");
    sistem->OnPlayerUIReady(pejalan, ui);
    EXPECT_FALSE(tampil("Btn_SpawnMobil"));
    ASSERT_TRUE(ZupPremiumSewa::BeriSewa("premium2", 1));
    // The rental alone changes nothing on screen: the button's state is worked out when the UI is
    // wired, not followed live.
    EXPECT_FALSE(tampil("Btn_SpawnMobil"));
    sistem->OnPlayerUIReady(pejalan, ui);
    EXPECT_TRUE(tampil("Btn_SpawnMobil"));
    // No car chosen: hidden.
    prefs().setString("SELECTED_CAR_ID", "");
    sistem->OnPlayerUIReady(pejalan, ui);
    EXPECT_FALSE(tampil("Btn_SpawnMobil"));
}

TEST_F(CarSystemTest, OwnsPremium2ForACreatorARentalOrNeither) {
    prefs().deleteKey("OWNED_premium2");
    EXPECT_FALSE(CarSystem::OwnsPremium2());
    // The callback is asked at each query, so replacing it takes effect at once. One that returns
    // false counts the same as none.
    EkonomiKait::kait().kreatorLokal = [] { return true; };
    EXPECT_TRUE(CarSystem::OwnsPremium2());
    EkonomiKait::kait().kreatorLokal = [] { return false; };
    EXPECT_FALSE(CarSystem::OwnsPremium2());
    // A rental counts without the OWNED_premium2 key, which stays deleted throughout this test.
    ASSERT_TRUE(ZupPremiumSewa::BeriSewa("premium2", 1));
    EXPECT_TRUE(CarSystem::OwnsPremium2());
    // Without the feature nothing is called.
    prefs().deleteKey(ZupPremiumSewa::Kunci("premium2"));
    if (!CarSystem::OwnsPremium2()) {
        sistem->SpawnOrCallCar();
        EXPECT_FALSE(sistem->Car());
    }
}

TEST_F(CarSystemTest, EnteringTwiceOrOutOfRangeWarnsWithTheReason) {
    // No car exists yet, so the refusal names the missing range; the second refusal further down
    // names being inside already.
    sistem->EnterCar();
    EXPECT_TRUE(logged("🚗 [CarSystem] EnterCar DIBATALIN — carInRange NULL (belum deket mobil sendiri / trigger ga jalan)"));
    EXPECT_FALSE(sistem->IsInCar());
    GameObject* car = masukMobil();
    ASSERT_TRUE(sistem->IsInCar());
    EXPECT_TRUE(logged("🚗 [CarSystem] MASUK mobil. Tombol keluar 'Btn_TurunMobil' ke-wire ✅"));
    EXPECT_TRUE(car->transform().find("KameraMobil")->gameObject().activeSelf());
    EXPECT_TRUE(car->transform().find("CanvasMobil")->gameObject().activeSelf());
    EXPECT_TRUE(car->getComponent<VehicleDrive>()->enabled());
    // A car being driven must answer to forces, while a parked one is kinematic, as the leaving
    // test checks.
    EXPECT_FALSE(car->getComponent<Rigidbody>()->body().isKinematic());
    sistem->EnterCar();
    EXPECT_TRUE(logged("🚗 [CarSystem] EnterCar DIBATALIN — udah di mobil"));
}

TEST_F(CarSystemTest, LeavingPutsTheWalkerAtTheCarsSideFacingItsHeading) {
    auto* rider = GameObject::create("RiderSystem")->addComponent<RiderSystem>();
    rider->mulaiDiMotor = false;
    // Leaving works through the rider system. The walker is read back from this field afterwards,
    // because it need not be the same object as before.
    rider->activePlayerInstance = pejalan;
    std::vector<bool> mode;
    // The event is static and the lambda refers to a local vector, so the token is kept and the
    // listener removed before the test ends.
    const EventToken t = CarSystem::OnCarModeChanged.add([&](bool on) { mode.push_back(on); });
    GameObject* car = masukMobil();
    ASSERT_TRUE(sistem->IsInCar());
    frames(1);
    car->transform().setRotation(Quaternion::euler(0, 90, 0));
    car->getComponent<Rigidbody>()->body().setPose({car->transform().position(), car->transform().rotation()});
    // Taken before leaving and after the turn, so it is the exit point for the new heading.
    const Vector3 keluar = car->getComponent<CarInteraction>()->GetExitPosition();
    // Goes through the button instead of ExitCar, which also proves that entering wired it.
    diKanvas(car, "Btn_TurunMobil")->onClick().invoke();
    frames(2);
    EXPECT_FALSE(sistem->IsInCar());
    EXPECT_TRUE(logged("🚗 [CarSystem] KELUAR mobil."));
    GameObject* w = rider->activePlayerInstance.get();
    ASSERT_TRUE(w);
    EXPECT_NEAR((w->transform().position() - keluar).magnitude(), 0, 0.05);
    EXPECT_NEAR(w->transform().eulerAngles().y, 90, 0.5);
    EXPECT_TRUE(car->getComponent<Rigidbody>()->body().isKinematic());
    EXPECT_FALSE(car->transform().find("CanvasMobil")->gameObject().activeSelf());
    // The exit point lies inside the car's reach: the enter button is back.
    EXPECT_EQ(sistem->CarInRange(), car->getComponent<CarInteraction>());
    EXPECT_TRUE(tampil("Btn_NaikMobil"));
    // One event for entering and one for leaving, in that order, with no repeats.
    EXPECT_EQ(mode, (std::vector<bool>{true, false}));
    CarSystem::OnCarModeChanged.remove(t);

    // Without an exit point, 2.5 m to the right.
    CarInteraction* ia = car->getComponent<CarInteraction>();
    ia->exitPoint = nullptr;
    const Vector3 d = ia->GetExitPosition() - ia->transform().position();
    // Projecting on the car's right axis gives the sideways distance whatever the heading; the car
    // is still turned by 90 degrees here.
    EXPECT_NEAR(Vector3::dot(d, ia->transform().right()), 2.5f, 1e-3);
}

// The engine idles as the car stands, revs with the road speed while driven
// and settles back to idle once parked; the tyres are heard only when they slip.
TEST_F(CarSystemTest, TheCarIdlesRevsUpWhenDrivenAndSettlesWhenParked) {
    auto* rider = GameObject::create("RiderSystem")->addComponent<RiderSystem>();
    rider->mulaiDiMotor = false;
    rider->activePlayerInstance = pejalan;
    GameObject* car = masukMobil();
    ASSERT_TRUE(sistem->IsInCar());
    frames(2);
    auto sumber = [&](const char* n) {
        return car->transform().find(n)->gameObject().getComponent<AudioSourceComponent>();
    };
    AudioSourceComponent* mesin = sumber("SuaraMesin");
    AudioSourceComponent* ban = sumber("SuaraBan");
    ASSERT_TRUE(mesin && ban);
    // Compares the clip pointers: the car must play the shared clips and not copies made for
    // itself.
    EXPECT_EQ(mesin->clip(), CarRig::SuaraMesin());
    EXPECT_EQ(ban->clip(), CarRig::SuaraBan());
    for (AudioSourceComponent* s : {mesin, ban}) {
        EXPECT_TRUE(s->isPlaying());
        EXPECT_TRUE(s->loop());
        EXPECT_FLOAT_EQ(s->spatialBlend(), 1);
    }
    EXPECT_FLOAT_EQ(mesin->volume(), 0.5f);
    EXPECT_NEAR(mesin->pitch(), 0.8f, 1e-3);
    // The tyre loop plays all the time and is silenced by its volume, so a squeal only needs the
    // volume raised.
    EXPECT_FLOAT_EQ(ban->volume(), 0);

    CarTouchButton* gas = car->transform().findDeep("Gas")->gameObject().getComponent<CarTouchButton>();
    gas->Tekan();
    float jerit = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Keeps the loudest value of the 60 frames, so a short squeal during the pull-away is not
        // missed.
        jerit = std::max(jerit, ban->volume());
    }
    EXPECT_GT(mesin->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(jerit, 0) << "full throttle from a stand pulls away on grip, without a squeal";
    gas->Lepas();
    diKanvas(car, "Btn_TurunMobil")->onClick().invoke();
    frames(2);
    ASSERT_FALSE(sistem->IsInCar());
    // Two frames after leaving the pitch is already back at idle; it does not wind down from the
    // last speed.
    EXPECT_NEAR(mesin->pitch(), 0.8f, 1e-3) << "a parked car idles";
    EXPECT_FLOAT_EQ(mesin->volume(), 0.5f);
}

TEST_F(CarSystemTest, ThePickupPullsAwayBrakesAndStandsStillAtAnyFrameTime) {
    GameObject* car = masukMobil();
    ASSERT_TRUE(sistem->IsInCar());
    VehicleDrive* d = car->getComponent<VehicleDrive>();
    AudioSourceComponent* ban = car->transform().find("SuaraBan")->gameObject().getComponent<AudioSourceComponent>();
    Rigidbody* rb = car->getComponent<Rigidbody>();
    // Gives the car time to settle on its suspension, since the first measurement expects it to
    // stand still.
    frames(50);
    // Runs for a while at a frame time; the car's speed at the end, the loudest squeal and the
    // fastest it moved meanwhile.
    struct Lewat {
        float laju, jerit, tercepat;
    };
    auto jalan = [&](float detik, float dt) {
        Lewat l{0, 0, 0};
        // Adding a half rounds to the nearest frame count. Three seconds at 1/30 should be 90
        // frames, and plain truncation could lose one to float error.
        for (int i = 0; i < int(detik / dt + 0.5f); ++i) {
            FrameLoop::runFrames(1, dt);
            l.jerit = std::max(l.jerit, ban->volume());
            l.tercepat = std::max(l.tercepat, rb->body().velocity().magnitude());
        }
        // The speed is the value at the end of the run, while the other two are peaks over all its
        // frames.
        l.laju = d->forwardSpeed();
        return l;
    };
    for (float dt : {0.01f, 0.02f, 1.0f / 30}) {
        SCOPED_TRACE("frame " + std::to_string(dt));
        // Taken anew for each frame time, because the car has driven on in the round before.
        const Vector3 awal = car->transform().position();
        const Lewat diam = jalan(3, dt);
        EXPECT_LT(diam.tercepat, 0.05f) << "idling in place, the car does not creep or shake";
        EXPECT_LT((car->transform().position() - awal).magnitude(), 0.02f);
        EXPECT_FLOAT_EQ(diam.jerit, 0);

        d->setThrottle(true);
        const Lewat tarik = jalan(2, dt);
        d->setThrottle(false);
        // The speed after two seconds from a stand, halved, is the mean acceleration. The bounds
        // 2.5 and 5 therefore mean an end speed between 5 and 10 m/s.
        EXPECT_GT(tarik.laju / 2, 2.5f) << "a brisk pull-away";
        EXPECT_LT(tarik.laju / 2, 5.0f);
        EXPECT_FLOAT_EQ(tarik.jerit, 0) << "on grip, so the tyres stay quiet";
        EXPECT_LT(d->tyreSlip(), 0.2f);

        const float sebelum = tarik.laju;
        const Lewat lepas = jalan(1, dt);
        EXPECT_LT(lepas.laju, sebelum) << "off the pedals the engine holds it back";
        // A second of coasting may cost at most 3.5 m/s, so engine braking stays milder than the
        // brake.
        EXPECT_GT(lepas.laju, sebelum - 3.5f);

        d->setBrake(true);
        const Lewat rem = jalan(0.5f, dt);
        // More than 2 m/s lost in half a second, which is over 4 m/s² of braking.
        EXPECT_LT(rem.laju, lepas.laju - 2.0f) << "braking stops it firmly";
        EXPECT_FLOAT_EQ(rem.jerit, 0) << "without locking the wheels";
        // Standing, the brake goes into reverse: let go in time.
        while (d->forwardSpeed() > 0.5f) FrameLoop::runFrames(1, dt);
        d->setBrake(false);
        // Lets the car roll out and settle, because the next round begins by checking that it
        // stands still.
        jalan(1, dt);
    }
}

TEST_F(CarSystemTest, TouchButtonsSteerBackToCentreAndALostCanvasReleasesThem) {
    GameObject* car = masukMobil();
    VehicleDrive* d = car->getComponent<VehicleDrive>();
    auto* kiri = car->transform().findDeep("Kiri")->gameObject().getComponent<CarTouchButton>();
    auto* gas = car->transform().findDeep("Gas")->gameObject().getComponent<CarTouchButton>();
    kiri->Tekan();
    EXPECT_FLOAT_EQ(d->steerInput(), -1);
    kiri->Lepas();
    EXPECT_FLOAT_EQ(d->steerInput(), 0);
    gas->Tekan();
    EXPECT_FLOAT_EQ(d->throttleInput(), 1);
    // The pedal is still held here. Hiding the canvas must release it by itself, and within this
    // very call, since no frame runs before the checks.
    car->transform().find("CanvasMobil")->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(d->throttleInput(), 0);
    EXPECT_FALSE(gas->Ditekan());
}

// ------------------------------------------------------------------ bed

TEST_F(CarSystemTest, TheBikeIsFetchedFromAfarAndRidesAlongInTheSameFrame) {
    // Far from the car, so loading must not depend on the bike being near.
    GameObject* m = motor({200, 0, 0});
    GameObject* car = masukMobil();
    sistem->LoadMotorToCar();
    ASSERT_TRUE(sistem->MotorLoaded());
    EXPECT_TRUE(logged("🚗 [CarSystem] Motor 'MotorUji' diangkut ke bak. rb='MotorUji' kinematic=True | posisimotor="));
    const Transform* bak = car->getComponent<CarInteraction>()->posisimotor.get();
    EXPECT_NEAR((m->transform().position() - bak->position()).magnitude(), 0, 1e-3);
    // With its colliders on, the carried bike would push against the bed it stands in.
    EXPECT_FALSE(m->getComponent<RideBody>()->collidersEnabled());
    EXPECT_FALSE(diKanvas(car, "Btn_NaikanMotorKeMobil")->gameObject().activeSelf());
    EXPECT_TRUE(diKanvas(car, "Btn_TurunkanMotor")->gameObject().activeSelf());
    // Called elsewhere: the bike is on the bed when the call returns.
    pejalan->transform().setPosition({-30, 0, 10});
    // Called directly and not through panggil, which would run a frame and hide a bike that only
    // catches up in a later update.
    sistem->SpawnOrCallCar();
    EXPECT_NEAR((m->transform().position() - bak->position()).magnitude(), 0, 1e-3);
}

TEST_F(CarSystemTest, UnloadingSetsTheBikeOnTheFirstSurfaceBesideTheCar) {
    struct Kasus {
        const char* nama;
        float atas;  // top of a block at the spot; <-100 for none (and no ground)
        float harapY;
    } kasus[] = {{"datar", 0, 0.2f}, {"lereng", 0.7f, 0.9f}, {"tembok", 2.5f, 2.7f}};
    for (const Kasus& k : kasus) {
        GameObject* m = motor({50, 0, 50});
        GameObject* car = masukMobil();
        // Worked out in each round, because the car is called in front of a walker who has moved
        // since the last one.
        const Vector3 spot = car->transform().position() + car->transform().right() * 2.5f;
        // The block is centred at half its height, so its top is at atas. The bike is expected 0.2
        // above that: 0.7 gives 0.9 and 2.5 gives 2.7.
        if (k.atas > 0) RidePhysics::addStatic(ColliderShape::box({1, k.atas, 1}), {{spot.x, k.atas / 2, spot.z}, Quaternion::identity()});
        frames(1);
        sistem->LoadMotorToCar();
        sistem->UnloadMotorFromCar();
        EXPECT_FALSE(sistem->MotorLoaded());
        EXPECT_NEAR(m->transform().position().y, k.harapY, 0.02) << k.nama;
        EXPECT_NEAR(m->transform().position().x, spot.x, 0.02) << k.nama;
        // Loading switched the colliders off and made the body kinematic; unloading has to undo
        // both, or the bike could not be ridden.
        EXPECT_TRUE(m->getComponent<RideBody>()->collidersEnabled());
        EXPECT_FALSE(m->getComponent<RideBody>()->isKinematic());
        // EnterCar refuses while the walker is inside, so the next round needs the car left first.
        sistem->ExitCar();
        // Untagged before it is destroyed, so that a search for the player's bike in the next
        // round finds the new one.
        m->setTag("Untagged");
        destroy(m);
        frames(1);
    }
    EXPECT_TRUE(logged("🚗 [CarSystem] Motor diturunkan di samping truk."));
}

TEST_F(CarSystemTest, UnloadingOverNothingKeepsTheCarsHeight) {
    destroy(&ColliderComponent::of(tanah)->gameObject());
    GameObject* m = motor({0, 5, 30}, true);
    GameObject* car = masukMobil();
    // With the ground gone a dynamic car would fall during the frame, and its height is what the
    // bike is compared with.
    car->getComponent<Rigidbody>()->body().setMotion(BodyMotion::Kinematic);
    car->transform().setPosition({0, 3, 0});
    car->getComponent<Rigidbody>()->body().setPose({{0, 3, 0}, car->transform().rotation()});
    frames(1);
    sistem->LoadMotorToCar();
    sistem->UnloadMotorFromCar();
    // Without a surface the bike gets the car's own height, with no 0.2 lift added; the tolerance
    // is too small to hide one.
    EXPECT_NEAR(m->transform().position().y, car->transform().position().y, 0.02);
    // A bike that was kinematic stays so.
    EXPECT_TRUE(m->getComponent<RideBody>()->isKinematic());
}

TEST_F(CarSystemTest, MountingTheCarriedBikeReleasesItWhereItStands) {
    GameObject* m = motor({10, 0, 0});
    GameObject* car = masukMobil();
    sistem->LoadMotorToCar();
    sistem->ExitCar();
    // Noted after leaving the car, as the place the bike must keep when it is released.
    const Vector3 diBak = m->transform().position();
    // Another bike mounted: nothing changes.
    GameObject* lain = GameObject::create("Lain");
    // The notice carries the object that was mounted, and only the carried bike itself ends the
    // transport.
    sistem->NotifyMotorMounted(lain);
    EXPECT_TRUE(sistem->MotorLoaded());
    sistem->NotifyMotorMounted(m);
    EXPECT_FALSE(sistem->MotorLoaded());
    EXPECT_TRUE(logged("🏍️ [CarSystem] Motor di-mount pas keangkut → auto-lepas dari bak (biar bisa turun normal)."));
    EXPECT_NEAR((m->transform().position() - diBak).magnitude(), 0, 1e-3);
    EXPECT_TRUE(m->getComponent<RideBody>()->collidersEnabled());
    // The car moved later leaves the bike where it was.
    car->transform().setPosition({40, 0, 40});
    frames(2);
    // The tolerance is wider than before because the bike is a free body again and may settle a
    // little in these frames.
    EXPECT_NEAR((m->transform().position() - diBak).magnitude(), 0, 0.2);
}

// Speed is taken as a share of the top speed, scaled from 0.3..0.8 to 0..1, clamped and squared.
// For 16.5 of 30 the share is 0.55, which scales to 0.5 and gives 0.25; 24 is exactly 0.8 and
// gives 1, as does anything faster.
TEST(FreeOrbitCarFeel, SpeedFeelRisesFromThirtyToEightyPercent) {
    struct Kasus {
        float v, harap;
    } kasus[] = {{0, 0}, {9, 0}, {16.5f, 0.25f}, {24, 1}, {40, 1}};
    for (const Kasus& k : kasus) EXPECT_NEAR(FreeOrbitCar::Feel(k.v, 30), k.harap, 1e-4) << k.v;
    // A top speed of zero must give no effect instead of a division by zero.
    EXPECT_EQ(FreeOrbitCar::Feel(10, 0), 0);
}

}  // namespace
}  // namespace zup::game::test
