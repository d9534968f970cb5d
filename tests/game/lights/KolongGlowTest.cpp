// The ground glow: the installer, the lamps it takes away, the fade with the
// bike's height and the switch, the hits it skips, the colour it writes, the
// missing-resource fallback, and in a room the owner's pair published and
// read on the other phone.
#include "LampFixture.h"
#include "game/catalogue/MotorModManager.h"
#include "game/lights/ZupKolongGlow.h"
#include "platform/net/LoopbackPair.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::game::test {
namespace {

class KolongGlow : public LampTest {
protected:
    void SetUp() override {
        LampTest::SetUp();
        Physics::reset();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        ZupKolongGlow::LupakanMaterial();
        ZupKolongData::Reset();
        lantai = GameObject::create("Lantai");
        lantai->transform().setPosition({0, -0.5f, 0});
        lantai->addComponent<BoxCollider>()->setSize({40, 1, 40});
    }
    void TearDown() override {
        ZupKolongGlow::SHADER = "ZupKolong/ZupKolongGlow";
        ZupKolongGlow::GAMBAR = "ZupKolong/kolong_glow";
        ZupKolongGlow::LupakanMaterial();
        ZupKolongGlow::kait = {};
        LampTest::TearDown();
        Physics::reset();
    }
    /// A bike standing with its model `tinggi` above the floor, its glow started and settled.
    Motor motorGlow(float tinggi, bool kolong = true) {
        Motor m = motor();
        m.root->transform().setPosition({0, tinggi, 0});
        m.lampu->kolongOn = kolong;
        glow = m.model->addComponent<ZupKolongGlow>();
        frames(1);
        m.lampu->kolongOn = kolong;
        return m;
    }
    GameObject* lantai = nullptr;
    ZupKolongGlow* glow = nullptr;
};

TEST_F(KolongGlow, TheInstallerTakesRealBikesAndTheGlowRemovesTheSmallLamps) {
    Motor lepas = motor("TanpaModManager");
    Motor asli = motor("Asli");
    asli.root->addComponent<MotorModManager>();
    GameObject* pl = GameObject::create("Point Light", &asli.model->transform());
    pl->addComponent<Light>();
    EXPECT_EQ(ZupKolongGlow::PasangSemua(), 1);
    EXPECT_EQ(ZupKolongGlow::PasangSemua(), 0) << "one glow per bike";
    EXPECT_FALSE(lepas.model->getComponent<ZupKolongGlow>());
    frames(1);
    for (const char* n : {"Lampu_Sein_KiriDepan", "Lampu_Sein_KananDepan", "Lampu_Sein_KiriBelakang",
                          "Lampu_Sein_KananBelakang", "Lampu_Rem_Belakang", "Lampu_Kolong"}) {
        EXPECT_EQ(asli.light(n), nullptr) << n;
        EXPECT_NE(asli.mesh(n), nullptr) << n << " keeps its glowing mesh";
    }
    EXPECT_NE(asli.light("Lampu_Utama_Depan"), nullptr);
    EXPECT_NE(asli.light("Lampu_Utama_Glow"), nullptr);
    EXPECT_EQ(pl->getComponent<Light>(), nullptr);
    for (const auto& s : asli.strip->segments) EXPECT_FALSE(s.get());
    EXPECT_NE(lepas.light("Lampu_Kolong"), nullptr) << "a bike without a catalogue manager is left alone";
    // The glow lies at the scene root, on layer 1, casting no shadows.
    Transform* g = asli.model->getComponent<ZupKolongGlow>()->Glow();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->parent(), nullptr);
    EXPECT_EQ(g->gameObject().layer(), 1);
    EXPECT_EQ(asli.model->getComponent<ZupKolongGlow>()->Renderer()->shadowCastingMode, ShadowCastingMode::Off);
    // It goes with its bike.
    destroy(asli.root);
    frames(1);
    EXPECT_EQ(GameObject::find("KolongGlow"), nullptr);
}

