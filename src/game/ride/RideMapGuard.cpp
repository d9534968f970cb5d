/*
 * Watches the player's bike each frame, sorts its position into a place on or off the map, and
 * sets it back on the nearest road point once it has been off for graceSeconds. The start of the
 * current spell off the map is kept in offSince_, where a negative value means none is running;
 * update and putBack both clear it.
 */
#include "game/ride/RideMapGuard.h"

#include <cmath>
#include <cstdio>

#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"

namespace zup {

namespace {

const char* placeName(RideMapGuard::Where w) {
    switch (w) {
        case RideMapGuard::Where::InWater: return "in the sea";
        case RideMapGuard::Where::PastTheEnd: return "past the map's end";
        case RideMapGuard::Where::BelowGround: return "below the map's ground";
        default: return "on the map";
    }
}

}  // namespace

// The finite test comes first because comparisons with NaN are false, so such a position would
// otherwise fall through to OnMap. Water counts only below lowestGround + 2: with lowestGround 0,
// a bike at height 3 over a water area is still on the map.
RideMapGuard::Where RideMapGuard::whereIs(const Vector3& p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return Where::BelowGround;
    if (p.y < lowestGround - belowBy) return Where::BelowGround;
    if (p.x < groundMinX || p.x > groundMaxX || p.z < groundMinZ || p.z > groundMaxZ) return Where::PastTheEnd;
    for (const Water& w : water)
        if (p.x >= w.minX && p.x <= w.maxX && p.z >= w.minZ && p.z <= w.maxZ && p.y < lowestGround + 2)
            return Where::InWater;
    return Where::OnMap;
}

bool RideMapGuard::nearestRoad(const Vector3& p, Vector3& at, Vector3& heading) const {
    if (road.empty()) return false;
    // A position with a NaN or infinite x or z never wins the comparison below, so best stays 0
    // and the first road point is used.
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < road.size(); ++i) {
        const float dx = road[i].x - p.x, dz = road[i].z - p.z, d = dx * dx + dz * dz;
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    at = road[best];
    const size_t n = road.size();
    Vector3 d = road[(best + 1) % n] - road[best];
    d.y = 0;
    // When the next point has the same x and z, the step from the previous point gives the
    // heading. Adding n before subtracting 1 keeps the unsigned index from wrapping below zero:
    // with n 10 and best 0 it gives 9.
    if (d.sqrMagnitude() < 1e-4f) d = road[best] - road[(best + n - 1) % n];
    d.y = 0;
    heading = d.sqrMagnitude() > 1e-4f ? d.normalized() : Vector3::forward();
    return true;
}

RodalajuBikeController* RideMapGuard::findBike() {
    if (!bike_) bike_ = GameObject::findWithTag("PlayerMotor");
    GameObject* b = bike_.get();
    return b ? b->getComponentInChildren<RodalajuBikeController>() : nullptr;
}

void RideMapGuard::update() {
    RodalajuBikeController* bike = findBike();
    RideBody* body = bike ? bike->bikeReferences.BikeRb.get() : nullptr;
    if (!body || body->isKinematic()) {
        // A held body is not timed, so a spell starts afresh after its release.
        offSince_ = -1;
        return;
    }
    if (bike->bikeSettings.maxSpeed != loggedTop_) {
        loggedTop_ = bike->bikeSettings.maxSpeed;
        char line[96];
        std::snprintf(line, sizeof line, "[Ride] bike top speed %.1f m/s", loggedTop_);
        Log::info(line);
    }
    const Where where = whereIs(body->position());
    if (where == Where::OnMap) {
        offSince_ = -1;
        return;
    }
    // The exponential makes the slowing independent of frame rate: at a drag of 2.5, about 8% of
    // the speed is left after one second.
    if (where == Where::InWater) body->setVelocity(body->velocity() * std::exp(-waterDrag * Time::deltaTime()));
    // Set once per spell, so going from the sea to past the map's end does not restart the wait.
    if (offSince_ < 0) {
        offSince_ = Time::time();
        const Vector3 p = body->position();
        char line[128];
        std::snprintf(line, sizeof line, "[Ride] bike %s at (%.1f, %.1f, %.1f)", placeName(where), p.x, p.y, p.z);
        Log::info(line);
    }
    if (Time::time() - offSince_ >= graceSeconds) putBack(*bike, where);
}

void RideMapGuard::putBack(RodalajuBikeController& bike, Where where) {
    // Read before offSince_ is cleared, as the log line needs the length of the spell.
    const float off = Time::time() - offSince_;
    offSince_ = -1;
    Vector3 at, heading;
    if (!nearestRoad(bike.transform().position(), at, heading)) {
        Log::warning(std::string("[Ride] bike ") + placeName(where) + " and the map has no road to put it back on");
        return;
    }
    // On its wheels 1 m above the road, upright on the road's heading, at rest.
    const Vector3 to = at + Vector3::up();
    bike.TeleportTo(to, Quaternion::lookRotation(heading, Vector3::up()));
    bike.SetPhysicsFrozen(false);
    char line[128];
    std::snprintf(line, sizeof line, "[Ride] bike back on the road at (%.1f, %.1f, %.1f) after %.1f s off the map", to.x,
                  to.y, to.z, off);
    Log::info(line);
}

}  // namespace zup
