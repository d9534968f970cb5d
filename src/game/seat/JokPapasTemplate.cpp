/*
 * Paints a seat's triangles flat into a square pixel buffer, using their texture coordinates as
 * positions, and turns the buffer into a texture. Buat decides the colour of each face from its
 * normals and fills the faces in two passes, then draws the edges over them. Both drawing helpers
 * expect a buffer of w * w pixels.
 */
#include "game/seat/JokPapasTemplate.h"

#include <algorithm>
#include <cmath>

#include "game/seat/SumberJok.h"
#include "platform/render/Texture.h"

namespace zup::game {

void JokPapasTemplate::IsiSegitiga(std::vector<Color32>& px, int w, Vector2 a, Vector2 b, Vector2 c, Color32 warna) {
    // Twice the signed area. Its sign gives the winding, and sigma uses it so that triangles of
    // either winding fill; one with almost no area is skipped.
    const float a2 = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(a2) < 1e-6f) return;
    const float sigma = a2 > 0 ? 1.0f : -1.0f;
    const int y0 = std::clamp(static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))), 0, w - 1);
    const int y1 = std::clamp(static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))), 0, w - 1);
    const int x0 = std::clamp(static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))), 0, w - 1);
    const int x1 = std::clamp(static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))), 0, w - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float e1 = (a.x - c.x) * (fy - c.y) - (a.y - c.y) * (fx - c.x);
            const float e2 = (b.x - a.x) * (fy - a.y) - (b.y - a.y) * (fx - a.x);
            const float e3 = (c.x - b.x) * (fy - b.y) - (c.y - b.y) * (fx - b.x);
            // The e values are distance times edge length, so beside an edge 10 pixels long, -0.5
            // reaches 0.05 pixel outside.
            if (sigma * e1 >= -0.5f && sigma * e2 >= -0.5f && sigma * e3 >= -0.5f)
                px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = warna;
        }
}

void JokPapasTemplate::Garis(std::vector<Color32>& px, int w, Vector2 a, Vector2 b) {
    // One step per pixel along the longer axis leaves no gaps: (0,0) to (4,2) takes n = 4. The
    // minimum of 1 avoids dividing by zero when both ends meet.
    const int n = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)))));
    for (int i = 0; i <= n; ++i) {
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f);
        const int x = static_cast<int>(std::nearbyint(a.x + (b.x - a.x) * t));
        const int y = static_cast<int>(std::nearbyint(a.y + (b.y - a.y) * t));
        if (x >= 0 && x < w && y >= 0 && y < w)
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = GARIS;
    }
}

std::shared_ptr<Texture2D> JokPapasTemplate::Buat(const SumberJok* q, const Vector3& atas, int ukuran) {
    if (!q || q->uv.empty() || q->uv.size() != q->pos.size() || q->tris.empty()) return nullptr;
    const int N = std::clamp(ukuran, 256, 2048);
    std::vector<Color32> px(static_cast<size_t>(N) * static_cast<size_t>(N), LATAR);
    // Coordinate 1 has to land on the last pixel, N - 1, not one past it.
    const float skala = static_cast<float>(N - 1);
    auto sudut = [&](size_t t, int c) { return q->uv[static_cast<size_t>(q->tris[t + static_cast<size_t>(c)])] * skala; };
    // Faces that share texture space with the top (a layout projected from above) are drawn
    // first, so the top, where the picture shows, is never painted over.
    for (const bool lapisAtas : {false, true})
        for (size_t t = 0; t + 2 < q->tris.size(); t += 3) {
            Vector3 n = Vector3::zero();
            for (int c = 0; c < 3; ++c) n += q->nrm[static_cast<size_t>(q->tris[t + static_cast<size_t>(c)])];
            const float m = n.magnitude();
            n = m > 1e-5f ? n / m : Vector3::zero();
            // With a unit-length atas, 0.5 means within 60 degrees of it. Normals that cancel out
            // give a zero vector, so the face counts as a side.
            const bool atasMuka = Vector3::dot(atas, n) > 0.5f;
            if (atasMuka == lapisAtas) IsiSegitiga(px, N, sudut(t, 0), sudut(t, 1), sudut(t, 2), atasMuka ? ATAS : SISI);
        }
    // Edges come after both fill passes, or the fills would cover them.
    for (size_t t = 0; t + 2 < q->tris.size(); t += 3)
        for (int c = 0; c < 3; ++c) Garis(px, N, sudut(t, c), sudut(t, (c + 1) % 3));
    auto tex = std::make_shared<Texture2D>(N, N, false);
    tex->setPixels32(px);
    tex->apply(false, false);
    return tex;
}

}  // namespace zup::game
