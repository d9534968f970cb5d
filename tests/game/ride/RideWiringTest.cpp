// What the riding code hands the running game: switch settings, the shift
// sound's drive cut, the touch controls and gear buttons, the skidmark layer.

#include "RideFixture.h"

#include "platform/render/RenderResources.h"
#include "platform/render/Texture.h"

#include "game/ride/BikeInputProvider.h"
#include "game/ride/RideEffectTemplates.h"
#include "game/ride/RideTouchControls.h"
#include "game/ride/SkidmarkController.h"
#include "game/ride/SteerAnalogRDL.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/EventSystem.h"

namespace zup::test {

using C = RodalajuBikeController;

// A settings text counts as a whole: one bad entry refuses all of it, including the good entries
// before it. In the third case the valid false for RadiusIkutBanGlobal must therefore not be
// applied.
TEST_F(RideTest, SwitchSettingsApplyWholeOrNotAtAllAndOnlyBeforeTheFirstBike) {
    struct Case {
        const char* json;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"RadiusIkutBanGlobal": false, "AcuanFpsBelok": 30})", true},
        {R"({})", true},
        {R"({"RadiusIkutBanGlobal": false, "Bogus": true})", false},   // unknown name
        {R"({"RadiusIkutBanGlobal": 1})", false},                      // a number for a flag
        {R"({"AcuanFpsBelok": "fast"})", false},                       // text for a number
        {R"([true])", false},
        {"not json", false},
    };
    for (const auto& c : cases) {
        // Back to the built-in values, so that no case sees what the one before it has set.
        C::ResetSaklar();
        EXPECT_EQ(C::MuatSaklar(c.json), c.accepted) << c.json;
        // A refused text leaves every switch as it was.
        EXPECT_EQ(C::RadiusIkutBanGlobal, !c.accepted || std::string(c.json).find("false") == std::string::npos)
            << c.json;
        if (!c.accepted) {
            // 60 is the built-in value, which neither the refused "fast" nor any other refused
            // text may change.
            EXPECT_FLOAT_EQ(C::AcuanFpsBelok, 60) << c.json;
        }
    }
    C::ResetSaklar();
    // Has to come before settledBike(), because the switches are locked from the first bike on.
    ASSERT_TRUE(C::MuatSaklar(R"({"RadiusIkutBanGlobal": false})"));
    RodalajuBikeController* bike = settledBike();
    // The switch reaches the bike: a fitted tyre no longer changes the radius.
    EXPECT_FALSE(bike->SetRadiusBan(true, bike->bikeGeometry.FrontWheelRadius * 1.2f));
    // Fixed once a bike exists.
    EXPECT_FALSE(C::MuatSaklar(R"({"RadiusIkutBanGlobal": true})"));
    EXPECT_FALSE(C::RadiusIkutBanGlobal);
}

TEST_F(RideTest, TheShippedSwitchSettingsAreTheBuiltInValues) {
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    // Starts from the built-in values, so the two switches checked last must also come through the
    // load unchanged.
    C::ResetSaklar();
    C::WheelieMantul = 0.9f;  // the file sets it back
    EXPECT_TRUE(C::MuatSaklarPengaturan());
    EXPECT_FLOAT_EQ(C::WheelieMantul, 0.3f);
    EXPECT_FALSE(C::StoppieFeatureEnabled);
    EXPECT_TRUE(C::MIRING_LUWES);
}

TEST_F(RideTest, AShiftWithTheShiftSoundCutsTheDriveForAMoment) {
    RodalajuBikeController* bike = settledBike([](C& b) {
        b.manualTransmission = true;
        b.bikeAudio.gearShiftSound = RideEffectTemplates::makeGearShiftSource();
    });
    // The cut is tied to the shift sound, so without a source there is nothing to test.
    if (!bike->bikeAudio.gearShiftSound) GTEST_SKIP() << "no audio engine";
    int announced = 0;
    bike->bikeEvents.OnGearChange.add([&] { ++announced; });
    BikeInput gas;
    gas.Accelerate = 1;
    hold(*bike, gas, 1.5f);
    // The bike must already be rolling under throttle, so that the shift happens while it is being
    // driven.
    ASSERT_GT(bike->localBikeVelocity.z, 0.5f);
    const int before = bike->GetCurrentGear();
    bike->ShiftUp();
    EXPECT_EQ(bike->GetCurrentGear(), before + 1);
    EXPECT_EQ(announced, 1);
    // No frame has run since ShiftUp(), so the drive is cut within the call itself.
    EXPECT_FALSE(bike->canAccelerate);
    // The throttle stays held, yet the drive must come back by itself within 0.4 s.
    hold(*bike, gas, 0.4f);
    EXPECT_TRUE(bike->canAccelerate);
}

