// Another player's bike seen from the main camera: hidden far away with a band
// before it shows again, small parts hidden nearer, parts too small on screen
// hidden, other features' hiding kept, and all of it undone when switched off.
#include "GraphicsFixture.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

namespace {

// The camera stays at the origin and the bike is moved along +z, so the number given to jarak is
// the distance in metres. Tests make the parts first, then call pasang, then jarak; the limits and
// switches are static and shared by all optimisers.
class RemoteRenderTest : public GraphicsTest {
protected:
    GameObject* bike = nullptr;
    RemoteRenderOptimizer* opt = nullptr;
    Camera* kam = nullptr;

    void SetUp() override {
        GraphicsTest::SetUp();
        // These switches are static and single tests turn some of them off, so each test starts by
        // turning them on.
        RemoteRenderOptimizer::SembunyikanPartKecil = true;
        RemoteRenderOptimizer::DetailBertahap = true;
        RemoteRenderOptimizer::AdaptifRamai = true;
        GameObject* c = GameObject::create("Main Camera");
        c->setTag("MainCamera");
        kam = c->addComponent<Camera>();
        // The field of view enters the screen share limit, so the 60 m worked out in the small
        // part test holds only with this angle.
        kam->fieldOfView = 60;
        bike = GameObject::create("MotorLain");
    }

    /// A cube part under the bike, `sisi` metres on each side.
    MeshRenderer* part(const std::string& name, float sisi) {
        GameObject* go = GameObject::create(name, &bike->transform());
        // The cube mesh is one unit wide, so the scale is the size in metres. It is set before the
        // sync below, so that the renderer takes over the final size.
        go->transform().setLocalScale({sisi, sisi, sisi});
        go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        auto* r = go->addComponent<MeshRenderer>();
        r->syncFromScene();
        return r;
    }

    // Called once the parts exist, so the first check already covers them and records the state
    // they were found in.
    void pasang() {
        opt = bike->addComponent<RemoteRenderOptimizer>();
        opt->PeriksaSekarang();
    }

    /// Moves the bike `meter` ahead of the camera and checks again (a new frame for the camera data).
    void jarak(float meter) {
        // The order matters: move the bike, bring the renderers up to date with the new position,
        // run a frame, then check. Checking before the sync would measure parts where they stood
        // earlier.
        bike->transform().setPosition({0, 0, meter});
        for (MeshRenderer* r : bike->getComponentsInChildren<MeshRenderer>(true)) r->syncFromScene();
        FrameLoop::runFrames(1, 0.02f);
        opt->PeriksaSekarang();
    }
};

}  // namespace

TEST_F(RemoteRenderTest, TheWholeBikeHidesPastTheCullDistanceAndShowsTenMetresInside) {
    RemoteRenderOptimizer::CullDistance = 60;
    MeshRenderer* badan = part("Badan", 1.5f);
    pasang();
    struct Step {
        float meter;
        bool hidden;
    };
    // Each step depends on the one before. At 55 and 50.5 m the bike stays hidden because it was
    // hidden at 61, while at 59 m it stays visible because it had come back at 50. Reordering the
    // steps changes the expected values.
    for (const Step s : {Step{30, false}, {61, true}, {55, true}, {50.5f, true}, {50, false}, {59, false}, {61, true}}) {
        jarak(s.meter);
        EXPECT_EQ(opt->Terhidden(), s.hidden) << s.meter;
        EXPECT_EQ(badan->forceRenderingOff, s.hidden) << s.meter;
        EXPECT_EQ(RemoteRenderOptimizer::DisembunyikanJarak(badan), s.hidden) << s.meter;
    }
}

TEST_F(RemoteRenderTest, SmallPartsHidePastTheDetailDistanceWithAFiveMetreBand) {
    RemoteRenderOptimizer::DetailDistance = 35;
    MeshRenderer* baut = part("Baut", 0.1f);
    MeshRenderer* badan = part("Badan", 1.5f);
    pasang();
    // The band runs from 35 down to 30: hidden at 36, still hidden at 31, back at 30. The 1.5 m
    // part stays visible throughout, so the rule goes by size and not by the bike as a whole.
    for (const auto& [meter, hidden] : std::vector<std::pair<float, bool>>{{20, false}, {36, true}, {31, true}, {30, false}}) {
        jarak(meter);
        EXPECT_EQ(baut->forceRenderingOff, hidden) << meter;
        EXPECT_FALSE(badan->forceRenderingOff) << meter;
    }
}

