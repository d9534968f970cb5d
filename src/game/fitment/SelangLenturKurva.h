#pragma once
// The centre line of a flexible hose: cubic Hermite segments through up to
// seven control points, twelve straight steps each, with a tangent and a
// parallel-transported normal at every sample (so the cross-section never
// twists on its own). Buffers are sized once; building and sampling allocate
// nothing.
#include <array>

#include "platform/math/Vector3.h"

namespace zup::game {

struct SelangLenturKurva {
    static constexpr int LANGKAH = 12;
    static constexpr int MAKS_TITIK = 7;
    static constexpr int MAKS_SAMPEL = LANGKAH * (MAKS_TITIK - 1) + 1;

    struct Buffer {
        std::array<Vector3, MAKS_SAMPEL> pos{}, tan{}, nor{};
        std::array<float, MAKS_SAMPEL> kum{};
        std::array<Vector3, MAKS_TITIK> arah{};
        int n = 0;
        float panjang = 0;
    };

    /// One sample of a line: position, tangent, normal and binormal (t × n).
    struct Bingkai {
        Vector3 p{}, t{0, 0, 1}, n{0, 1, 0}, b{1, 0, 0};
    };

    /// v over its length; the fallback when |v|² is below 1e-24 or not finite.
    static Vector3 Norm(const Vector3& v, const Vector3& fallback);
    /// A unit vector perpendicular to t (world up as reference, world right when t is near vertical).
    static Vector3 Tegak(const Vector3& t);
    /// Builds the line through the first k points (at least one segment, at most six).
    static void Bangun(const Vector3* q, int k, Buffer& b, const Vector3& awal, const Vector3& akhir,
                       const Vector3& atas);
    /// The frame at distance s along the line (clamped to the ends).
    static Bingkai Sampel(const Buffer& b, float s);
    /// The cumulative length at sample i, limited to the last sample in use.
    static float K(const Buffer& b, int i);
};

}  // namespace zup::game
