#pragma once
// Keeps the player's bike on the map: in the sea it is slowed to a stop as water would, and
// a bike that stays in the sea, rides past the map's ground or drops below it is put back
// on the road, on its wheels at rest, the way the reset button sets a crashed bike up.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {

class GameObject;
class RodalajuBikeController;

class RideMapGuard : public Behaviour {
public:
    /// An area of open water on the ground plan (x and z).
    struct Water {
        float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    };
    float groundMinX = -1e9f, groundMinZ = -1e9f, groundMaxX = 1e9f, groundMaxZ = 1e9f;
    /// The lowest ground of the map: the bike is off it this far below.
    float lowestGround = 0;
    float belowBy = 5;
    std::vector<Water> water;
    /// The road the bike is put back on: the map's circuit, in order.
    std::vector<Vector3> road;
    /// How long a bike may stay off the map before it is set back.
    float graceSeconds = 1.5f;
    /// How fast the sea takes a bike's speed (share lost per second, as an exponent).
    float waterDrag = 2.5f;

    enum class Where { OnMap, InWater, PastTheEnd, BelowGround };
    Where whereIs(const Vector3& p) const;
    /// The road point nearest to p and the heading along the road from there.
    bool nearestRoad(const Vector3& p, Vector3& at, Vector3& heading) const;

    void update() override;

private:
    RodalajuBikeController* findBike();
    void putBack(RodalajuBikeController& bike, Where where);
    Ref<GameObject> bike_;
    float offSince_ = -1;
    float loggedTop_ = -1;
};

}  // namespace zup
