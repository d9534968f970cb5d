/*
 * Turns a string into one mesh of textured glyph quads that the base MeshRenderer draws with a
 * material owned by this object. Setters that affect the layout store their value and call
 * rebuild(), which lays the text out at one em per unit, fetches each glyph from the object's own
 * atlas and scales the quads to world units. Colour lives only in the material, so changing it
 * leaves the mesh alone.
 */
#include "platform/uidraw/WorldText.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMarkup.h"
#include "platform/uidraw/GlyphAtlas.h"

namespace zup {
namespace {

// Glyphs are rasterised at this many pixels an em whatever the size: sharp enough at arm's length.
constexpr int kPikselEm = 48;
constexpr int kAtlas = 512;
// One em in world units per unit of font size.
constexpr float kEm = 0.1f;

}  // namespace

WorldText::WorldText() : atlas_(std::make_unique<GlyphAtlas>(kAtlas)), own_(std::make_shared<Material>("UI")) {
    own_->setName("WorldText");
    own_->setColor(color_);
    setSharedMaterial(own_);
    shadowCastingMode = ShadowCastingMode::Off;
    receiveShadows = false;
}

// The base copy brings over the source's material and mesh, so both are replaced here. The copy
// gets its own atlas and material, and recolouring or retexting one object leaves the other as it
// was.
WorldText::WorldText(const WorldText& other)
    : MeshRenderer(other),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      color_(other.color_),
      box_(other.box_),
      lineSpacing_(other.lineSpacing_),
      atlas_(std::make_unique<GlyphAtlas>(kAtlas)),
      own_(std::make_shared<Material>(*other.own_)) {
    setSharedMaterial(own_);
    mesh = nullptr;
    rebuild();
}

WorldText::~WorldText() = default;

void WorldText::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    rebuild();
}

void WorldText::setFont(std::shared_ptr<Font> f) {
    if (f == font_) return;
    font_ = std::move(f);
    rebuild();
}

// NaN, infinity and negative sizes become 0, which rebuild() treats as nothing to draw.
void WorldText::setFontSize(float s) {
    if (!std::isfinite(s) || s < 0) s = 0;
    if (s == fontSize_) return;
    fontSize_ = s;
    rebuild();
}

void WorldText::setColor(const Color& c) {
    color_ = c;
    own_->setColor(c);
}

void WorldText::setBoxSize(const Vector2& b) {
    box_ = b;
    rebuild();
}

void WorldText::setLineSpacing(float s) {
    if (!std::isfinite(s) || s == lineSpacing_) return;
    lineSpacing_ = s;
    rebuild();
}

// The results are cleared first, so an early return leaves a zero size and count along with no
// mesh.
void WorldText::rebuild() {
    laid_ = {0, 0};
    glyphs_ = 0;
    const Font* f = font_.get();
    if (!f || text_.empty() || fontSize_ <= 0) {
        mesh = nullptr;
        return;
    }
    const auto chars = TextMarkup::parse(text_, false, false, false, TextMarkup::Case::AsIs);
    TextLayoutSettings s;
    s.fontSize = 1;
    s.lineSpacing = lineSpacing_;
    const TextLayoutResult r = TextLayout::layout(chars, f, s);
    const float em = fontSize_ * kEm;
    laid_ = {r.width * em, r.height * em};
    // The block's middle on the box's middle, each line centred.
    const float top = r.height * 0.5f;
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<uint32_t> tri;
    for (const LaidLine& line : r.lines) {
        const float x0 = -line.width * 0.5f;
        for (size_t i = line.first; i < line.first + line.count && i < r.glyphs.size(); ++i) {
            const LaidGlyph& g = r.glyphs[i];
            const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(kPikselEm) * g.size)));
            const GlyphAtlas::Glyph* a = atlas_->glyph(*f, g.code, false, px);
            if (!a || a->width == 0 || a->height == 0) continue;
            const float u = g.size / static_cast<float>(px);  // ems a pixel
            const float gx0 = x0 + g.x + static_cast<float>(a->left) * u;
            const float gy1 = top + line.baseline + static_cast<float>(a->top) * u;
            const float gx1 = gx0 + static_cast<float>(a->width) * u, gy0 = gy1 - static_cast<float>(a->height) * u;
            // Index of this quad's first corner, read before the pushes: the second glyph starts
            // at 4 and adds triangles 4, 5, 6 and 4, 6, 7.
            const auto b = static_cast<uint32_t>(v.size());
            v.push_back({gx0 * em, gy0 * em, 0});
            v.push_back({gx0 * em, gy1 * em, 0});
            v.push_back({gx1 * em, gy1 * em, 0});
            v.push_back({gx1 * em, gy0 * em, 0});
            uv.push_back({a->uv.xMin(), a->uv.yMin()});
            uv.push_back({a->uv.xMin(), a->uv.yMax()});
            uv.push_back({a->uv.xMax(), a->uv.yMax()});
            uv.push_back({a->uv.xMax(), a->uv.yMin()});
            tri.insert(tri.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
            ++glyphs_;
        }
    }
    // Text can be laid out and still give no quads; the measured size is kept.
    if (v.empty()) {
        mesh = nullptr;
        return;
    }
    auto m = std::make_shared<Mesh>("WorldText");
    m->setVertices(std::move(v));
    m->setUv(0, std::move(uv));
    m->setTriangles(std::move(tri));
    m->recalculateBounds();
    mesh = std::move(m);
    own_->setMainTexture(atlas_->texture());
}

}  // namespace zup
