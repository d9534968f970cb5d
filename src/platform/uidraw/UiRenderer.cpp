/*
 * Draws UI graphics as batched triangles through a render device, in one pass for overlay canvases
 * and one for canvases seen by a camera. Each pass gathers and sorts its graphics; build then
 * makes world-space triangles clipped to their masks, and add merges them into a pending batch.
 * flush sends that batch when the texture changes, when depth testing switches or when a group
 * ends. Batch meshes, materials and converted textures live on between frames, so beginFrame has
 * to reset the batch count before a pass adds anything.
 */
#include "platform/uidraw/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/CameraData.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"
#include "platform/uidraw/GlyphAtlas.h"

namespace zup {

struct UiRenderer::Impl {
    // A converted copy of one UiTexture. The map is keyed by raw address, which a new texture may
    // reuse after the old one dies, so the weak pointer confirms it is still the same object.
    struct Converted {
        std::weak_ptr<UiTexture> source;
        uint64_t version = 0;
        std::shared_ptr<Texture2D> texture;
    };
    GlyphAtlas atlas;
    std::shared_ptr<Texture2D> white;
    std::unordered_map<const UiTexture*, Converted> textures;
    std::map<std::pair<const Texture*, bool>, std::unique_ptr<Material>> materials;
    // Read when a batch is flushed, not when a graphic is added, so the pending batch must be
    // flushed before this changes in mid-pass.
    bool depthTested = false;  // world canvases test against the scene's depth

    // A single white pixel leaves the vertex colours unchanged when multiplied, so untextured
    // graphics can use the same material program as the rest.
    std::shared_ptr<Texture2D> whiteTexture() {
        if (!white) {
            white = std::make_shared<Texture2D>(1, 1, false);
            white->setPixel(0, 0, Color::white());
            white->apply(false);
        }
        return white;
    }

    // A null texture, or one without pixels, falls back to white, so the graphic still draws in
    // its plain vertex colour.
    std::shared_ptr<Texture2D> convert(const std::shared_ptr<UiTexture>& t) {
        if (!t || !t->hasPixels()) return whiteTexture();
        Converted& c = textures[t.get()];
        // Converts again when the address belongs to another texture, when the pixels have a new
        // version, or when the entry has just been created and holds no texture.
        if (c.source.lock() != t || c.version != t->version() || !c.texture) {
            std::vector<Color32> px(size_t(t->width()) * size_t(t->height()));
            const auto& raw = t->pixels();
            // The source holds four bytes per pixel, so pixel 2 is read from bytes 8 to 11.
            for (size_t i = 0; i < px.size(); ++i) px[i] = Color32{raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]};
            c.texture = std::make_shared<Texture2D>(t->width(), t->height(), false);
            c.texture->setPixels32(px);
            c.texture->apply(false);
            c.source = t;
            c.version = t->version();
        }
        return c.texture;
    }

    Material& material(const std::shared_ptr<Texture2D>& texture) {
        // The depth flag is part of the key because the depth test is set once, when the material
        // is made; a texture used both ways gets two materials.
        auto& m = materials[{texture.get(), depthTested}];
        if (!m) {
            // The particle program multiplies the texture by vertex colours and blends by alpha.
            m = std::make_unique<Material>("Particles");
            m->setMainTexture(texture);
            m->setColor(Color::white());
            m->setFloat("_ZTest", depthTested ? 4 : 8);  // overlays always lie over the scene
            m->setFloat("_ZWrite", 0);
            m->setFloat("_Cull", 0);
        }
        return *m;
    }

