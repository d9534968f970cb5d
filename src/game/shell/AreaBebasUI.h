#pragma once
// Finds the largest part of the screen no UI covers, so the garage camera can
// frame the bike there. Its user (one per garage camera) creates and owns it.
// The screen is sampled on a 16 x 12 grid of points with UI ray casts;
// rectangles are screen fractions with the origin at the bottom left.

#include <array>
#include <functional>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace zup {
class GameObject;
}

namespace zup::game {

/// A marker: UI under an object carrying it never counts as covering the free area.
class ZupAbaikanKameraChar : public Behaviour {};

class AreaBebasUI {
public:
    static constexpr int KOLOM = 16;
    static constexpr int BARIS = 12;
    static constexpr Rect LayarPenuh{0, 0, 1, 1};

    /// Only rectangles symmetric about the screen's vertical centre line count.
    bool simetrisX = false;
    /// On-screen width-to-height ratio of the object to place; 0.01 or below asks for the largest area.
    float rasioObjek = 0.0f;

    /// Further objects whose UI never counts as covering (besides those under a ZupAbaikanKameraChar).
    static inline std::function<bool(const GameObject&)> Abaikan;

    /// Scans the whole grid at once and returns the free rectangle inset by the margin;
    /// stops any spread scan.
    Rect Hitung(float margin);
    /// Starts a scan spread over later calls of Lanjut.
    void Mulai();
    /// Scans the next columns (at least one); false while no spread scan runs or it is
    /// unfinished; true with the rectangle (as Hitung) once the last column is done.
    bool Lanjut(int kolomPerPanggilan, float margin, Rect& hasil);
    bool SedangMemindai() const { return memindai_; }

    /// The rectangle for a grid of covered points ([column][row], row 0 at the bottom).
    Rect dariGrid(const std::array<std::array<bool, BARIS>, KOLOM>& tertutup, float margin) const;

private:
    bool bisaPindai() const;
    void pindaiKolom(int kolom);

    std::array<std::array<bool, BARIS>, KOLOM> tertutup_{};
    bool memindai_ = false;
    int kolomBerikut_ = 0;
};

}  // namespace zup::game
