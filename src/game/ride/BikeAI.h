#pragma once
// A plain waypoint rider: steers toward a look-ahead point between the next
// two nodes at one throttle drawn at the start, through provideInput.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {

class RodalajuBikeController;
class RideBody;
class WaypointCircuit;

class BikeAI : public Behaviour {
public:
    Ref<WaypointCircuit> circuit;
    float minAcceleration = 0.5f;
    float maxAcceleration = 1;
    float deadZoneAngle = 10;
    float steerSensitivity = 1.2f;
    float lookAheadDistance = 15;
    float currentAcceleration = 0;
    bool showDebug = true;
    Ref<RodalajuBikeController> controller;
    int currentNode = 0;
    bool isActive = false;
    /// Sideways distance from the circuit's line (m, positive to the right of the way round)
    /// at which every node is ridden; 0 rides the line itself.
    float laneOffset = 0;
    /// A template's rider frees its kinematic body when it starts; the player's autopilot only
    /// steers and leaves the body as the race holds it (frozen on the grid until GO).
    bool releaseBodyOnStart = true;

    /// Starts riding the circuit from the node after the nearest one; logs an error and
    /// does nothing for a missing or empty circuit.
    void InitializeRace(WaypointCircuit* track);
    /// Rides the rest of the race in the lane the bike stands in now (its sideways distance from
    /// the line into the node ridden to), so riders side by side on a grid keep apart instead of
    /// all closing on the same nodes. Call after InitializeRace.
    void KeepLane();
    void Activate();
    /// Stops riding and holds the brake.
    void Deactivate();
    int GetCurrentNodeIndex() const { return currentNode; }
    /// Straight distance from the bike to the node being ridden to; 0 without one.
    float GetDistanceToNextNode() const;
    /// The point the rider steers at.
    Vector3 GetSmoothTargetPosition() const;
    /// The steering pair (left, right) for a heading error in degrees (positive to the right).
    std::pair<float, float> steerFor(float angle) const;

    void awake() override;
    void start() override;
    void update() override;

private:
    const Vector3* node(int index) const;
    /// The node's point in this rider's lane; false without that node.
    bool laneNode(int index, Vector3& out) const;
    /// The horizontal unit vector to the right of the way round at the node.
    Vector3 rightAt(int index) const;
    Vector3 forward() const;
    int targetIndex_ = -1;
    int nextIndex_ = -1;
    int frames_ = 0;
    bool finished_ = false;  // past the last node: brake, then hold still
};

}  // namespace zup