    // Glyph quads on the atlas, in the text's local space.
    void textMesh(const Text& text, UiMesh& out, const CameraData* camera) {
        out.clear();
        const Font* font = text.font().get();
        if (!font) return;
        // Enough for overlays, where one world unit is one screen pixel, so the transform's scale
        // is already pixels per local unit.
        float scale = text.transform().lossyScale().x;
        if (camera) {
            // Screen pixels per local unit where the text stands, so glyphs are rasterised sharp.
            const Vector3 p = text.transform().position();
            const Vector3 q = text.transform().transformPoint({1, 0, 0});
            const Vector3 a = camera->worldToScreenPoint(p), b = camera->worldToScreenPoint(q);
            // Both points must lie in front of the camera for their screen distance to mean
            // anything; otherwise the transform's scale is kept.
            if (a.z > 0 && b.z > 0) scale = Vector2::distance({a.x, a.y}, {b.x, b.y});
        }
        // Keeps the divisions by scale below finite when the text is scaled to zero.
        scale = std::max(1e-4f, scale);
        for (const Text::GlyphPlacement& p : text.glyphPlacements()) {
            // Rasterises at screen size, then divides the bitmap's measures by scale to return to
            // local units. Size 24 at scale 1.5 gives 36 pixels, and a bitmap 18 pixels wide
            // becomes a quad 12 units wide.
            const int px = int(std::lround(p.size * scale));
            if (px < 1) continue;
            const GlyphAtlas::Glyph* g = atlas.glyph(*font, p.code, p.bold, px);
            if (!g || g->width == 0 || g->height == 0) continue;
            const float x0 = p.origin.x + float(g->left) / scale;
            const float y1 = p.origin.y + float(g->top) / scale;
            const float x1 = x0 + float(g->width) / scale, y0 = y1 - float(g->height) / scale;
            const auto base = uint32_t(out.vertices.size());
            const float slant = p.italic ? 0.2f : 0.0f;
            // Shears italics around the pen's height: a point 10 above the origin moves right by
            // 2, one below it moves left, and the baseline stays put.
            auto sx = [&](float x, float y) { return x + (y - p.origin.y) * slant; };
            const Color warna = g->colour ? Color{1, 1, 1, p.color.a} : p.color;
            out.vertices.push_back({{sx(x0, y0), y0, 0}, {g->uv.xMin(), g->uv.yMin()}, warna});
            out.vertices.push_back({{sx(x0, y1), y1, 0}, {g->uv.xMin(), g->uv.yMax()}, warna});
            out.vertices.push_back({{sx(x1, y1), y1, 0}, {g->uv.xMax(), g->uv.yMax()}, warna});
            out.vertices.push_back({{sx(x1, y0), y0, 0}, {g->uv.xMax(), g->uv.yMin()}, warna});
            out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        }
        if (text.outlineWidth() > 0) {
            // Outline as offset copies in the outline colour under the glyphs.
            UiMesh glyphs = out;
            out.clear();
            // The offset grows with the font size: an outline width of 1 at font size 50 shifts
            // the copies by 4 units to the right, left, top and bottom.
            const float d = text.outlineWidth() * text.fontSize() * 0.08f;
            Color oc = text.outlineColor();
            for (const Vector2 o : {Vector2{d, 0}, Vector2{-d, 0}, Vector2{0, d}, Vector2{0, -d}}) {
                const auto base = uint32_t(out.vertices.size());
                for (UiVertex v : glyphs.vertices) {
                    v.position.x += o.x;
                    v.position.y += o.y;
                    // Multiplying by the glyph's own alpha makes the outline fade together with
                    // its text.
                    v.color = Color{oc.r, oc.g, oc.b, oc.a * v.color.a};
                    out.vertices.push_back(v);
                }
                for (uint32_t i : glyphs.indices) out.indices.push_back(base + i);
            }
            // The glyphs are appended last because triangles are drawn in index order and these
            // have to cover the outline copies.
            const auto base = uint32_t(out.vertices.size());
            out.vertices.insert(out.vertices.end(), glyphs.vertices.begin(), glyphs.vertices.end());
            for (uint32_t i : glyphs.indices) out.indices.push_back(base + i);
        }
        // Mesh effects (shadow, outline components) on the text object.
        const GameObject& go = text.gameObject();
        // Effects run in component order, each on the mesh left by the one before, and so they
        // also receive the outline copies made above.
        for (size_t i = 0; i < go.componentCount(); ++i)
            if (auto* e = dynamic_cast<MeshEffect*>(go.componentAt(i))) e->modifyMesh(out);
    }