TEST_F(RemoteRenderTest, APartTooSmallOnScreenHidesAndAGlowingOneIsProtectedThreeTimesFurther) {
    // A 0.1 m cube has a diagonal of 0.173 m; with 60 degrees and f 0.0025 it covers its
    // share of the screen height out to 0.173 / (2 x 0.0025 x 0.577) = 60 m.
    RemoteRenderOptimizer::SembunyikanPartKecil = false;
    // Far beyond any distance used here, so that only the screen share can hide a part.
    RemoteRenderOptimizer::CullDistance = 1000;
    MeshRenderer* lampu = part("Lampu", 0.1f);
    MeshRenderer* spion = part("Spion", 0.1f);
    auto nyala = std::make_shared<Material>();
    // Lamp and mirror are the same size and sit in the same place; the emission keyword is what
    // sets them apart, so any difference in hiding comes from the glow.
    nyala->enableKeyword("_EMISSION");
    lampu->setSharedMaterial(nyala);
    pasang();
    EXPECT_FLOAT_EQ(RemoteRenderOptimizer::LayarMinEfektif(), 0.0025f);
    const float batas = std::sqrt(3.0f) * 0.1f / (2 * 0.0025f * std::tan(30.0f * 3.14159265f / 180));
    jarak(batas);  // d - 1 inside the limit
    EXPECT_FALSE(spion->forceRenderingOff);
    // The check takes 1 m off the distance: 61.5 - 1 = 60.5 lies past the 60 m limit, while the 60
    // - 1 = 59 before it did not.
    jarak(batas + 1.5f);
    EXPECT_TRUE(spion->forceRenderingOff);
    EXPECT_EQ(opt->JumlahLayarOff, 1);
    // Once hidden it comes back only inside 0.85 of the limit.
    jarak(batas * 0.9f);
    // The way back ends at 0.85 x 60 = 51 m. At 54 m the measured 53 is still outside it, and at
    // 48 m the measured 47 is inside.
    EXPECT_TRUE(spion->forceRenderingOff);
    jarak(batas * 0.8f);
    EXPECT_FALSE(spion->forceRenderingOff);
    // The lamp's limit is 3 x 60 = 180 m: 174 - 1 = 173 is inside it, and 182 - 1 = 181 in the
    // last step is outside.
    jarak(batas * 2.9f);
    EXPECT_FALSE(lampu->forceRenderingOff) << "glowing parts are kept three times further";
    jarak(batas * 3 + 2);
    EXPECT_TRUE(lampu->forceRenderingOff);
}

TEST_F(RemoteRenderTest, ACrowdOfDrawnRidersRaisesTheScreenShare) {
    RemoteRenderOptimizer::DetailDistance = 35;
    std::vector<GameObject*> lain;
    // These riders have no parts and stay at the origin; having an enabled optimiser near the
    // camera is enough to be counted.
    for (int i = 0; i < 13; ++i) {
        lain.push_back(GameObject::create("Lain" + std::to_string(i)));
        lain.back()->addComponent<RemoteRenderOptimizer>();
    }
    pasang();
    jarak(10);
    // The 13 others and the bike itself. With 14 drawn the factor is 1.4; with the adaptive switch
    // off it drops to 1 although the riders are still there.
    EXPECT_EQ(RemoteRenderOptimizer::JumlahKegambar(), 14);
    EXPECT_FLOAT_EQ(RemoteRenderOptimizer::FaktorRamai(), 1.4f);
    RemoteRenderOptimizer::AdaptifRamai = false;
    EXPECT_FLOAT_EQ(RemoteRenderOptimizer::FaktorRamai(), 1.0f);
}

