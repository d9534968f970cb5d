// A car's bed and doors in a room of loopback clients: the owner's bike rides
// on every copy of his car (late joiners too, until it is unloaded), nobody
// else can put a bike on it or move its doors, and copies roll and sound from
// their movement.
#include "../netsync/SyncRoomFixture.h"

#include "game/cars/CarBedSync.h"
#include "game/cars/CarDatabaseManager.h"
#include "game/cars/CarDoorAnimator.h"
#include "game/cars/CarInteraction.h"
#include "game/cars/CarRemoteEngineSound.h"
#include "game/cars/CarRig.h"
#include "game/cars/CarsInstall.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/ride/RideBody.h"
#include "platform/audio/AudioSourceComponent.h"

namespace zup::game::test {
namespace {

// Each entry of pemain is a client with its own object factory, and all of them live in this one
// process. An object built by one client is matched with its copies elsewhere by view id.
// PenjagaRPC::JumlahDitolak is a static shared by the clients, so a forged call refused by two
// receivers raises it by two.
class CarBedRoom : public SyncRoom {
protected:
    void SetUp() override {
        SyncRoom::SetUp();
        PartPrefabLoader::Reset();
        installCars();
        // A static switch, so TearDown() has to clear it for the tests that follow.
        CarRig::SelaluPasang = true;
        auto* db = GameObject::create("CarDatabaseManager")->addComponent<CarDatabaseManager>();
        db->allDatabases = CarModDatabase::MuatSemua();
        // A bare bike for the bed tests: a body with one box collider, registered under a name so
        // that the network factory can build it on each client alike.
        Resources::registerTemplate("Uji/Motor", [](GameObject& root) {
            root.setName("MotorUji");
            root.addComponent<RideBody>()->addCollider(ColliderShape::box({0.4f, 1, 1.8f}));
        });
    }
    void TearDown() override {
        CarRig::SelaluPasang = false;
        SyncRoom::TearDown();
    }
    // Spawns as client i, which makes that client the owner. The result can be null, so the tests
    // assert it before use.
    GameObject* buat(size_t i, const std::string& templat, Vector3 di = {}) {
        return pemain[i].pabrik->buatJaringan(templat, di, Quaternion::identity(), {});
    }
    // Finds client i's own object for a view id. The copy exists only after the spawn has
    // travelled, so let some time pass with langkah() first.
    GameObject* salinanDi(size_t i, int viewId) { return pemain[i].pabrik->objectOfView(viewId); }
    static int idOf(GameObject* go) { return BikeNetView::of(*go)->viewId(); }
    // The world position of the car's bike mount, against which a loaded bike is measured. The car
    // must have its CarInteraction and mount point.
    static Vector3 bak(GameObject* car) { return car->getComponent<CarInteraction>()->posisimotor->position(); }
    static float jauh(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
};

TEST_F(CarBedRoom, TheOwnersBikeRidesOnEveryCopyAndALateJoinerUntilItIsUnloaded) {
    masuk("a");
    masuk("b");
    GameObject* car = buat(0, "CarPrefabs/PickupZup");
    // Starts about 42 m from the car, so the bike can only be found on the bed if loading put it
    // there.
    GameObject* bike = buat(0, "Uji/Motor", {30, 0, 30});
    ASSERT_TRUE(car && bike);
    // Gives both spawns time to reach the second client, so that the car and the bike named by the
    // call exist there when it arrives.
    langkah(0.3f);
    car->getComponent<CarBedSync>()->BroadcastLoaded(idOf(bike));
    langkah(0.3f);
    GameObject* carB = salinanDi(1, idOf(car));
    GameObject* bikeB = salinanDi(1, idOf(bike));
    ASSERT_TRUE(carB && bikeB);
    EXPECT_EQ(carB->getComponent<CarBedSync>()->LoadedMotorViewID(), idOf(bike));
    EXPECT_LT(jauh(bikeB->transform().position(), bak(carB)), 1e-3);

    // A later joiner gets the buffered call.
    masuk("c");
    langkah(0.5f);
    GameObject* carC = salinanDi(2, idOf(car));
    GameObject* bikeC = salinanDi(2, idOf(bike));
    ASSERT_TRUE(carC && bikeC);
    EXPECT_EQ(carC->getComponent<CarBedSync>()->LoadedMotorViewID(), idOf(bike));
    EXPECT_LT(jauh(bikeC->transform().position(), bak(carC)), 1e-3);

    // Unloaded: 0 reaches everyone, and the buffered call is gone for the next joiner.
    car->getComponent<CarBedSync>()->BroadcastUnloaded();
    langkah(0.3f);
    EXPECT_EQ(carB->getComponent<CarBedSync>()->LoadedMotorViewID(), 0);
    masuk("d");
    langkah(0.5f);
    GameObject* carD = salinanDi(3, idOf(car));
    ASSERT_TRUE(carD);
    EXPECT_EQ(carD->getComponent<CarBedSync>()->LoadedMotorViewID(), 0);
    // Not one call in this test was forged, so a refusal here would mean that the guard also
    // blocks the owner or a replayed call.
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 0);
}

TEST_F(CarBedRoom, NobodyButTheOwnerPutsABikeOnTheBedAndOnlyHisOwnBike) {
    masuk("a");
    masuk("b");
    NetClient& c = masuk("c");
    GameObject* car = buat(0, "CarPrefabs/PickupZup");
    GameObject* bikeC = buat(2, "Uji/Motor", {10, 0, 0});
    ASSERT_TRUE(car && bikeC);
    langkah(0.5f);
    GameObject* carB = salinanDi(1, idOf(car));
    ASSERT_TRUE(carB);
    LogCapture log;
    // The guard's counter is cumulative, so the refusals are measured from this point.
    const int sebelum = PenjagaRPC::JumlahDitolak;
    // Sent straight from client c under the car's view id, without going through its CarBedSync.
    // The bike really is c's own, so the refusal must rest on who owns the car.
    c.rpc(idOf(car), CarBedSync::RPC_BAK, RpcTarget::Others, NetArray{NetValue(int32_t(idOf(bikeC)))});
    langkah(0.3f);
    EXPECT_EQ(carB->getComponent<CarBedSync>()->LoadedMotorViewID(), 0);
    EXPECT_EQ(car->getComponent<CarBedSync>()->LoadedMotorViewID(), 0);
    // The target is Others, so a and b each receive the forged call and each refuse it.
    EXPECT_GE(PenjagaRPC::JumlahDitolak, sebelum + 2);

    // The owner naming another player's bike: refused on the copy and cleared to 0.
    car->getComponent<CarBedSync>()->BroadcastLoaded(idOf(bikeC));
    langkah(0.3f);
    EXPECT_EQ(carB->getComponent<CarBedSync>()->LoadedMotorViewID(), 0);
    EXPECT_GE(hitung(log, "bukan milik pemilik mobil #1"), 1);
    // The bike was spawned 10 m to the side. Being more than 5 m from the bed shows that it was
    // never pulled onto it, not even for a moment that left it there.
    EXPECT_GT(jauh(salinanDi(1, idOf(bikeC))->transform().position(), bak(carB)), 5);
}

TEST_F(CarBedRoom, DoorsFollowTheOwnerOnlyAndAJoinerSeesThemOpen) {
    masuk("a");
    masuk("b");
    NetClient& c = masuk("c");
    GameObject* car = buat(0, "CarPrefabs/PickupZup");
    ASSERT_TRUE(car);
    langkah(0.5f);
    CarDoorAnimator* pintuB = salinanDi(1, idOf(car))->getComponent<CarDoorAnimator>();
    car->getComponent<CarDoorAnimator>()->SetOpen(true, true);
    // Long enough for the swing to finish on the copy: Progress() must have reached its end value
    // of 1, not just be on its way.
    langkah(0.8f);
    EXPECT_TRUE(pintuB->IsOpen());
    EXPECT_FLOAT_EQ(pintuB->Progress(), 1);
    const int sebelum = PenjagaRPC::JumlahDitolak;
    // A stranger tries to shut the open doors. Both a and b must refuse, and the owner's own car
    // is checked as well as the copy.
    c.rpc(idOf(car), CarDoorAnimator::RPC_PINTU, RpcTarget::Others, NetArray{NetValue(false)});
    langkah(0.3f);
    EXPECT_TRUE(pintuB->IsOpen());
    EXPECT_TRUE(car->getComponent<CarDoorAnimator>()->IsOpen());
    EXPECT_GE(PenjagaRPC::JumlahDitolak, sebelum + 2);

    // This client joins after the doors were opened and after the forged close, so it must receive
    // the owner's state and not the stranger's.
    masuk("d");
    langkah(1.0f);
    GameObject* carD = salinanDi(3, idOf(car));
    ASSERT_TRUE(carD);
    EXPECT_TRUE(carD->getComponent<CarDoorAnimator>()->IsOpen());
}

TEST_F(CarBedRoom, ACopyStandingStillIsSilentAtIdleAndItsWheelsStayPut) {
    masuk("a");
    masuk("b");
    GameObject* car = buat(0, "CarPrefabs/PickupZup");
    langkah(0.5f);
    GameObject* carB = salinanDi(1, idOf(car));
    ASSERT_TRUE(carB);
    auto* suara = carB->getComponent<CarRemoteEngineSound>();
    EXPECT_TRUE(suara->Active());
    // The remote sound works on copies only; on the owner's own car the component is switched off.
    EXPECT_FALSE(car->getComponent<CarRemoteEngineSound>()->enabled());
    EXPECT_TRUE(carB->getComponent<RemoteWheelSpin>()->Active());
    // Kept so that the same wheel can be compared half a second later. A car at rest must not
    // creep, even by rounding in the synced position.
    const Quaternion roda = carB->transform().findDeep("Roda_DepanKiri")->localRotation();
    langkah(0.5f);
    EXPECT_NEAR(suara->Speed(), 0, 1e-3);
    auto* mesin = carB->transform().findDeep("SuaraMesin")->gameObject().getComponent<AudioSourceComponent>();
    // 0.8 is the pitch at speed 0, the same value that EnginePitch(0) gives in the last test.
    EXPECT_NEAR(mesin->pitch(), 0.8f, 1e-3);
    EXPECT_NEAR(Quaternion::angle(roda, carB->transform().findDeep("Roda_DepanKiri")->localRotation()), 0, 1e-3);
}

TEST_F(CarBedRoom, ACopyDrivenAwayByItsOwnerRevsUpAndItsTyresAreHeard) {
    masuk("a");
    masuk("b");
    GameObject* car = buat(0, "CarPrefabs/PickupZup");
    langkah(0.5f);
    GameObject* carB = salinanDi(1, idOf(car));
    ASSERT_TRUE(carB);
    // Looks a sound source up by object name anywhere below the copy. The result of the search is
    // used unchecked, so both names must exist in the template.
    auto sumber = [&](const char* n) {
        return carB->transform().findDeep(n)->gameObject().getComponent<AudioSourceComponent>();
    };
    AudioSourceComponent* mesin = sumber("SuaraMesin");
    AudioSourceComponent* ban = sumber("SuaraBan");
    EXPECT_EQ(mesin->clip(), CarRig::SuaraMesin());
    EXPECT_EQ(ban->clip(), CarRig::SuaraBan());
    // Both loops already play while the car stands. Movement is heard through pitch and volume,
    // not by starting a clip.
    EXPECT_TRUE(mesin->isPlaying());
    EXPECT_TRUE(ban->isPlaying());
    EXPECT_FLOAT_EQ(mesin->volume(), 0.5f);
    // The owner's car goes off at 12 m/s.
    for (int i = 0; i < 60; ++i) {
        // Each pass moves the car 0.24 m, 14.4 m in all. The 0.02 has to match the time step of
        // langkah(), otherwise the speed is no longer 12 m/s.
        car->transform().setPosition(car->transform().position() + Vector3{0, 0, 12 * 0.02f});
        langkah();
    }
    EXPECT_GT(mesin->pitch(), 1.1f);
    EXPECT_GT(ban->volume(), 0.2f);
    EXPECT_FLOAT_EQ(mesin->volume(), 0.5f) << "the copy's engine keeps the level it was given";
}

TEST(RemoteWheelSpinAngle, TurnsWithTheMovementAndBackwardsWhenReversing) {
    const Vector3 maju{0, 0, 1};
    // The angle is distance over radius in degrees: 0.2 / 0.4 is 0.5 rad, about 28.65, and
    // negative when moving against maju. The 0.0003 m case would come to 0.043 degrees, well above
    // the tolerance, so its expected 0 shows that tiny movements are dropped.
    struct Kasus {
        Vector3 gerak;
        float harap;
    } kasus[] = {{{0, 0, 0}, 0}, {{0, 0, 0.0003f}, 0}, {{0, 0, 0.2f}, 0.2f / 0.4f * 57.29578f}, {{0, 0, -0.2f}, -0.2f / 0.4f * 57.29578f}};
    for (const Kasus& k : kasus) EXPECT_NEAR(RemoteWheelSpin::Angle(k.gerak, maju, 0.02f, 0.4f), k.harap, 1e-3) << k.gerak.z;
    EXPECT_FLOAT_EQ(CarRemoteEngineSound::EnginePitch(0), 0.8f);
    EXPECT_FLOAT_EQ(CarRemoteEngineSound::TyrePitch(25), 1.3f);
    // Tyre volume grows with speed up to the level passed in: 7.5 gives half of 0.5, and at 30 it
    // is held at 0.5.
    EXPECT_FLOAT_EQ(CarRemoteEngineSound::TyreVolume(7.5f, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(CarRemoteEngineSound::TyreVolume(30, 0.5f), 0.5f);
}

}  // namespace
}  // namespace zup::game::test