    // The world rect the graphic is clipped to: enclosing rect masks, and stencil
    // masks taken by their rectangle (their shape is not cut out). None when unmasked.
    static std::optional<Rect> clipArea(const Graphic& g) {
        std::optional<Rect> area;
        auto meet = [&](const Rect& r) {
            if (!area) {
                area = r;
                return;
            }
            // Disjoint rects meet in an empty one rather than an inverted one. For x ranges 0..10
            // and 20..30, x0 is 20 and the right edge is raised to 20 as well, so the width is
            // zero and clip drops everything.
            const float x0 = std::max(area->xMin(), r.xMin()), y0 = std::max(area->yMin(), r.yMin());
            area = Rect::minMaxRect(x0, y0, std::max(x0, std::min(area->xMax(), r.xMax())),
                                    std::max(y0, std::min(area->yMax(), r.yMax())));
        };
        if (const RectMask2D* m = g.getComponentInParent<RectMask2D>()) meet(m->worldClipRect());
        // The walk starts at the parent, so a mask does not clip the graphic on its own object.
        for (const Transform* t = g.transform().parent(); t; t = t->parent()) {
            const Mask* m = t->gameObject().getComponent<Mask>();
            if (!m || !m->isActiveAndEnabled()) continue;
            const auto c = RectTransform::of(m->gameObject()).worldCorners();
            // Corners 0 and 2 are opposite each other; taking the minimum and maximum keeps the
            // rect valid when the mask is mirrored by a negative scale.
            meet(Rect::minMaxRect(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                                  std::max(c[0].y, c[2].y)));
        }
        return area;
    }

    // Cuts a mesh (already in world space) to a clip rect: quads exactly, other
    // triangles only when wholly outside.
    static void clip(UiMesh& m, const Rect& r) {
        const size_t quads = m.vertices.size() / 4;
        // The exact path needs four vertices and six indices per quad, in the order 0, 1, 2, 2, 3,
        // 0. A single quad that breaks the pattern sends the whole mesh down the triangle path.
        bool quadMesh = m.vertices.size() % 4 == 0 && m.indices.size() == quads * 6;
        for (size_t q = 0; quadMesh && q < quads; ++q) {
            const auto b = uint32_t(q * 4);
            const uint32_t want[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            for (int k = 0; k < 6; ++k) quadMesh = quadMesh && m.indices[q * 6 + size_t(k)] == want[k];
        }
        UiMesh out;
        if (quadMesh) {
            for (size_t q = 0; q < quads; ++q) {
                const UiVertex& lo = m.vertices[q * 4];
                const UiVertex& hi = m.vertices[q * 4 + 2];
                const float x0 = std::max(lo.position.x, r.xMin()), x1 = std::min(hi.position.x, r.xMax());
                const float y0 = std::max(lo.position.y, r.yMin()), y1 = std::min(hi.position.y, r.yMax());
                // Nothing of the quad is left inside, which includes a quad that only touches the
                // edge of the rect.
                if (x0 >= x1 || y0 >= y1) continue;
                auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
                const float w = hi.position.x - lo.position.x, h = hi.position.y - lo.position.y;
                // Texture coordinates are cut in the same proportion as the positions, so the
                // image is cropped and not squeezed. A quad from x 0 to 100 cut at 25 gives tx0 =
                // 0.25, and a u range of 0..1 then starts at 0.25. A side of zero length takes 0
                // and 1 to avoid dividing by zero.
                const float tx0 = w != 0 ? (x0 - lo.position.x) / w : 0, tx1 = w != 0 ? (x1 - lo.position.x) / w : 1;
                const float ty0 = h != 0 ? (y0 - lo.position.y) / h : 0, ty1 = h != 0 ? (y1 - lo.position.y) / h : 1;
                const Vector2 uv0{lerp(lo.uv.x, hi.uv.x, tx0), lerp(lo.uv.y, hi.uv.y, ty0)};
                const Vector2 uv1{lerp(lo.uv.x, hi.uv.x, tx1), lerp(lo.uv.y, hi.uv.y, ty1)};
                out.addQuad({x0, y0}, {x1, y1}, uv0, uv1, lo.color);
                // addQuad is given only x and y, so the depth is put back on the four vertices it
                // has just added.
                for (size_t k = out.vertices.size() - 4; k < out.vertices.size(); ++k) out.vertices[k].position.z = lo.position.z;
            }
        } else {
            // All vertices are kept so that the surviving indices still point at the right ones.
            out.vertices = m.vertices;
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                float xmin = 1e30f, xmax = -1e30f, ymin = 1e30f, ymax = -1e30f;
                for (int k = 0; k < 3; ++k) {
                    const Vector3& p = m.vertices[m.indices[t + size_t(k)]].position;
                    xmin = std::min(xmin, p.x);
                    xmax = std::max(xmax, p.x);
                    ymin = std::min(ymin, p.y);
                    ymax = std::max(ymax, p.y);
                }
                if (xmax <= r.xMin() || xmin >= r.xMax() || ymax <= r.yMin() || ymin >= r.yMax()) continue;
                out.indices.insert(out.indices.end(), m.indices.begin() + long(t), m.indices.begin() + long(t) + 3);
            }
        }
        m = std::move(out);
    }

