#pragma once
// Where a bike is put down in a room (made at the start, brought back after a duel): on a grid
// beside the room's point, actor n taking the n-th spot, so players never share one, and a spot a
// bike already stands on passed over.

#include <optional>
#include <vector>

#include "platform/math/Vector3.h"

namespace zup::game {

class TitikGridMabar {
public:
    /// A bike with its rider is about 2 m long and under 1 m wide with its mirrors.
    static constexpr float kPanjangMotor = 2.0f, kSela = 0.5f;
    /// Spot to spot: at least a bike's length and a margin apart every way, so from one rider's
    /// camera the neighbour reads as a bike of his own and not one standing in this one, and two
    /// riding off side by side keep the follow camera out of each other.
    static constexpr float kLebar = kPanjangMotor + kSela, kPanjang = 3.0f;
    static constexpr int kKolom = 4, kTitik = 20;

    /// The first spot of the grid, from actor n's own, that no bike present stands on: each is at
    /// least a spot's spacing to the side or a row's ahead or behind (in the point's frame).
    /// The actor's own spot when the grid is full.
    static Vector3 TitikBebas(const Vector3& awal, const Vector3& kanan, const Vector3& depan, int n,
                              const std::vector<Vector3>& ada);
    /// True when a bike at b stands on the spot c: closer than a spot's spacing to the side and a
    /// row's ahead or behind, where it would read as standing in the bike put there.
    static bool Menempati(const Vector3& b, const Vector3& c, const Vector3& kanan, const Vector3& depan);
};

/// Another player's bike as a joiner sees it.
struct BikeDiTitik {
    int aktor = 0;
    Vector3 posisi;
};

/// A joiner's spot is chosen before the others' bikes reach his screen. Once they do, the
/// joiner moves on when a player who was there first stands on his spot; the one who came
/// later moves, so two players never both step aside onto the same next spot.
class PenjagaTitikMabar {
public:
    /// The joiner's seconds to watch and how far his own bike may have moved before he is left
    /// where he rode to.
    static constexpr float kLama = 6.0f, kSudahJalan = 0.5f;

    /// Where actor n's bike, made at its spot, goes now that these others are seen; none when
    /// it stays (nobody earlier on the spot).
    static std::optional<Vector3> Pindah(const Vector3& awal, const Vector3& kanan, const Vector3& depan, int n,
                                         const Vector3& titik, const std::vector<BikeDiTitik>& lain);
};

}  // namespace zup::game
