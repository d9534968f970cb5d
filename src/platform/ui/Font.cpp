#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/log/Log.h"

#ifndef ZUP_CONTENT_DIR
#define ZUP_CONTENT_DIR "content"
#endif

namespace zup {

namespace {
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::error("[ui] FreeType did not start");
            return FT_Library(nullptr);
        }
        return l;
    }();
    return lib;
}

struct FontRegistry {
    std::string contentFolder = ZUP_CONTENT_DIR;
    std::vector<std::weak_ptr<Font>> loaded;
    std::shared_ptr<Font> shipped;
    bool shippedTried = false;
};
FontRegistry& registry() {
    static FontRegistry r;
    return r;
}
}  // namespace

struct Font::Face {
    std::vector<unsigned char> bytes;  // FreeType reads from this for the face's life
    FT_Face face = nullptr;
    float unitsPerEm = 1000;
    mutable std::unordered_map<char32_t, float> advances;

    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

static std::unique_ptr<Font::Face> openFace(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("[ui] cannot read font " + path);
        return nullptr;
    }
    auto face = std::make_unique<Font::Face>();
    face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    FT_Library lib = library();
    if (!lib || FT_New_Memory_Face(lib, face->bytes.data(), FT_Long(face->bytes.size()), 0, &face->face) != 0) {
        Log::error("[ui] not a font: " + path);
        face->face = nullptr;
        return nullptr;
    }
    face->unitsPerEm = face->face->units_per_EM > 0 ? float(face->face->units_per_EM) : 1000.0f;
    return face;
}

std::shared_ptr<Font> Font::load(const std::string& name, const std::string& regularPath, const std::string& boldPath) {
    std::shared_ptr<Font> font(new Font());
    font->name_ = name;
    font->regular_ = openFace(regularPath);
    if (!font->regular_) return nullptr;
    if (!boldPath.empty()) {
        font->bold_ = openFace(boldPath);
        if (!font->bold_) return nullptr;
    }
    const FT_Face f = font->regular_->face;
    const float em = font->regular_->unitsPerEm;
    font->ascender_ = float(f->ascender) / em;
    font->descender_ = float(f->descender) / em;
    font->lineHeight_ = float(f->height) / em;
    registry().loaded.push_back(font);
    return font;
}

void Font::setContentFolder(const std::string& folder) {
    FontRegistry& r = registry();
    r.contentFolder = folder;
    r.shippedTried = false;
    r.shipped.reset();
}

std::shared_ptr<Font> Font::defaultFont() {
    FontRegistry& r = registry();
    if (!r.shippedTried) {
        r.shippedTried = true;
        r.shipped = load("DejaVuSans", r.contentFolder + "/fonts/DejaVuSans.ttf",
                         r.contentFolder + "/fonts/DejaVuSans-Bold.ttf");
    }
    return r.shipped;
}

std::shared_ptr<Font> Font::findByNamePrefix(const std::string& prefix) {
    for (auto& weak : registry().loaded) {
        if (auto f = weak.lock(); f && f->name_.compare(0, prefix.size(), prefix) == 0) return f;
    }
    return nullptr;
}

bool Font::hasBold() const { return bold_ != nullptr; }

const Font::Face* Font::face(bool bold) const { return bold && bold_ ? bold_.get() : regular_.get(); }

float Font::advance(char32_t c, bool bold) const {
    const Face* f = face(bold);
    auto it = f->advances.find(c);
    float a;
    if (it != f->advances.end()) {
        a = it->second;
    } else {
        a = 0;
        const FT_UInt index = FT_Get_Char_Index(f->face, FT_ULong(c));
        if (FT_Load_Glyph(f->face, index, FT_LOAD_NO_SCALE) == 0) a = float(f->face->glyph->advance.x) / f->unitsPerEm;
        f->advances.emplace(c, a);
    }
    // Without a bold face, bold text is drawn thicker and so spaced wider.
    if (bold && !bold_) a += 0.05f;
    return a;
}

float Font::kerning(char32_t left, char32_t right, bool bold) const {
    const Face* f = face(bold);
    if (!FT_HAS_KERNING(f->face)) return 0;
    FT_Vector k{};
    const FT_UInt a = FT_Get_Char_Index(f->face, FT_ULong(left));
    const FT_UInt b = FT_Get_Char_Index(f->face, FT_ULong(right));
    if (FT_Get_Kerning(f->face, a, b, FT_KERNING_UNSCALED, &k) != 0) return 0;
    return float(k.x) / f->unitsPerEm;
}

bool Font::hasGlyph(char32_t c) const { return FT_Get_Char_Index(regular_->face, FT_ULong(c)) != 0; }

std::optional<GlyphBitmap> Font::renderGlyph(char32_t c, bool bold, int pixelSize) const {
    if (pixelSize <= 0 || pixelSize > 1024) return std::nullopt;
    const Face* f = face(bold);
    if (FT_Set_Pixel_Sizes(f->face, 0, FT_UInt(pixelSize)) != 0) return std::nullopt;
    const FT_UInt index = FT_Get_Char_Index(f->face, FT_ULong(c));
    if (FT_Load_Glyph(f->face, index, FT_LOAD_RENDER) != 0) return std::nullopt;
    const FT_GlyphSlot g = f->face->glyph;
    GlyphBitmap out;
    out.width = int(g->bitmap.width);
    out.height = int(g->bitmap.rows);
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    out.advance = float(g->advance.x) / 64.0f;
    out.coverage.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = g->bitmap.buffer + y * g->bitmap.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + y * out.width);
    }
    return out;
}

}  // namespace zup
