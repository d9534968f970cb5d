#include "RideFixture.h"

#include "game/ride/SkidmarkController.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/core/Resources.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/EffectRenderers.h"
#include <cmath>
#include <limits>

namespace zup::test {

TEST_F(RideTest, BikeWithoutSkidOrSmokeTemplatesRidesWithWarningsOnce) {
    LogCapture capture;
    RodalajuBikeController* bike = settledBike();
    hold(*bike, throttle(), 2);
    hold(*bike, BikeInput{0, 1, 0, 0, 0, 0}, 1);
    int skid = 0, smoke = 0;
    for (const LogLine& l : capture.lines()) {
        skid += l.text.find("No Skidmarks Prefab has been assigned") != std::string::npos;
        smoke += l.text.find("No Tire Smoke Prefab has been assigned") != std::string::npos;
    }
    EXPECT_EQ(skid, 1);
    EXPECT_EQ(smoke, 1);
    EXPECT_EQ(bike->skidmarkController(), nullptr);
    EXPECT_GT(bike->transform().position().z, 5.0f);
}

TEST_F(RideTest, TemplatesWithoutTheirComponentsAreWarnedAbout) {
    Resources::registerTemplate("Test/EmptyEffect", [](GameObject&) {});
    LogCapture capture;
    RideTestContent::buildGround();
    RideTestContent::registerBikeTemplate();
    GameObject* tpl = Resources::loadTemplate(RideTestContent::kBikeTemplate);
    auto* c = tpl->getComponent<RodalajuBikeController>();
    c->bikeReferences.skidmarksPrefab = "Test/EmptyEffect";
    c->bikeReferences.tireSmokePrefab = "Test/EmptyEffect";
    instantiate(*tpl, Vector3{0, 0.5f, 0}, Quaternion::identity());
    frames(2);
    EXPECT_TRUE(capture.contains("No Skidmarks Controller found in the prefab"));
    EXPECT_TRUE(capture.contains("No ParticleSystem found in the Tire Smoke prefab"));
}

TEST_F(RideTest, BrakingAtSpeedLeavesMarksAndSmokeFollowsTheRearSlip) {
    Resources::registerTemplate("Test/Skidmarks", [](GameObject& root) { root.addComponent<SkidmarkController>(); });
    Resources::registerTemplate("Test/Smoke", [](GameObject& root) { root.addComponent<ParticleSystem>(); });
    RideTestContent::registerBikeTemplate();
    GameObject* tpl = Resources::loadTemplate(RideTestContent::kBikeTemplate);
    auto* c = tpl->getComponent<RodalajuBikeController>();
    c->bikeReferences.skidmarksPrefab = "Test/Skidmarks";
    c->bikeReferences.tireSmokePrefab = "Test/Smoke";
    RideTestContent::buildGround();
    auto* bike = instantiate(*tpl, Vector3{0, 0.5f, 0}, Quaternion::identity())->getComponent<RodalajuBikeController>();
    seconds(1);
    SkidmarkController* marks = bike->skidmarkController();
    ASSERT_NE(marks, nullptr);
    EXPECT_FLOAT_EQ(marks->skidmarkWidth, 0.5f);
    hold(*bike, throttle(), 2);
    EXPECT_EQ(marks->markIndex(), 0);  // no slip, no marks
    hold(*bike, BikeInput{0, 1, 0, 0, 0, 0}, 0.2f);
    EXPECT_NEAR(bike->TotalSlip_frontWheel, 0.5f, 0.01f);
    EXPECT_NEAR(bike->TotalSlip_rearWheel, 0.5f, 0.01f);
    EXPECT_GT(marks->markIndex(), 0);
    EXPECT_GE(bike->skidmarkIndexRear, 0);
    // Marks added over many frames land in the mesh quad by quad.
    ASSERT_NE(marks->mesh(), nullptr);
    // Lying on the road, rewritten as they go: no shadows either way, a mesh marked as often changed.
    auto* drawn = marks->getComponent<MeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_FALSE(drawn->receiveShadows);
    EXPECT_TRUE(marks->mesh()->isDynamic());
    EXPECT_EQ(marks->getComponent<MeshFilter>()->sharedMesh, marks->mesh());
    int quads = 0;
    for (int i = 0; i < marks->markIndex(); ++i) {
        const auto& s = marks->section(i);
        if (s.LastIndex < 0) continue;
        ++quads;
        const auto v = static_cast<size_t>(i) * 4;
        EXPECT_EQ(marks->mesh()->vertices()[v + 2], s.Posl) << i;
        EXPECT_EQ(marks->mesh()->vertices()[v + 3], s.Posr) << i;
        EXPECT_EQ(marks->mesh()->indices(0)[static_cast<size_t>(i) * 6 + 1], v + 2) << i;
    }
    EXPECT_GT(quads, 1);
    // A standing burnout with a spin slips the rear more than half: smoke.
    rideUntil(*bike, BikeInput{0, 1, 0, 0, 0, 0}, [&] { return speed(*bike) < 0.01f; }, 3);
    auto* smoke = bike->bikeReferences.RearWheel->getComponentInChildren<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_FALSE(smoke->isEmitting());
    hold(*bike, BikeInput{1, 1, 0, 0, 0, 0}, 0.5f);
    EXPECT_NEAR(bike->TotalSlip_rearWheel, 0.5f, 1e-4f);
    EXPECT_FALSE(smoke->isEmitting());  // exactly half is not enough
    // Taking off ends the strips.
    bike->bikeReferences.BikeRb->setVelocity({0, 5, 0});
    frames(10);
    EXPECT_EQ(bike->skidmarkIndexRear, -1);
    EXPECT_EQ(bike->skidmarkIndexFront, -1);
}

TEST(RideSkidmarks, StripsJoinBreakAndWrapAround) {
    SkidmarkController marks;
    EXPECT_EQ(marks.AddSkidMark({0, 0, 0}, Vector3::up(), 0.0f, -1), -1);  // no slip, no mark
    const int a = marks.AddSkidMark({0, 0, 0}, Vector3::up(), 1.4f, -1);
    EXPECT_EQ(marks.section(a).Colour[3], 255);  // above 1 draws at full opacity
    EXPECT_NEAR(marks.section(a).Pos.y, 0.02f, 1e-6f);
    EXPECT_EQ(marks.AddSkidMark({0, 0, 0.2f}, Vector3::up(), 0.5f, a), a);  // too close: nothing written
    const int b = marks.AddSkidMark({0, 0, 0.5f}, Vector3::up(), 0.5f, a);
    EXPECT_EQ(marks.section(b).LastIndex, a);
    EXPECT_EQ(marks.section(b).Colour[3], 127);  // 0.5 x 255 truncated
    EXPECT_NEAR(Vector3::distance(marks.section(b).Posl, marks.section(b).Posr), 0.5f, 1e-5f);
    // The strip's first section takes the same side vector.
    EXPECT_NEAR(Vector3::distance(marks.section(a).Posl, marks.section(a).Posr), 0.5f, 1e-5f);
    const int c = marks.AddSkidMark({0, 0, 1.4f}, Vector3::up(), 0.5f, b);  // a jump of 0.9 m
    EXPECT_EQ(marks.section(c).LastIndex, -1);
    // A bad previous index starts a new strip instead of reading outside the ring.
    const int d = marks.AddSkidMark({5, 0, 0}, Vector3::up(), 0.5f, 99999);
    EXPECT_EQ(marks.section(d).LastIndex, -1);
    // After the ring is full the oldest sections are overwritten in order.
    int last = -1;
    for (int i = 0; i < SkidmarkController::MaxSkidMarks; ++i)
        last = marks.AddSkidMark({0, 0, 10.0f + 0.5f * static_cast<float>(i)}, Vector3::up(), 1.0f, last);
    EXPECT_EQ(marks.markIndex(), 4);
    EXPECT_EQ(last, 3);
    EXPECT_NEAR(marks.section(0).Pos.z, 10.0f + 0.5f * (SkidmarkController::MaxSkidMarks - 4), 1e-3f);
}

TEST_F(RideTest, LobbyPoseIsSavedPerBikeAndScaledWithTheTyre) {
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) { b.bikeId = "ride_test_pose"; });
    EXPECT_TRUE(std::isnan(bike->_diamF));
    bike->CatatPoseLobi();
    PreferenceStore& prefs = PreferenceStore::shared();
    EXPECT_FLOAT_EQ(prefs.getFloat("POSELOBI_F_ride_test_pose"), bike->_diamF);
    EXPECT_FLOAT_EQ(prefs.getFloat("POSELOBI_RR_ride_test_pose"), 0.5f);
    // A new bike of the same id loads it at its first frame; only present keys are read.
    prefs.setFloat("POSELOBI_F_ride_test_other", -0.1f);
    prefs.setFloat("POSELOBI_RF_ride_test_other", 0.3f);
    RideTestContent::registerBikeTemplate();
    GameObject* tpl = Resources::loadTemplate(RideTestContent::kBikeTemplate);
    tpl->getComponent<RodalajuBikeController>()->bikeId = "ride_test_other";
    auto* other = instantiate(*tpl, Vector3{5, 0.5f, 0}, Quaternion::identity())->getComponent<RodalajuBikeController>();
    frames(1);
    EXPECT_FLOAT_EQ(other->_diamF, -0.1f);
    EXPECT_TRUE(std::isnan(other->_diamR));
    // A tyre of 0.24 on a 0.5 wheel is refused; 0.3 is taken once.
    EXPECT_FALSE(other->SetRadiusBan(true, 0.24f));
    EXPECT_FLOAT_EQ(other->bikeGeometry.FrontWheelRadius, 0.5f);
    const int version = other->VersiRadius();
    EXPECT_TRUE(other->SetRadiusBan(true, 0.3f));
    EXPECT_EQ(other->VersiRadius(), version + 1);
    EXPECT_TRUE(other->SetRadiusBan(true, 0.3f));
    EXPECT_EQ(other->VersiRadius(), version + 1);
    EXPECT_NEAR(other->maxFrontRaycastDistance, 0.3f + 0.3f / std::cos(15 * Mathf::Deg2Rad), 1e-5f);
    EXPECT_FALSE(other->SetRadiusBan(true, std::numeric_limits<float>::quiet_NaN()));
}

TEST(RideTyreRadius, ZeroTemplateRadiusNeverZeroesTheWheel) {
    RodalajuBikeController bike;
    bike.bikeGeometry.RearWheelRadius = 0;
    EXPECT_FALSE(bike.SetRadiusBan(false, 0.3f));  // refused: no reference radius
    bike.bikeGeometry.RearWheelRadius = 0.4f;  // set later by the template
    EXPECT_FALSE(bike.SetRadiusBan(false, 0.3f));
    EXPECT_FLOAT_EQ(bike.bikeGeometry.RearWheelRadius, 0.4f);
}

}  // namespace zup::test
