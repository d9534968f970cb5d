// The riding scene's shadow caster control: what it finds at the start is
// remembered, cast by the chosen level, and put back exactly at the full level.
#include "GraphicsFixture.h"
#include "game/graphics/SmartShadowOptimize.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

namespace {

// Scenes are filled with meshes and lights first, then the component takes stock over several
// frames, and after that level changes apply at once. Anything made after the stock-taking is
// outside its control.
class SmartShadowTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Feature on and no choice made is the starting state. It differs from feature off, where
        // the component leaves the scene alone.
        ZupMenuGrafik::FITUR_AKTIF = true;
        ZupMenuGrafik::_dipakai.reset();
    }
    void TearDown() override {
        ZupMenuGrafik::_dipakai.reset();
        GraphicsTest::TearDown();
    }

    // Cast and receive can be set to unusual values, so tests can tell a true restore from a plain
    // switch to On.
    MeshRenderer* mesh(const std::string& name, GameObject* induk = nullptr, ShadowCastingMode cast = ShadowCastingMode::On,
                       bool terima = true) {
        GameObject* go = GameObject::create(name, induk ? &induk->transform() : nullptr);
        auto* r = go->addComponent<MeshRenderer>();
        r->shadowCastingMode = cast;
        r->receiveShadows = terima;
        return r;
    }

    Light* lampu(LightType jenis) {
        Light* l = GameObject::create("Lampu")->addComponent<Light>();
        l->type = jenis;
        // Starts with shadows on, so a later None can only come from the component.
        l->shadows = LightShadows::Soft;
        return l;
    }

    SmartShadowOptimize* pasang() {
        auto* s = GameObject::create("SmartShadowOptimize")->addComponent<SmartShadowOptimize>();
        // Stock-taking is spread over frames, so this waits for its end but gives up after eight.
        // A caller that relies on the result checks _selesai or the outcome itself.
        for (int i = 0; i < 8 && !s->_selesai; ++i) FrameLoop::runFrames(1, 0.02f);
        return s;
    }

    // The choice is stored before the reapply, which reads it. No frame is needed afterwards, so
    // tests check the renderers right after this call.
    static void level(int bayangan) {
        ZupMenuGrafik::Setelan s;
        s.bayangan = bayangan;
        ZupMenuGrafik::_dipakai = s;
        SmartShadowOptimize::TerapkanUlangSemua();
    }
};

}  // namespace

