/*
 * Rides a bike along a circuit by turning an aim point into controller inputs. Each update aims at
 * the current target node, blends toward the one after it when close, turns the heading error into
 * left or right steering, and moves on once the bike is within 8 units of the target.
 * InitializeRace has to come first, since it sets the circuit and target indices without which
 * update returns early. The ride ends at the last node, where the rider brakes and then holds the
 * hand brake until Activate or InitializeRace clears the finished state.
 */
#include "game/ride/BikeAI.h"

#include <cmath>
#include <cstdio>
#include <string>
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

namespace zup {

namespace {
// Text beyond 127 bytes is cut off. A pattern with one placeholder ignores the second value.
std::string fmt(const char* pattern, double a, double b = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}
}  // namespace

void BikeAI::awake() {
    if (!controller) controller = getComponent<RodalajuBikeController>();
    if (!controller) {
        Log::error("BikeAI: No RodalajuBikeController found!");
        setEnabled(false);
    }
}

void BikeAI::start() {
    // The controller brings its own gravity; the body's built-in one would double it.
    if (controller && releaseBodyOnStart)
        if (RideBody* rb = controller->bikeReferences.BikeRb.get()) rb->setKinematic(false);
}

// The pointer leads into the circuit's own node list, so it must not be kept across a change to
// that list. Null for any index out of range lets callers probe neighbours without their own
// checks.
const Vector3* BikeAI::node(int index) const {
    const WaypointCircuit* c = circuit.get();
    if (!c || index < 0 || index >= static_cast<int>(c->nodes.size())) return nullptr;
    return &c->nodes[static_cast<size_t>(index)];
}

namespace {

// The horizontal unit vector to the right of the way from a to b; zero where they meet.
Vector3 rightOf(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    // For a way along +z, dx is 0 and dz equals len, which gives (1, 0, 0). Points under a
    // millimetre apart would divide by almost zero.
    return len < 0.001f ? Vector3::zero() : Vector3{dz / len, 0, -dx / len};
}

}  // namespace

// Uses the line from the previous node to the following one, so the lane cuts a corner evenly: for
// (0,0,0), (0,0,10), (10,0,10) the middle node gets about (0.71, 0, -0.71). The first and last
// node use their single neighbour, without wrapping round.
Vector3 BikeAI::rightAt(int index) const {
    const int n = circuit ? static_cast<int>(circuit->nodes.size()) : 0;
    const Vector3* a = node(index > 0 ? index - 1 : index);
    const Vector3* b = node(index + 1 < n ? index + 1 : index);
    return a && b ? rightOf(*a, *b) : Vector3::zero();
}

bool BikeAI::laneNode(int index, Vector3& out) const {
    const Vector3* p = node(index);
    if (!p) return false;
    out = laneOffset == 0 ? *p : *p + rightAt(index) * laneOffset;
    return true;
}

Vector3 BikeAI::forward() const {
    if (controller)
        if (Transform* rot = controller->bikeReferences.Rotator.get()) return rot->forward();
    return transform().forward();
}

void BikeAI::InitializeRace(WaypointCircuit* track) {
    if (!track || track->nodes.empty()) {
        Log::error("BikeAI: Invalid track!");
        return;
    }
    circuit = track;
    isActive = true;
    finished_ = false;
    const int n = static_cast<int>(track->nodes.size());
    const Vector3 here = transform().position();
    int nearest = 0;
    for (int i = 1; i < n; ++i) {
        // The strict comparison keeps the lower index when two nodes are equally near.
        if (Vector3::distance(here, track->nodes[static_cast<size_t>(i)]) <
            Vector3::distance(here, track->nodes[static_cast<size_t>(nearest)]))
            nearest = i;
    }
    // Wraps here, unlike in update: with 10 nodes and number 9 nearest, the ride starts toward 0
    // and then 1.
    currentNode = (nearest + 1) % n;
    targetIndex_ = currentNode;
    nextIndex_ = (currentNode + 1) % n;
    currentAcceleration = Random::shared().range(minAcceleration, maxAcceleration);
    if (controller) {
        controller->setEnabled(true);
        controller->StartBike();
    }
    Log::info("AI Start: Node terdekat " + std::to_string(nearest) + ", Target " + std::to_string(currentNode) +
              ", Next " + std::to_string(nextIndex_));
}

// Projects the bike's offset from the previous node onto the right-hand vector. With the way
// running from (0,0,0) along +z, a bike at (3,0,-2) gets lane 3. When the target is node 0 there
// is no previous node, and the offset stays 0.
void BikeAI::KeepLane() {
    laneOffset = 0;
    const Vector3* a = node(currentNode - 1);
    const Vector3* b = node(currentNode);
    if (!a || !b) return;
    // How far right of the way from a to b the bike stands.
    const Vector3 right = rightOf(*a, *b), off = transform().position() - *a;
    laneOffset = off.x * right.x + off.z * right.z;
}

// Leaves the node indices alone, so riding resumes toward the same target.
void BikeAI::Activate() {
    isActive = true;
    finished_ = false;
    if (controller) {
        controller->setEnabled(true);
        controller->StartBike();
    }
}

void BikeAI::Deactivate() {
    isActive = false;
    if (controller) controller->provideInput(0, 1, 0, 0, 0, 0);
}

float BikeAI::GetDistanceToNextNode() const {
    Vector3 t;
    return laneNode(targetIndex_, t) ? Vector3::distance(transform().position(), t) : 0.0f;
}

// Without a target the aim lies straight ahead, which means no steering.
Vector3 BikeAI::GetSmoothTargetPosition() const {
    Vector3 t, next;
    if (!laneNode(targetIndex_, t)) return transform().position() + forward() * 10;
    if (!laneNode(nextIndex_, next)) return t;
    const float dist = Vector3::distance(transform().position(), t);
    if (dist > lookAheadDistance) return t;
    // With a look-ahead of 15, a node 15 away gives share 0 and one 9 away gives 0.4, so the bike
    // starts turning before it arrives. A look-ahead of 0 always aims at the node itself.
    const float share = Mathf::clamp(1 - (lookAheadDistance > 0 ? dist / lookAheadDistance : 1.0f), 0.0f, 1.0f);
    return Vector3::lerp(t, next, share);
}

// At most one side is nonzero. With the defaults 15 degrees gives 15 / 30 * 1.2 = 0.6 to the
// right, and from 25 degrees on steering is full.
std::pair<float, float> BikeAI::steerFor(float angle) const {
    if (std::fabs(angle) < deadZoneAngle) return {0, 0};
    float s = Mathf::clamp(angle / 30 * steerSensitivity, -1.0f, 1.0f);
    // This minimum matters only once the dead zone or sensitivity is lowered; the defaults already
    // give 0.4 at 10 degrees.
    if (std::fabs(s) < 0.2f) s = s < 0 ? -0.2f : 0.2f;
    return s > 0 ? std::pair{0.0f, s} : std::pair{-s, 0.0f};
}

void BikeAI::update() {
    RodalajuBikeController* c = controller.get();
    if (finished_ && !isActive && c) {
        // Full reverse brakes, but once stopped it would back away: hold the hand brake instead.
        if (c->localBikeVelocity.z <= 0.05f) c->provideInput(0, 0, 1, 0, 0, 0);
        return;
    }
    if (!isActive || !c || !node(targetIndex_)) return;
    ++frames_;
    if (Transform* lean = c->bikeReferences.LeanTransform.get()) lean->setLocalRotation(Quaternion::identity());
    const Vector3 aim = GetSmoothTargetPosition();
    Vector3 d = aim - transform().position();
    d = d.magnitude() < 0.00001f ? Vector3::zero() : d.normalized();
    const float angle = Vector3::signedAngle(forward(), d, Vector3::up());
    auto [left, right] = steerFor(angle);
    if (left == 0 && right == 0) {
        if (showDebug && frames_ % 60 == 0) Log::info(fmt("LURUS! Angle: %.1f°", angle));
    } else if (showDebug) {
        Log::info(fmt("BELOK! Angle: %.1f° | Steer: %.2f", angle, right > 0 ? right : -left));
    }
    const RideBody* rb = c->bikeReferences.BikeRb.get();
    // Steering is softened at speed, after the minimum was applied: 0.6 becomes 0.42.
    if (rb && rb->velocity().magnitude() > 20) {
        left *= 0.7f;
        right *= 0.7f;
    }
    c->provideInput(currentAcceleration, 0, 0, left, right, 0);

    const Vector3 here = transform().position();
    Vector3 t;
    laneNode(targetIndex_, t);
    // Height is ignored, so a node above or below the bike still counts as reached.
    // GetDistanceToNextNode does include height and can read more than 8 here.
    const float dx = t.x - here.x, dz = t.z - here.z;
    if (std::sqrt(dx * dx + dz * dz) >= 8) return;
    const int previous = currentNode;
    const int n = static_cast<int>(circuit->nodes.size());
    ++currentNode;
    if (currentNode >= n) {
        // Keeps the index valid for GetCurrentNodeIndex after the finish.
        currentNode = n - 1;
        isActive = false;
        finished_ = true;
        if (showDebug) Log::info("🏁 AI FINISH! 🏁");
        // Replaces the throttle already sent earlier in this same update.
        c->provideInput(0, 1, 0, 0, 0, 0);
        return;
    }
    targetIndex_ = currentNode;
    // On the last stretch both indices name the last node, so the look-ahead blend stays on it.
    nextIndex_ = currentNode + 1 < n ? currentNode + 1 : n - 1;
    if (showDebug) Log::info("✅ Waypoint " + std::to_string(previous) + " -> " + std::to_string(currentNode));
}

}  // namespace zup
