#pragma once
// One point of a map's road graph for the light traffic: where a vehicle may
// enter, how fast it leaves, where it leaves the road, and whether a vehicle
// stands on it now. The graph is directed.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup::game {

class LiteTrafficWaypoint : public Behaviour {
public:
    std::vector<Ref<LiteTrafficWaypoint>> connectedWaypoints;
    float speedLimit = 40;  ///< km/h, the base cruising speed of a vehicle leaving here
    bool canSpawnHere = true;
    bool destroyOnArrive = false;
    std::string laneGroupName;
    int laneIndex = 0;
    /// Run-time: a vehicle stands at or has just left this point.
    bool isOccupied = false;

    /// A uniformly drawn existing connection, or none.
    LiteTrafficWaypoint* GetRandomNextWaypoint() const;
    /// Appends a connection unless it is none, this point or already there.
    void AddConnection(LiteTrafficWaypoint* wp);
    bool adaKoneksi() const;
};

}  // namespace zup::game
