// Large lit surfaces drawn in screen pieces: a floor or a wall that a few small lamps
// reach only in part shades, away from them, the cheaper program without those lamps.
// Where a piece leaves a lamp out the lamp adds nothing: the lit shader's range window
// (1 - d²/r²)² is zero from the range on and its cone's smoothstep is zero from the outer
// cone on, and every point the lamp can light projects inside the piece that keeps it.
// The pieces cut the screen without overlap, so each pixel is still shaded once, by the
// same triangles at the same depth.

#include "platform/render/RenderDeviceImpl.h"

namespace zup {

namespace {

// Smaller on screen than this (pixels), a draw is not worth cutting.
constexpr int MinPieceArea = 64 * 64;
constexpr size_t MostPieces = 24;
// Tiles a side of the finest grid tried.
constexpr int MostGrid = 16;
// Pixels added round each lamp's reach on screen: a pixel's shading point lies within a
// pixel of where it is covered.
constexpr int ReachMargin = 2;

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ends excluded
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

PixelRect clampTo(PixelRect r, const PixelRect& to) {
    return {std::max(r.x0, to.x0), std::max(r.y0, to.y0), std::min(r.x1, to.x1), std::min(r.y1, to.y1)};
}

Bounds intersect(const Bounds& a, const Bounds& b) {
    const Vector3 lo = Vector3::max(a.min(), b.min()), hi = Vector3::min(a.max(), b.max());
    Bounds out;
    out.setMinMax(lo, Vector3::max(lo, hi));
    return out;
}

// The box holding every point a point or spot light can light: its range sphere's box and,
// for a spot narrower than a half turn, the cone's (the apex and the disc where the cone
// meets the range's distance along its axis; the sphere's cap lies inside that cone).
Bounds reachBox(const LightData& l) {
    Bounds sphere(l.position, Vector3::one() * (2 * l.range));
    const float half = 0.5f * l.spotAngle * Mathf::Deg2Rad;
    if (l.type != LightType::Spot || half >= 80 * Mathf::Deg2Rad) return sphere;
    const Vector3 a = l.direction().normalized();
    const Vector3 centre = l.position + a * l.range;
    const float radius = l.range * std::tan(half);
    auto across = [&](float c) { return radius * std::sqrt(std::max(0.0f, 1 - c * c)); };
    const Vector3 e{across(a.x), across(a.y), across(a.z)};
    Bounds cone;
    cone.setMinMax(Vector3::min(l.position, centre - e), Vector3::max(l.position, centre + e));
    return intersect(sphere, cone);
}

// The window pixels a world box covers, or the whole of `within` when the box reaches behind
// the eye (where its corners do not project).
PixelRect screenRect(const Matrix4x4& viewProj, const Rect& viewport, const Bounds& b, const PixelRect& within) {
    const Vector3 lo = b.min(), hi = b.max();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int k = 0; k < 8; ++k) {
        const Vector4 p{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1};
        const Vector4 c = viewProj * p;
        if (c.w <= 1e-5f) return within;
        const float x = c.x / c.w, y = c.y / c.w;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    auto toX = [&](float ndc) { return viewport.x + (ndc * 0.5f + 0.5f) * viewport.width; };
    auto toY = [&](float ndc) { return viewport.y + (ndc * 0.5f + 0.5f) * viewport.height; };
    // Far outside the screen the floats are clamped before they become pixels.
    auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    const PixelRect r{pixel(std::floor(toX(std::max(x0, -4.0f)))) - ReachMargin,
                      pixel(std::floor(toY(std::max(y0, -4.0f)))) - ReachMargin,
                      pixel(std::ceil(toX(std::min(x1, 4.0f)))) + ReachMargin,
                      pixel(std::ceil(toY(std::min(y1, 4.0f)))) + ReachMargin};
    return clampTo(r, within);
}

// The box round the part of b seen through the window pixels r, from the eye at eye (false
// when none of it is): b's faces clipped to the pixels' pyramid, and the eye where b holds it.
bool seenThrough(const Matrix4x4& viewProj, const Rect& viewport, const PixelRect& r, const Bounds& b, const Vector3& eye,
                 Bounds& out) {
    auto ndcX = [&](int x) { return (static_cast<float>(x) - viewport.x) / viewport.width * 2 - 1; };
    auto ndcY = [&](int y) { return (static_cast<float>(y) - viewport.y) / viewport.height * 2 - 1; };
    const Vector4 rx = viewProj.getRow(0), ry = viewProj.getRow(1), rw = viewProj.getRow(3);
    const float a0 = ndcX(r.x0 - ReachMargin), a1 = ndcX(r.x1 + ReachMargin);
    const float b0 = ndcY(r.y0 - ReachMargin), b1 = ndcY(r.y1 + ReachMargin);
    // Inside where each is at least zero: x/w between a0 and a1, y/w between b0 and b1 (so w > 0).
    const Vector4 planes[4] = {rx - rw * a0, rw * a1 - rx, ry - rw * b0, rw * b1 - ry};
    const Vector3 lo = b.min(), hi = b.max();
    auto corner = [&](int k) { return Vector3{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z}; };
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    Vector3 mn{1e30f, 1e30f, 1e30f}, mx{-1e30f, -1e30f, -1e30f};
    bool any = false;
    if (b.contains(eye)) {
        mn = mx = eye;
        any = true;
    }
    for (const auto& f : faces) {
        Vector3 poly[12], next[12];
        int n = 4;
        for (int k = 0; k < 4; ++k) poly[k] = corner(f[k]);
        for (const Vector4& pl : planes) {
            auto side = [&](const Vector3& p) { return pl.x * p.x + pl.y * p.y + pl.z * p.z + pl.w; };
            int m = 0;
            for (int k = 0; k < n && m < 11; ++k) {
                const Vector3 &p = poly[k], &q = poly[(k + 1) % n];
                const float sp = side(p), sq = side(q);
                if (sp >= 0) next[m++] = p;
                if ((sp >= 0) != (sq >= 0)) next[m++] = p + (q - p) * (sp / (sp - sq));
            }
            n = m;
            std::copy(next, next + n, poly);
            if (n == 0) break;
        }
        for (int k = 0; k < n; ++k) {
            mn = Vector3::min(mn, poly[k]);
            mx = Vector3::max(mx, poly[k]);
            any = true;
        }
    }
    if (!any) return false;
    // Clipped corners carry the floats' rounding: grown by a hair, and never past b.
    const Vector3 grow = Vector3::one() * (1e-4f * (1 + b.extents.magnitude()));
    out.setMinMax(Vector3::max(mn - grow, lo), Vector3::min(mx + grow, hi));
    return true;
}

}  // namespace

// Cuts the draw's screen rectangle into a grid of tiles, each with the set of lamps that
// reach what of the draw shows through it; neighbours in a row with one set join, then
// runs alike in neighbouring rows. A finer grid that leaves too many pieces gives way to a coarser.
bool RenderDevice::Impl::splitByLights(const DrawItem& item) {
    const int locals =
        gl::variantLights(item.variant, gl::LightKind::Point) + gl::variantLights(item.variant, gl::LightKind::Spot);
    const PixelRect view{static_cast<int>(passViewport.x), static_cast<int>(passViewport.y),
                         static_cast<int>(passViewport.x + passViewport.width),
                         static_cast<int>(passViewport.y + passViewport.height)};
    const PixelRect whole = screenRect(passViewProj, passViewport, item.bounds, view);
    if (whole.area() < MinPieceArea) return false;
    const LightData* lamps[gl::MaxLights];
    Bounds reach[gl::MaxLights];
    float widest = 0;
    for (int k = 0; k < locals; ++k) {
        const auto i = static_cast<size_t>((item.localLights >> (8 * k)) & 0xFF);
        if (i >= lightPicks.size()) return false;
        lamps[k] = lightPicks[i].light;
        reach[k] = reachBox(*lamps[k]);
        widest = std::max(widest, lamps[k]->range);
    }
    // A draw no larger than its lamps' reach is seldom left by them in part.
    if (item.bounds.extents.magnitude() < 0.5f * widest) return false;
    const uint32_t all = (1u << locals) - 1;
    for (int grid = MostGrid; grid >= 2; grid /= 2) {
        pieceEdgesX.clear();
        pieceEdgesY.clear();
        for (int g = 0; g <= grid; ++g) {
            pieceEdgesX.push_back(whole.x0 + (whole.x1 - whole.x0) * g / grid);
            pieceEdgesY.push_back(whole.y0 + (whole.y1 - whole.y0) * g / grid);
        }
        auto slotsOf = [&](size_t c, size_t r) {
            const PixelRect tile{pieceEdgesX[c], pieceEdgesY[r], pieceEdgesX[c + 1], pieceEdgesY[r + 1]};
            Bounds seen;
            if (tile.empty() || !seenThrough(passViewProj, passViewport, tile, item.bounds, passEye, seen)) return 0u;
            uint32_t s = 0;
            for (int k = 0; k < locals; ++k)
                if (reach[k].intersects(seen) && lightReaches(*lamps[k], seen)) s |= 1u << k;
            return s;
        };
        pieceTiles.clear();
        for (size_t r = 0; r < static_cast<size_t>(grid); ++r)
            for (size_t c = 0; c < static_cast<size_t>(grid); ++c) pieceTiles.push_back(slotsOf(c, r));
        if (!mergeTiles(grid)) continue;
        if (pieces.size() == 1 && pieces[0].slots == all) return false;
        return true;
    }
    return false;
}

// Joins the grid's tiles (pieceTiles, rows from the bottom) into pieces; false past MostPieces.
bool RenderDevice::Impl::mergeTiles(int grid) {
    pieces.clear();
    pieceDone.clear();
    const auto g = static_cast<size_t>(grid);
    for (size_t r = 0; r < g; ++r) {
        const int y0 = pieceEdgesY[r], y1 = pieceEdgesY[r + 1];
        if (y1 <= y0) continue;
        pieceRow.clear();
        for (size_t c = 0; c < g; ++c) {
            const int x0 = pieceEdgesX[c], x1 = pieceEdgesX[c + 1];
            if (x1 <= x0) continue;
            const uint32_t s = pieceTiles[r * g + c];
            if (!pieceRow.empty() && pieceRow.back().slots == s)
                pieceRow.back().x1 = x1;
            else
                pieceRow.push_back({x0, y0, x1, y1, s});
        }
        // A run the row below ended in the same place with the same lamps grows into this row.
        for (LightPiece& run : pieceRow) {
            auto below = std::find_if(pieces.begin(), pieces.end(), [&](const LightPiece& p) {
                return p.y1 == y0 && p.x0 == run.x0 && p.x1 == run.x1 && p.slots == run.slots;
            });
            if (below == pieces.end()) continue;
            below->y1 = y1;
            run.x1 = run.x0;  // taken
        }
        // Pieces that did not grow are finished.
        for (size_t p = 0; p < pieces.size();) {
            if (pieces[p].y1 == y1) {
                ++p;
                continue;
            }
            pieceDone.push_back(pieces[p]);
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(p));
        }
        for (const LightPiece& run : pieceRow)
            if (run.x1 > run.x0) pieces.push_back(run);
        if (pieces.size() + pieceDone.size() > MostPieces) return false;
    }
    pieces.insert(pieces.end(), pieceDone.begin(), pieceDone.end());
    return !pieces.empty();
}