    // One graphic's triangles in world space with the texture they sample.
    struct Piece {
        UiMesh mesh;
        std::shared_ptr<Texture2D> texture;
    };

    // Fills out with one graphic's triangles and their texture. False means there is nothing to
    // draw, either because the mesh came out empty or because the masks removed it all, and the
    // caller then skips add.
    bool build(const Graphic& g, const CameraData& camera, bool worldCamera, Piece& out) {
        UiMesh& ui = out.mesh;
        ui.clear();
        if (auto* text = dynamic_cast<const Text*>(&g)) {
            textMesh(*text, ui, worldCamera ? &camera : nullptr);
            // Has to come after textMesh, which may have put new glyphs in the atlas; texture()
            // uploads them.
            out.texture = atlas.texture();
        } else {
            g.buildMesh(ui);
            if (auto* img = dynamic_cast<const Image*>(&g)) {
                out.texture = img->overrideSprite() ? convert(img->overrideSprite()->texture()) : whiteTexture();
            } else if (auto* raw = dynamic_cast<const RawImage*>(&g)) {
                out.texture = convert(raw->texture());
            } else {
                out.texture = whiteTexture();
            }
        }
        if (ui.indices.empty()) return false;
        const Matrix4x4& matrix = g.transform().localToWorldMatrix();
        // Vertices go to world space here because a batch mixes graphics with different transforms
        // and is drawn with the identity matrix.
        for (UiVertex& v : ui.vertices) v.position = matrix.multiplyPoint3x4(v.position);
        if (worldCamera) {
            // A world canvas may stand at any angle: its masks clip in their own plane.
            if (const RectMask2D* m = g.getComponentInParent<RectMask2D>()) clip(ui, m->worldClipRect());
            // Each active mask up the hierarchy clips what the previous one left, so nested masks
            // intersect.
            for (const Transform* t = g.transform().parent(); t; t = t->parent()) {
                const Mask* m = t->gameObject().getComponent<Mask>();
                if (m && m->isActiveAndEnabled())
                    clipInPlane(ui, t->worldToLocalMatrix(), t->localToWorldMatrix(), RectTransform::of(m->gameObject()).rect());
            }
        } else if (std::optional<Rect> area = clipArea(g)) {
            clip(ui, *area);
        }
        return !ui.indices.empty();
    }

