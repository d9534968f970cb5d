// The show camera's filters, HD look and bike shine.
#include <algorithm>

#include "CameraFixture.h"
#include "game/camera/cinematic/CinemaLook.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/FilterFoto.h"
#include "game/camera/cinematic/KilapMotor.h"
#include "game/catalogue/MotorModManager.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

// Returns null for a missing object as well as for one without a volume.
const Volume* volumeOf(GameObject* go) {
    if (!go) return nullptr;
    auto* v = go->getComponent<VolumeComponent>();
    return v ? &v->volume : nullptr;
}

}  // namespace

TEST(FilterFotoTable, PresetsFillProfilesAsTheTableSays) {
    VolumeProfile sepia;
    FilterFoto::IsiProfil(sepia, FilterFoto::Di(8));
    ASSERT_TRUE(sepia.channelMixer);
    const Vector3 red = sepia.channelMixer->red.value;
    EXPECT_NEAR(red.x, 26.575f, 1e-3f);
    EXPECT_NEAR(red.y, 89.4f, 1e-3f);
    EXPECT_NEAR(red.z, 9.025f, 1e-3f);
    EXPECT_NEAR(sepia.channelMixer->blue.value.y, 71.52f * 0.6f, 1e-3f);
    EXPECT_NEAR(sepia.vignette->intensity.value, 0.35f, 1e-6f);
    // A preset only creates the effects it needs, so a neutral setting leaves the effect out of
    // the profile altogether.
    EXPECT_FALSE(sepia.whiteBalance) << "no temperature or tint";

    VolumeProfile hangat;
    FilterFoto::IsiProfil(hangat, FilterFoto::Di(9));
    EXPECT_FLOAT_EQ(hangat.whiteBalance->temperature.value, 35);
    EXPECT_FLOAT_EQ(hangat.whiteBalance->tint.value, 6);
    EXPECT_TRUE(hangat.colorAdjustments->colorFilter.overrideState);
    // Colour adjustments exist here for the filter colour, but exposure is not marked as
    // overridden. A volume of lower priority can therefore still decide it.
    EXPECT_FALSE(hangat.colorAdjustments->postExposure.overrideState) << "exposure 0 is left alone";
    EXPECT_FALSE(hangat.vignette) << "vignet 0 adds none";

    VolumeProfile senja;
    FilterFoto::IsiProfil(senja, FilterFoto::Di(19));
    EXPECT_TRUE(senja.splitToning && senja.liftGammaGain);
    EXPECT_FLOAT_EQ(senja.liftGammaGain->gain.value.x, 1.08f);
    EXPECT_FALSE(senja.colorAdjustments->colorFilter.overrideState) << "white is no colour filter";

    const auto names = FilterFoto::NamaSemuaFilter();
    // The list holds entries 1 to 19. Entry 0, NORMAL, means no filter and is not part of it.
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names.front(), "DRAMATIS");
    EXPECT_EQ(names.back(), "SENJA");
    EXPECT_FALSE(FilterFoto::AdaFilter("NORMAL"));
    EXPECT_TRUE(FilterFoto::AdaFilter("NOIR"));
    EXPECT_FALSE(FilterFoto::AdaFilter("noir")) << "exact names only";
    // One profile serves both calls. The unknown name has to leave it empty, which is checked
    // before NOIR fills it.
    VolumeProfile untouched;
    EXPECT_FALSE(FilterFoto::IsiProfilFilter(untouched, "BULAN"));
    EXPECT_FALSE(untouched.colorAdjustments);
    EXPECT_TRUE(FilterFoto::IsiProfilFilter(untouched, "NOIR"));
    EXPECT_FLOAT_EQ(untouched.colorAdjustments->saturation.value, -100);
}

