/*
 * Spawns a bike whose template carries BikeNetworkSetup in three situations: outside a room, in a
 * room where the view belongs to another player, and in a room where it is the player's own. The
 * fixture fills the shared settings behind kait(), and the room tests add an inRoom callback and a
 * view lookup before they spawn the bike, so both are in place when its first frames run. The
 * outcome is read from the kinematic flag of the body and from skipSuspensionRaycast. Two more
 * tests on the plain ride fixture cover the pedal crank and the bike switcher.
 */
#include "RideFixture.h"

#include "game/ride/BikeNetView.h"
#include "game/ride/BikeNetworkSetup.h"
#include "platform/render/scene/Camera.h"

namespace zup::test {

// Stub view with fixed ids that drops whatever is sent. Ownership is the one thing a test changes,
// and it starts as somebody else's.
class OtherPlayersView : public BikeNetView {
public:
    bool mine = false;
    int viewId() const override { return 12; }
    bool isMine() const override { return mine; }
    int controllerActor() const override { return 3; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

class Marker : public Behaviour {};

class RideNetworkSetupTest : public RideTest {
protected:
    void SetUp() override {
        RideTest::SetUp();
        // The settings outlive a test, so they are emptied here and again in TearDown; otherwise
        // each test would push one more loader onto the list.
        BikeNetworkSetup::kait() = {};
        BikeNetworkSetup::kait().isMotor = [](const GameObject&) { return true; };
        BikeNetworkSetup::kait().loaders.push_back(
            {"Marker", [](const GameObject& g) { return g.getComponent<Marker>() != nullptr; },
             [](GameObject& g) { g.addComponent<Marker>(); }});
    }
    void TearDown() override {
        BikeNetworkSetup::kait() = {};
        // The lookups capture the fixture to reach its view, so one left installed would point at
        // a destroyed object.
        BikeNetView::setLookup(nullptr);
        RideTest::TearDown();
    }
    // A bike template with the set-up and an inactive camera child, spawned.
    RodalajuBikeController* networkedBike() {
        RideTestContent::registerBikeTemplate();
        GameObject* tpl = Resources::loadTemplate(RideTestContent::kBikeTemplate);
        // Added to the template rather than to the spawned bike, so the copy has the set-up from
        // its very first frame.
        auto* setup = tpl->addComponent<BikeNetworkSetup>();
        setup->bikeRigidbody = tpl->getComponent<RideBody>();
        GameObject* cam = GameObject::create("Cam", &tpl->transform());
        cam->addComponent<Camera>();
        // Only the object is inactive; the Camera component stays enabled. That is why the remote
        // test searches with true, which includes inactive children, and expects enabled() to have
        // been switched off.
        cam->setActive(false);
        RideTestContent::buildGround();
        return instantiate(*tpl, Vector3{0, 0.5f, 0}, Quaternion::identity())->getComponent<RodalajuBikeController>();
    }
    OtherPlayersView view;
};

TEST_F(RideNetworkSetupTest, OfflineOnlyAddsTheMissingLoaders) {
    RodalajuBikeController* bike = networkedBike();
    frames(2);
    EXPECT_NE(bike->getComponent<Marker>(), nullptr);
    EXPECT_FALSE(bike->bikeReferences.BikeRb->isKinematic());
    EXPECT_FALSE(bike->skipSuspensionRaycast);
}

TEST_F(RideNetworkSetupTest, RemoteCopyBecomesDisplayOnly) {
    BikeNetworkSetup::kait().inRoom = [] { return true; };
    BikeNetView::setLookup([this](const GameObject&) { return &view; });
    RodalajuBikeController* bike = networkedBike();
    frames(2);
    EXPECT_TRUE(bike->bikeReferences.BikeRb->isKinematic());
    EXPECT_TRUE(bike->skipSuspensionRaycast);
    for (Camera* c : bike->gameObject().getComponentsInChildren<Camera>(true)) EXPECT_FALSE(c->enabled());
    // Its frame still runs the stunt and effect steps; the wheels stay put without rays.
    const Vector3 p = bike->transform().position();
    frames(20);
    EXPECT_NEAR(Vector3::distance(bike->transform().position(), p), 0.0f, 1e-4f);
}

TEST_F(RideNetworkSetupTest, OwnBikeInARoomStaysDynamic) {
    // Ownership is the only difference from the remote case, so it alone must keep the body
    // dynamic and the rays on.
    view.mine = true;
    BikeNetworkSetup::kait().inRoom = [] { return true; };
    BikeNetView::setLookup([this](const GameObject&) { return &view; });
    RodalajuBikeController* bike = networkedBike();
    frames(2);
    EXPECT_FALSE(bike->bikeReferences.BikeRb->isKinematic());
    EXPECT_FALSE(bike->skipSuspensionRaycast);
}

TEST_F(RideTest, BmxCrankTurnsWithDistanceRidden) {
    GameObject* bmx = GameObject::create("Bmx");
    Transform* crank = &GameObject::create("Crank", &bmx->transform())->transform();
    Transform* target = &GameObject::create("LegL", &bmx->transform())->transform();
    // The anchor hangs under the crank and goes round with it, while the rest point hangs under
    // the bike and does not turn.
    Transform* anchor = &GameObject::create("AnchorL", crank)->transform();
    anchor->setLocalPosition({0, -0.2f, 0});
    Transform* rest = &GameObject::create("RestL", &bmx->transform())->transform();
    rest->setLocalPosition({0.3f, 0.5f, 0});
    auto* drive = bmx->addComponent<BmxPedalDrive>();
    drive->crank = crank;
    drive->legTargetLeft = target;
    drive->footAnchorLeft = anchor;
    drive->restFootLeft = rest;
    frames(1);
    for (int i = 0; i < 10; ++i) {  // 1 m forward at 5 m/s
        bmx->transform().setPosition(bmx->transform().position() + Vector3(0, 0, 0.1f));
        frames(1);
    }
    // Ten steps of 0.1 m make 1 m, so the crank turns 130 degrees per metre.
    EXPECT_NEAR(drive->crankAngle(), 130.0f, 0.01f);
    EXPECT_NEAR(Vector3::distance(target->position(), anchor->position()), 0.0f, 1e-4f);
    // The same metre backwards brings the angle to 0, and the foot target now sits on the rest
    // point instead of the pedal.
    for (int i = 0; i < 10; ++i) {
        bmx->transform().setPosition(bmx->transform().position() - Vector3(0, 0, 0.1f));
        frames(1);
    }
    EXPECT_NEAR(drive->crankAngle(), 0.0f, 0.01f);
    EXPECT_NEAR(Vector3::distance(target->position(), rest->position()), 0.0f, 1e-4f);
}

TEST_F(RideTest, SwitcherWrapsBothWays) {
    BikeSwitcher sw;
    // Null entries are enough because only the index moves: back from 0 gives 2, and forward from
    // 2 gives 0.
    for (int i = 0; i < 3; ++i) sw.bikes.push_back(nullptr);
    sw.SwitchToPreviousBike();
    EXPECT_EQ(sw.currentBikeIndex, 2);
    sw.SwitchToNextBike();
    EXPECT_EQ(sw.currentBikeIndex, 0);
    EXPECT_EQ(sw.GetCurrentBike(), nullptr);
    EXPECT_EQ(BikeSwitcher::RemovePrefix("MotorPrefabs/Vario", "MotorPrefabs/"), "Vario");
    EXPECT_EQ(BikeSwitcher::RemovePrefix("Vario", "MotorPrefabs/"), "Vario");
}

}  // namespace zup::test
