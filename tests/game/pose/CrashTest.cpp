#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PoseFixture.h"
#include "game/pose/JalanKeluar.h"
#include "game/pose/RagdollActivator.h"
#include "game/pose/RagdollReference.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideTestContent.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/scene/MeshRenderer.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

namespace {

std::string at(const Vector3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ") ";
}

class RemoteView : public BikeNetView {
public:
    int viewId() const override { return 1001; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

class CrashTest : public PoseTest {
protected:
    void SetUp() override {
        PoseTest::SetUp();
        RagdollReference::DaftarkanTemplate();
        BikeNetView::setLookup({});
    }
    void TearDown() override {
        BikeNetView::setLookup({});
        PoseTest::TearDown();
    }
    /// The test bike settled on flat ground, with its crash ragdoll.
    RagdollActivator* bike() {
        RideTestContent::buildGround();
        RodalajuBikeController* c = RideTestContent::spawnBike({0, 0.5f, 0});
        auto* ra = c->gameObject().addComponent<RagdollActivator>();
        ra->characterRagdollPrefab = RagdollReference::TEMPLATE;
        c->bikeReferences.collider = c->bikeReferences.BikeRb;
        seconds(0.5f);
        return ra;
    }
    static float massOf(RagdollActivator& ra) { return ra.bikeRigidbody->mass(); }
    /// The wreck at rest on the ground at `pos`, heading `yaw`, then RESET MOTOR.
    static void resetFrom(RagdollActivator& ra, const Vector3& pos, float yaw) {
        ra.ForceActivateRagdoll();
        Rigidbody* rb = ra.bikeRagdollInstance->getComponent<Rigidbody>();
        rb->body().setMotion(BodyMotion::Kinematic);
        const Quaternion rot = Quaternion::euler(0, yaw, 0);
        rb->body().setPose({pos, rot});
        ra.bikeRagdollInstance->transform().setPositionAndRotation(pos, rot);
        ra.ReEnableBike();
    }
    /// Whether a bike's box (0.8 m wide, 2.1 m long, 0.35-1.2 m over the ground) on the reset
    /// bike's ground point, swept `metres` along its heading, keeps off every fixed collider.
    static bool sweepsFree(const Transform& bike, float metres) {
        Vector3 f = bike.forward();
        f.y = 0;
        f = f.normalized();
        const Vector3 ground = bike.position() - Vector3{0, 1, 0};
        const Vector3 centre = ground + Vector3{0, 0.775f, 0} + f * (metres * 0.5f);
        std::array<Collider*, 64> found;
        const int n = Physics::overlapBox(centre, {0.4f, 0.425f, 1.05f + metres * 0.5f}, found,
                                          Quaternion::lookRotation(f, Vector3::up()));
        for (int i = 0; i < n; ++i) {
            ColliderComponent* c = ColliderComponent::of(found[static_cast<size_t>(i)]);
            if (c && !c->attachedRigidbody() && !c->transform().isChildOf(bike)) return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(CrashTest, OnlyHardHitsAboveTheBodysCentreCrash) {
    RagdollActivator* ra = bike();
    ASSERT_TRUE(ra->Bersiap());
    const float m = massOf(*ra);
    Transform& t = ra->transform();
    struct Case {
        float dv;
        float height;
        bool crash;
    };
    // The body's centre is 0.55 m up.
    for (const Case& c : {Case{12, 0.8f, true}, Case{12, 0.2f, false}, Case{9, 0.8f, false}, Case{10.5f, 0.6f, true}})
        EXPECT_EQ(ra->UjiTabrakan(c.dv * m, t.transformPoint({0, c.height, 0.8f})), c.crash) << c.dv << " at " << c.height;
    ra->IgnoreBottomCollision = false;
    EXPECT_TRUE(ra->UjiTabrakan(12 * m, t.transformPoint({0, 0.2f, 0.8f})));
}

TEST_F(CrashTest, AWallHitAt12MetresASecondThrowsTheRiderOffAndShowsTheWreck) {
    // A shipped bike: its body is a box whose front reaches above its centre.
    RideTestContent::buildGround();
    GameObject* motor = catalogueBike();
    ASSERT_NE(motor, nullptr);
    auto* c = motor->getComponent<RodalajuBikeController>();
    c->bikeReferences.collider = c->bikeReferences.BikeRb;
    auto* ra = motor->addComponent<RagdollActivator>();
    ra->characterRagdollPrefab = RagdollReference::TEMPLATE;
    ra->characterAnimator = motor->transform().findDeep(RiderRig::NAMA);
    c->bikeReferences.BikeRb->setPose({0, 0.3f, 0}, Quaternion::identity());
    seconds(1);
    GameObject* wall = GameObject::create("Tembok");
    wall->transform().setPosition({0, 1.5f, 4});
    wall->addComponent<BoxCollider>()->setSize({6, 3, 0.5f});
    int shown = 0;
    ra->onRagdollActivated.add([&] { ++shown; });
    ra->bikeRigidbody->setVelocity({0, 0, 12});
    for (int i = 0; i < 50 && !ra->isRagdollActivated; ++i) {
        frames(1);
    }
    ASSERT_TRUE(ra->isRagdollActivated);
    EXPECT_EQ(shown, 1);
    EXPECT_NE(log_.find("[RagdollActivator] crash"), std::string::npos);
    ASSERT_TRUE(ra->bikeRagdollInstance);
    EXPECT_EQ(ra->bikeRagdollInstance->name(), "Bangkai_" + ra->gameObject().name());
    EXPECT_TRUE(ra->characterRagdollInstance);
    EXPECT_TRUE(ra->bikeRigidbody->isKinematic());
    EXPECT_FALSE(ra->bikeRigidbody->collidersEnabled());
    // A second crash while crashed is ignored.
    ra->ForceActivateRagdoll();
    EXPECT_EQ(shown, 1);
}

TEST_F(CrashTest, TheSpareIsUsedByACrashAndReturnedByTheRespawn) {
    RagdollActivator* ra = bike();
    seconds(1.5f);
    GameObject* spare = ra->Cadangan();
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->name(), "ZupFigureRagdoll_Cadangan");
    EXPECT_FALSE(spare->activeSelf());
    for (int round = 0; round < 2; ++round) {
        ra->ForceActivateRagdoll();
        EXPECT_EQ(ra->characterRagdollInstance.get(), spare) << round;
        EXPECT_EQ(ra->Cadangan(), nullptr);
        seconds(0.5f);
        ra->ReEnableBike();
        EXPECT_EQ(ra->Cadangan(), spare) << round;
        EXPECT_FALSE(spare->activeSelf());
        seconds(0.2f);
    }
}

TEST_F(CrashTest, TheRespawnStandsUprightAMetreAboveTheWreckAlongItsHeading) {
    RagdollActivator* ra = bike();
    ra->ForceActivateRagdoll();
    GameObject* wreck = ra->bikeRagdollInstance.get();
    ASSERT_NE(wreck, nullptr);
    Rigidbody* rb = wreck->getComponent<Rigidbody>();
    rb->body().setMotion(BodyMotion::Kinematic);
    // On its side, heading 40 degrees.
    const Quaternion side = Quaternion::euler(0, 40, 0) * Quaternion::euler(0, 0, 85);
    rb->body().setPose({{5, 0.3f, 7}, side});
    wreck->transform().setPositionAndRotation({5, 0.3f, 7}, side);
    // The ride had turned the bike's riding heading before the crash.
    Transform* rotator = ra->bikeController->bikeReferences.Rotator.get();
    ASSERT_NE(rotator, nullptr);
    rotator->setRotation(Quaternion::euler(0, 100, 0));
    int back = 0;
    ra->onBikeReEnabled.add([&] { ++back; });
    ra->ReEnableBike();
    EXPECT_EQ(back, 1);
    EXPECT_LT((ra->transform().position() - Vector3{5, 1.3f, 7}).magnitude(), 1e-3f);
    EXPECT_LT(Quaternion::angle(ra->transform().rotation(), Quaternion::euler(0, 40, 0)), 0.5f);
    // GAS rides along the new heading, not the crash's.
    EXPECT_LT(Quaternion::angle(rotator->rotation(), Quaternion::euler(0, 40, 0)), 0.5f);
    EXPECT_FALSE(ra->isRagdollActivated);
    EXPECT_FALSE(ra->bikeRigidbody->isKinematic());
    EXPECT_TRUE(ra->bikeRigidbody->collidersEnabled());
    // The model is back under the bike.
    EXPECT_TRUE(ra->transform().findDeep("BikeModel"));
    // A wreck pointing straight up keeps the bike's rotation.
    const Quaternion before = ra->transform().rotation();
    ra->ForceActivateRagdoll();
    Rigidbody* rb2 = ra->bikeRagdollInstance->getComponent<Rigidbody>();
    rb2->body().setMotion(BodyMotion::Kinematic);
    rb2->body().setPose({{1, 0.5f, 1}, Quaternion::euler(-90, 0, 0)});
    ra->bikeRagdollInstance->transform().setRotation(Quaternion::euler(-90, 0, 0));
    ra->ReEnableBike();
    EXPECT_LT(Quaternion::angle(ra->transform().rotation(), before), 0.5f);
}

// A wreck lying nose against a wall: the bike comes back facing away from it, its tail clear of
// it, so GAS rides it off. Walls ahead and behind (a lane across): it faces along the lane.
TEST_F(CrashTest, ARespawnAgainstAWallFacesAWayTheBikeCanRide) {
    RagdollActivator* ra = bike();
    GameObject* wall = GameObject::create("Tembok");
    wall->transform().setPosition({0, 1.5f, 10});
    wall->addComponent<BoxCollider>()->setSize({8, 3, 0.5f});  // its face at z 9.75
    frames(1);
    ra->ForceActivateRagdoll();
    Rigidbody* rb = ra->bikeRagdollInstance->getComponent<Rigidbody>();
    rb->body().setMotion(BodyMotion::Kinematic);
    rb->body().setPose({{0, 0, 9.2f}, Quaternion::identity()});
    ra->bikeRagdollInstance->transform().setPositionAndRotation({0, 0, 9.2f}, Quaternion::identity());
    ra->ReEnableBike();
    EXPECT_LT(Quaternion::angle(ra->transform().rotation(), Quaternion::euler(0, 180, 0)), 0.5f);
    const Vector3 p = ra->transform().position();
    EXPECT_LE(p.z, 9.75f - JalanKeluar::JarakBelakang + 1e-3f) << p.z;
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 1, 1e-3f);
    EXPECT_TRUE(sweepsFree(ra->transform(), 3)) << at(p);

    GameObject* behind = GameObject::create("TembokBelakang");
    behind->transform().setPosition({0, 1.5f, 7});
    behind->addComponent<BoxCollider>()->setSize({8, 3, 0.5f});  // its face at z 7.25
    frames(1);
    const JalanKeluar::Hasil h = JalanKeluar::Cari({0, 0, 8.5f}, Quaternion::identity(), nullptr);
    const Vector3 arah = h.rot * Vector3::forward();
    EXPECT_NEAR(std::fabs(arah.x), 1, 1e-3f);
    EXPECT_NEAR(h.pos.z, 8.5f, 1e-3f);
    // Open ground ahead: nothing changes.
    const JalanKeluar::Hasil bebas = JalanKeluar::Cari({0, 0, 0}, Quaternion::euler(0, 40, 0), nullptr);
    EXPECT_LT(Quaternion::angle(bebas.rot, Quaternion::euler(0, 40, 0)), 0.5f);
    EXPECT_LT((bebas.pos - Vector3{0, 0, 0}).magnitude(), 1e-4f);
}

// A wreck at an angle to a wall or in a corner may show nothing straight ahead and still hold
// the bike's front corner or side: the reset bike stands clear of everything and its box rides
// three metres on its heading without touching a wall.
TEST_F(CrashTest, ARespawnBeforeAWallAtAnAngleOrInACornerRidesClearOfIt) {
    RagdollActivator* ra = bike();
    struct Wall {
        Vector3 centre, size;
    };
    const Wall front{{0, 1.5f, 10}, {8, 3, 0.5f}};   // its face at z 9.75
    const Wall side{{1.25f, 1.5f, 6}, {0.5f, 3, 8}};  // its face at x 1, from z 2 to 10
    struct Case {
        const char* name;
        Vector3 wreck;
        float yaw;
        bool corner;
    };
    const Case cases[] = {
        {"45 degrees off, 2.85 m before the wall", {0, 0, 6.9f}, 45, false},
        {"60 degrees off, 2.1 m before the wall", {0, 0, 7.65f}, 60, false},
        {"30 degrees off, nose corner against the wall", {0, 0, 8.7f}, -30, false},
        {"60 degrees off, nose corner against the wall", {0, 0, 8.95f}, 60, false},
        {"along the wall, its side against it", {0, 0, 9.4f}, 90, false},
        {"nose into a corner", {0.3f, 0, 8.7f}, 20, true},
        {"diagonally into a corner", {-0.6f, 0, 8.4f}, 45, true},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> walls;
        for (const Wall& w : c.corner ? std::vector<Wall>{front, side} : std::vector<Wall>{front}) {
            GameObject* g = GameObject::create("Tembok");
            g->transform().setPosition(w.centre);
            g->addComponent<BoxCollider>()->setSize(w.size);
            walls.push_back(g);
        }
        frames(1);
        resetFrom(*ra, c.wreck, c.yaw);
        const Vector3 p = ra->transform().position();
        EXPECT_NEAR(p.y, c.wreck.y + 1, 1e-3f) << c.name;
        EXPECT_TRUE(sweepsFree(ra->transform(), 0)) << c.name << ": touches a wall at " << at(p);
        EXPECT_TRUE(sweepsFree(ra->transform(), 3)) << c.name << ": rides into a wall from " << at(p);
        for (GameObject* g : walls) destroyImmediate(g);
        frames(1);
    }
}

TEST_F(CrashTest, ABikeCrashedWhenItsSpareIsDueNeverGetsOne) {
    RagdollActivator* ra = bike();
    ra->ForceActivateRagdoll();
    seconds(2);
    EXPECT_EQ(ra->Cadangan(), nullptr);
    Ref<GameObject> fresh = ra->characterRagdollInstance;
    ra->ReEnableBike();
    frames(1);
    EXPECT_FALSE(fresh);
    ra->ForceActivateRagdoll();
    EXPECT_TRUE(ra->characterRagdollInstance);
    EXPECT_EQ(ra->Cadangan(), nullptr);
}

TEST_F(CrashTest, AnotherPlayersBikeNeverCrashes) {
    auto view = std::make_shared<RemoteView>();
    BikeNetView::setLookup([view](const GameObject&) -> BikeNetView* { return view.get(); });
    RagdollActivator* ra = bike();
    EXPECT_FALSE(ra->isLocalBike);
    EXPECT_FALSE(ra->UjiTabrakan(50 * massOf(*ra), ra->transform().transformPoint({0, 1, 0.8f})));
    ra->ForceActivateRagdoll();
    EXPECT_FALSE(ra->isRagdollActivated);
    seconds(2);
    EXPECT_EQ(ra->Cadangan(), nullptr);
}

TEST_F(CrashTest, InTheGarageContactsNeverCrashButAForcedCrashStillWorks) {
    if (!SceneManager::hasScene("SCENEBARU")) SceneManager::registerScene("SCENEBARU", [](Scene) {});
    SceneManager::loadScene("SCENEBARU");
    frames(1);
    RagdollActivator* ra = bike();
    EXPECT_FALSE(ra->Bersiap());
    EXPECT_FALSE(ra->UjiTabrakan(50 * massOf(*ra), ra->transform().transformPoint({0, 1, 0.8f})));
    seconds(2);
    EXPECT_EQ(ra->Cadangan(), nullptr);
    ra->ForceActivateRagdoll();
    EXPECT_TRUE(ra->isRagdollActivated);
    ra->ReEnableBike();
    EXPECT_FALSE(ra->isRagdollActivated);
}

// A rider thrown metres from where the crash began (a fast crash onto open grass) is still drawn:
// every part of the skinned body keeps the thrown bones inside its culling box, the spare's and a
// fresh copy's alike. Before, the box stayed around the figure's root and the body vanished.
TEST_F(CrashTest, ARiderThrownFarStaysInsideItsCullingBox) {
    RagdollActivator* ra = bike();
    for (bool spare : {true, false}) {
        if (spare) seconds(1.5f);
        ASSERT_EQ(ra->Cadangan() != nullptr, spare);
        ra->ForceActivateRagdoll();
        GameObject* ragdoll = ra->characterRagdollInstance.get();
        ASSERT_NE(ragdoll, nullptr);
        for (Rigidbody* rb : ragdoll->getComponentsInChildren<Rigidbody>(false)) rb->body().setVelocity({0, 3, 14});
        seconds(1.0f);
        Transform* hips = ragdoll->transform().findDeep("mixamorig:Hips");
        Transform* head = ragdoll->transform().findDeep("mixamorig:Head");
        ASSERT_TRUE(hips && head);
        ASSERT_GT((hips->position() - ragdoll->transform().position()).magnitude(), 4.0f) << "thrown far from its root";
        int skinned = 0;
        for (SkinnedMeshRenderer* r : ragdoll->getComponentsInChildren<SkinnedMeshRenderer>(false)) {
            ++skinned;
            for (Transform* t : {hips, head})
                EXPECT_TRUE(r->localBounds().contains(r->transform().inverseTransformPoint(t->position())))
                    << r->gameObject().name() << " spare " << spare;
        }
        EXPECT_GT(skinned, 5) << "the body, its clothes and shoes";
        ra->ReEnableBike();
        seconds(0.2f);
        if (spare) {
            // The next crash comes before a new spare is ready: a fresh copy is thrown.
            destroy(ra->Cadangan());
            seconds(0.1f);
        }
    }
}
