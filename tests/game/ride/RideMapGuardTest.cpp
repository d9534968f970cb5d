// A bike stays on its map: never past its own top speed, slowed by the sea, and put back on
// the road within a few seconds of leaving the map's ground.
#include "RideFixture.h"

#include "game/ride/RideMapGuard.h"
#include "game/ride/RideScene.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/core/SceneManager.h"

namespace zup::test {

namespace {

// The free-ride scene with its map, the test bike on the start as the player's.
RodalajuBikeController* freeRide() {
    // Installed before the scene loads, as the registered scene creates nothing but the start
    // point; the circuit that roadGap() looks up comes from RideScene.
    RideScene::install(RideScene::Options{});
    SceneManager::registerScene("SCENEGAMEPLAY", [](Scene) { GameObject::create("TitikMulai"); });
    // Callers must check for null before using the bike.
    if (!SceneManager::loadScene("SCENEGAMEPLAY")) return nullptr;
    Transform& start = GameObject::find("TitikMulai")->transform();
    RodalajuBikeController* bike = RideTestContent::spawnBike(start.position(), start.rotation());
    if (bike) bike->gameObject().setTag("PlayerMotor");
    return bike;
}

// Distance on the ground plane to the nearest circuit node; height is ignored, so a bike falling
// above or below a node still counts as near. It measures to nodes and not to the line between
// them, so a bike on the road midway between two nodes can be well over 1 m away.
float roadGap(const Vector3& p) {
    float best = 1e9f;
    for (const Vector3& n : GameObject::find("Circuit")->getComponent<WaypointCircuit>()->nodes)
        best = std::min(best, std::hypot(n.x - p.x, n.z - p.z));
    return best;
}

}  // namespace

TEST_F(RideTest, NoSurfaceOrFallTakesABikePastItsOwnTopSpeed) {
    RodalajuBikeController* bike = settledBike();
    const float top = bike->bikeSettings.maxSpeed;
    struct Case {
        const char* what;
        Vector3 lift, push;
    };
    // The diagonal throw is about 2.8 times the top speed, though neither axis exceeds 2 times, so
    // a limit applied per axis would not pass.
    const Case cases[] = {{"pushed along the ground", {0, 0, 0}, {0, 0, 3 * top}},
                          {"thrown through the air", {0, 30, 0}, {2 * top, 0, 2 * top}},
                          {"dropped from high up", {0, 400, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RideBody& rb = *bike->bikeReferences.BikeRb;
        bike->TeleportTo(Vector3{0, 0.5f, 0} + c.lift, Quaternion::identity());
        // TeleportTo leaves the body kinematic, so it is released before the push is given.
        bike->SetPhysicsFrozen(false);
        rb.setVelocity(c.push);
        float fastest = 0;
        for (int i = 0; i < 300; ++i) {
            bike->provideInput(1, 0, 0, 0, 0, 0);
            frames(1);
            // Sampled from the first frame on, so the excess speed has to be gone within one
            // frame.
            fastest = std::max(fastest, speed(*bike));
        }
        EXPECT_LE(fastest, top + 0.01f);
    }
}

TEST_F(RideTest, ABikeOffTheMapIsBackOnTheRoadWithinFiveSeconds) {
    RodalajuBikeController* bike = freeRide();
    ASSERT_NE(bike, nullptr);
    seconds(2);
    struct Case {
        const char* what;
        Vector3 at;
        Vector3 push;
    };
    // The sea lies east of the field; the ground ends 1.2 km out; nothing lies below it.
    const Case cases[] = {{"in the sea", {300, 0.6f, -60}, {20, 0, 0}},
                          {"past the map's end", {1210, 0.6f, -60}, {20, 0, 0}},
                          {"below the ground", {-100, -30, 100}, {0, -10, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bike->TeleportTo(c.at, Quaternion::euler(0, 90, 0));
        bike->SetPhysicsFrozen(false);
        bike->bikeReferences.BikeRb->setVelocity(c.push);
        float t = 0;
        // Ends on reaching the road or after 5 s; a timeout leaves t at 5 or more and fails the
        // check below.
        while (t < 5 && roadGap(bike->transform().position()) > 1) {
            bike->provideInput(1, 0, 0, 0, 0, 0);
            frames(1);
            t += kDt;
        }
        EXPECT_LT(t, 5.0f);
        EXPECT_LT(roadGap(bike->transform().position()), 1.0f);
        // roadGap() cannot see height, so another second passes to show that the bike stays up.
        seconds(1);
        EXPECT_LT(std::fabs(height(*bike) - 0.5f), 1.2f) << "on the road, not falling";
    }
}

TEST_F(RideTest, TheSeaSlowsABikeToAStandstill) {
    RideMapGuard guard;
    // The corners are min x, min z, max x, max z. This hand-filled guard tests the sorting of
    // positions alone; the ride further down relies on the scene's own.
    guard.water.push_back({185, -260, 685, 260});
    guard.groundMinX = guard.groundMinZ = -1200;
    guard.groundMaxX = guard.groundMaxZ = 1200;
    EXPECT_EQ(guard.whereIs({300, 0.3f, 0}), RideMapGuard::Where::InWater);
    EXPECT_EQ(guard.whereIs({100, 0.3f, 0}), RideMapGuard::Where::OnMap);
    EXPECT_EQ(guard.whereIs({100, 0.3f, 1300}), RideMapGuard::Where::PastTheEnd);
    EXPECT_EQ(guard.whereIs({100, -8, 0}), RideMapGuard::Where::BelowGround);
    // A position that is not a number counts as lost and not as on the map, so such a bike is also
    // brought back.
    EXPECT_EQ(guard.whereIs({NAN, 0, 0}), RideMapGuard::Where::BelowGround);
    RodalajuBikeController* bike = freeRide();
    ASSERT_NE(bike, nullptr);
    seconds(1);
    // Starts 15 m inside the water's western edge and heads further in, so it cannot roll out
    // before the speed is read.
    bike->TeleportTo({200, 0.6f, -60}, Quaternion::euler(0, 90, 0));
    bike->SetPhysicsFrozen(false);
    bike->bikeReferences.BikeRb->setVelocity({20, 0, 0});
    seconds(1.2f);
    EXPECT_LT(speed(*bike), 2.5f) << "water takes the speed within a second";
}

}  // namespace zup::test