    // Clips against the rectangle r of a mask's own space (toLocal leads there, toWorld back):
    // quads upright in that space are cut exactly, turned ones and other triangles are kept
    // whole when they overlap it.
    static void clipInPlane(UiMesh& m, const Matrix4x4& toLocal, const Matrix4x4& toWorld, const Rect& r) {
        // In the mask's own space its rectangle is aligned with the axes, so a tilted mask can be
        // tested by x and y alone. The last loop takes the vertices back to the world.
        for (UiVertex& v : m.vertices) v.position = toLocal.multiplyPoint3x4(v.position);
        UiMesh tegak, lain;
        // Zero unless the counts fit whole quads: 8 vertices with 12 indices make 2 quads, 8 with
        // 9 make none.
        const size_t quads = m.indices.size() == m.vertices.size() / 4 * 6 && m.vertices.size() % 4 == 0 ? m.vertices.size() / 4 : 0;
        const float eps = 1e-3f;
        for (size_t q = 0; q < quads; ++q) {
            const UiVertex* v = &m.vertices[q * 4];
            const auto b = uint32_t(q * 4);
            const bool urut = m.indices[q * 6] == b && m.indices[q * 6 + 1] == b + 1 && m.indices[q * 6 + 2] == b + 2 &&
                              m.indices[q * 6 + 3] == b + 2 && m.indices[q * 6 + 4] == b + 3 && m.indices[q * 6 + 5] == b;
            const bool lurus = std::fabs(v[0].position.x - v[1].position.x) < eps &&
                               std::fabs(v[2].position.x - v[3].position.x) < eps &&
                               std::fabs(v[0].position.y - v[3].position.y) < eps &&
                               std::fabs(v[1].position.y - v[2].position.y) < eps &&
                               v[0].position.x <= v[2].position.x && v[0].position.y <= v[2].position.y;
            // tegak collects the quads that clip can cut exactly: usual index order, sides
            // parallel to the axes within eps, and vertex 0 at the lower left of vertex 2. Others
            // go to lain and are tested triangle by triangle.
            UiMesh& ke = urut && lurus ? tegak : lain;
            const auto base = uint32_t(ke.vertices.size());
            for (int k = 0; k < 4; ++k) ke.vertices.push_back(v[k]);
            // Moves an index from the source mesh to the new one: for quad 3, b is 12, so index 14
            // becomes 6 when base is 4.
            for (int k = 0; k < 6; ++k) ke.indices.push_back(base + (m.indices[q * 6 + size_t(k)] - b));
        }
        // Without a quad layout the loop above copied nothing, so the whole mesh takes the
        // triangle test.
        if (quads == 0) lain = m;
        clip(tegak, r);
        std::vector<uint32_t> kept;
        for (size_t t = 0; t + 2 < lain.indices.size(); t += 3) {
            float xmin = 1e30f, xmax = -1e30f, ymin = 1e30f, ymax = -1e30f;
            for (int k = 0; k < 3; ++k) {
                const Vector3& p = lain.vertices[lain.indices[t + size_t(k)]].position;
                xmin = std::min(xmin, p.x);
                xmax = std::max(xmax, p.x);
                ymin = std::min(ymin, p.y);
                ymax = std::max(ymax, p.y);
            }
            if (xmax <= r.xMin() || xmin >= r.xMax() || ymax <= r.yMin() || ymin >= r.yMax()) continue;
            kept.insert(kept.end(), lain.indices.begin() + long(t), lain.indices.begin() + long(t) + 3);
        }
        // Read after clip, which may have dropped quads; the indices of the kept triangles are
        // shifted past the vertices that remain.
        const auto base = uint32_t(tegak.vertices.size());
        tegak.vertices.insert(tegak.vertices.end(), lain.vertices.begin(), lain.vertices.end());
        for (uint32_t i : kept) tegak.indices.push_back(base + i);
        for (UiVertex& v : tegak.vertices) v.position = toWorld.multiplyPoint3x4(v.position);
        m = std::move(tegak);
    }

    // A batch's mesh, kept from frame to frame: re-sent to the device only when
    // what it holds changed.
    struct Batch {
        Mesh mesh{"UI batch"};
        std::shared_ptr<Texture2D> texture;
        std::vector<Vector3> positions;
        std::vector<Color> colors;
        std::vector<Vector2> uvs;
        std::vector<uint32_t> indices;
    };
    std::vector<std::unique_ptr<Batch>> batches, worldBatches;
    size_t batchesUsed = 0;
    Piece piece;
    Batch pending;
    bool pendingOpen = false;
    UiRenderer::Stats stats;

    void beginFrame() {
        batchesUsed = 0;
        pendingOpen = false;
        stats = {};
    }

    // Adds a graphic to the open batch, or closes it and opens another when the texture changes.
    void add(RenderDevice& device, const CameraData& camera) {
        // Only neighbours in drawing order are merged, since gathering all graphics of one texture
        // would change what lies on top. Textures A, A, B, A make three batches.
        if (pendingOpen && pending.texture != piece.texture) flush(device, camera);
        if (!pendingOpen) {
            pending.texture = piece.texture;
            pending.positions.clear();
            pending.colors.clear();
            pending.uvs.clear();
            pending.indices.clear();
            pendingOpen = true;
        }
        const auto base = static_cast<uint32_t>(pending.positions.size());
        for (const UiVertex& v : piece.mesh.vertices) {
            pending.positions.push_back(v.position);
            pending.colors.push_back(v.color);
            pending.uvs.push_back(v.uv);
        }
        for (uint32_t i : piece.mesh.indices) pending.indices.push_back(base + i);
        ++stats.graphics;
    }

