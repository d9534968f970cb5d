/*
 * Opens font files with FreeType and gives their measures in ems and their glyphs as pixel
 * bitmaps. Measuring and drawing both choose the face through faceFor, so the width reserved for a
 * character belongs to the glyph that is drawn. The choice runs from the font's own faces to
 * fallback fonts shared by all fonts. A registry holds the content folder, the loaded fonts and
 * the default font; the folder must be set before the first fallback lookup, because that list is
 * read only once.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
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
    // Started on first use and kept. A failed start is remembered as null, and openFace then
    // rejects each font instead of trying again.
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

// The loaded list holds weak references, so being listed does not keep a font alive, while shipped
// does own the default font. The shippedTried flag also covers failure, so missing files are not
// reopened on each request.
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
    /// A colour bitmap font (no outlines): its one strike, scaled to the size asked for.
    bool bitmapOnly = false;
    float strikePpem = 0;
    std::string name;
    // Advances in ems by code point, filled in by the const measuring methods.
    mutable std::unordered_map<char32_t, float> advances;

    ~Face() {
        // The destructor body runs before the members are destroyed, so FreeType lets go of the
        // face while bytes still exists.
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

// Returns null after logging when the file cannot be read, is not a font or has no usable size.
// The whole file is held in memory because FreeType keeps reading from it.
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
    // Fonts without outlines may report 0 here, and the fallback keeps later divisions valid.
    face->unitsPerEm = face->face->units_per_EM > 0 ? float(face->face->units_per_EM) : 1000.0f;
    if (!FT_IS_SCALABLE(face->face)) {
        if (face->face->num_fixed_sizes < 1 || FT_Select_Size(face->face, 0) != 0) {
            Log::error("[ui] no usable size in font " + path);
            return nullptr;
        }
        face->bitmapOnly = true;
        // FreeType gives this size in 64ths of a pixel, so 6400 means 100 pixels per em. If it is
        // missing, the strike's height stands in.
        face->strikePpem = float(face->face->available_sizes[0].y_ppem) / 64.0f;
        if (face->strikePpem <= 0) face->strikePpem = float(face->face->available_sizes[0].height);
    }
    return face;
}

namespace {

// Code points that only modify their neighbour (emoji presentation, joiners): no room, no ink.
bool tanpaLebar(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// The fallback fonts, read once: the file names below, from the content folder first, then
// the system's font folders (where the Debian packages put them).
const std::vector<std::unique_ptr<Font::Face>>& cadangan() {
    static std::once_flag sekali;
    static std::vector<std::unique_ptr<Font::Face>> faces;
    std::call_once(sekali, [] {
        struct Calon {
            const char* nama;
            std::vector<std::string> jalur;
        };
        const std::string konten = registry().contentFolder + "/fonts/";
        const Calon calon[] = {
            {"NotoColorEmoji", {konten + "NotoColorEmoji.ttf", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"}},
            {"Symbola", {konten + "Symbola_hint.ttf", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"}},
        };
        for (const Calon& c : calon)
            for (const std::string& j : c.jalur) {
                // A quiet test first, so that a path which merely does not exist is not logged as
                // an error by openFace.
                if (!std::ifstream(j, std::ios::binary)) continue;
                if (auto f = openFace(j)) {
                    f->name = c.nama;
                    faces.push_back(std::move(f));
                    // The first path that opens wins, giving at most one face per candidate. The
                    // list order is also the search order: colour emoji before symbols.
                    break;
                }
            }
        if (faces.empty()) Log::warning("[ui] no emoji or symbol font found: such characters are not drawn");
    });
    return faces;
}

bool punya(const Font::Face& f, char32_t c) { return FT_Get_Char_Index(f.face, FT_ULong(c)) != 0; }

// A colour strike glyph (premultiplied BGRA) scaled by box filtering to the size asked for.
std::optional<GlyphBitmap> skalaWarna(const FT_GlyphSlot g, float s) {
    const int sw = int(g->bitmap.width), sh = int(g->bitmap.rows);
    GlyphBitmap out;
    out.width = std::max(1, int(std::lround(sw * s)));
    out.height = std::max(1, int(std::lround(sh * s)));
    out.left = int(std::lround(g->bitmap_left * s));
    out.top = int(std::lround(g->bitmap_top * s));
    out.advance = float(g->advance.x) / 64.0f * s;
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    for (int y = 0; y < out.height; ++y) {
        // The limits keep the block inside the bitmap and at least one row high. When enlarging
        // with s = 2, rows 0 and 1 both read source row 0. Columns work the same way.
        const int y0 = std::min(sh - 1, int(float(y) / s)), y1 = std::max(y0 + 1, std::min(sh, int(float(y + 1) / s)));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(sw - 1, int(float(x) / s)), x1 = std::max(x0 + 1, std::min(sw, int(float(x + 1) / s)));
            float b = 0, gr = 0, r = 0, a = 0;
            for (int yy = y0; yy < y1; ++yy) {
                const unsigned char* row = g->bitmap.buffer + yy * g->bitmap.pitch;
                for (int xx = x0; xx < x1; ++xx) {
                    b += row[xx * 4 + 0];
                    gr += row[xx * 4 + 1];
                    r += row[xx * 4 + 2];
                    a += row[xx * 4 + 3];
                }
            }
            const float n = float((y1 - y0) * (x1 - x0));
            const size_t i = size_t(y) * size_t(out.width) + size_t(x);
            const float alfa = a / n;
            out.coverage[i] = uint8_t(std::lround(alfa));
            // Premultiplied sums: dividing by the alpha sum gives the plain colour.
            auto warna = [a](float v) { return a > 0 ? uint8_t(std::clamp(std::lround(v * 255.0f / a), 0L, 255L)) : uint8_t(0); };
            // The source order is blue, green, red, alpha; the output is written as red, green,
            // blue, alpha.
            out.rgba[i * 4 + 0] = warna(r);
            out.rgba[i * 4 + 1] = warna(gr);
            out.rgba[i * 4 + 2] = warna(b);
            out.rgba[i * 4 + 3] = out.coverage[i];
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> Font::fallbackNames() {
    std::vector<std::string> out;
    for (const auto& f : cadangan()) out.push_back(f->name);
    return out;
}

// Tries the requested face, then the regular one for bold text, then the fallbacks. Null means the
// character takes no room. That test comes after the font's own faces, so a font with a glyph for
// such a character still uses it.
const Font::Face* Font::faceFor(char32_t c, bool bold) const {
    const Face* f = face(bold);
    if (punya(*f, c)) return f;
    if (bold && bold_ && punya(*regular_, c)) return regular_.get();
    if (tanpaLebar(c)) return nullptr;
    for (const auto& k : cadangan())
        if (punya(*k, c)) return k.get();
    return f;  // the family's own "missing" glyph
}

std::shared_ptr<Font> Font::load(const std::string& name, const std::string& regularPath, const std::string& boldPath) {
    std::shared_ptr<Font> font(new Font());
    font->name_ = name;
    font->regular_ = openFace(regularPath);
    if (!font->regular_) return nullptr;
    if (!boldPath.empty()) {
        font->bold_ = openFace(boldPath);
        // A bold path that was given but fails makes the whole load fail; only an empty path means
        // a font without bold.
        if (!font->bold_) return nullptr;
    }
    const FT_Face f = font->regular_->face;
    const float em = font->regular_->unitsPerEm;
    // Line measures come from the regular face and are stored per em, so an ascender of 1536 at
    // 2048 units becomes 0.75.
    font->ascender_ = float(f->ascender) / em;
    font->descender_ = float(f->descender) / em;
    font->lineHeight_ = float(f->height) / em;
    registry().loaded.push_back(font);
    return font;
}

void Font::setContentFolder(const std::string& folder) {
    FontRegistry& r = registry();
    r.contentFolder = folder;
    // Makes the next defaultFont() call load from the new folder. Holders of the old default font
    // keep it alive, and fallback fonts already read are not replaced.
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
        // Skips fonts that have been freed and returns the earliest loaded match.
        if (auto f = weak.lock(); f && f->name_.compare(0, prefix.size(), prefix) == 0) return f;
    }
    return nullptr;
}

bool Font::hasBold() const { return bold_ != nullptr; }

const Font::Face* Font::face(bool bold) const { return bold && bold_ ? bold_.get() : regular_.get(); }

// Returns the width in ems, to be multiplied by the text size. The cache belongs to the face, so
// fonts sharing a fallback also share its measured widths.
float Font::advance(char32_t c, bool bold) const {
    const Face* f = faceFor(c, bold);
    if (!f) return 0;
    auto it = f->advances.find(c);
    float a;
    if (it != f->advances.end()) {
        a = it->second;
    } else {
        a = 0;
        const FT_UInt index = FT_Get_Char_Index(f->face, FT_ULong(c));
        if (f->bitmapOnly) {
            // The strike has to be selected before loading. An advance of 8192 is 128 pixels,
            // which is 1 em on a 128 pixel strike.
            if (FT_Select_Size(f->face, 0) == 0 && FT_Load_Glyph(f->face, index, FT_LOAD_COLOR) == 0 && f->strikePpem > 0)
                a = float(f->face->glyph->advance.x) / 64.0f / f->strikePpem;
        } else if (FT_Load_Glyph(f->face, index, FT_LOAD_NO_SCALE) == 0) {
            a = float(f->face->glyph->advance.x) / f->unitsPerEm;
        }
        // A glyph that failed to load is stored as 0 and not tried again. The widening for
        // imitated bold is added after this, so the stored value serves regular text too.
        f->advances.emplace(c, a);
    }
    // Without a bold face, bold text is drawn thicker and so spaced wider.
    if (bold && !bold_ && f == regular_.get()) a += 0.05f;
    return a;
}

float Font::kerning(char32_t left, char32_t right, bool bold) const {
    const Face* f = face(bold);
    // Glyph indexes only have meaning within one face, so a pair is kerned only when both
    // characters come from this one.
    if (!FT_HAS_KERNING(f->face) || faceFor(left, bold) != f || faceFor(right, bold) != f) return 0;
    FT_Vector k{};
    const FT_UInt a = FT_Get_Char_Index(f->face, FT_ULong(left));
    const FT_UInt b = FT_Get_Char_Index(f->face, FT_ULong(right));
    if (FT_Get_Kerning(f->face, a, b, FT_KERNING_UNSCALED, &k) != 0) return 0;
    return float(k.x) / f->unitsPerEm;
}

bool Font::hasGlyph(char32_t c) const {
    const Face* f = faceFor(c, false);
    // faceFor may return a face just for its "missing" glyph, so the character itself has to be
    // checked again.
    return f && punya(*f, c);
}

// Gives nullopt when the size is outside 1 to 1024 or FreeType fails, but an empty bitmap for a
// character that is meant to be invisible.
std::optional<GlyphBitmap> Font::renderGlyph(char32_t c, bool bold, int pixelSize) const {
    if (pixelSize <= 0 || pixelSize > 1024) return std::nullopt;
    const Face* f = faceFor(c, bold);
    if (!f) return GlyphBitmap{};  // takes no room and draws nothing
    const FT_UInt index = FT_Get_Char_Index(f->face, FT_ULong(c));
    if (f->bitmapOnly) {
        if (FT_Select_Size(f->face, 0) != 0 || FT_Load_Glyph(f->face, index, FT_LOAD_COLOR) != 0) return std::nullopt;
        const FT_GlyphSlot g = f->face->glyph;
        if (g->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || f->strikePpem <= 0) return std::nullopt;
        // The strike has one fixed size, so a request for 32 pixels from a 128 pixel strike scales
        // by 0.25.
        return skalaWarna(g, float(pixelSize) / f->strikePpem);
    }
    if (FT_Set_Pixel_Sizes(f->face, 0, FT_UInt(pixelSize)) != 0) return std::nullopt;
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
        // Rows in FreeType's bitmap lie pitch bytes apart, which can be more than the width, so
        // they are copied one at a time into a tightly packed buffer.
        const unsigned char* row = g->bitmap.buffer + y * g->bitmap.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + y * out.width);
    }
    return out;
}

}  // namespace zup