// Puts the show camera, its look and the bike shine on one object beside a plain bike. The camera
// mode starts off; nyalakan switches it and the look on.
class CinemaLookTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // The quality record is global and the strongest tier changes it, so it is reset before
        // and after each test.
        RenderSystem::quality() = QualitySettings{};
        motor = bike("Motor");
        GameObject* go = GameObject::create("KameraSinema");
        go->addComponent<Camera>()->fieldOfView = 24;
        sinema = go->addComponent<CinematicCam>();
        look = go->addComponent<CinemaLook>();
        kilap = go->addComponent<KilapMotor>();
        sinema->uiControlsContainer = GameObject::create("Panel");
        frames(2);
    }
    void TearDown() override {
        RenderSystem::quality() = QualitySettings{};
        CameraTest::TearDown();
    }
    // The tier is forced first because the look is built for the tier in force when it is switched
    // on. The camera mode comes before the look, which does not outlive it.
    void nyalakan(int tingkat = 1) {
        look->hdPaksaTingkat = tingkat;
        sinema->ToggleCinematicMode();
        look->ToggleHD();
    }
    // Valid only while the look is on, as the profile is used unchecked.
    float bloom() const { return look->hdProfil()->bloom->intensity.value; }

    RodalajuBikeController* motor = nullptr;
    CinematicCam* sinema = nullptr;
    CinemaLook* look = nullptr;
    KilapMotor* kilap = nullptr;
};

TEST_F(CinemaLookTest, TheLookStartsOffAfterARestartAndDropsTheOldKey) {
    // A switch saved by an earlier session must be ignored and its key deleted, so the look starts
    // off.
    PreferenceStore::shared().setInt(CinemaLook::PrefHD, 1);
    sinema->ToggleCinematicMode();
    frames(2);
    EXPECT_FALSE(look->HdMau());
    EXPECT_FALSE(look->HdNyala());
    EXPECT_FALSE(PreferenceStore::shared().hasKey(CinemaLook::PrefHD));
    look->ToggleHD();
    EXPECT_TRUE(look->HdNyala());
    // The escaped bytes are the UTF-8 form of the middle dot.
    EXPECT_EQ(sinema->labelTerakhir(), "HD \xC2\xB7 NYALA \xC2\xB7 PENUH");
    sinema->ToggleCinematicMode();
    EXPECT_FALSE(look->HdNyala()) << "leaving the camera switches it off";
}

TEST_F(CinemaLookTest, BloomFollowsTheMoodsTimeAndTierZeroKeepsItCheap) {
    nyalakan(1);
    ASSERT_TRUE(look->hdVolume());
    EXPECT_FLOAT_EQ(bloom(), 0.4f);
    // The look's volume ranks above the filter's, which has 900, so the look wins where both set
    // the same value.
    EXPECT_FLOAT_EQ(volumeOf(look->hdVolume())->priority, 950);
    look->PilihSuasanaSinema(2);
    EXPECT_FLOAT_EQ(bloom(), 0.7f) << "dusk";
    look->PilihSuasanaSinema(3);
    EXPECT_FLOAT_EQ(bloom(), 1.0f) << "night";
    EXPECT_EQ(look->hdProfil()->depthOfField->mode.value, DepthOfFieldMode::Bokeh);
    EXPECT_FLOAT_EQ(look->hdProfil()->vignette->intensity.value, 0.24f);
    EXPECT_EQ(sinema->selfCam()->antialiasing, CameraAntialiasing::Fxaa);

    // A new forced tier does not alter a look that is already built. It is switched off first, and
    // the chip then brings it back built for tier 0.
    look->MatikanHD();
    look->hdPaksaTingkat = 0;
    look->GantiEfekSinema(0);  // background blur off, rebuilt at tier 0
    ASSERT_TRUE(look->HdNyala());
    const Bloom& b = *look->hdProfil()->bloom;
    EXPECT_EQ(b.downscale.value, BloomDownscale::Quarter);
    EXPECT_EQ(b.maxIterations.value, 4);
    // Without blur the depth of field effect is absent, not just set to zero, so the weak tier
    // does not pay for it.
    EXPECT_FALSE(look->hdProfil()->depthOfField) << "no blur: bloom and vignette only";
    EXPECT_EQ(sinema->selfCam()->antialiasing, CameraAntialiasing::None);
    look->MatikanHD();
    // Switching off twice must be harmless, and the camera's post-processing has to end with the
    // look.
    look->MatikanHD();  // the second time does nothing
    EXPECT_FALSE(look->hdVolume());
    EXPECT_FALSE(sinema->selfCam()->renderPostProcessing);
}