    void flush(RenderDevice& device, const CameraData& camera) {
        if (!pendingOpen) return;
        pendingOpen = false;
        // Slots are handed out by position, so the third batch of this pass is compared with the
        // third of the previous one. The list grows to the largest number needed and its meshes
        // are reused.
        if (batchesUsed == batches.size()) {
            batches.push_back(std::make_unique<Batch>());
            batches.back()->mesh.markDynamic();
            batches.back()->mesh.setIndexFormat(IndexFormat::UInt32);
        }
        Batch& b = *batches[batchesUsed++];
        const bool same = b.texture == pending.texture && b.positions == pending.positions &&
                          b.colors == pending.colors && b.uvs == pending.uvs && b.indices == pending.indices;
        if (!same) {
            // Swapping avoids a copy and leaves pending with the old arrays, whose memory add
            // reuses once it has cleared them.
            std::swap(b.positions, pending.positions);
            std::swap(b.colors, pending.colors);
            std::swap(b.uvs, pending.uvs);
            std::swap(b.indices, pending.indices);
            b.texture = pending.texture;
            b.mesh.clear();
            b.mesh.setVertices(b.positions);
            b.mesh.setColors(b.colors);
            b.mesh.setUv(0, b.uvs);
            b.mesh.setTriangles(b.indices);
            ++stats.rebuilt;
        }
        // Drawn whether or not the mesh was rebuilt; the batch is counted only when the device
        // reports that it drew.
        if (device.drawMesh(b.mesh, Matrix4x4::identity(), material(b.texture), camera)) ++stats.batches;
    }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

namespace {
// The canvas whose order a canvas draws in: itself when root or overriding, else the one above.
const Canvas* sortingCanvas(const Canvas& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (Canvas* k : t->gameObject().getComponents<Canvas>()) {
            // A disabled canvas cannot set the order, so the search goes on upwards; if no canvas
            // qualifies, the one asked about is used.
            if (!k->enabled()) continue;
            if (k->overrideSorting() || k->isRootCanvas()) return k;
        }
    }
    return &c;
}

// True for a mask that clips its children without being seen itself. Only its own graphic is
// skipped; clipping looks at the mask component and still applies.
bool hiddenMaskGraphic(const Graphic& g) {
    const Mask* m = g.getComponent<Mask>();
    return m && m->enabled() && !m->showMaskGraphic();
}
}  // namespace

// Gathers the overlay graphics into groups, one per sorting canvas, and draws the groups from back
// to front. Returns how many graphics were added to batches, not how many canvases or batches
// there were.
int UiRenderer::drawOverlays(RenderDevice& device) {
    FrameProfile::Scope ui(FrameSection::Ui);
    Canvas::updateCanvasesForDrawing();
    struct Group {
        const Canvas* canvas;
        std::vector<Graphic*> graphics;
    };
    std::vector<Group> groups;
    for (Canvas* c : Canvas::all()) {
        if (!c->isActiveAndEnabled() || c->effectiveRenderMode() != RenderMode::ScreenSpaceOverlay) continue;
        // A nested canvas without its own sorting joins the group of the canvas above, so that its
        // graphics are sorted by depth together with that canvas's.
        const Canvas* key = sortingCanvas(*c);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.canvas == key; });
        if (it == groups.end()) {
            groups.push_back({key, {}});
            it = groups.end() - 1;
        }
        for (const Ref<Graphic>& ref : c->graphics())
            if (Graphic* g = ref.get()) it->graphics.push_back(g);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        // Lower orders are drawn first and so end up underneath. Equal orders fall back to the
        // root canvases' render order, and the stable sort leaves full ties in the order they were
        // found.
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        return a.canvas->rootCanvas()->renderOrder() < b.canvas->rootCanvas()->renderOrder();
    });

    const float w = float(device.screenWidth()), h = float(device.screenHeight());
    CameraData camera;
    camera.projection = ProjectionMode::Orthographic;
    // Makes one world unit one pixel, with the origin at the lower left of the screen. At 1920 x
    // 1080 the half height is 540 and the camera sits at (960, 540), so y runs from 0 to 1080.
    camera.orthographicSize = h * 0.5f;
    camera.position = {w * 0.5f, h * 0.5f, -1000.0f};
    camera.rotation = Quaternion::identity();
    camera.nearClipPlane = 1;
    camera.farClipPlane = 3000;
    camera.clearFlags = ClearFlags::Nothing;
    camera.setScreenSize(device.screenWidth(), device.screenHeight());

    impl_->beginFrame();
    impl_->depthTested = false;
    for (Group& group : groups) {
        std::stable_sort(group.graphics.begin(), group.graphics.end(),
                         [](const Graphic* a, const Graphic* b) { return a->depth() < b->depth(); });
        for (Graphic* g : group.graphics) {
            if (!g->isActiveAndEnabled() || g->depth() < 0 || hiddenMaskGraphic(*g)) continue;
            if (impl_->build(*g, camera, false, impl_->piece)) impl_->add(device, camera);
        }
        impl_->flush(device, camera);  // a canvas's batches never mix with the next one's
    }
    return impl_->stats.graphics;
}