TEST_F(KolongGlow, TheGlowFadesWithTheSwitchAndWithHeight) {
    Motor m = motorGlow(0.2f, false);
    MeshRenderer* r = glow->Renderer();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->enabled);
    m.lampu->kolongOn = true;
    frames(4, 1.0f / 60);
    EXPECT_NEAR(glow->Alpha(), 4.0f / 10, 1e-4) << "6 a second";
    frames(7, 1.0f / 60);
    EXPECT_FLOAT_EQ(glow->Alpha(), 1);
    EXPECT_TRUE(r->enabled);
    // Laid on the floor under the bike, along its heading.
    EXPECT_NEAR(glow->Glow()->position().y, 0.006f, 1e-4);
    EXPECT_NEAR(glow->Glow()->localScale().z, 2.5f, 1e-5);
    EXPECT_NEAR(glow->Glow()->localScale().x, 1.35f, 1e-5);
    MaterialPropertyBlock b;
    r->getPropertyBlock(b);
    const Color c = b.getColor(ZupKolongGlow::IdColor);
    EXPECT_NEAR(c.b, 1, 1e-5) << "the default blue at full brightness";
    EXPECT_NEAR(c.a, 1.15f * 0.5f, 1e-5);

    // Off: gone within 1/6 s and the renderer off.
    m.lampu->kolongOn = false;
    frames(10, 1.0f / 60);
    EXPECT_FLOAT_EQ(glow->Alpha(), 0);
    EXPECT_FALSE(r->enabled);

    // Height 1.0: fade (1.0 - 0.55) / 0.75 = 0.6, strength 0.4.
    m.lampu->kolongOn = true;
    m.root->transform().setPosition({0, 1.0f, 0});
    frames(30, 1.0f / 60);
    EXPECT_NEAR(glow->Target(), 0.4f, 1e-4);
    EXPECT_NEAR(glow->Alpha(), 0.4f, 1e-4);
    // Above 1.9 m the ray ends short of the floor.
    m.root->transform().setPosition({0, 1.95f, 0});
    frames(30, 1.0f / 60);
    EXPECT_EQ(glow->Target(), 0);
    EXPECT_FALSE(r->enabled);
}

TEST_F(KolongGlow, MovingBodiesAndTheBikeItselfAreSeenThrough) {
    Motor m = motorGlow(0.3f);
    // A box on the bike itself and a moving box just under it: the floor counts.
    GameObject* sendiri = GameObject::create("Spakbor", &m.root->transform());
    sendiri->transform().setLocalPosition({0, -0.1f, 0});
    sendiri->addComponent<BoxCollider>()->setSize({1, 0.05f, 1});
    GameObject* papan = GameObject::create("Papan");
    papan->transform().setPosition({0, 0.15f, 0});
    papan->addComponent<BoxCollider>()->setSize({3, 0.1f, 3});
    papan->addComponent<Rigidbody>()->body().setMotion(BodyMotion::Kinematic);
    frames(20, 1.0f / 60);
    EXPECT_NEAR(glow->Glow()->position().y, 0.006f, 1e-4);
    EXPECT_FLOAT_EQ(glow->Alpha(), 1);
    // A static shelf is ground.
    destroy(papan);
    GameObject* rak = GameObject::create("Rak");
    rak->transform().setPosition({0, 0.15f, 0});
    rak->addComponent<BoxCollider>()->setSize({3, 0.1f, 3});
    frames(5, 1.0f / 60);
    EXPECT_NEAR(glow->Glow()->position().y, 0.206f, 1e-4);
}

TEST_F(KolongGlow, AMissingPictureKeepsTheOldLampsOffAndTheGlowDisabled) {
    ZupKolongGlow::GAMBAR = "ZupKolong/tidak_ada";
    LogCapture log;
    Motor m = motorGlow(0.2f);
    EXPECT_TRUE(log.contains("[KolongGlow] shader/gambar ga ketemu, kolong lama dipake"));
    EXPECT_FALSE(glow->enabled());
    EXPECT_EQ(glow->Glow(), nullptr);
    EXPECT_EQ(m.light("Lampu_Kolong"), nullptr) << "the lights went before the material was built";
    ZupKolongGlow::GAMBAR = "ZupKolong/kolong_glow";
    ZupKolongGlow::SHADER = "ZupKolong/TidakAda";
    ZupKolongGlow::LupakanMaterial();
    motorGlow(0.2f);
    EXPECT_FALSE(glow->enabled());
}

