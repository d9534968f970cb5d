// The shipped bikes carry their lamps: both components on the object holding
// "LIGHTS" (under the lean), the eight lamps and nine strip segments found, the
// headlight a spot, and the bike file's lamp strengths in place.
#include <gtest/gtest.h>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/lights/KolongAnimator.h"
#include "game/lights/MotorLightManager.h"
#include "game/lights/MotorLightUI.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Light.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {
namespace {

// Spawns bikes from the shipped templates and reads back the lamp components they carry, then
// feeds small hand-written templates to the same builder to see which it accepts. Setup opens the
// content, clears static hooks, installs the lights and registers the bikes, in that order, before
// a test spawns one. The lamps and the strip are ready to check only after a frame has run, and
// day or night reaches the headlight through a static hook read while frames run.
class LampWiring : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        startGameTest("zup-lights-test-");
        openShippedContent();
        BikeNetView::setLookup({});
        // The lookup, the after-build list and the HUD services are static, so whatever an earlier
        // test put there is removed before any bike is built.
        BikeTemplates::SetelahBangun().clear();
        ZupHudRapi::layanan() = {};
        installLights();
        playEmptyScene();
        GameDatabaseManager::Pastikan();
        // Spawn looks a bike up by its id, so the templates must be registered first.
        BikeTemplates::DaftarkanSemua();
    }
    void TearDown() override {
        BikeTemplates::SetelahBangun().clear();
        ZupHudRapi::layanan() = {};
        closeShippedContent();
    }
};

TEST_F(LampWiring, EveryShippedBikeCarriesItsLampsUnderTheLean) {
    for (const char* id : {"BEAT", "CBR250RR", "JUPITERZ", "RXKING"}) {
        SCOPED_TRACE(id);
        GameObject* bike = BikeTemplates::Spawn(id, {}, Quaternion::identity());
        ASSERT_NE(bike, nullptr);
        // One frame lets the components start; the lamp and segment counts below are read after
        // it.
        FrameLoop::runFrames(1, 0.02f);
        auto* lampu = bike->getComponentInChildren<MotorLightManager>();
        ASSERT_NE(lampu, nullptr);
        EXPECT_EQ(lampu->gameObject().name(), "BikeModel");
        EXPECT_EQ(lampu->transform().parent()->gameObject().name(), "LeanTransform");
        EXPECT_NE(lampu->gameObject().getComponentInParent<Transform>()->find("LIGHTS"), nullptr);
        // Exactly one, so that no second manager on the same bike drives the same lamps.
        EXPECT_EQ(bike->getComponentsInChildren<MotorLightManager>().size(), 1u);
        auto* strip = lampu->gameObject().getComponent<KolongAnimator>();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(lampu->JumlahLampu(), 8);
        EXPECT_EQ(strip->SegmenDitemukan(), 9);
        ASSERT_TRUE(lampu->lampuUtama);
        EXPECT_EQ(lampu->lampuUtama->type, LightType::Spot);
        EXPECT_TRUE(lampu->lampuUtama->enabled()) << "the headlight is on by default";
        EXPECT_FLOAT_EQ(lampu->headlightIntensity, 0.7f) << "the bike file's strength";
        // Evening and night take the stronger headlight that lights the road ahead, day gives it back.
        EXPECT_FLOAT_EQ(lampu->headlightIntensityMalam, 4.0f);
        bool gelap = true;
        // Holds gelap by reference, so changing the variable below is enough to turn night into
        // day without setting the hook again.
        MotorLightManager::HariGelap = [&gelap] { return gelap; };
        FrameLoop::runFrames(2, 0.02f);
        EXPECT_FLOAT_EQ(lampu->lampuUtama->intensity, 4.0f);
        EXPECT_FLOAT_EQ(lampu->lampuUtama->range, lampu->headlightRangeMalam);
        gelap = false;
        FrameLoop::runFrames(2, 0.02f);
        // Back to the bike file's 0.7: the night value of 4.0 replaces it on the light only, not
        // in headlightIntensity.
        EXPECT_FLOAT_EQ(lampu->lampuUtama->intensity, 0.7f);
        // The hook refers to a local of this loop pass, so it is removed before that variable goes
        // out of scope.
        MotorLightManager::HariGelap = nullptr;
        EXPECT_TRUE(lampu->bikeController) << "the rider's input reaches the lamps";
        EXPECT_TRUE(strip->isAnimating);
        destroyImmediate(bike);
    }
}

// The refused cases cover an unknown light kind, text where a light's range or a lamp strength
// needs a number, and lamp settings in a template with no "LIGHTS" node.
TEST_F(LampWiring, TemplateLightsAndLampSettingsAreCheckedWhenRead) {
    struct Kasus {
        const char* teks;
        bool baik;
    } kasus[] = {
        {R"({"nodes":[{"name":"LIGHTS","children":[{"name":"L","light":{"kind":"spot","range":7,"spotAngle":40}}]}],
             "lampu":{"remIntensity":2}})",
         true},
        {R"({"nodes":[{"name":"L","light":{"kind":"laser"}}]})", false},
        {R"({"nodes":[{"name":"L","light":{"range":"far"}}]})", false},
        {R"({"nodes":[{"name":"LIGHTS"}],"lampu":{"remIntensity":"terang"}})", false},
        {R"({"nodes":[{"name":"Tanpa"}],"lampu":{}})", false},
    };
    for (const Kasus& k : kasus) {
        GameObject* root = GameObject::create("Templat");
        std::string error;
        EXPECT_EQ(BikeTemplates::Bangun(*root, k.teks, error), k.baik) << k.teks << " " << error;
        if (k.baik) {
            // Only the accepted case has this path; the refused ones are checked for their message
            // alone.
            Light* l = root->transform().find("LIGHTS/L")->gameObject().getComponent<Light>();
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->type, LightType::Spot);
            EXPECT_FLOAT_EQ(l->range, 7);
            EXPECT_FLOAT_EQ(l->spotAngle, 40);
            // The manager sits on the root because the root is what holds "LIGHTS" here, and it
            // has taken the 2 from the "lampu" block.
            EXPECT_FLOAT_EQ(root->getComponent<MotorLightManager>()->remIntensity, 2);
        } else {
            EXPECT_FALSE(error.empty());
        }
        destroyImmediate(root);
    }
}

}  // namespace
}  // namespace zup::game::test
