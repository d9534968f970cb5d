#pragma once
// Turns a code-built canvas's content a quarter turn for portrait play. The
// content lives in a container child "IsiPutar"; rectangles registered with
// Atur keep a landscape and a portrait set of anchors, and Terapkan switches
// between them.

#include <map>
#include <utility>

#include "platform/core/Core.h"
#include "platform/math/Vector2.h"

namespace zup {
class RectTransform;
}

namespace zup::game {

class ZupPutarUI : public Behaviour {
public:
    static constexpr const char* NAMA_WADAH = "IsiPutar";

    /// True while the container is turned.
    bool Diputar = false;

    /// The canvas's container: its child "IsiPutar" carrying the component, or a new one
    /// (stretched, pivot at the centre, zero offsets) holding the canvas's current children.
    /// None for no canvas.
    static ZupPutarUI* Bungkus(RectTransform* kanvas);
    /// Registers the portrait anchors of a rectangle; the first call also keeps its current
    /// (landscape) anchors. Applied at once while turned. A missing rectangle is ignored.
    void Atur(RectTransform* rect, float minX, float minY, float maxX, float maxY);
    /// Turned: anchored at the parent's centre, +90 degrees about the view axis, sized to the
    /// parent's height x width (kept so every frame), portrait anchors. Not turned: no
    /// rotation, stretched over the parent, landscape anchors.
    void Terapkan(bool putar);

    /// Min and max anchor of a grid cell: `index` counts along rows from the top left.
    static std::pair<Vector2, Vector2> Petak(int index, int perBaris, int baris, float a, float b, float y0, float y1,
                                             float celahX, float celahY);

    void lateUpdate() override;

private:
    struct Jangkar {
        Ref<RectTransform> rect;
        Vector2 lanskapMin, lanskapMax, potretMin, potretMax;
    };
    void ukurUlang();
    std::map<int, Jangkar> jangkar_;  // by the rectangle's instance id
};

}  // namespace zup::game
