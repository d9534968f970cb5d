// The neon stage's glow: cards, pools and the ring band made from the tubes,
// and the coloured lights following the lobby's graphics level.
#include <gtest/gtest.h>

#include "game/photo/ZupNeonLobi.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// Each test gets an empty scene with a tagged main camera, and the stage component is run by
// stepping frames. The hooks are static, so they are cleared both before and after a test; some
// hold references to a test's locals.
class NeonLobiTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-neon-lobi-");
        Resources::reset();
        resetShell();
        // The content root is set after the resource reset, so the stage can load its base
        // material from the real content folder. One test points it elsewhere on purpose.
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        ZupNeonLobi::kait() = {};
        playEmptyScene("SCENEBARU");
        GameObject* k = GameObject::create("Kamera");
        k->setTag("MainCamera");
        k->addComponent<Camera>();
        k->transform().setPosition({0, 1.5f, -6});
    }
    void TearDown() override {
        ZupNeonLobi::kait() = {};
        FrameLoop::reset();
        Resources::reset();
    }
    // The position is local. Under a parent scaled by 2, the offset (-1, 0.5, 0) becomes (-2, 1,
    // 0) in the world.
    Transform* tabung(const char* nama, Transform* induk, Vector3 pos) {
        GameObject* go = GameObject::create(nama, induk);
        go->transform().setLocalPosition(pos);
        return &go->transform();
    }
    static Color warnaDasar(const GameObject& kartu) {
        return kartu.getComponent<MeshRenderer>()->sharedMaterial()->getColor("_BaseColor");
    }
};

