#pragma once
#include <array>
#include <vector>
// A bike template and a riding map built in code, for tests, benchmarks and
// the riding scene until the bike catalogue and the map data arrive.
#include <string>
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class GameObject;
class RodalajuBikeController;
class WaypointCircuit;

class RideTestContent {
public:
    /// Template path of the test bike.
    static constexpr const char* kBikeTemplate = "Bikes/RideTestBike";
    /// Registers the test bike template (a capsule body, two wheels 1.4 m apart and the
    /// node tree the controller looks up); safe to call again.
    static void registerBikeTemplate();
    /// Builds the test bike's node tree and components on an empty root (template builders).
    static void buildBikeInto(GameObject& root);
    /// A test bike at a pose (registers the template when needed); null when it cannot be made.
    static RodalajuBikeController* spawnBike(const Vector3& position, const Quaternion& rotation = Quaternion::identity());

    /// What the riding map holds.
    struct Map {
        WaypointCircuit* circuit = nullptr;
        Vector3 spawnPosition;
        Quaternion spawnRotation;
        /// The ground's extent on the plan (x, z) and its open water, for the map guard.
        float groundMin[2] = {-1000, -1000}, groundMax[2] = {1000, 1000};
        std::vector<std::array<float, 4>> water;  // min x, min z, max x, max z
    };
    /// Flat ground (2 km square, top at y 0) only.
    static void buildGround();
    /// Flat ground, a ramp, a banked curve and a closed circuit with waypoints, in the
    /// active scene and the riding physics world.
    static Map buildMap();
    /// The riding scene: the map, the player's test bike (tagged "PlayerMotor", ridden by
    /// the keyboard and touch provider) and a log line per waypoint passed by the player.
    static RodalajuBikeController* setupRidingScene();
};

}  // namespace zup