bool RenderDevice::Impl::drawInLightPieces(const DrawItem& item) {
    if (!lightPieces || !item.mesh || item.skin || !item.hasBounds || !(item.variant & gl::VariantLit)) return false;
    if (item.queue > RenderQueue::AlphaTest + 50) return false;  // blended: order within it may show
    const int points = gl::variantLights(item.variant, gl::LightKind::Point);
    if (points + gl::variantLights(item.variant, gl::LightKind::Spot) == 0) return false;
    if (item.material->shader()->program() == ShaderProgram::Outline) return false;
    const gl::GpuMesh* g = cache.mesh(*item.mesh);
    if (!g || item.subMesh >= static_cast<int>(g->subMeshes.size()) ||
        g->subMeshes[static_cast<size_t>(item.subMesh)].mode != GL_TRIANGLES)
        return false;
    if (!splitByLights(item)) return false;
    const int all = points + gl::variantLights(item.variant, gl::LightKind::Spot);
    const int dirs = gl::variantLights(item.variant, gl::LightKind::Directional);
    pieceItem = item;
    for (const LightPiece& piece : pieces) {
        // The piece's lamps keep the draw's order (its points before its spots).
        uint64_t list = ~0ull;
        int n = 0, piecePoints = 0;
        for (int k = 0; k < all; ++k) {
            if (!((piece.slots >> k) & 1u)) continue;
            list &= ~(0xFFull << (8 * n));
            list |= ((item.localLights >> (8 * k)) & 0xFF) << (8 * n);
            if (k < points) ++piecePoints;
            ++n;
        }
        pieceItem.localLights = list;
        pieceItem.variant = gl::variantWithLights(item.variant, dirs, piecePoints, n - piecePoints);
        glScissor(piece.x0, piece.y0, piece.x1 - piece.x0, piece.y1 - piece.y0);
        drawItem(pieceItem);
        ++stats.lightPieces;
        if (n < all) ++stats.lightPiecesDroppingLights;
    }
    glScissor(static_cast<GLint>(passViewport.x), static_cast<GLint>(passViewport.y),
              static_cast<GLsizei>(passViewport.width), static_cast<GLsizei>(passViewport.height));
    return true;
}

}  // namespace zup
