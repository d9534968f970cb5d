/*
 * Checks the showroom look by building small scenes by hand and reading back the materials,
 * probes, lights and log lines they end up with. A plain test covers the configuration's defaults
 * and its JSON overrides. The fixture tests either call the floor step alone on a bare component,
 * or attach the component to an object and let frames drive it. The quality settings and the
 * quality tier are static, so the fixture puts them back both before and after a test.
 */
#include "GarageFixture.h"
#include "game/garage/showroom/GarasiShowroomZUP.h"
#include "game/garage/showroom/GrafikZUPConfig.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ReflectionProbeComponent.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game::test {

class ShowroomTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        GrafikZUPConfig::Lupakan();
        RenderSystem::quality() = QualitySettings{};
        // Tier 2 is above the default tierMinimumRim of 1, so the rim light is allowed unless a
        // test lowers the tier after this.
        GarasiShowroomZUP::TingkatKualitas = 2;
    }
    void TearDown() override {
        RenderSystem::quality() = QualitySettings{};
        GarasiShowroomZUP::TingkatKualitas = 2;
        GarageTest::TearDown();
    }
    /// A floor slab whose top is just above the ground, with a lit material.
    GameObject* lantai(float metallic, float smoothness) {
        GameObject* go = GameObject::create("LantaiShowroom");
        go->transform().setPosition({0, 0, 0});
        go->addComponent<BoxCollider>()->setSize({10, 0.2f, 10});
        auto m = std::make_shared<Material>("Lit");
        m->setName("Beton");
        m->setFloat("_Metallic", metallic);
        m->setFloat("_Smoothness", smoothness);
        auto* r = go->addComponent<MeshRenderer>();
        // The named material fills slots 0 and 2 with a different one between them, so a test can
        // tell whether each slot using the source is replaced, and whether the other slot is left
        // out of it.
        r->setSharedMaterials({m, std::make_shared<Material>("Lit"), m});
        // Kept so that a test can still read the shared source after the floor's slots have been
        // given a copy.
        asli_ = m;
        return go;
    }
    GarasiShowroomZUP* pasang() {
        auto* s = GameObject::create("GarasiShowroomZUP (otomatis)")->addComponent<GarasiShowroomZUP>();
        frames();
        return s;
    }
    std::shared_ptr<Material> asli_;
};

TEST(GrafikZUP, DefaultsAndOverridesFromTheResourceText) {
    const GrafikZUPConfig d;
    EXPECT_TRUE(d.pakaiGarasiShowroom);
    EXPECT_EQ(d.sceneGarasi, "SCENEBARU");
    EXPECT_EQ(d.resolusiProbeGarasi, 256);
    EXPECT_FLOAT_EQ(d.terangPanelStudio, 1.6f);
    EXPECT_FLOAT_EQ(d.smoothnessLantaiGarasi, 0.65f);
    EXPECT_EQ(d.tierMinimumRim, 1);
    EXPECT_FLOAT_EQ(d.terangRimLight, 3);
    // Keys missing from the text keep their defaults, as the 0.65 smoothness shows. A written 0
    // counts as a value and is not replaced by the default of 3.
    const GrafikZUPConfig c = GrafikZUPConfig::DariJson(R"({"resolusiProbeGarasi": 512, "terangRimLight": 0, "sceneGarasi": "X"})");
    EXPECT_EQ(c.resolusiProbeGarasi, 512);
    EXPECT_EQ(c.terangRimLight, 0);
    EXPECT_EQ(c.sceneGarasi, "X");
    EXPECT_FLOAT_EQ(c.smoothnessLantaiGarasi, 0.65f);
    // Text that does not parse gives the defaults instead of an error.
    EXPECT_EQ(GrafikZUPConfig::DariJson("{bukan json").resolusiProbeGarasi, 256);
}

TEST_F(ShowroomTest, TheFloorCopyIsGlossyAndAtMostSlightlyMetallic) {
    struct Case {
        float metallic, smoothness, metallicSesudah, smoothnessSesudah;
    };
    // Metallic is capped at 0.3 and smoothness is raised to at least 0.65. So 0.8 and 0.9 become
    // 0.3 and 0.9, while 0.2 and 0.3 become 0.2 and 0.65; each case changes just one of the two
    // values.
    for (Case c : {Case{0.8f, 0.9f, 0.3f, 0.9f}, Case{0.2f, 0.3f, 0.2f, 0.65f}}) {
        GameObject* go = lantai(c.metallic, c.smoothness);
        frames();
        GarasiShowroomZUP s;  // the floor step alone, with the defaults
        s.cfg = GrafikZUPConfig{};
        // The step gets only a point, the origin where the slab lies, and has to find the floor
        // object itself. It leaves the object and material it chose in lantaiDipakai.
        s.LantaiGlossy(Vector3::zero());
        auto* r = go->getComponent<MeshRenderer>();
        const auto& slot = r->sharedMaterials();
        ASSERT_EQ(slot.size(), 3u);
        EXPECT_NE(slot[0], asli_);
        EXPECT_EQ(slot[0], slot[2]) << "every slot of the source gets the copy";
        EXPECT_NE(slot[1], slot[0]);
        EXPECT_EQ(slot[0]->name(), "Beton (showroom)");
        EXPECT_FLOAT_EQ(slot[0]->getFloat("_Metallic"), c.metallicSesudah);
        EXPECT_FLOAT_EQ(slot[0]->getFloat("_Smoothness"), c.smoothnessSesudah);
        EXPECT_FLOAT_EQ(asli_->getFloat("_Metallic"), c.metallic) << "the source stays as it was";
        EXPECT_EQ(s.lantaiDipakai, "LantaiShowroom / Beton (showroom)");
        // Both cases put their slab at the origin, so the first has to be gone before the second
        // is searched for.
        destroy(go);
        frames();
    }
}

