#pragma once
// The riding screen's middle columns, where several features put their panels and messages
// on their own (the parcel job, the reset button, the engine warnings, the job toasts). Each
// registers its panel in a column with a rank; every frame, before the canvases are drawn,
// the shown panels of a column are kept apart in rank order: the top column hangs down from
// the first shown panel, the bottom column stands up from it, and a panel that would reach
// into the one before it is moved just past it. A panel that fits where its owner put it
// stays there; the owner's own placements are taken as its new place.

#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Vector2.h"

namespace zup {
class RectTransform;
}

namespace zup::game {

class ZupTumpukLayar {
public:
    enum class Kolom { Atas, Bawah };

    /// Adds a panel to a column (again: its rank is updated). A missing panel is ignored.
    static void Daftar(RectTransform* panel, Kolom kolom, int urutan);
    /// Lays both columns out now (also run every frame once something is registered).
    static void Tata();
    /// The pixels kept between two panels of a column.
    static constexpr float CELAH = 6.0f;

private:
    struct Anggota {
        Ref<RectTransform> panel;
        Kolom kolom = Kolom::Atas;
        int urutan = 0;
        Vector2 asal;      // where its owner put it
        Vector2 dipasang;  // where the column last put it
        bool digeser = false;
    };
    static std::vector<Anggota>& anggota();
    static void tataKolom(Kolom kolom);
};

}  // namespace zup::game
