/*
 * Checks the flat shadow under a bike, BayanganAntiMiring, and the one under the player,
 * BayanganPlayer. A bike shadow starts as a child quad, detaches itself in its first frames and
 * from then on takes its place from the bike and its height from a ground probe. Both kinds are
 * hidden by switching off the MeshRenderer on the same object, through static settings that the
 * fixture puts back after each test.
 */
#include "RideFixture.h"

#include "game/ride/BayanganAntiMiring.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::test {

class RideShadowTest : public RideTest {
protected:
    void TearDown() override {
        BayanganAntiMiring::blobBolehTampil = nullptr;
        BayanganPlayer::globalLagiRiding = false;
        RideTest::TearDown();
    }
    // Returns before the shadow has run, so callers let two frames pass before they read its place
    // or parent.
    BayanganAntiMiring* shadowOn(RodalajuBikeController& bike) {
        GameObject* quad = GameObject::create("Shadow", &bike.transform());
        quad->addComponent<MeshRenderer>();
        return quad->addComponent<BayanganAntiMiring>();
    }
};

TEST_F(RideShadowTest, BikeShadowLiesFlatAndIgnoresSmallMoves) {
    RodalajuBikeController* bike = settledBike();
    BayanganAntiMiring* shadow = shadowOn(*bike);
    frames(2);
    EXPECT_EQ(shadow->transform().parent(), nullptr);  // detached into the world
    // Ray hits on large boxes are good to about a millimetre.
    EXPECT_NEAR(shadow->transform().position().y, 0.02f, 0.002f);
    const Vector3 p = shadow->transform().position();
    // 3 cm on both axes is a move of about 4.2 cm, which the shadow must ignore completely.
    bike->bikeReferences.BikeRb->setPose(bike->transform().position() + Vector3(0.03f, 0, 0.03f), Quaternion::identity());
    frames(1);
    EXPECT_FLOAT_EQ(shadow->transform().position().x, p.x);
    EXPECT_FLOAT_EQ(shadow->transform().position().z, p.z);
    // Leaning hard never tilts it.
    bike->bikeReferences.LeanTransform->setLocalRotation(Quaternion::euler(0, 0, 40));
    frames(1);
    // Had it taken over the 40 degree lean, up.y would be cos 40, about 0.77.
    const Vector3 up = shadow->transform().up();
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    // Gone with its bike.
    destroy(&bike->gameObject());
    // The detached shadow does not go down with the bike's children, so it has to remove itself.
    frames(2);
    EXPECT_EQ(GameObject::find("Shadow"), nullptr);
}

TEST_F(RideShadowTest, GroundProbeSkipsBodyPartsAndLooseBodies) {
    const int bodyPart = 12;
    LayerMask::setLayerName(bodyPart, "BodyPart");
    RodalajuBikeController* bike = settledBike();
    // Either box taken for ground would give a height in metres instead of 0.02. The limb is told
    // apart by its layer, the crate by its Rigidbody.
    GameObject* limb = GameObject::create("Limb");
    limb->setLayer(bodyPart);
    limb->transform().setPosition(bike->transform().position() + Vector3(0, 2, 0));
    limb->addComponent<BoxCollider>()->setSize({1, 0.2f, 1});
    GameObject* crate = GameObject::create("Crate");
    crate->transform().setPosition(bike->transform().position() + Vector3(0, 3, 0));
    // Without gravity the crate stays above the bike while the frames run.
    crate->addComponent<Rigidbody>()->body().setUseGravity(false);
    crate->addComponent<BoxCollider>()->setSize({1, 0.2f, 1});
    BayanganAntiMiring* shadow = shadowOn(*bike);
    frames(2);
    EXPECT_NEAR(shadow->FindGroundY(), 0.02f, 0.002f);
}

TEST_F(RideShadowTest, WithoutGroundItHangsBelowTheBike) {
    RodalajuBikeController* bike = RideTestContent::spawnBike({0, 50, 0});
    // Frozen so that it does not fall from 50 m; the shadow then belongs at 50 - 0.48 = 49.52.
    bike->SetPhysicsFrozen(true);
    BayanganAntiMiring* shadow = shadowOn(*bike);
    frames(2);
    EXPECT_NEAR(shadow->transform().position().y, bike->transform().position().y - 0.48f, 1e-4f);
    // The callback can refuse the shadow at a position, which turns the renderer off but keeps the
    // object.
    BayanganAntiMiring::blobBolehTampil = [](const Vector3&) { return false; };
    frames(1);
    EXPECT_FALSE(shadow->getComponent<MeshRenderer>()->enabled);
}

TEST_F(RideShadowTest, PlayerShadowHidesWhileRiding) {
    GameObject* player = GameObject::create("Player");
    player->transform().setPosition({3, 1, 2});
    GameObject* quad = GameObject::create("PlayerShadow", &player->transform());
    auto* renderer = quad->addComponent<MeshRenderer>();
    quad->addComponent<BayanganPlayer>();
    frames(1);
    EXPECT_TRUE(renderer->enabled);
    // 5 cm above the player's own height of 1.
    EXPECT_NEAR(quad->transform().position().y, 1.05f, 1e-5f);
    BayanganPlayer::globalLagiRiding = true;
    frames(1);
    EXPECT_FALSE(renderer->enabled);
}

}  // namespace zup::test
