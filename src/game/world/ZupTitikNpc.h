#pragma once
// Pedestrian areas of the riding maps. For now the walkable-ground finder the
// pedestrians' bodies use.
#include "platform/math/Vector3.h"

namespace zup::game {

class ZupTitikNpc {
public:
    /// The walkable ground under c: a ray from 2 m above, at most 6 m long, on every layer
    /// but the ignore-raycast one, triggers ignored; false (tanah = c) for no hit or a slope
    /// whose normal's up part is below 0.6.
    static bool CariTanah(const Vector3& c, Vector3& tanah);
};

}  // namespace zup::game