TEST_F(RideTest, TheTouchControlsRideTheBikeAndTheGearButtonsShowForAManualBike) {
    GameObject::create("EventSystem")->addComponent<EventSystem>();
    GameObject* canvas = RideTouchControls::build();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(RideTouchControls::build(), canvas);  // built once
    RodalajuBikeController* bike = settledBike([](C& b) { b.manualTransmission = true; });
    // The tag marks this as the player's bike, the same one the spawned bike gets in the riding
    // scene.
    bike->gameObject().setTag("PlayerMotor");
    auto* input = bike->gameObject().addComponent<BikeInputProvider>();
    // No button is assigned by hand: after one frame the provider must have picked up those on the
    // canvas.
    frames(1);
    ASSERT_TRUE(input->AccelerateButton);
    ASSERT_TRUE(input->SteeringLeftButton);
    EXPECT_TRUE(input->SteerAnalog);
    input->AccelerateButton->pointerDown();
    frames(1);
    EXPECT_FLOAT_EQ(bike->bikeInput.Accelerate, 1);
    // Let go before the gear checks, so the throttle does not stay held through them.
    input->AccelerateButton->pointerUp();

    GameObject* up = GameObject::find(std::string(RideTouchControls::kGearPanel) + "/GearUp");
    ZupGigiOtomatis::setAktif(true);
    seconds(0.3f);
    EXPECT_EQ(up, nullptr);  // hidden while the gearbox shifts itself
    ZupGigiOtomatis::setAktif(false);
    seconds(0.3f);
    // Searched for again after 0.3 s, the time the panel is given to follow the change. A null
    // result from find() stands for a hidden button.
    up = GameObject::find(std::string(RideTouchControls::kGearPanel) + "/GearUp");
    ASSERT_NE(up, nullptr);
    const int gear = bike->GetCurrentGear();
    PointerEventData click;
    // Calls the handler directly, so the shift is tested without a pointer going through the
    // EventSystem.
    up->getComponent<BikeGearButton>()->onPointerClick(click);
    EXPECT_EQ(bike->GetCurrentGear(), gear + 1);

    // Automatic shifting is still off here, so it is the bike's own gearbox type that hides the
    // buttons.
    bike->manualTransmission = false;
    seconds(0.3f);
    EXPECT_EQ(GameObject::find(std::string(RideTouchControls::kGearPanel) + "/GearUp"), nullptr);
}

TEST_F(RideTest, TheEffectTemplatesDrawMarksAndSmoke) {
    RenderResources::install();
    // The templates must be registered before loadTemplate() is called, as its result is
    // dereferenced at once.
    RideEffectTemplates::registerAll();
    GameObject* marks = instantiate(*Resources::loadTemplate(RideEffectTemplates::kSkidmarks));
    auto* controller = marks->getComponent<SkidmarkController>();
    auto* renderer = marks->getComponent<MeshRenderer>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(renderer, nullptr);
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_FALSE(renderer->sharedMaterials().empty());
    EXPECT_NE(renderer->sharedMaterials().front(), nullptr);
    // The last argument links a mark to an earlier one: -1 starts a new trail, and 0 joins the
    // second mark to the first, which makes a stretch 1 m long.
    controller->AddSkidMark({0, 0, 0}, Vector3::up(), 1.0f, -1);
    controller->AddSkidMark({0, 0, 1}, Vector3::up(), 1.0f, 0);
    // Gives the controller a frame to put its mesh into the MeshFilter.
    frames(1);
    EXPECT_EQ(marks->getComponent<MeshFilter>()->sharedMesh, controller->mesh());
    EXPECT_NE(controller->mesh(), nullptr);

    GameObject* smoke = instantiate(*Resources::loadTemplate(RideEffectTemplates::kTireSmoke));
    ASSERT_NE(smoke->getComponent<ParticleSystem>(), nullptr);
    const auto& puff = smoke->getComponent<ParticleSystem>()->material;
    ASSERT_NE(puff, nullptr);
    // A texture that fades to its edges, as the other smokes have: without it each puff is a square.
    const auto picture = std::dynamic_pointer_cast<Texture2D>(puff->getTexture("_BaseMap"));
    // The cast gives null for a missing texture or one of another kind, and the pixel reads below
    // need a real one.
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(picture->getPixel(0, 0).a, 0.05f) << "a corner is clear";
    EXPECT_GT(picture->getPixel(picture->width() / 2, picture->height() / 2).a, 0.3f) << "the middle is not";
}

}  // namespace zup::test
