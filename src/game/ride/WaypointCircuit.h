#pragma once
// An ordered list of node positions a rider follows; a closed circuit ends
// near its first node.
#include <vector>
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace zup {

class WaypointCircuit : public Behaviour {
public:
    std::vector<Vector3> nodes;
    /// Total length of the path through the nodes, back to the first when closed.
    float length(bool closed = true) const;
};

}  // namespace zup