TEST_F(SmartShadowTest, WithoutAChoiceNothingCastsOrReceivesAndNoLightCasts) {
    MeshRenderer* jalan = mesh("Jalan");
    Light* matahari = lampu(LightType::Directional);
    Light* lampuJalan = lampu(LightType::Point);
    SmartShadowOptimize* s = pasang();
    ASSERT_TRUE(s->_selesai);
    EXPECT_TRUE(SmartShadowOptimize::AdaDiScene());
    // Without a choice the result for renderers is the same as at level 0: a mesh that cast and
    // received loses both, and the sun is treated no differently from the street light.
    EXPECT_EQ(jalan->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_FALSE(jalan->receiveShadows);
    EXPECT_EQ(matahari->shadows, LightShadows::None);
    EXPECT_EQ(lampuJalan->shadows, LightShadows::None);
}

TEST_F(SmartShadowTest, LevelOneCastsOnlyThePlayersTreesAndTheFullLevelPutsBackWhatWasFound) {
    GameObject* motor = GameObject::create("Motor");
    motor->setTag("PlayerMotor");
    // The wheel hangs two steps below the tagged object, so belonging to the player is decided
    // along the whole parent chain and not only by the direct parent.
    GameObject* rangka = GameObject::create("Rangka", &motor->transform());
    MeshRenderer* velg = mesh("Velg", rangka, ShadowCastingMode::TwoSided, true);
    GameObject* orang = GameObject::create("Orang");
    orang->setTag("Player");
    MeshRenderer* badan = mesh("Badan", orang, ShadowCastingMode::On, false);
    MeshRenderer* pohon = mesh("Pohon", nullptr, ShadowCastingMode::ShadowsOnly, true);
    MeshRenderer* jalan = mesh("Jalan", nullptr, ShadowCastingMode::Off, false);
    pasang();

    // Being cast at level 1 means getting back the mode that was found, so the wheel is TwoSided
    // again and not simply On. Others stop casting, but receiving stays as found.
    level(1);
    EXPECT_EQ(velg->shadowCastingMode, ShadowCastingMode::TwoSided);
    EXPECT_EQ(badan->shadowCastingMode, ShadowCastingMode::On);
    EXPECT_FALSE(badan->receiveShadows);
    EXPECT_EQ(pohon->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_TRUE(pohon->receiveShadows);

    // Level 0 wipes every mode and flag in between, so the full level below cannot pass by leaving
    // things untouched; it has to use what was remembered at the start.
    level(0);
    for (MeshRenderer* r : {velg, badan, pohon, jalan}) {
        EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::Off) << r->gameObject().name();
        EXPECT_FALSE(r->receiveShadows) << r->gameObject().name();
    }

    level(2);
    EXPECT_EQ(velg->shadowCastingMode, ShadowCastingMode::TwoSided);
    EXPECT_TRUE(velg->receiveShadows);
    EXPECT_EQ(badan->shadowCastingMode, ShadowCastingMode::On);
    EXPECT_FALSE(badan->receiveShadows);
    // ShadowsOnly here and Off for the next renderer show that the full level restores each one's
    // own setting and does not turn shadows on everywhere.
    EXPECT_EQ(pohon->shadowCastingMode, ShadowCastingMode::ShadowsOnly);
    EXPECT_TRUE(pohon->receiveShadows);
    EXPECT_EQ(jalan->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_FALSE(jalan->receiveShadows);
}

TEST_F(SmartShadowTest, StockTakingWaitsAFrameEveryHundredMeshesAndLaterRenderersKeepTheirOwn) {
    for (int i = 0; i < 250; ++i) mesh("M" + std::to_string(i));
    auto* s = GameObject::create("SmartShadowOptimize")->addComponent<SmartShadowOptimize>();
    // Two frames are too few for 250 meshes because the count pauses after the 100th and again
    // after the 200th.
    FrameLoop::runFrames(2, 0.02f);
    EXPECT_FALSE(s->_selesai) << "250 meshes are not taken in one frame";
    for (int i = 0; i < 8 && !s->_selesai; ++i) FrameLoop::runFrames(1, 0.02f);
    ASSERT_TRUE(s->_selesai);
    // All 250 are recorded exactly once, although the work was split over frames.
    EXPECT_EQ(s->_rend.size(), 250u);
    EXPECT_EQ(s->_jedaDitunggu, 3);

    // Made after the stock-taking, so it is not in _rend. Level 0 would otherwise turn it off, and
    // there would be no remembered state to give back.
    MeshRenderer* baru = mesh("MotorTamu", nullptr, ShadowCastingMode::On, true);
    level(0);
    EXPECT_EQ(baru->shadowCastingMode, ShadowCastingMode::On);
    EXPECT_TRUE(baru->receiveShadows);
}

TEST_F(SmartShadowTest, WhileTheChoiceIsSwitchedOffTheSceneKeepsItsShadows) {
    ZupMenuGrafik::FITUR_AKTIF = false;
    MeshRenderer* jalan = mesh("Jalan");
    Light* matahari = lampu(LightType::Directional);
    auto* s = GameObject::create("SmartShadowOptimize")->addComponent<SmartShadowOptimize>();
    // The same kind of scene loses its shadows in the first test; with the feature off, four
    // frames pass without anything being recorded or changed.
    FrameLoop::runFrames(4, 0.02f);
    EXPECT_TRUE(s->_rend.empty());
    EXPECT_EQ(jalan->shadowCastingMode, ShadowCastingMode::On);
    EXPECT_TRUE(jalan->receiveShadows);
    EXPECT_EQ(matahari->shadows, LightShadows::Soft);
}

}  // namespace zup::game::test
