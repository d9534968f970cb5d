/*
 * Adds up the straight legs between neighbouring nodes; with fewer than two nodes the length is 0.
 */
#include "game/ride/WaypointCircuit.h"

namespace zup {

float WaypointCircuit::length(bool closed) const {
    float total = 0;
    for (size_t i = 1; i < nodes.size(); ++i) total += Vector3::distance(nodes[i - 1], nodes[i]);
    if (closed && nodes.size() > 1) total += Vector3::distance(nodes.back(), nodes.front());
    return total;
}

}  // namespace zup
