#pragma once
// Where a bike is put down in a room (made at the start, brought back after a duel): on a grid
// beside the room's point, actor n taking the n-th spot, so players never share one, and a spot a
// bike already stands on passed over.

#include <vector>

#include "platform/math/Vector3.h"

namespace zup::game {

class TitikGridMabar {
public:
    /// Spot to spot: a bike is about 2 m long and under 1 m wide with its mirrors, so side by side
    /// they keep a gap and still stand close enough to be towed from the start.
    static constexpr float kLebar = 1.5f, kPanjang = 3.0f;
    static constexpr int kKolom = 4, kTitik = 20;

    /// The first spot of the grid, from actor n's own, that no bike present stands on: each is at
    /// least a bike's width to the side or a bike's length ahead or behind (in the point's frame).
    /// The actor's own spot when the grid is full.
    static Vector3 TitikBebas(const Vector3& awal, const Vector3& kanan, const Vector3& depan, int n,
                              const std::vector<Vector3>& ada);
};

}  // namespace zup::game