TEST_F(ShowroomTest, AFloorWithoutARendererStaysAsItIs) {
    GameObject* go = GameObject::create("Papan");
    // With a collider but no renderer the board can be found as the floor, yet has no material to
    // copy. The reason then stands in lantaiDipakai where the material's name would be.
    go->addComponent<BoxCollider>()->setSize({10, 0.2f, 10});
    frames();
    GarasiShowroomZUP s;
    s.cfg = GrafikZUPConfig{};
    s.LantaiGlossy(Vector3::zero());
    EXPECT_EQ(s.lantaiDipakai, "Papan (tanpa renderer/Lit)");
}

TEST_F(ShowroomTest, WithoutAGarageTheLookCentresOnTheOriginAndRendersEachProbeOnceButExemptOnes) {
    auto* kam = GameObject::create("Main Camera")->addComponent<Camera>();
    auto* biasa = GameObject::create("ProbeBiasa")->addComponent<ReflectionProbeComponent>();
    auto* dyno = GameObject::create("ProbeDyno")->addComponent<ReflectionProbeComponent>();
    GarasiShowroomZUP* s = pasang();
    // pasang has already run frames by now, so the test relies on the first probe render coming
    // later than this exemption.
    GarasiShowroomZUP::AbaikanProbe(dyno);
    // The studio panels stand while the probe renders, hidden from the player's camera.
    bool panelTerlihat = false, panelAda = false;
    // The panels stand for only part of this time, so the loop looks after each step and remembers
    // two things: whether they ever stood, and whether the camera could see their layer while they
    // did.
    for (int i = 0; i < 70; ++i) {
        frames();
        if (GameObject::find("PanelStudio (sementara)")) {
            panelAda = true;
            panelTerlihat = panelTerlihat || (kam->cullingMask & (1u << GarasiShowroomZUP::LAYER_PANEL));
        }
    }
    EXPECT_TRUE(panelAda);
    EXPECT_FALSE(panelTerlihat);
    EXPECT_TRUE(kam->cullingMask & (1u << GarasiShowroomZUP::LAYER_PANEL)) << "the layer comes back";
    EXPECT_EQ(GameObject::find("PanelStudio (sementara)"), nullptr);
    GameObject* rim = GameObject::find("GarasiShowroomZUP (otomatis)/RimLight (showroom)");
    ASSERT_NE(rim, nullptr);
    // With the centre at the origin, the light's world position is simply its offset from that
    // centre.
    EXPECT_EQ(rim->transform().position(), (Vector3{0, 3, -3.5f}));
    EXPECT_EQ(rim->getComponent<Light>()->type, LightType::Spot);
    EXPECT_NE(log_.find("[GarasiShowroom] 1 probe dirender ulang (studio 256 LDR): ProbeBiasa"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("ProbeDyno"), std::string::npos) << log_;
    EXPECT_EQ(biasa->probe.resolution, 256);
    EXPECT_EQ(biasa->probe.refreshMode, ReflectionProbeRefreshMode::ViaScripting);
    EXPECT_EQ(s->probeDipakai, "ProbeBiasa 256 LDR (studio)");
    // Rendered once per visit: later scans leave it alone.
    log_.clear();
    // The log was emptied first because the line from the first render would still match.
    frames(60);
    EXPECT_EQ(log_.find("probe dirender ulang"), std::string::npos) << log_;
}

TEST_F(ShowroomTest, NoRimLightBelowTheMinimumQualityAndLoadTimeProbesAreHeldBack) {
    // Tier 0 is below the default minimum of 1 for the rim light.
    GarasiShowroomZUP::TingkatKualitas = 0;
    auto* p = GameObject::create("ProbeScene")->addComponent<ReflectionProbeComponent>();
    p->probe.refreshMode = ReflectionProbeRefreshMode::OnAwake;
    // The result is the number of probes held back. A held probe stays enabled but no longer
    // renders by itself on waking; it waits for a script to ask, and then spreads its faces over
    // several frames.
    EXPECT_EQ(GarasiShowroomZUP::TahanProbeScene(SceneManager::activeScene()), 1);
    EXPECT_EQ(p->probe.refreshMode, ReflectionProbeRefreshMode::ViaScripting);
    EXPECT_EQ(p->timeSlicingMode, ReflectionProbeTimeSlicingMode::IndividualFaces);
    EXPECT_TRUE(p->enabled());
    pasang();
    frames(62);
    EXPECT_EQ(GameObject::find("GarasiShowroomZUP (otomatis)/RimLight (showroom)"), nullptr);
}

}  // namespace zup::game::test