TEST_F(CinemaLookTest, TierTwoBoostsTheQualityRecordAndPutsItBack) {
    struct Case {
        int msaa;
        bool basah;
        int expected;
    };
    // The boost raises multisampling to at least 4 and never lowers it: 1 becomes 4 and 8 stays 8.
    // With the wet floor on it is left alone, so 2 stays 2.
    for (const Case c : {Case{1, false, 4}, Case{2, false, 4}, Case{4, false, 4}, Case{8, false, 8}, Case{2, true, 2}}) {
        // A reference to the live record, so the checks below see what the look writes. Each case
        // sets its own starting values before the boost stores them.
        QualitySettings& q = RenderSystem::quality();
        q.msaaSamples = c.msaa;
        q.shadowResolution = 1024;
        q.softShadows = false;
        look->_fotoBasah = c.basah;
        look->hdPaksaTingkat = 2;
        // The mode is a toggle. Calling it in every case would switch the camera off again in the
        // second.
        if (!sinema->isActive) sinema->ToggleCinematicMode();
        look->BacaPrefHD();
        look->setHdMau(true);
        // Called by hand so the boost, and later its removal, can be checked without running a
        // frame.
        look->UpdateHD();
        EXPECT_TRUE(look->Boosted());
        EXPECT_EQ(q.msaaSamples, c.expected) << c.msaa << (c.basah ? " wet" : "");
        EXPECT_EQ(q.shadowResolution, 2048);
        EXPECT_TRUE(q.softShadows);
        EXPECT_EQ(sinema->selfCam()->antialiasing, CameraAntialiasing::Smaa);
        look->setHdMau(false);
        look->UpdateHD();
        // The values from before the boost must come back exactly, not the defaults, or the
        // player's own graphics choice would be lost.
        EXPECT_EQ(q.msaaSamples, c.msaa);
        EXPECT_EQ(q.shadowResolution, 1024);
        EXPECT_FALSE(q.softShadows);
    }
}

TEST_F(CinemaLookTest, ThePanelSwitchesTheLookOnAndTheFilterChipWrapsBackToNone) {
    sinema->ToggleCinematicMode();
    look->hdPaksaTingkat = 1;
    // Opening the panel also switches the look on, so the chips have something to act on.
    look->EfekSinema();
    EXPECT_TRUE(look->HdMau());
    EXPECT_TRUE(look->HdNyala());
    ASSERT_TRUE(look->PanelEfekTerbuka());
    // Chip 4 moves the filter on by one, here from none to the first.
    look->GantiEfekSinema(4);
    EXPECT_EQ(look->FilterSekarang().nama, "DRAMATIS");
    ASSERT_TRUE(look->gayaVolume());
    EXPECT_FLOAT_EQ(volumeOf(look->gayaVolume())->priority, 900);
    // The look's volume covers the filter's, so it has to take over the filter's vignette itself,
    // or the filter's edge darkening would vanish.
    EXPECT_FLOAT_EQ(look->hdProfil()->vignette->intensity.value, 0.42f) << "the filter's stronger vignette";
    // There are 20 positions, NORMAL and 19 filters. From position 1, 19 more presses lead through
    // the last filter and back to 0.
    for (int i = 0; i < 19; ++i) look->GantiEfekSinema(4);
    EXPECT_EQ(look->_filter, 0);
    EXPECT_FALSE(look->gayaVolume()) << "NORMAL removes the filter volume";
    look->EfekSinema();
    EXPECT_FALSE(look->PanelEfekTerbuka());
    EXPECT_TRUE(look->HdNyala()) << "closing the panel leaves the look on";
}

