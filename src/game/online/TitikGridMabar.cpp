#include "game/online/TitikGridMabar.h"

#include <algorithm>
#include <cmath>

namespace zup::game {

Vector3 TitikGridMabar::TitikBebas(const Vector3& awal, const Vector3& kanan, const Vector3& depan, int n,
                                   const std::vector<Vector3>& ada) {
    const auto titikKe = [&](int i) {
        return awal + kanan * (kLebar * float(i % kKolom)) - depan * (kPanjang * float(i / kKolom));
    };
    const int mulai = (std::max(n, 1) - 1) % kTitik;
    for (int j = 0; j < kTitik; ++j) {
        const Vector3 c = titikKe((mulai + j) % kTitik);
        const bool bebas = std::all_of(ada.begin(), ada.end(), [&](const Vector3& b) {
            const Vector3 d = b - c;
            return std::fabs(Vector3::dot(d, kanan)) >= kLebar - 0.01f || std::fabs(Vector3::dot(d, depan)) >= kPanjang - 0.01f;
        });
        if (bebas) return c;
    }
    return titikKe(mulai);
}

}  // namespace zup::game