const UiRenderer::Stats& UiRenderer::lastStats() const { return impl_->stats; }

// Draws the canvases that are not overlays for one camera, and returns the number of graphics
// added to batches. Its statistics replace those of an earlier overlay pass, because both share
// one record.
int UiRenderer::drawWorldCanvases(RenderDevice& device, const CameraData& camera, const UiCamera* uiCamera) {
    FrameProfile::Scope ui(FrameSection::Ui);
    std::vector<Graphic*> graphics;
    for (Canvas* c : Canvas::all()) {
        if (!c->isActiveAndEnabled()) continue;
        const RenderMode mode = c->effectiveRenderMode();
        if (mode == RenderMode::ScreenSpaceOverlay) continue;
        // A canvas bound to a camera is drawn only in that camera's pass; a canvas in world space
        // passes this test for any camera.
        if (mode == RenderMode::ScreenSpaceCamera && c->worldCamera() != uiCamera) continue;
        for (const Ref<Graphic>& ref : c->graphics())
            if (Graphic* g = ref.get()) graphics.push_back(g);
    }
    // Far canvases first, then each canvas's own drawing order; each graphic's keys are
    // found once (its canvas is a walk up the hierarchy), not on every comparison.
    struct Keyed {
        Graphic* graphic;
        bool overScene;
        float distance;
        int depth;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(graphics.size());
    for (Graphic* g : graphics) {
        const Canvas* own = g->canvas();
        const Canvas* root = own ? own->rootCanvas() : nullptr;
        // A graphic without a root canvas gets distance 0, which places it after the farther ones
        // among those tested against depth.
        keyed.push_back({g, root && root->drawsOverScene(),
                         root ? (root->transform().position() - camera.position).sqrMagnitude() : 0.0f, g->depth()});
    }
    // Canvases drawn over the scene come last, so the depth-tested ones never cover them.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // When just one of the two draws over the scene, the other goes first. Squared distances
        // are enough below, as they sort the same way as real ones.
        if (a.overScene != b.overScene) return b.overScene;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.depth < b.depth;
    });
    // World batches keep their own meshes apart from the overlays'.
    std::swap(impl_->batches, impl_->worldBatches);
    impl_->beginFrame();
    impl_->depthTested = true;
    for (const Keyed& k : keyed) {
        Graphic* g = k.graphic;
        if (!g->isActiveAndEnabled() || g->depth() < 0 || hiddenMaskGraphic(*g)) continue;
        // Happens at most once, since the sort puts these canvases last. The pending batch is
        // flushed first so that it still gets the depth-tested material.
        if (k.overScene && impl_->depthTested) {
            impl_->flush(device, camera);
            impl_->depthTested = false;
        }
        if (impl_->build(*g, camera, true, impl_->piece)) impl_->add(device, camera);
    }
    impl_->flush(device, camera);
    impl_->depthTested = false;
    std::swap(impl_->batches, impl_->worldBatches);
    return impl_->stats.graphics;
}

// Renders the overlay canvases once, without a window, and writes the picture to path. Returns
// false, after logging why, when no device can be created or the file cannot be saved.
bool renderUiScreenshot(int width, int height, const std::string& path, const Color& background) {
    auto device = RenderDevice::createHeadless(width, height);
    if (!device) {
        Log::error("[ui] no headless rendering device for the screenshot");
        return false;
    }
    // Set before drawOverlays, which updates the canvases, and to the same size as the device that
    // the overlay camera is measured from.
    UiScreen::setSize(width, height);
    device->clear(nullptr, background);
    UiRenderer renderer;
    renderer.drawOverlays(*device);
    if (!device->saveScreenshot(path)) {
        Log::error("[ui] could not write " + path);
        return false;
    }
    return true;
}

}  // namespace zup
