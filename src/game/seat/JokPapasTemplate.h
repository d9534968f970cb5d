#pragma once
// A printable picture of a seat's texture layout: faces that look up in light
// blue, the others grey, every edge dark, so a player can paint a seat picture
// over it in another app.
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Texture2D;
}

namespace zup::game {

class SumberJok;

class JokPapasTemplate {
public:
    static constexpr Color32 LATAR{255, 255, 255, 255};
    static constexpr Color32 ATAS{205, 228, 255, 255};
    static constexpr Color32 SISI{214, 214, 214, 255};
    static constexpr Color32 GARIS{30, 30, 30, 255};

    /// The template at a size limited to 256..2048 (readable, no mipmaps); none when the analysis
    /// has no texture coordinate per vertex or no triangles.
    static std::shared_ptr<Texture2D> Buat(const SumberJok* sumber, const Vector3& atas, int ukuran);
    /// Fills a triangle (pixels at integer points, half a pixel of slack at the edges).
    static void IsiSegitiga(std::vector<Color32>& px, int lebar, Vector2 a, Vector2 b, Vector2 c, Color32 warna);
    /// Draws a line in GARIS.
    static void Garis(std::vector<Color32>& px, int lebar, Vector2 a, Vector2 b);
};

}  // namespace zup::game
