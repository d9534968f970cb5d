#include "RideFixture.h"

#include <cmath>

#include "platform/physics/components/BoxCollider.h"

namespace zup::test {

TEST_F(RideTest, WheelLiftIsClampedAndRaisesTheModel) {
    RodalajuBikeController* bike = settledBike();
    const struct {
        float in, stored;
    } cases[] = {{0.3f, 0.25f}, {-0.2f, -0.1f}, {0.05f, 0.05f}};
    for (const auto& c : cases) {
        bike->SetAngkatBan(true, c.in);
        EXPECT_FLOAT_EQ(bike->AngkatBanDepan(), c.stored) << c.in;
    }
    EXPECT_FLOAT_EQ(bike->RadiusVisualDepan(), 0.55f);
    bike->SetAngkatBan(true, std::nanf(""));
    EXPECT_FLOAT_EQ(bike->AngkatBanDepan(), 0.05f);
    // A riding bike applies the lift with the next frame's model pose: the front rises.
    const Vector3 before = bike->bikeReferences.FrontWheel->position();
    bike->SetAngkatBan(true, 0.2f);
    frames(1);
    EXPECT_GT(bike->bikeReferences.FrontWheel->position().y - before.y, 0.1f);
}

TEST_F(RideTest, GroundOffsetsTooSteepArePitchLimited) {
    // Front rays 0.3 m higher than the rear over a 1.4 m wheelbase: slope above 0.25 pitches
    // the model by the limit, -asin(0.25) = -14.4775 degrees (python3: math.degrees(math.asin(0.25))).
    RideTestContent::buildGround();
    GameObject* step = GameObject::create("Step");
    step->transform().setPosition({0, 0.05f, 3});
    step->addComponent<BoxCollider>()->setSize({4, 0.9f, 4});  // top at 0.5: under the front wheel only
    RodalajuBikeController* bike = RideTestContent::spawnBike({0, 0.42f, 0.5f});
    bike->bikeSettings.alignRotatorSpeed_Ground = 0;  // keep the frame level: only the model pitches
    bike->bikeSettings.alignRotatorSpeed_Air = 0;
    frames(3);
    ASSERT_TRUE(bike->KunciAktif());
    ASSERT_TRUE(bike->frontWheelIsGrounded && bike->rearWheelIsGrounded);
    const Quaternion local = bike->bikeReferences.BikeModel->localRotation();
    float pitch = local.eulerAngles().x;
    if (pitch > 180) pitch -= 360;
    EXPECT_NEAR(pitch, -14.4775f, 0.01f);
}

TEST_F(RideTest, SentHeightsAndPaddock) {
    RideTestContent::buildGround();
    RodalajuBikeController* bike = RideTestContent::spawnBike({0, 0.5f, 0});
    frames(1);
    // No-lowering active and no saved pose: the predicted rest height is sent.
    EXPECT_FLOAT_EQ(bike->SuspensiKirimDepan(), bike->predictedRestHeight());
    EXPECT_FLOAT_EQ(bike->SuspensiKirimBelakang(), bike->predictedRestHeight());
    // A parked, disabled bike hangs its wheels at once; a riding one only records it.
    bike->setEnabled(false);
    bike->bikeReferences.RearWheel->setLocalPosition({0, 0.3f, 0});
    bike->SetRodaPaddock(true);
    EXPECT_TRUE(bike->RodaGantung());
    EXPECT_FLOAT_EQ(bike->bikeReferences.RearWheel->localPosition().y, 0.0f);
    bike->SetRodaPaddock(false);
    bike->setEnabled(true);
    bike->bikeReferences.RearWheel->setLocalPosition({0, 0.3f, 0});
    bike->SetRodaPaddock(true);
    EXPECT_FLOAT_EQ(bike->bikeReferences.RearWheel->localPosition().y, 0.3f);
}

TEST_F(RideTest, VisualSuspensionTravelIsLimitedBothWays) {
    RideHooks::shared().suspensionNodes = [](const Component& c) {
        const auto& bike = static_cast<const RodalajuBikeController&>(c);
        return std::optional<RideHooks::SuspensionNodes>({bike.bikeReferences.FrontWheel.get(), nullptr});
    };
    RodalajuBikeController* bike = settledBike();
    ASSERT_TRUE(bike->SuspensiAktif());
    bike->suspensiHalus = 0;  // no smoothing: the travel is the target
    EXPECT_FLOAT_EQ(bike->GerakSuspensi(false, 0.3f, true), 0.0f);  // the rear has no swing arm
    bike->GerakSuspensi(true, 0.1f, true);                            // baseline 0.1
    bike->suspensiPatokanDetik = 1000;                               // hold the baseline
    EXPECT_NEAR(bike->GerakSuspensi(true, 0.3f, true), 0.07f, 1e-5f);
    EXPECT_NEAR(bike->GerakSuspensi(true, -0.1f, true), -0.1f, 1e-5f);
}

}  // namespace zup::test

namespace zup::test {

TEST_F(RideTest, PoseDiagnosticNamesTheNodes) {
    RodalajuBikeController* bike = settledBike();
    const std::string text = bike->DiagnosaPoseLobi();
    EXPECT_EQ(text.rfind("diamF=NaN diamR=NaN gantung=False enabled=True kinematic=False siap=True kunci=True", 0), 0u)
        << text;
    EXPECT_NE(text.find("\n  model BikeModel pos("), std::string::npos);
    EXPECT_NE(text.find("\n  rodaR RearWheel pos(0.000, "), std::string::npos);
}

}  // namespace zup::test
