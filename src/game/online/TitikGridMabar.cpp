/*
 * Turns an actor number into a spot and tests bikes against spots in the grid's own axes.
 * TitikBebas walks the spots through Menempati; Pindah uses the same test to see whether a
 * joiner's spot is taken, then asks TitikBebas for another. Nothing is stored between calls.
 */
#include "game/online/TitikGridMabar.h"

#include <algorithm>
#include <cmath>

namespace zup::game {

Vector3 TitikGridMabar::TitikBebas(const Vector3& awal, const Vector3& kanan, const Vector3& depan, int n,
                                   const std::vector<Vector3>& ada) {
    const auto titikKe = [&](int i) {
        return awal + kanan * (kLebar * float(i % kKolom)) - depan * (kPanjang * float(i / kKolom));
    };
    // Actor numbers keep growing in a room, so they wrap: actor 6 starts at index 5 (column 1, row
    // 1), actor 21 at index 0 again.
    const int mulai = (std::max(n, 1) - 1) % kTitik;
    for (int j = 0; j < kTitik; ++j) {
        const Vector3 c = titikKe((mulai + j) % kTitik);
        const bool bebas =
            std::none_of(ada.begin(), ada.end(), [&](const Vector3& b) { return Menempati(b, c, kanan, depan); });
        if (bebas) return c;
    }
    return titikKe(mulai);
}

bool TitikGridMabar::Menempati(const Vector3& b, const Vector3& c, const Vector3& kanan, const Vector3& depan) {
    const Vector3 d = b - c;
    // The 0.01 slack stops rounding from making neighbouring spots, exactly kLebar or kPanjang
    // apart, count as occupied.
    return std::fabs(Vector3::dot(d, kanan)) < kLebar - 0.01f && std::fabs(Vector3::dot(d, depan)) < kPanjang - 0.01f;
}

std::optional<Vector3> PenjagaTitikMabar::Pindah(const Vector3& awal, const Vector3& kanan, const Vector3& depan, int n,
                                                 const Vector3& titik, const std::vector<BikeDiTitik>& lain) {
    const bool direbut = std::any_of(lain.begin(), lain.end(), [&](const BikeDiTitik& b) {
        return b.aktor < n && TitikGridMabar::Menempati(b.posisi, titik, kanan, depan);
    });
    if (!direbut) return std::nullopt;
    std::vector<Vector3> ada;
    for (const BikeDiTitik& b : lain) ada.push_back(b.posisi);
    const Vector3 baru = TitikGridMabar::TitikBebas(awal, kanan, depan, n, ada);
    if ((baru - titik).sqrMagnitude() < 1e-6f) return std::nullopt;  // the grid is full
    return baru;
}

}  // namespace zup::game
