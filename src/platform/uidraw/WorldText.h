#pragma once
// Text drawn in the scene outside any canvas: glyph quads in the object's
// x-y plane (read from the -z side, as a camera looking down +z sees them),
// unlit and blended, centred on a box around the object's origin. One em is
// a tenth of the font size in world units. Plain text only: no rich text,
// no wrapping, no clipping, no automatic sizing.
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

class Font;
class GlyphAtlas;
class Material;

class WorldText : public MeshRenderer {
public:
    WorldText();
    WorldText(const WorldText& other);
    ~WorldText() override;

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> f);
    float fontSize() const { return fontSize_; }
    void setFontSize(float s);
    const Color& color() const { return color_; }
    void setColor(const Color& c);
    /// The box the text is centred in (world units at scale 1); the text may overflow it.
    Vector2 boxSize() const { return box_; }
    void setBoxSize(const Vector2& b);
    /// In hundredths of an em, added between lines.
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);

    /// Width and height the laid text takes, in local units.
    Vector2 textSize() const { return laid_; }
    /// Glyph quads drawn (spaces and missing glyphs draw none).
    int glyphCount() const { return glyphs_; }

private:
    void rebuild();

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 1;
    Color color_ = Color::white();
    Vector2 box_{0.2f, 0.05f};
    float lineSpacing_ = 0;
    Vector2 laid_{0, 0};
    int glyphs_ = 0;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::shared_ptr<Material> own_;
};

}  // namespace zup
