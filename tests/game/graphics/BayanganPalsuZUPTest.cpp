// The cars' blob shadow: its size from the colliders, the ground it lies on,
// where it hides and how it turns.
#include "GraphicsFixture.h"
#include "game/graphics/BayanganPalsuZUP.h"
#include "game/graphics/GrafikZUP.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

class BlobTes : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        GrafikZUPConfig::Lupakan();
        ASSERT_TRUE(GrafikZUPConfig::Muat().materialBayangan) << "the game ships the shadow material";
        GameObject* jalan = GameObject::create("Jalan");
        jalan->addComponent<BoxCollider>()->setSize({200, 1, 200});
        // The box is 1 high and centred at -0.5, so the road's top lies at y = 0 and a car's y is
        // its height above the road.
        jalan->transform().setPosition({0, -0.5f, 0});
        GameObject* k = GameObject::create("Main Camera");
        k->setTag("MainCamera");
        k->addComponent<Camera>();
        k->transform().setPosition({0, 3, -10});
    }
    /// A car at height y with a body collider of that size (none when zero).
    BayanganPalsuZUP* mobil(const Vector3& badan, float y = 0.5f, const Vector3& posisi = {}) {
        GameObject* go = GameObject::create("Mobil");
        go->transform().setPosition(posisi + Vector3{0, y, 0});
        // Added before the shadow component and before any frame, so the collider is there when
        // the size is measured.
        if (badan.sqrMagnitude() > 0) go->addComponent<BoxCollider>()->setSize(badan);
        auto* b = go->addComponent<BayanganPalsuZUP>();
        FrameLoop::runFrames(3, 0.1f);
        return b;
    }
    // A car that has no blob counts as not shown.
    static bool tampil(const BayanganPalsuZUP* b) { return b->Blob() && b->Blob()->getComponent<MeshRenderer>()->enabled; }
};

TEST_F(BlobTes, SizeComesFromTheCollidersWithinLimits) {
    // The blob is 1.15 times the body's width and length; the height plays no part. A 2 x 4 body
    // gives 2.3 x 4.6, and 10 x 20 would give 11.5 x 23 but is held to 4 x 9. A tiny body is
    // raised to 0.5 x 1. Without a collider the size is that of a 1.8 x 4.5 body.
    const std::pair<Vector3, Vector2> kasus[] = {
        {{0, 0, 0}, {2.07f, 5.175f}}, {{10, 1, 20}, {4, 9}}, {{0.1f, 0.5f, 0.2f}, {0.5f, 1}}, {{2, 1, 4}, {2.3f, 4.6f}}};
    float x = 0;
    for (auto [badan, ukuran] : kasus) {
        BayanganPalsuZUP* b = mobil(badan, 0.6f, {x, 0, 0});
        x += 12;  // all within the 60 m cut-off of the camera
        ASSERT_TRUE(b->Blob());
        EXPECT_NEAR(b->ukuran.x, ukuran.x, 1e-4f);
        EXPECT_NEAR(b->ukuran.y, ukuran.y, 1e-4f);
        EXPECT_EQ(b->Blob()->name(), "BayanganPalsu_Mobil");
        EXPECT_EQ(b->Blob()->layer(), 2);
        EXPECT_TRUE(tampil(b));
        // The blob floats 0.03 above the road so that the two surfaces do not coincide.
        EXPECT_NEAR(b->Blob()->transform().position().y, 0.03f, 1e-3f);
    }
}

TEST_F(BlobTes, GroundFarBelowOrOnlyTheCarItselfHides) {
    EXPECT_FALSE(tampil(mobil({}, 3.7f))) << "3.7 m above the road is past 0.6 x 6 m";
    // 3.5 m is just inside the 3.6 m limit. The car stands 30 m to the side, clear of the first
    // one.
    EXPECT_TRUE(tampil(mobil({}, 3.5f, {30, 0, 0})));
    // Over a hole: the ray meets only the car's own collider.
    GameObject* go = GameObject::create("Melayang");
    // The road ends at x = 100, so nothing lies below this car.
    go->transform().setPosition({500, 1, 0});
    go->addComponent<BoxCollider>()->setSize({2, 1, 4});
    auto* b = go->addComponent<BayanganPalsuZUP>();
    FrameLoop::runFrames(3, 0.1f);
    // Checked separately because this car is also far beyond the camera cut-off, which would hide
    // the blob by itself.
    EXPECT_FALSE(b->AdaTanah());
    EXPECT_FALSE(tampil(b));
}

TEST_F(BlobTes, ALowDeckOverTheCarCarriesTheShadow) {
    GameObject* dek = GameObject::create("Dek");
    dek->addComponent<BoxCollider>()->setSize({10, 0.2f, 10});
    // The deck's top is at 2.3 + 0.1 = 2.4, and the 0.03 lift gives the expected 2.43. The car
    // sits below it at 0.5, so the ground search has to begin above the car.
    dek->transform().setPosition({0, 2.3f, 0});
    BayanganPalsuZUP* b = mobil({}, 0.5f);
    ASSERT_TRUE(tampil(b));
    EXPECT_NEAR(b->Blob()->transform().position().y, 2.43f, 1e-3f);
}

TEST_F(BlobTes, APointingDownCarIsStillTurnedAndTheCutOffHides) {
    GameObject* go = GameObject::create("Nukik");
    go->transform().setPosition({0, 1, 0});
    go->transform().setRotation(Quaternion::euler(90, 0, 0));
    auto* b = go->addComponent<BayanganPalsuZUP>();
    FrameLoop::runFrames(3, 0.1f);
    ASSERT_TRUE(tampil(b));
    const Transform& t = b->Blob()->transform();
    EXPECT_NEAR((t.forward() - Vector3::down()).magnitude(), 0, 1e-3f);
    // With the nose straight down, the car's forward has no horizontal part to give a heading. Its
    // up direction now lies flat, and the blob has to line up with that; the absolute value
    // accepts either way round.
    EXPECT_NEAR(std::fabs(Vector3::dot(t.up(), go->transform().up())), 1, 1e-3f);

    // The camera at (0, 3, -10): a car at exactly the cut-off hides.
    BayanganPalsuZUP* jauh = mobil({}, 0.5f, {0, 0, 50});
    // Worked out from the same two positions, about 60.05 m, so the distance equals the limit. A
    // car at the limit is hidden, and one centimetre more shows it again.
    jauh->jarakMati = (Vector3{0, 0.5f, 50} - Vector3{0, 3, -10}).magnitude();
    FrameLoop::runFrames(2, 0.1f);
    EXPECT_FALSE(tampil(jauh));
    jauh->jarakMati += 0.01f;
    FrameLoop::runFrames(2, 0.1f);
    EXPECT_TRUE(tampil(jauh));
    // This static switch hides the blob even when the distance allows it, and BlobBolehTampil
    // obeys it too. It is cleared at the end because it would reach into later tests.
    BayanganPalsuZUP::MatiPaksa = true;
    FrameLoop::runFrames(1, 0.1f);
    EXPECT_FALSE(tampil(jauh));
    EXPECT_FALSE(GrafikZUP::BlobBolehTampil({0, 0, 0}));
    BayanganPalsuZUP::MatiPaksa = false;
}

}  // namespace
}  // namespace zup::game::test
