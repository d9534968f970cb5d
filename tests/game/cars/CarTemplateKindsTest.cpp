// The car's driving parts come from its template: the shipped cars carry them
// with their settings and links (into each copy), the lobby's car stays a model,
// and a template with bad settings (a downloaded pack) still makes a car, each
// fault logged under the component's tag and the field left at its default.
#include "CarFixture.h"

#include "game/cars/CarBedSync.h"
#include "game/cars/CarCinematicToggle.h"
#include "game/cars/CarDoorAnimator.h"
#include "game/cars/CarInteraction.h"
#include "game/cars/CarRemoteEngineSound.h"
#include "game/cars/CarRig.h"
#include "game/cars/CarStabilizer.h"
#include "game/cars/CarTouchButton.h"
#include "game/cars/FreeOrbitCar.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/physics/RaycastWheel.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/vehicle/VehicleDrive.h"
#include "platform/vehicle/VehicleSound.h"

namespace zup::game::test {
namespace {

// Cars are made from templates registered under CarPrefabs/, then looked at after a frame has run.
// The static flag CarRig::SelaluPasang chooses the outcome: tests that set it find the driving
// parts on the car, tests that leave it off find them stripped.
class CarTemplateKindsTest : public CarFixture {
protected:
    void TearDown() override {
        // The flag is static and outlives the test object. Left on, it would give driving parts to
        // the lobby tests, which count on it being off and never set it themselves.
        CarRig::SelaluPasang = false;
        CarFixture::TearDown();
    }
    // Goes by way of the registered template, so the result is an instantiated copy and not the
    // template itself. An id without a template gives null, so callers assert before they use the
    // car.
    GameObject* buat(const std::string& id) {
        auto* t = Resources::loadTemplate("CarPrefabs/" + id);
        return t ? instantiate(*t) : nullptr;
    }
    bool adaPeringatan() const {
        // One matching line is enough. The phrases cover a refused value, a setting name nobody
        // knows and something that could not be carried into a copy.
        for (const auto& l : lines)
            if (l.find("default is kept") != std::string::npos || l.find("unknown setting") != std::string::npos ||
                l.find("cannot be copied") != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(CarTemplateKindsTest, ShippedCarsCarryTheirDrivingPartsLinkedInsideEachCopy) {
    // Set before the car is made, since it decides whether the driving parts stay on it.
    CarRig::SelaluPasang = true;
    // The three cars are held to the same numbers. The one difference between them is the pickup's
    // middle door.
    for (const char* id : {"PickupZup", "SedanZup", "JipLimited"}) {
        SCOPED_TRACE(id);
        GameObject* car = buat(id);
        ASSERT_NE(car, nullptr);
        frames(1);
        Rigidbody* rb = car->getComponent<Rigidbody>();
        ASSERT_NE(rb, nullptr);
        // 1300 and this box size are also what remains in BadSettingsAreLoggedAndLeaveTheDefault
        // once a pack's own values are refused, so a change of these defaults touches both tests.
        EXPECT_FLOAT_EQ(rb->body().mass(), 1300);
        EXPECT_EQ(car->getComponent<BoxCollider>()->size(), (Vector3{1.76f, 0.9f, 4.9f}));
        VehicleDrive* d = car->getComponent<VehicleDrive>();
        ASSERT_NE(d, nullptr);
        // A car that was just made is parked: the drive is there but starts switched off.
        EXPECT_FALSE(d->enabled());
        // A link copied as it stood would still point at the template's wheel. Asking for a child
        // of this very car catches that, as well as a link left empty.
        for (WheelCollider* w : {d->frontLeft.get(), d->frontRight.get(), d->rearLeft.get(), d->rearRight.get()}) {
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->transform().isChildOf(car->transform()));
            RaycastWheel* r = w->wheel();
            ASSERT_NE(r, nullptr);
            EXPECT_FLOAT_EQ(r->radius(), 0.38f);
            EXPECT_FLOAT_EQ(r->suspensionDistance(), 0.25f);
            EXPECT_FLOAT_EQ(r->spring(), 45000);
            EXPECT_FLOAT_EQ(r->damper(), 4500);
            EXPECT_FLOAT_EQ(r->targetPosition(), 0.5f);
            EXPECT_FLOAT_EQ(r->mass(), 20);
        }
        // Left is negative x and front is positive z, so a swapped wheel link shows up here even
        // though all four wheels share the same settings.
        EXPECT_EQ(d->frontLeft->transform().localPosition(), (Vector3{-0.82f, 0.5f, 1.55f}));
        ASSERT_TRUE(d->brakeLights);
        EXPECT_EQ(d->brakeLights->name(), "LampuBelakang_Kiri");
        EXPECT_TRUE(d->brakeLights->transform().isChildOf(car->transform()));
        EXPECT_FALSE(d->brakeLights->activeSelf()) << "parked: the brake light is out";
        VehicleSound* s = car->getComponent<VehicleSound>();
        ASSERT_NE(s, nullptr);
        // Compared by address: the sound must listen to the drive on this copy, not to one of the
        // same kind elsewhere.
        EXPECT_EQ(s->drive.get(), d);
        ASSERT_TRUE(s->engineSource && s->tyreSource);
        EXPECT_EQ(s->engineSource->clip(), CarRig::SuaraMesin());
        EXPECT_EQ(s->tyreSource->clip(), CarRig::SuaraBan());
        EXPECT_EQ(s->engineSource->voice().rolloffMode(), AudioRolloff::Linear);
        EXPECT_FLOAT_EQ(s->engineSource->voice().maxDistance(), 80);
        // The tyre sound starts at volume 0, so a parked car makes no skidding noise.
        EXPECT_FLOAT_EQ(s->tyreSource->voice().volume(), 0);
        auto* ia = car->getComponent<CarInteraction>();
        ASSERT_TRUE(ia->carCamera && ia->carCanvas);
        EXPECT_EQ(ia->carCamera->name(), "KameraMobil");
        EXPECT_FLOAT_EQ(ia->carCamera->getComponent<Camera>()->depth, 10);
        // The orbit camera has to follow this copy. A target that still named the template's
        // transform would fail the comparison.
        EXPECT_EQ(ia->carCamera->getComponent<FreeOrbitCar>()->target.get(), &car->transform());
        EXPECT_NE(ia->carCanvas->getComponent<Canvas>(), nullptr);
        const auto tombol = ia->carCanvas->getComponentsInChildren<CarTouchButton>(true);
        // The same count returns below for hideOnCinematic, so a button added to the canvas means
        // revisiting both numbers.
        ASSERT_EQ(tombol.size(), 8u);
        EXPECT_EQ(car->transform().findDeep("Kanan")->gameObject().getComponent<CarTouchButton>()->action,
                  CarTouchButton::CarAction::BelokKanan);
        auto* sinema = ia->carCanvas->getComponent<CarCinematicToggle>();
        ASSERT_TRUE(sinema && sinema->cinematicButton);
        EXPECT_EQ(sinema->cinematicButton->gameObject().name(), "Btn_Sinematik");
        EXPECT_EQ(sinema->hideOnCinematic.size(), 8u);
        auto* pintu = car->getComponent<CarDoorAnimator>();
        ASSERT_TRUE(pintu && pintu->leftDoor && pintu->rightDoor);
        EXPECT_TRUE(pintu->leftDoor->isChildOf(car->transform()));
        EXPECT_EQ(pintu->rightOpen, (Vector2{0.95f, 1.02f}));
        // The expected value comes from the id: true for PickupZup, false for SedanZup and
        // JipLimited, so a middle door on the wrong car fails as well as a missing one.
        EXPECT_EQ(bool(pintu->middleDoor), std::string(id) == "PickupZup");
        auto* putar = car->getComponent<RemoteWheelSpin>();
        ASSERT_NE(putar, nullptr);
        EXPECT_EQ(putar->wheelMeshes.size(), 4u);
        // The field's default axis is x, as the faulty pack's test shows. Finding y here proves
        // that the template's setting was read.
        EXPECT_EQ(putar->spinAxis, (Vector3{0, 1, 0}));
        for (bool ada : {car->getComponent<CarBedSync>() != nullptr, car->getComponent<CarStabilizer>() != nullptr,
                         car->getComponent<VehicleLayerApplier>() != nullptr,
                         car->getComponent<CarRemoteEngineSound>() != nullptr})
            EXPECT_TRUE(ada);
    }
    // Looked at after the loop, so a warning from any of the three cars fails the test.
    EXPECT_FALSE(adaPeringatan());
}

TEST_F(CarTemplateKindsTest, TheLobbysCarStaysAModel) {
    GameObject* car = buat("PickupZup");
    ASSERT_NE(car, nullptr);
    frames(1);
    // Each part is paired with a word for it, so a failure names the part that was left behind
    // instead of just printing true.
    const std::pair<const char*, bool> bagian[] = {
        {"body", car->getComponent<Rigidbody>() != nullptr},
        {"drive", car->getComponent<VehicleDrive>() != nullptr},
        {"sound", car->getComponent<VehicleSound>() != nullptr},
        {"doors", car->getComponent<CarDoorAnimator>() != nullptr},
        {"wheels", !car->getComponentsInChildren<WheelCollider>(true).empty()},
        {"camera", !car->getComponentsInChildren<Camera>(true).empty()},
        {"canvas", !car->getComponentsInChildren<Canvas>(true).empty()},
    };
    for (const auto& [nama, ada] : bagian) EXPECT_FALSE(ada) << nama;
    // Only the walker's proximity trigger stays: nothing solid on the shop's turntable.
    for (auto* c : car->getComponentsInChildren<ColliderComponent>(true)) EXPECT_TRUE(c->isTrigger()) << c->gameObject().name();
    // The paint and the bed's room sync stay: the shop paints it, the room may still name it.
    EXPECT_NE(car->getComponent<CarBedSync>(), nullptr);
    // The door's node belongs to the model and stays, although the component that would swing it
    // is gone.
    EXPECT_NE(car->transform().findDeep("PintuKiri"), nullptr);
}

// A pack's car whose parts overlap (one node named as camera, wheel and sound, the canvas under it,
// the root named as its own camera): the lobby's model is still made, without its driving parts.
TEST_F(CarTemplateKindsTest, TheLobbyStripsOverlappingPartsOfAPacksCar) {
    // Every link leads to the same small branch: Aneh is camera, wheel and both sound sources, and
    // Kanvas hangs below it. Once Aneh is removed, the remaining links and the canvas refer to
    // something already taken away, and stripping has to cope with that.
    const std::string teks = R"({"camera": "Aneh", "canvas": "Kanvas",
      "nodes": [{"name": "Aneh", "components": [{"kind": "WheelCollider"}, {"kind": "AudioSource"}],
                 "children": [{"name": "Kanvas", "components": [{"kind": "WheelCollider"}]}]}],
      "components": [{"kind": "VehicleSound", "settings": {"engineSource": "Aneh", "tyreSource": "Aneh"}}]})";
    // The second text has no nodes and names the root as its own camera and canvas. Removing
    // whatever is named there would remove the car itself, so the car must survive.
    for (const std::string& t : {teks, std::string(R"({"camera": "Ganjil", "canvas": "Ganjil"})")}) {
        // The text is captured by value, so the registered builder keeps its own copy and does not
        // lean on the loop's list.
        Resources::registerTemplate("CarPrefabs/Ganjil", [t](GameObject& r) {
            std::string e;
            EXPECT_TRUE(CarTemplates::Bangun(r, "Ganjil", t, e)) << e;
        });
        GameObject* car = buat("Ganjil");
        ASSERT_NE(car, nullptr);
        frames(1);
        // Zero children means the whole Aneh branch went, Kanvas included. For the second text it
        // shows that nothing was added.
        EXPECT_EQ(car->transform().childCount(), 0u);
        EXPECT_EQ(car->getComponent<VehicleSound>(), nullptr);
    }
}

// A pack's car with faulty settings: every fault a line under its tag, the field at its default.
TEST_F(CarTemplateKindsTest, BadSettingsAreLoggedAndLeaveTheDefault) {
    // With the flag off the parts would be stripped, and there would be no fields left to compare
    // with their defaults.
    CarRig::SelaluPasang = true;
    // The faults are of different sorts: a wrong type ("ya" for a boolean), a number out of range
    // (mass -5), a name that is not there (Hilang), and values that clash only with each other
    // (minDistance 20 over maxDistance 5). Good values such as damper 10 and frontRight WC stand
    // among them.
    const std::string teks = R"({"carName": "Rusak",
      "body": {"mass": -5, "kinematic": "ya", "box": {"size": [0, 1, 1], "center": "x"}},
      "nodes": [
        {"name": "WC", "components": [{"kind": "WheelCollider", "settings": {"radius": "besar", "spring": 1e30, "damper": 10}}]},
        {"name": "Src", "components": [{"kind": "AudioSource", "settings": {"clip": "Klakson", "volume": 3, "rolloff": "miring", "minDistance": 20, "maxDistance": 5}}]},
        {"name": "Kam", "components": [{"kind": "FreeOrbitCar", "settings": {"distance": 50, "maxDistance": 4, "baseFOV": 90, "maxFOV": 60, "target": "Tidak", "yMinLimit": 95}}]},
        {"name": "Btn", "components": [{"kind": "CarTouchButton", "settings": {"action": "Terbang", "debugLog": 1}}]}
      ],
      "components": [
        {"kind": "VehicleDrive", "settings": {"frontLeft": "Src", "rearLeft": 5, "frontRight": "WC", "gearRatios": [], "maxSpeed": 1e9, "entah": 1}},
        {"kind": "RemoteWheelSpin", "settings": {"wheelMeshes": ["WC", "Hilang"], "spinAxis": [0, 0, 0]}},
        {"kind": "VehicleLayerApplier", "settings": {"reapplyAt": [1, -3]}}
      ]})";
    // Starts non-empty on purpose. The builder clears it, so if the builder never ran, the
    // assertion that it is empty fails instead of passing by accident.
    std::string e = "not built";
    // The builder writes its error to this test's locals by reference, so it can be used only
    // while the test is running.
    Resources::registerTemplate("CarPrefabs/Rusak", [&](GameObject& r) {
        e.clear();
        CarTemplates::Bangun(r, "Rusak", teks, e);
    });
    GameObject* root = buat("Rusak");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(e.empty()) << e;
    frames(1);
    // After the tag comes the object that carries the component: parts on the root report as
    // Rusak, parts on a node report under the node's name, such as WC or Src.
    for (const char* baris : {
             "[Rigidbody] Rusak: 'mass' must be a number from 1 to 100000",
             "[Rigidbody] Rusak: 'kinematic' must be true or false",
             "[BoxCollider] Rusak: 'center' must be three numbers",
             "[BoxCollider] Rusak: 'size' must be above zero",
             "[WheelCollider] WC: 'radius' must be a number",
             "[WheelCollider] WC: 'spring' must be a number from 0 to 10000000",
             "[AudioSource] Src: 'clip' names no car sound 'Klakson'",
             "[AudioSource] Src: 'volume' must be a number from 0 to 1",
             "[AudioSource] Src: 'rolloff' must be linear or logarithmic",
             "[AudioSource] Src: 'maxDistance' must not be under minDistance",
             "[FreeOrbitCar] Kam: 'distance' must lie between minDistance and maxDistance",
             "[FreeOrbitCar] Kam: 'baseFOV' must not be above maxFOV",
             "[FreeOrbitCar] Kam: 'target' names no object 'Tidak' of the car",
             "[FreeOrbitCar] Kam: 'yMinLimit' must be a number from -89 to 89",
             "[CarTouchButton] Btn: 'action' names no car action 'Terbang'",
             "[CarTouchButton] Btn: 'debugLog' must be true or false",
             "[VehicleDrive] Rusak: 'frontLeft' names an object without a WheelCollider",
             "[VehicleDrive] Rusak: 'rearLeft' must name an object of the car",
             "[VehicleDrive] Rusak: 'gearRatios' must be a non-empty list",
             "[VehicleDrive] Rusak: 'maxSpeed' must be a number from 1 to 200",
             "[VehicleDrive] Rusak: unknown setting 'entah' is ignored.",
             "[RemoteWheelSpin] Rusak: 'wheelMeshes' names no object 'Hilang' of the car",
             "[RemoteWheelSpin] Rusak: 'spinAxis' must not be zero",
             "[VehicleLayerApplier] Rusak: 'reapplyAt' must be a list of numbers from 0 to 600",
         })
        EXPECT_TRUE(logged(baris)) << baris;

