/*
 * Holds the edges of the road graph and answers queries on them. Connections are references that
 * can go dead, so the queries count only live ones, and a list of dead references acts like an
 * empty one.
 */
#include "game/world/LiteTrafficWaypoint.h"

#include <algorithm>

#include "platform/math/Random.h"

namespace zup::game {

LiteTrafficWaypoint* LiteTrafficWaypoint::GetRandomNextWaypoint() const {
    std::vector<LiteTrafficWaypoint*> ada;
    for (const auto& c : connectedWaypoints)
        if (c) ada.push_back(c.get());
    if (ada.empty()) return nullptr;
    return ada[Random::shared().range(0, static_cast<int>(ada.size()))];
}

void LiteTrafficWaypoint::AddConnection(LiteTrafficWaypoint* wp) {
    // Adds one direction only; a two-way road needs a second call on the other point.
    if (!wp || wp == this) return;
    const bool sudah = std::any_of(connectedWaypoints.begin(), connectedWaypoints.end(),
                                   [wp](const Ref<LiteTrafficWaypoint>& c) { return c.get() == wp; });
    if (!sudah) connectedWaypoints.emplace_back(wp);
}

bool LiteTrafficWaypoint::adaKoneksi() const {
    return std::any_of(connectedWaypoints.begin(), connectedWaypoints.end(),
                       [](const Ref<LiteTrafficWaypoint>& c) { return static_cast<bool>(c); });
}

}  // namespace zup::game