// A bike view of the room's scene, owned as a player's bike is: by the client that drives it.
struct ViewPemain : NetClientBikeView {
    using NetClientBikeView::NetClientBikeView;
    int ownerActor() const override { return controllerActor(); }
};

class KolongGlowRoom : public KolongGlow, protected zup::test::LoopbackPair {};

TEST_F(KolongGlowRoom, TheOwnersGlowPublishesOnChangeAndTheCopyGlowsInItsModeAndColour) {
    a.client.connect(zup::test::testSettings("loopback", "a"));
    b.client.connect(zup::test::testSettings("loopback", "b"));
    ASSERT_TRUE(until([&] { return a.client.isConnectedAndReady() && b.client.isConnectedAndReady(); }));
    a.client.joinOrCreateRoom("kolong", {});
    ASSERT_TRUE(until([&] { return a.client.inRoom(); }));
    b.client.joinOrCreateRoom("kolong", {});
    ASSERT_TRUE(until([&] { return b.client.inRoom(); }));
    ViewPemain viewA(a.client, 7), viewB(b.client, 7);
    a.client.registerSceneView(7, &viewA);
    b.client.registerSceneView(7, &viewB);

    // Both bikes on one test phone: each glow asks the client of its own side.
    PreferenceStore::shared().setInt(ZupKolongData::KUNCI_MODE, 1);
    MotorLightManager::SaveColor("LIGHT_KolongAnimColor", {0, 1, 0, 1});
    Motor pemilik = motor("Pemilik"), salinan = motor("Salinan");
    salinan.root->transform().setPosition({10, 0.2f, 0});
    pemilik.root->transform().setPosition({0, 0.2f, 0});
    views[pemilik.root] = &viewA;
    views[salinan.root] = &viewB;
    auto* gA = pemilik.model->addComponent<ZupKolongGlow>();
    auto* gB = salinan.model->addComponent<ZupKolongGlow>();
    NetClient* sisi = &a.client;
    ZupKolongGlow::kait.klien = [&sisi] { return sisi; };
    frame();
    pemilik.lampu->kolongColor = {1, 0, 0, 1};
    pemilik.lampu->kolongOn = true;
    // Ten seconds of one glow: the pair goes out once, though refreshed four times a second.
    for (int i = 0; i < 500; ++i) frame();
    EXPECT_TRUE(gA->Lokal());
    EXPECT_EQ(ZupKolongData::JumlahKirim(), 1);
    EXPECT_EQ(ZupKolongData::Kirim1(), int32_t(0x010000FF));
    EXPECT_EQ(ZupKolongData::Kirim2(), int32_t(0x0000FF00));
    pemilik.lampu->kolongColor = {0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(ZupKolongData::JumlahKirim(), 1) << "at most four times a second";
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(ZupKolongData::JumlahKirim(), 2);
    EXPECT_EQ(ZupKolongData::Kirim1(), int32_t(0x01FF0000));

    // The other phone: its copy glows in the owner's mode and colours, flipping on its own clock.
    sisi = &b.client;
    salinan.lampu->kolongOn = true;
    salinan.lampu->kolongColor = {1, 1, 1, 1};
    bool biru = false, hijau = false;
    for (int i = 0; i < 100; ++i) {
        frame();
        if (!salinan.lampu->IsLocal() && gB->Renderer()->enabled) {
            MaterialPropertyBlock blok;
            gB->Renderer()->getPropertyBlock(blok);
            const Color c = blok.getColor(ZupKolongGlow::IdColor);
            biru = biru || (c.b > 0.99f && c.g < 0.01f);
            hijau = hijau || (c.g > 0.99f && c.b < 0.01f);
        }
    }
    EXPECT_FALSE(gB->Lokal());
    EXPECT_EQ(gB->Setelan().mode, 1);
    EXPECT_TRUE(biru && hijau) << "flip-flop between the owner's blue and green";
    EXPECT_EQ(ZupKolongData::JumlahKirim(), 2) << "a copy publishes nothing";
}

}  // namespace
}  // namespace zup::game::test