    // -5 lies outside 1 to 100000 and is refused, not moved to the nearest limit, which would have
    // given 1.
    EXPECT_FLOAT_EQ(root->getComponent<Rigidbody>()->body().mass(), 1300);
    // The default is kinematic, so the refused "ya" leaves the body that way.
    EXPECT_TRUE(root->getComponent<Rigidbody>()->body().isKinematic());
    // The size is refused as a whole because of its zero x. Were only that number replaced, y
    // would read 1 instead of 0.9.
    EXPECT_EQ(root->getComponent<BoxCollider>()->size(), (Vector3{1.76f, 0.9f, 4.9f}));
    RaycastWheel* r = root->transform().find("WC")->gameObject().getComponent<WheelCollider>()->wheel();
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->damper(), 10) << "a good value beside bad ones is taken";
    // Just shows that 1e30 did not get through; the default spring is not pinned down here.
    EXPECT_LT(r->spring(), 1e29f);
    auto* src = root->transform().find("Src")->gameObject().getComponent<AudioSourceComponent>();
    EXPECT_EQ(src->clip(), nullptr);
    EXPECT_LE(src->voice().volume(), 1);
    // 20 and 5 are each acceptable alone and wrong only together. The test asks for the right
    // order, not for particular distances.
    EXPECT_GE(src->voice().maxDistance(), src->voice().minDistance());
    auto* kam = root->transform().find("Kam")->gameObject().getComponent<FreeOrbitCar>();
    // Distance and its limit go back together. Keeping the pack's maxDistance of 4 while refusing
    // 50 would leave the default distance 6 beyond its own limit.
    EXPECT_FLOAT_EQ(kam->distance, 6);
    EXPECT_FLOAT_EQ(kam->maxDistance, 12);
    EXPECT_FLOAT_EQ(kam->baseFOV, 60);
    EXPECT_EQ(kam->target.get(), &root->transform()) << "no target named: the car itself";
    // An action name that is not known leaves the button as Gas, the field's default.
    EXPECT_EQ(root->transform().find("Btn")->gameObject().getComponent<CarTouchButton>()->action,
              CarTouchButton::CarAction::Gas);
    auto* d = root->getComponent<VehicleDrive>();
    // Src exists but carries no WheelCollider, so the link stays empty, while WC beside it is
    // linked as asked.
    EXPECT_FALSE(d->frontLeft);
    EXPECT_TRUE(d->frontRight);
    EXPECT_FLOAT_EQ(d->maxSpeed, 30);
    // An empty gear list is refused and the five default ratios stay.
    EXPECT_EQ(d->gearRatios.size(), 5u);
    auto* putar = root->getComponent<RemoteWheelSpin>();
    EXPECT_EQ(putar->wheelMeshes.size(), 1u) << "the names that were found still turn";
    // A zero axis gives no direction to turn about, so the default x axis stays.
    EXPECT_EQ(putar->spinAxis, (Vector3{1, 0, 0}));
    // One bad entry, -3, rejects the whole list: five default times remain, not the single good 1.
    // This differs from wheelMeshes above, where just the missing name is dropped.
    EXPECT_EQ(root->getComponent<VehicleLayerApplier>()->reapplyAt.size(), 5u);
}

// Wrong shapes that are not settings still fail the template as before: a car is either built or named faulty.
TEST_F(CarTemplateKindsTest, ComponentListsOfTheWrongShapeFailTheCar) {
    // These break the structure and not a value: a list that is a number, a kind that does not
    // exist, settings given as a list, and a body and a component that are plain numbers.
    for (const char* teks : {R"({"components": 5})", R"({"components": [{"kind": "Terbang"}]})",
                             R"({"components": [{"kind": "VehicleDrive", "settings": [1]}]})", R"({"body": 3, "components": [7]})"}) {
        SCOPED_TRACE(teks);
        // Built directly on a bare object, without registering a template, so that both the return
        // value and the error text can be checked.
        GameObject* root = GameObject::create("Mobil");
        std::string e;
        EXPECT_FALSE(CarTemplates::Bangun(*root, "Mobil", teks, e));
        EXPECT_FALSE(e.empty());
        // A refused car may be half built, so it is removed before the next text is tried.
        destroyImmediate(root);
    }
}

}  // namespace
}  // namespace zup::game::test