TEST_F(CinemaLookTest, TheStudioLookRestoresBlurAndWetFloorExactly) {
    // Both are off beforehand, so the studio has to turn them on and then remember that they were
    // off.
    look->_fotoBlur = false;
    look->_fotoBasah = false;
    look->GantiStudio();
    EXPECT_TRUE(look->_fotoStudio && look->_fotoBlur && look->_fotoBasah);
    // With the shadow argument true, the lamp gets soft shadows at strength 0.7.
    Light* l = look->LampuStudio("LampuKunci", LightType::Spot, true, {0, 2, -2}, {0, 0.5f, 0}, Color::white(), 2, 8, 50, 30);
    EXPECT_EQ(l->shadows, LightShadows::Soft);
    EXPECT_FLOAT_EQ(l->shadowStrength, 0.7f);
    look->GantiStudio();
    EXPECT_FALSE(look->_fotoStudio || look->_fotoBlur || look->_fotoBasah);
    // Leaving the studio must leave no lamp in the list, the one made by hand above included.
    EXPECT_TRUE(look->_lampuStudio.empty());
    // A change of lights during a render would alter the photo halfway, so the switch does nothing
    // while the flag is set.
    look->_fotoRender = true;
    look->GantiStudio();
    EXPECT_FALSE(look->_fotoStudio) << "refused while a photo renders";
}

TEST(KilapGate, GateAndRubberNames) {
    // The gate is closed at smoothness 0.2 and fully open at 0.7; 0.45 lies midway and gives 0.5.
    EXPECT_FLOAT_EQ(KilapMotor::GerbangKilap(0.2f), 0);
    EXPECT_FLOAT_EQ(KilapMotor::GerbangKilap(0.45f), 0.5f);
    EXPECT_FLOAT_EQ(KilapMotor::GerbangKilap(0.7f), 1);
    // High metallic scales the gate down to 0.15 of its value: 0.5 * 0.15 = 0.075. Smoothness
    // above 0.7 adds nothing, so 0.9 and 0.7 both give 0.15.
    EXPECT_NEAR(KilapMotor::GerbangKilap(0.45f, 0.9f), 0.075f, 1e-6f);
    EXPECT_NEAR(KilapMotor::GerbangKilap(0.9f, 0.9f), 0.15f, 1e-6f);
    EXPECT_NEAR(KilapMotor::GerbangKilap(0.7f, 0.9f), 0.15f, 1e-6f) << "smoothness 0.7 with metallic 0.9";
    KilapMotor k;
    EXPECT_NEAR(k.Kilap(0.6f), 0.7f, 1e-6f);
    EXPECT_NEAR(k.Kilap(0.1f), 0.12f, 1e-6f);
    struct Case {
        const char* name;
        bool matt;
    };
    // The pattern ignores case, and "rubber" may stand inside a name. "Grip" does not match in the
    // middle of one, so SpionGrip keeps its shine, while Bandul counts as rubber because it begins
    // like Ban.
    for (const Case c : {Case{"Ban_Depan", true}, Case{"TIRE", true}, Case{"velg_rubber", true}, Case{"Grip", true},
                         Case{"SpionGrip", false}, Case{"Bodi", false}, Case{"Bandul", true}})
        EXPECT_EQ(std::regex_search(c.name, KilapMotor::Karet()), c.matt) << c.name;
}