TEST_F(RemoteRenderTest, AnotherFeaturesHidingHoldsUpCloseAndReleasedFollowsTheDistance) {
    RemoteRenderOptimizer::CullDistance = 60;
    MeshRenderer* penumpang = part("Penumpang", 1.0f);
    pasang();
    jarak(5);
    RemoteRenderOptimizer::SetSembunyiLuar(penumpang, true);
    // A fresh check at close range, which by distance alone would show the part, must not undo the
    // hiding set from outside.
    jarak(3);
    EXPECT_TRUE(penumpang->forceRenderingOff);
    RemoteRenderOptimizer::SetSembunyiLuar(penumpang, false);
    // No check runs in between: the release itself has to update the renderer.
    EXPECT_FALSE(penumpang->forceRenderingOff);
    jarak(70);
    // Set and released while the bike is past 60 m. The two reasons for hiding are kept apart, so
    // dropping one must not cancel the other.
    RemoteRenderOptimizer::SetSembunyiLuar(penumpang, true);
    RemoteRenderOptimizer::SetSembunyiLuar(penumpang, false);
    EXPECT_TRUE(penumpang->forceRenderingOff) << "released far away, the distance still hides it";
    RemoteRenderOptimizer::SetSembunyiLuar(nullptr, true);  // ignored
}

TEST_F(RemoteRenderTest, SwitchingOffRestoresShadowsAnimatorsAndWhatItHidButNotWhatOthersHid) {
    RemoteRenderOptimizer::CullDistance = 60;
    MeshRenderer* badan = part("Badan", 1.5f);
    MeshRenderer* bayangan = part("Bayangan", 1.5f);
    MeshRenderer* dilepas = part("PartDilepas", 1.5f);
    bayangan->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
    // TwoSided is used because a restore that merely switched shadows to On would pass with an
    // ordinary renderer and fail here.
    badan->shadowCastingMode = ShadowCastingMode::TwoSided;
    // Set before pasang, so the optimiser finds the part already hidden and must not count it as
    // its own hiding.
    dilepas->forceRenderingOff = true;  // a part its owner took off
    Animator* anim = bike->addComponent<Animator>();
    anim->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    pasang();
    EXPECT_EQ(badan->shadowCastingMode, ShadowCastingMode::Off);
    // A shadows-only renderer keeps its mode, while the ordinary part beside it is set to Off.
    EXPECT_EQ(bayangan->shadowCastingMode, ShadowCastingMode::ShadowsOnly);
    EXPECT_EQ(anim->cullingMode, AnimatorCullingMode::CullUpdateTransforms);
    jarak(80);
    EXPECT_TRUE(badan->forceRenderingOff);
    // Done while the bike is hidden at 80 m, so that hiding, shadow modes and animator culling all
    // have to be undone in one go.
    opt->setEnabled(false);
    EXPECT_FALSE(badan->forceRenderingOff);
    EXPECT_TRUE(dilepas->forceRenderingOff);
    EXPECT_EQ(badan->shadowCastingMode, ShadowCastingMode::TwoSided);
    EXPECT_EQ(anim->cullingMode, AnimatorCullingMode::AlwaysAnimate);
}

TEST_F(RemoteRenderTest, APassengerWithItsOwnOptimiserKeepsItsRenderersFromTheBikes) {
    RemoteRenderOptimizer::CullDistance = 60;
    part("Badan", 1.5f);
    GameObject* figur = GameObject::create("Penumpang", &bike->transform());
    figur->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    auto* kulit = figur->addComponent<MeshRenderer>();
    kulit->syncFromScene();
    // Added before the bike's optimiser, so the bike's can tell when it gathers renderers that
    // this branch belongs to another one.
    figur->addComponent<RemoteRenderOptimizer>();
    pasang();
    EXPECT_FALSE(opt->SedangDisembunyikan(kulit));
    jarak(80);
    EXPECT_TRUE(opt->Terhidden());
    // The question goes to the bike's optimiser only. The passenger's own may well hide the same
    // renderer, so forceRenderingOff would prove nothing here.
    EXPECT_FALSE(opt->SedangDisembunyikan(kulit)) << "the bike's optimiser never saw the passenger's renderer";
}

}  // namespace zup::game::test