TEST_F(NeonLobiTest, TubesGetCardsAndPoolsOfTheirColourAndWorldSize) {
    GameObject* panggung = GameObject::create("Panggung");
    auto* neon = panggung->addComponent<ZupNeonLobi>();
    GameObject* besar = GameObject::create("Besar");
    besar->transform().setLocalScale({2, 2, 2});
    neon->tabung = {tabung("A", nullptr, {1, 1, 0}), tabung("B", &besar->transform(), {-1, 0.5f, 0})};
    // One colour for two tubes on purpose: the list may be shorter than the tubes, and the second
    // tube has to fall back to white.
    neon->warnaPendar = {Color{1, 0, 1, 1}};
    neon->kuatPendar = 0.8f;
    neon->kuatGenangan = 1.5f;
    FrameLoop::runFrames(2, 0.02f);
    ASSERT_EQ(neon->kartu().size(), 2u);
    Transform* a = neon->kartu()[0].get();
    Transform* b = neon->kartu()[1].get();
    // 0.8: the colour kept, alpha 0.8; a tube without a colour glows white.
    EXPECT_EQ(warnaDasar(a->gameObject()), (Color{1, 0, 1, 0.8f}));
    EXPECT_EQ(warnaDasar(b->gameObject()), (Color{1, 1, 1, 0.8f}));
    EXPECT_EQ(a->gameObject().getComponent<MeshRenderer>()->sharedMaterial()->name(), "NeonPendar (runtime)");
    // The same world size under a parent scaled by 2 (h = 2 x the tube's world y scale).
    EXPECT_NEAR(a->lossyScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(b->lossyScale().x, 0.5f, 1e-4f);
    // The height is h plus 0.4: 2 x 1 + 0.4 = 2.4 for the first tube and 2 x 2 + 0.4 = 4.4 for the
    // second, while the width stays at 0.5 for both.
    EXPECT_NEAR(a->lossyScale().y, 2.4f, 1e-4f);
    EXPECT_NEAR(b->lossyScale().y, 4.4f, 1e-4f);
    // 1.5: the pool's colour brighter by half with alpha 1, flat under the tube's foot.
    Transform* kolam = panggung->transform().find("Genangan");
    ASSERT_NE(kolam, nullptr);
    EXPECT_EQ(warnaDasar(kolam->gameObject()), (Color{1.5f, 0, 1.5f, 1}));
    // The tube's centre is at 1 and its half height is 1, so its foot is at 0. The pool lies 0.08
    // below that, raised again by 0.012, at -0.068.
    EXPECT_NEAR(kolam->position().y, 1 - 1 - 0.08f + 0.012f, 1e-4f);
    EXPECT_NEAR(kolam->lossyScale().x, 1.7f, 1e-4f);
    // The cards turn about the vertical axis toward the camera.
    EXPECT_NEAR(a->forward().y, 0, 1e-4f);
    // A positive product means the card's forward axis points the same way as the line from the
    // camera to the card, that is, away from the camera.
    EXPECT_GT(Vector3::dot(a->forward(), a->position() - Vector3{0, 1.5f, -6}), 0);
    destroyImmediate(panggung);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(GameObject::find("Pendar"), nullptr) << "everything made goes with the stage";
}

TEST_F(NeonLobiTest, TheRingBandAndItsTexture) {
    auto* neon = GameObject::create("Panggung")->addComponent<ZupNeonLobi>();
    auto mesh = neon->MeshPitaCincin(1.78f, 2.22f);
    EXPECT_EQ(mesh->vertices().size(), 192u);
    // The index list holds three entries per triangle, so this is 192 triangles on 192 vertices.
    // That fits a closed band of 96 vertex pairs whose last pair joins the first without a
    // repeated seam.
    EXPECT_EQ(mesh->triangles().size(), 192u * 3);
    const auto tex = ZupNeonLobi::TexPita();
    ASSERT_EQ(tex->width(), 32);
    ASSERT_EQ(tex->height(), 64);
    EXPECT_EQ(tex->name(), "NeonPita");
    const auto& px = tex->appliedPixels();
    ASSERT_EQ(px.size(), 32u * 64);
    const auto alpha = [&](int x, int y) { return static_cast<int>(px[static_cast<size_t>(y * 32 + x)].a); };
    // Both outer columns are fully transparent on every row, so the band fades out at its sides
    // instead of ending in a hard line.
    for (int y = 0; y < 64; ++y) {
        EXPECT_EQ(alpha(0, y), 0);
        EXPECT_EQ(alpha(31, y), 0);
    }
    for (int x = 0; x < 32; ++x) {
        EXPECT_LE(alpha(x, 0), 2);
        EXPECT_LE(alpha(x, 63), 2);
    }
    // The width of 32 is even, so columns 15 and 16 share the middle. Their alpha holds at 239
    // from row 10 to row 53, with the fades kept to the rows beyond.
    for (int y = 10; y < 54; ++y) {
        EXPECT_EQ(alpha(15, y), 239) << y;
        EXPECT_EQ(alpha(16, y), 239) << y;
    }
}

TEST_F(NeonLobiTest, TheLightsFollowTheGraphicsLevelButNotWhileTheStudioIsOpen) {
    GameObject* go = GameObject::create("Panggung");
    // The object is inactive while the component is added, so the lights and hooks are in place
    // before it is first enabled and reads the level.
    go->setActive(false);
    auto* neon = go->addComponent<ZupNeonLobi>();
    Light* l = GameObject::create("Lampu")->addComponent<Light>();
    neon->lampuWarna = {l};
    int tingkat = 0;
    bool studio = false;
    ZupNeonLobi::kait().tingkatGrafik = [&] { return tingkat; };
    ZupNeonLobi::kait().studioAktif = [&] { return studio; };
    go->setActive(true);
    struct Kasus {
        int tingkat;
        bool paksa, nyala;
    };
    // Level 0 switches the lights off unless they are forced on. Level 1 and the unknown level -1
    // leave them on, so a missing answer does not darken the stage.
    for (const Kasus& k : {Kasus{0, false, false}, Kasus{1, false, true}, Kasus{0, true, true}, Kasus{-1, false, true}}) {
        tingkat = k.tingkat;
        neon->paksaLampu = k.paksa;
        // Switching the component off and on makes it apply the new level within the next frame,
        // without waiting for its periodic check.
        neon->setEnabled(false);
        neon->setEnabled(true);
        FrameLoop::runFrames(1, 0.02f);
        EXPECT_EQ(l->enabled(), k.nyala) << k.tingkat << " " << k.paksa;
    }
    // While the studio is open the level waits; within a second of closing it applies.
    studio = true;
    tingkat = 0;
    // Two seconds pass, longer than the one second the check needs, and the light remains on from
    // the last case although the level is now 0.
    FrameLoop::runFrames(100, 0.02f);
    EXPECT_TRUE(l->enabled());
    studio = false;
    // 51 frames of 0.02 s make 1.02 s, just over the one second allowed.
    FrameLoop::runFrames(51, 0.02f);
    EXPECT_FALSE(l->enabled());
}

TEST_F(NeonLobiTest, WithoutTheBaseMaterialThereIsNoGlowButTheLightsStillSwitch) {
    Resources::setContentRoot("/nonexistent");
    std::string log;
    const int sink = Log::addSink([&](const LogLine& l) { log += l.text + "\n"; });
    auto* neon = GameObject::create("Panggung")->addComponent<ZupNeonLobi>();
    neon->tabung = {tabung("A", nullptr, {1, 1, 0})};
    Light* l = GameObject::create("Lampu")->addComponent<Light>();
    // The light starts switched off, so finding it on at the end proves the component did it and
    // not the default.
    l->setEnabled(false);
    neon->lampuWarna = {l};
    FrameLoop::runFrames(2, 0.02f);
    // The sink writes to a local string by reference, so it is removed before the checks, any of
    // which could otherwise log into it, and before the string goes out of scope.
    Log::removeSink(sink);
    EXPECT_NE(log.find("[NeonLobi] QalLampu/LampuHalo ga ketemu → tanpa pendaran"), std::string::npos) << log;
    EXPECT_TRUE(neon->kartu().empty());
    EXPECT_TRUE(l->enabled()) << "level -1 while the lobby look is not ready";
}

}  // namespace
}  // namespace zup::game::test
