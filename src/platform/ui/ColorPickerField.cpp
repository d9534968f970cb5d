/*
 * Builds the picker's field or strip as coloured quads, with no texture of its own. The colours
 * come from the picker's current hue, saturation and value, and the marker goes on last so that it
 * lies over them. Positions follow the same axes that the picker uses to read the pointer, so the
 * two must be changed together.
 */
#include "platform/ui/ColorPickerField.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

namespace zup {
namespace {

// Takes the lower left and upper right corners, with colours in the order bottom left, top left,
// top right, bottom right. The base index is read before the vertices are added, so quads can be
// appended to a mesh that already holds others. The two triangles share the diagonal from bottom
// left to top right.
void quad(UiMesh& m, Vector2 p0, Vector2 p1, Color bl, Color tl, Color tr, Color br) {
    const auto base = uint32_t(m.vertices.size());
    m.vertices.push_back({{p0.x, p0.y, 0}, {0, 0}, bl});
    m.vertices.push_back({{p0.x, p1.y, 0}, {0, 1}, tl});
    m.vertices.push_back({{p1.x, p1.y, 0}, {1, 1}, tr});
    m.vertices.push_back({{p1.x, p0.y, 0}, {1, 0}, br});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

// A hollow square marker around a point, dark outside and light inside.
void penanda(UiMesh& m, Vector2 c, float s) {
    const Color gelap{0, 0, 0, 0.85f}, terang{1, 1, 1, 1};
    // Each ring is four bars 2 units thick. For a size of 9 the dark ring covers 9 down to 7 from
    // the centre and the light one 7 down to 5, so they touch without overlapping.
    for (const auto& [ukuran, w] : {std::pair{s, gelap}, std::pair{s - 2, terang}}) {
        const float t = 2;
        quad(m, {c.x - ukuran, c.y - ukuran}, {c.x + ukuran, c.y - ukuran + t}, w, w, w, w);
        quad(m, {c.x - ukuran, c.y + ukuran - t}, {c.x + ukuran, c.y + ukuran}, w, w, w, w);
        quad(m, {c.x - ukuran, c.y - ukuran}, {c.x - ukuran + t, c.y + ukuran}, w, w, w, w);
        quad(m, {c.x + ukuran - t, c.y - ukuran}, {c.x + ukuran, c.y + ukuran}, w, w, w, w);
    }
}

}  // namespace

void ColorPickerField::populateMesh(UiMesh& mesh) const {
    // Cleared before the checks, so a field without a picker or rect draws nothing rather than its
    // old mesh.
    mesh.clear();
    const RectTransform* rt = RectTransform::find(gameObject());
    const ColorPicker* p = picker.get();
    if (!rt || !p) return;
    const Rect r = rt->rect();
    const Vector2 lo{r.x, r.y}, hi{r.x + r.width, r.y + r.height};
    const float h = p->hue(), s = p->saturation(), v = p->brightness();
    const Color tint = color();
    auto warna = [&](float hh, float ss, float vv) {
        Color c = Color::hsvToRgb(hh, ss, vv, false);
        // The graphic's own colour tints the result and alone decides the alpha; the picked
        // colour's alpha plays no part. The markers skip this tint.
        return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, tint.a};
    };
    const bool sv = p->mode() == ColorPickerMode::SaturationValue;
    if (!strip) {
        if (sv) {
            // Saturation across, value up: exact as a bilinear blend of the four corners.
            quad(mesh, lo, hi, warna(h, 0, 0), warna(h, 0, 1), warna(h, 1, 1), warna(h, 1, 0));
        } else {
            // Hue across in six bands, saturation up, at the current value.
            for (int i = 0; i < 6; ++i) {
                const float a = i / 6.0f, b = (i + 1) / 6.0f;
                const float x0 = lo.x + r.width * a, x1 = lo.x + r.width * b;
                quad(mesh, {x0, lo.y}, {x1, hi.y}, warna(a, 0, v), warna(a, 1, v), warna(b, 1, v), warna(b, 0, v));
            }
        }
        // The marker sits at the fractions pick reads back: saturation 0.25 and value 0.5 on a
        // 200x100 rect put it 50 across and 50 up.
        const Vector2 c{lo.x + r.width * (sv ? s : h), lo.y + r.height * (sv ? v : s)};
        penanda(mesh, c, 9);
        return;
    }
    // Same rule as in ColorPicker::pick, so that the strip is drawn along the axis on which it is
    // read.
    const bool tegak = r.height >= r.width;
    const float f = sv ? h : v;
    if (sv) {
        // Between neighbouring sixths of the hue circle only one colour channel changes, and it
        // does so linearly, so six blended quads show the full range. A single quad would have the
        // same red at both ends and lose the hues between.
        for (int i = 0; i < 6; ++i) {
            const float a = i / 6.0f, b = (i + 1) / 6.0f;
            if (tegak) {
                const float y0 = lo.y + r.height * a, y1 = lo.y + r.height * b;
                quad(mesh, {lo.x, y0}, {hi.x, y1}, warna(a, 1, 1), warna(b, 1, 1), warna(b, 1, 1), warna(a, 1, 1));
            } else {
                const float x0 = lo.x + r.width * a, x1 = lo.x + r.width * b;
                quad(mesh, {x0, lo.y}, {x1, hi.y}, warna(a, 1, 1), warna(a, 1, 1), warna(b, 1, 1), warna(b, 1, 1));
            }
        }
    } else if (tegak) {
        // The value strip runs from black to the current hue and saturation at full value.
        quad(mesh, lo, hi, warna(h, s, 0), warna(h, s, 1), warna(h, s, 1), warna(h, s, 0));
    } else {
        quad(mesh, lo, hi, warna(h, s, 0), warna(h, s, 0), warna(h, s, 1), warna(h, s, 1));
    }
    const float tebal = 3;
    const Color w{1, 1, 1, 1};
    if (tegak) {
        const float y = lo.y + r.height * f;
        // The bar is 6 units thick, centred on the current value, and reaches 3 units past the
        // strip on both sides.
        quad(mesh, {lo.x - 3, y - tebal}, {hi.x + 3, y + tebal}, w, w, w, w);
    } else {
        const float x = lo.x + r.width * f;
        quad(mesh, {x - tebal, lo.y - 3}, {x + tebal, hi.y + 3}, w, w, w, w);
    }
}

}  // namespace zup