// Adds friends' bikes to the scene, built so that the limits on bikes and pieces can be counted
// exactly.
class FriendsShineTest : public CinemaLookTest {
protected:
    // A friend's bike with n shiny pieces of growing size and one tyre.
    GameObject* teman(const std::string& name, const Vector3& at, int n) {
        GameObject* root = GameObject::create(name);
        root->transform().setPosition(at);
        root->addComponent<MotorModManager>();
        auto shiny = std::make_shared<Material>("Lit");
        // 0.8 lies above the point where the gate is fully open, so smoothness alone rules out no
        // piece. The tyre shares the material and can only be told apart by its name.
        shiny->setFloat("_Smoothness", 0.8f);
        // Runs once more than n, and the extra part is the tyre. It has the largest scale, so
        // choosing by size alone would pick it first.
        for (int i = 0; i <= n; ++i) {
            GameObject* part = GameObject::create(i == n ? "Ban_Belakang" : "Bodi" + std::to_string(i), &root->transform());
            part->transform().setLocalScale(Vector3::one() * (0.1f + 0.01f * static_cast<float>(i)));
            part->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
            part->addComponent<MeshRenderer>()->setSharedMaterial(shiny);
        }
        return root;
    }
};

TEST_F(FriendsShineTest, TierZeroShinesNoFriendsUnderTheLookButEightInPhotoMode) {
    // Ten bikes with 30 pieces each exceed both limits, 8 bikes and 24 pieces.
    for (int i = 0; i < 10; ++i) teman("Teman" + std::to_string(i), {static_cast<float>(i) * 2, 0, 5}, 30);
    nyalakan(0);
    frames(2);
    EXPECT_EQ(kilap->KilapTemenMotor, 0);
    // The diagnostic text has to name the reason for the zero, so it can be told from a scene
    // without friends.
    EXPECT_NE(kilap->DiagKilapTemen.find("HP ringan"), std::string::npos) << kilap->DiagKilapTemen;

    // Setting the flag stands for an open photo mode, which allows friends to shine even on the
    // weakest tier.
    look->_fotoBuka = true;
    frames(2);
    EXPECT_EQ(kilap->KilapTemenMotor, 8);
    EXPECT_EQ(kilap->KilapTemenBagian, 8 * 24) << "the 24 largest pieces each, never the tyre";
    for (const auto& [bike, rec] : kilap->records())
        for (const auto& p : rec.lapis) EXPECT_NE(p.r->gameObject().name(), "Ban_Belakang");

    look->hdPaksaTingkat = 1;
    frames(1);
    // The limit of 8 bikes remains, but all 30 shiny pieces of each now count: 240 instead of 192.
    EXPECT_EQ(kilap->KilapTemenBagian, 8 * 30) << "no piece limit on stronger devices";
}

TEST_F(FriendsShineTest, TheLookShinesTheThreeNearestFriendsButNeverTheSubject) {
    // The subject gets the same component as the friends, so it has to be left out for being the
    // subject and not for lacking the part.
    motor->gameObject().addComponent<MotorModManager>();
    teman("Jauh", {0, 0, 40}, 2);
    // Four friends stand close by and only three may shine, so one near bike is left out along
    // with the far one.
    for (int i = 0; i < 4; ++i) teman("Dekat" + std::to_string(i), {static_cast<float>(i), 0, 3}, 2);
    nyalakan(1);
    frames(2);
    EXPECT_EQ(kilap->KilapTemenMotor, 3);
    for (const auto& [bike, rec] : kilap->records()) {
        EXPECT_NE(bike, &motor->transform());
        EXPECT_NE(bike->gameObject().name(), "Jauh");
    }
    // A part swapped for another mesh is rebuilt instead of drawing the old one.
    Transform* first = kilap->records().begin()->first;
    auto bola = MeshPrimitives::sphere();
    // Only the first of this bike's two shiny pieces changes. The recorded layer still holds the
    // old mesh and no longer fits the part.
    first->getChild(0)->gameObject().getComponent<MeshFilter>()->sharedMesh = bola;
    frames(1);
    // Three bikes with two pieces make 6, less the stale one. It is skipped for one frame and
    // rebuilt with the new mesh in the next.
    EXPECT_EQ(kilap->KilapTemenBagian, 3 * 2 - 1) << "the stale piece is not drawn";
    frames(1);
    EXPECT_EQ(kilap->records().at(first).lapis.front().mesh, bola);
}

}  // namespace zup::game::test
