/*
 * Draws each icon by sampling signed-distance shapes and places it beside the head during late
 * update. Bentuk gives a kind's silhouette and Dalam the marks inside it; Piksel turns both into
 * coloured pixels, which Gambar and GambarUi wrap and cache. Setel chooses the kind and restarts
 * its clock; lateUpdate then checks that the icon may show, finds head and camera, asks Hitung for
 * the layout at the current age and applies it to a child sprite. The picture caches, the player's
 * switch and the chosen camera are static, so all characters share them.
 */
#include "game/pose/IkonEkspresi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/ui/Sprite.h"

namespace zup::game {

using J = IkonEkspresi::Jenis;

namespace {

constexpr float PI = Mathf::PI;

float panjang(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vector2 kurang(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
float titik(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
// Vectors shorter than 1e-5 become zero instead of being divided by almost nothing, so a pixel at
// the centre of a Marah arc yields no NaN.
Vector2 satuan(Vector2 v) {
    const float m = panjang(v);
    return m > 1e-5f ? Vector2{v.x / m, v.y / m} : Vector2{0, 0};
}
Vector2 kali(Vector2 v, float s) { return {v.x * s, v.y * s}; }

// Ring of radius r and half-width tebal, left open between the angles bawah and atas in degrees.
// atan2 returns -180 to 180, so a gap must not cross that seam. Inside the gap the result is 9,
// far outside at icon scale, and a surrounding min ignores it.
float busur(Vector2 p, Vector2 c, float r, float tebal, float bawah, float atas) {
    const float sudut = std::atan2(p.y - c.y, p.x - c.x) * Mathf::Rad2Deg;
    if (!(sudut < bawah || sudut > atas)) return 9;
    return std::fabs(panjang(kurang(p, c)) - r) - tebal;
}

}  // namespace

float IkonEkspresi::Lingkaran(Vector2 p, Vector2 c, float r) { return panjang(kurang(p, c)) - r; }

// t is the projection of p on the segment, clamped to 0..1 so that the ends are round. The 1e-12
// floor avoids 0/0 when a equals b; the shape is then a circle.
float IkonEkspresi::Kapsul(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 ab = kurang(b, a), ap = kurang(p, a);
    const float t = Mathf::clamp01(titik(ap, ab) / std::max(titik(ab, ab), 1e-12f));
    return panjang(kurang(ap, kali(ab, t))) - r;
}

// A circle joined to a cone whose tip is at y = 0.82. The cone's half-width at y = -0.28 is 0.46,
// the circle's radius, so the two meet without a step. The factor 0.9 brings the horizontal gap
// closer to the real distance from the slanted side, which the edge smoothing needs.
float IkonEkspresi::Tetes(Vector2 p) {
    const float kerucut = std::fabs(p.x) - 0.46f * Mathf::clamp01((0.82f - p.y) / 1.1f);
    return std::min(Lingkaran(p, {0, -0.28f}, 0.46f), 0.9f * std::max(kerucut, std::max(p.y - 0.82f, -0.28f - p.y)));
}

// s is half the height between the stroke centres; the stroke radius adds 0.24 s above and below,
// so the letter is 2.48 s tall.
float IkonEkspresi::HurufZ(Vector2 p, Vector2 c, float s) {
    const float r = 0.24f * s;
    const Vector2 kiriAtas{c.x - 0.85f * s, c.y + s}, kananAtas{c.x + 0.85f * s, c.y + s};
    const Vector2 kiriBawah{c.x - 0.85f * s, c.y - s}, kananBawah{c.x + 0.85f * s, c.y - s};
    return std::min({Kapsul(p, kiriAtas, kananAtas, r), Kapsul(p, kananAtas, kiriBawah, r), Kapsul(p, kiriBawah, kananBawah, r)});
}

// The edge is where the two roots add up to the root of r: the tips lie r from the centre on the
// axes, while on the diagonals the edge is only r/4 out in x and y. The value is not a true
// distance, so the outline's width varies along the star.
float IkonEkspresi::Bintang(Vector2 p, Vector2 c, float r) {
    return (std::sqrt(std::fabs(p.x - c.x)) + std::sqrt(std::fabs(p.y - c.y)) - std::sqrt(r)) * 0.55f;
}

Vector2 IkonEkspresi::Putar(Vector2 v, float rad) {
    const float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A result of 9 lies outside both fill and outline, so Tidak and unknown kinds give a fully
// transparent picture.
float IkonEkspresi::Bentuk(Jenis jenis, Vector2 p) {
    const float x = p.x, y = p.y;
    switch (jenis) {
        case J::Marah: {
            float d = 9;
            for (float sx : {-0.7f, 0.7f})
                for (float sy : {-0.7f, 0.7f}) {
                    const Vector2 c{sx, sy};
                    // e is a ring around one corner centre and f a wedge pointing from there to
                    // the icon's middle; their max keeps only the overlap. The limit 0.89 is a
                    // cosine, leaving about 27 degrees of arc on either side.
                    const float e = std::fabs(panjang(kurang(p, c)) - 0.5f) - 0.085f;
                    const float f = (0.89f - titik(satuan(kali(c, -1)), satuan(kurang(p, c)))) * 0.9f;
                    d = std::min(d, std::max(e, f));
                }
            return d;
        }
        case J::Mikir:
            return std::min({Lingkaran(p, {-0.33f, 0.18f}, 0.33f), Lingkaran(p, {0.05f, 0.34f}, 0.38f),
                             Lingkaran(p, {0.42f, 0.14f}, 0.32f), Lingkaran(p, {0.02f, -0.02f}, 0.36f),
                             Lingkaran(p, {-0.52f, -0.5f}, 0.11f), Lingkaran(p, {-0.74f, -0.76f}, 0.07f)});
        case J::Kaget: return std::min(Kapsul(p, {0, 0.6f}, {0, -0.14f}, 0.16f), Lingkaran(p, {0, -0.6f}, 0.16f));
        case J::Sedih: return Tetes(p);
        case J::Kilau: return std::min(Bintang(p, {-0.06f, -0.06f}, 0.7f), Bintang(p, {0.56f, 0.56f}, 0.26f));
        case J::Musik: {
            // The constants are the cosine and sine of 0.45 rad, so u and v run along the axes of
            // a tilted ellipse. Scaling by the short radius 0.21 gives the right distance along
            // the short axis and too small a one along the long axis.
            const float u = (x + 0.26f) * 0.90044713f + (y + 0.52f) * 0.43496552f;
            const float v = (y + 0.52f) * 0.90044713f - (x + 0.26f) * 0.43496552f;
            const float kepala = (std::sqrt((u / 0.3f) * (u / 0.3f) + (v / 0.21f) * (v / 0.21f)) - 1) * 0.21f;
            return std::min({Kapsul(p, {0.02f, -0.48f}, {0.02f, 0.72f}, 0.065f), Kapsul(p, {0.02f, 0.72f}, {0.42f, 0.3f}, 0.075f),
                             kepala});
        }
        case J::Nangis:
            // Dividing the point by 0.58 shrinks the drop; multiplying the result by 0.58 returns
            // it to icon units, so the outline is as wide as on a full-size drop.
            return std::min(Tetes(kali(kurang(p, {-0.42f, 0.18f}), 1 / 0.58f)) * 0.58f,
                            Tetes(kali(kurang(p, {0.4f, -0.22f}), 1 / 0.58f)) * 0.58f);
        case J::Keringat: {
            const Vector2 q{(x - 0.22f) * 0.90044713f + (y + 0.05f) * 0.43496552f,
                            (y + 0.05f) * 0.90044713f - (x - 0.22f) * 0.43496552f};
            return std::min({Tetes(kali(q, 1 / 0.72f)) * 0.72f, Kapsul(p, {-0.72f, 0.55f}, {-0.45f, 0.3f}, 0.07f),
                             Kapsul(p, {-0.82f, 0.02f}, {-0.5f, -0.02f}, 0.07f)});
        }
        case J::Hati: {
            // Taking the absolute x mirrors one half of the heart, whose tip sits at the origin of
            // q. Above the line x + y = 1 the round lobe is nearest; below it, the notch at (0, 1)
            // or the straight side x = y. Clamping m at 0 makes the tip the nearest point for
            // pixels beneath it, and x >= y marks the outside.
            const Vector2 q{std::fabs(x) / 1.4f, (y + 0.72f) / 1.4f};
            float d;
            if (q.x + q.y > 1) {
                d = std::sqrt((q.x - 0.25f) * (q.x - 0.25f) + (q.y - 0.75f) * (q.y - 0.75f)) - 0.35355f;
            } else {
                const float m = std::max(q.x + q.y, 0.0f) / 2;
                const Vector2 a = kurang(q, {0, 1}), b = kurang(q, {m, m});
                d = (q.x - q.y >= 0 ? 1.0f : -1.0f) * std::sqrt(std::min(titik(a, a), titik(b, b)));
            }
            return d * 1.4f;
        }
        case J::Zzz:
            return std::min({HurufZ(p, {-0.38f, -0.38f}, 0.3f), HurufZ(p, {0.18f, 0.1f}, 0.21f), HurufZ(p, {0.58f, 0.52f}, 0.14f)});
        case J::Uap:
            return std::min({Lingkaran(p, {-0.36f, -0.08f}, 0.3f), Lingkaran(p, {0.04f, 0.14f}, 0.38f),
                             Lingkaran(p, {0.44f, -0.1f}, 0.28f), Lingkaran(p, {0.02f, -0.26f}, 0.3f)});
        case J::Tanya:
            return std::min({busur(p, {0, 0.34f}, 0.3f, 0.12f, -165, -80), Kapsul(p, {0.04f, 0.04f}, {0.02f, -0.22f}, 0.12f),
                             Lingkaran(p, {0.02f, -0.64f}, 0.14f)});
        case J::Pusing: {
            float theta = std::atan2(y, x);
            if (theta < 0) theta += 2 * PI;
            const float r = panjang(p);
            float d = 9;
            for (int k = 0; k < 4; ++k) {
                // The spiral's radius grows with the total angle, about 0.327 per turn, and is
                // tested once per turn. At theta = 0 the radii are 0, 0.327 and 0.654; the next,
                // 0.98, passes 0.74 and ends the loop. The gap is measured along the radius.
                const float rho = (theta + 2 * PI * float(k)) * 0.052087072f;
                if (rho > 0.74f) break;
                d = std::min(d, std::fabs(r - rho));
            }
            return d - 0.065f;
        }
        default: return 9;
    }
}

float IkonEkspresi::Dalam(Jenis jenis, Vector2 p, int frame) {
    switch (jenis) {
        case J::Hati: return Lingkaran(p, {-0.34f, 0.28f}, 0.1f);
        case J::Sedih: return Lingkaran(p, {-0.16f, -0.12f}, 0.1f);
        // Frames 0 to 2 show one, two and three dots, at x = -0.28, 0.02 and 0.32; from frame 3 a
        // question mark replaces them.
        case J::Mikir: {
            if (frame >= 3)
                return std::min({busur(p, {0.04f, 0.32f}, 0.15f, 0.045f, -170, -80), Kapsul(p, {0.04f, 0.16f}, {0.04f, 0.06f}, 0.045f),
                                 Lingkaran(p, {0.04f, -0.08f}, 0.05f)});
            float d = 9;
            for (int i = 0; i <= std::max(frame, 0); ++i) d = std::min(d, Lingkaran(p, {-0.28f + 0.3f * float(i), 0.14f}, 0.075f));
            return d;
        }
        default: return 9;
    }
}

void IkonEkspresi::Warna(Jenis jenis, Color32& isi, Color32& garis) {
    auto c = [](int r, int g, int b) { return Color32{uint8_t(r), uint8_t(g), uint8_t(b), 255}; };
    // White is the outline unless a case overrides it, as the two pale kinds Mikir and Uap do to
    // stay visible.
    garis = c(255, 255, 255);
    switch (jenis) {
        case J::Marah: isi = c(232, 46, 46); break;
        case J::Mikir: isi = c(255, 255, 255), garis = c(58, 63, 85); break;
        case J::Kaget: isi = c(255, 122, 26); break;
        case J::Sedih: isi = c(79, 168, 255); break;
        case J::Kilau: isi = c(255, 211, 58); break;
        case J::Musik: isi = c(42, 47, 69); break;
        case J::Nangis: isi = c(62, 156, 255); break;
        case J::Keringat: isi = c(156, 219, 255); break;
        case J::Hati: isi = c(255, 79, 139); break;
        case J::Zzz: isi = c(91, 108, 255); break;
        case J::Uap: isi = c(238, 238, 242), garis = c(85, 89, 107); break;
        case J::Tanya: isi = c(163, 91, 255); break;
        case J::Pusing: isi = c(122, 92, 255); break;
        default: isi = c(255, 255, 255); break;
    }
}

const char* IkonEkspresi::Nama(Jenis jenis) {
    // The order must match the enum and the length JUMLAH_JENIS, because the kind is used directly
    // as the index.
    static constexpr const char* NAMA[] = {"Tidak", "Marah", "Mikir",  "Kaget", "Sedih", "Kilau", "Musik",
                                           "Nangis", "Keringat", "Hati", "Zzz",  "Uap",   "Tanya", "Pusing"};
    const int i = int(jenis);
    return i >= 0 && i < JUMLAH_JENIS ? NAMA[i] : "Tidak";
}

std::map<int, std::shared_ptr<WorldSprite>>& IkonEkspresi::Cache() {
    static std::map<int, std::shared_ptr<WorldSprite>> cache;
    return cache;
}

std::vector<Color> IkonEkspresi::Piksel(Jenis jenis, int frame) {
    Color32 isi32, garis32;
    Warna(jenis, isi32, garis32);
    const Color isi = isi32.toColor(), garis = garis32.toColor();
    const Color detail = jenis == J::Sedih ? Color::white() : garis;
    // Width of the soft edge in icon units: 1.1 pixels, as one pixel is 2/128 = 0.015625. It does
    // not follow UK, so a new size needs a new value.
    constexpr float w = 0.0171875f;
    std::vector<Color> px(size_t(UK * UK));
    for (int row = 0; row < UK; ++row)
        for (int col = 0; col < UK; ++col) {
            // Samples pixel centres, so column 0 lies at x = -0.992. Row 0 is the bottom, since y
            // points up.
            const Vector2 p{(float(col) + 0.5f) / UK * 2 - 1, (float(row) + 0.5f) / UK * 2 - 1};
            const float d = Bentuk(jenis, p);
            // a is the fill's coverage, 0.5 exactly on the edge; A is that of the shape grown by
            // 0.09, which leaves an outline nearly 6 pixels wide. Transparent pixels keep the
            // outline colour, so bilinear filtering brings no other colour into the rim.
            const float a = Mathf::clamp01(0.5f - d / w);
            const float A = Mathf::clamp01(0.5f - (d - 0.09f) / w);
            Color c = Color::lerpUnclamped(garis, isi, a);
            // Multiplying by a confines the marks to the fill.
            const float t = Mathf::clamp01(0.5f - Dalam(jenis, p, frame) / w) * a;
            if (t > 0) c = Color::lerpUnclamped(c, detail, t);
            c.a = A;
            px[size_t(row * UK + col)] = c;
        }
    return px;
}

std::shared_ptr<WorldSprite> IkonEkspresi::Gambar(Jenis jenis, int frame) {
    auto& cache = Cache();
    // Keys stay distinct only while frame is 0 to 9; Mikir's frame 3 gives 23. Hitung returns
    // frames 0 to 3.
    const int kunci = int(jenis) * 10 + frame;
    if (auto it = cache.find(kunci); it != cache.end()) return it->second;
    const std::string nama = std::string("IkonEkspresi_") + Nama(jenis) + std::to_string(frame);
    auto tex = std::make_shared<Texture2D>(UK, UK, false);
    tex->setName(nama);
    tex->setWrapMode(WrapMode::Clamp);
    tex->setFilterMode(FilterMode::Bilinear);
    tex->setPixels(Piksel(jenis, frame));
    tex->apply(false, true);
    auto sprite = WorldSprite::create(tex, float(UK), {0.5f, 0.5f}, nama);
    cache[kunci] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> IkonEkspresi::GambarUi(Jenis jenis, int frame) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    const int kunci = int(jenis) * 10 + frame;
    if (auto it = cache.find(kunci); it != cache.end()) return it->second;
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(UK * UK * 4));
    for (const Color& c : Piksel(jenis, frame)) {
        const Color32 k = Color32::fromColor(c);
        rgba.insert(rgba.end(), {k.r, k.g, k.b, k.a});
    }
    const std::string nama = std::string("IkonEkspresiUi_") + Nama(jenis) + std::to_string(frame);
    auto sprite = Sprite::fromTexture(UiTexture::create(UK, UK, std::move(rgba), nama));
    if (sprite) sprite->setName(nama);
    // A null sprite is stored as well, so a failed creation is not retried and later calls return
    // null again.
    cache[kunci] = sprite;
    return sprite;
}

bool IkonEkspresi::Tampil() {
    // Minus one means not read yet. Icons ask during late update, so the preference store is read
    // just the first time.
    if (_tampil < 0) _tampil = PreferenceStore::shared().getInt(KUNCI, 1);
    return _tampil == 1;
}

void IkonEkspresi::SetTampil(bool tampil) {
    _tampil = tampil ? 1 : 0;
    PreferenceStore::shared().setInt(KUNCI, _tampil);
    PreferenceStore::shared().save();
}

// Repeating the same kind leaves the clock alone, so this can be called each frame. A change of
// boleh alone does not restart it either: the icon returns in mid-animation without popping up
// again.
void IkonEkspresi::Setel(Jenis jenis, bool boleh) {
    if (jenis != _jenis) {
        _jenis = jenis;
        _mulai = Time::time();
    }
    _boleh = boleh;
}

// Eases from 0 to 1.15 within 0.18 s, then drops at once to 1, which gives a small snap. At tau =
// 0.09, e is 0.5 and the result 0.575.
float IkonEkspresi::Muncul(float tau) {
    const float e = tau / 0.18f;
    if (e < 0) return 0;
    if (e < 1) return 1.15f * (3 * e * e - 2 * e * e * e);
    return 1;
}

IkonEkspresi::Tata IkonEkspresi::Hitung(Jenis jenis, float t, const Vector3& puncak, const Vector3& kamera, const Vector3& R) {
    const Vector3 up = Vector3::up();
    // The size grows with camera distance, so the icon looks about equally large between roughly
    // 1.9 and 7.1 units away; at 4 units g is 0.28. The offsets below are multiples of g and scale
    // along with it.
    const float g = Mathf::clamp(0.07f * Vector3::distance(kamera, puncak), 0.13f, 0.5f);
    const float pop = Muncul(t);
    const Vector3 base = puncak + up * (0.55f * g);
    // Stays 1 until x reaches 0, then falls to 0 at x = 1.
    auto pudar = [](float x) { return x < 0 ? 1.0f : 1 - std::min(x, 1.0f); };
    Tata o;
    o.posisi = base + R * (0.7f * g);
    o.skala = g * pop;
    switch (jenis) {
        case J::Marah:
            o.posisi = base + R * (0.75f * g);
            o.skala = g * pop * (1 + 0.16f * std::max(std::sin(9 * t), 0.0f));
            break;
        case J::Mikir:
            o.posisi = base + R * (0.8f * g) + up * (0.25f * g) + up * (0.05f * g * std::sin(2 * t));
            // Each frame lasts 0.6 s: t = 1.5 gives frame 2, three dots. A negative t would leave
            // a negative remainder, hence the correction.
            o.frame = int(std::floor(t / 0.6f)) % 4;
            if (o.frame < 0) o.frame += 4;
            break;
        case J::Kaget:
            o.posisi = base + up * (0.2f * g * std::fabs(std::sin(5 * t)));
            if (t < 0.5f) o.posisi += R * (0.05f * g * std::sin(60 * t));
            break;
        case J::Sedih: {
            // ph runs from 0 to 1 in each 1.6 s cycle while the drop slides down. It fades in
            // until 0.15 and out from 0.7, so the jump back to the top happens while it is
            // invisible; at ph = 0.85 alpha is 0.5.
            const float ph = std::fmod(t, 1.6f) / 1.6f;
            o.posisi = base + R * (0.7f * g) - up * (0.9f * g * ph);
            o.skala = 0.8f * g * pop;
            o.alpha = ph < 0.15f ? ph / 0.15f : pudar((ph - 0.7f) / 0.3f);
            break;
        }
        case J::Kilau:
            o.skala = g * pop * (0.85f + 0.2f * (0.5f * std::sin(5 * t) + 0.5f));
            o.roll = 40 * t;
            break;
        case J::Musik:
            o.posisi = base + R * (0.7f * g) + up * (0.15f * g * std::sin(4 * t));
            o.roll = 15 * std::sin(4 * t);
            break;
        case J::Nangis: {
            const float ph = std::fmod(t, 1.0f);
            o.posisi = base + R * (0.65f * g) - up * (0.8f * g * ph);
            o.alpha = ph < 0.12f ? ph / 0.12f : pudar((ph - 0.65f) / 0.35f);
            break;
        }
        case J::Keringat: o.posisi = base + R * (g * (0.75f + 0.025f * std::sin(45 * t))); break;
        case J::Hati: {
            o.posisi = base + R * (0.7f * g) + up * (0.06f * g * std::sin(2 * t));
            // Cubing the positive half of the sine narrows the swelling to a short beat with a
            // rest between beats.
            const float s = std::max(std::sin(7 * t), 0.0f);
            o.skala = g * pop * (1 + 0.18f * s * s * s);
            break;
        }
        case J::Zzz: {
            const float ph = std::fmod(t, 2.2f) / 2.2f;
            o.posisi = base + R * (0.75f * g) + up * (0.2f * g * ph);
            o.alpha = ph < 0.15f ? ph / 0.15f : pudar((ph - 0.8f) / 0.2f);
            o.roll = 8 * std::sin(1.5f * t);
            break;
        }
        case J::Uap: {
            const float ph = std::fmod(t, 1.3f) / 1.3f;
            o.posisi = base + R * (g * (0.55f + 0.45f * ph)) + up * (0.2f * g * ph);
            o.skala = g * pop * (0.55f + 0.6f * ph);
            o.alpha = ph < 0.1f ? ph / 0.1f : 1 - ph * ph;
            break;
        }
        case J::Tanya: o.roll = 15 * std::sin(3 * t); break;
        case J::Pusing:
            o.posisi = base + up * (0.1f * g);
            o.roll = -240 * t;
            break;
        default: break;
    }
    return o;
}

SpriteRenderer* IkonEkspresi::Renderer() const { return _sr.get(); }

// Clears the old finds first, then walks all descendants depth-first, where the first match wins.
// HeadTop_End is preferred and Head is the fallback.
void IkonEkspresi::CariTulang() {
    _puncak = nullptr;
    _kepala = nullptr;
    _rKepala = nullptr;
    // Drops a rig prefix up to the last colon, so "rig:Head" matches "Head".
    auto namaAkhir = [](const std::string& n) {
        const size_t c = n.rfind(':');
        return c == std::string::npos ? n : n.substr(c + 1);
    };
    auto jalan = [&](auto& self, Transform& t) -> void {
        for (size_t i = 0; i < t.childCount(); ++i) {
            Transform* c = t.getChild(i);
            const std::string n = namaAkhir(c->gameObject().name());
            if (!_puncak && n == "HeadTop_End") _puncak = c;
            if (!_kepala && n == "Head") _kepala = c;
            self(self, *c);
        }
    };
    jalan(jalan, transform());
    if (!_puncak) _puncak = _kepala;
    // With no marker shape set, the face mesh stays unset and lateUpdate does not wait for one.
    if (SHAPE_WAJAH.empty()) return;
    for (SkinnedMeshRenderer* r : gameObject().getComponentsInChildren<SkinnedMeshRenderer>(false)) {
        if (!r->mesh) continue;
        for (const BlendShape& b : r->mesh->blendShapes())
            if (b.name == SHAPE_WAJAH) {
                _rKepala = r;
                return;
            }
    }
}

// A usable camera is kept for one second of unscaled time, so the check goes on while the game
// clock stands still. The main camera wins; otherwise it is the enabled one with the greatest
// depth that has no target texture and draws this layer. When none is found, nothing is kept and
// the next call searches again.
Camera* IkonEkspresi::Kamera(int layer) {
    if (Camera* c = _kam.get(); c && c->isActiveAndEnabled() && Time::unscaledTime() < _kamCek) return c;
    _kamCek = Time::unscaledTime() + 1;
    _kam = nullptr;
    if (Camera* m = Camera::main(); m && m->isActiveAndEnabled()) {
        _kam = m;
        return m;
    }
    Camera* terbaik = nullptr;
    for (Camera* c : RenderSystem::cameras()) {
        if (!c->isActiveAndEnabled() || c->targetTexture || !(c->cullingMask & (1u << layer))) continue;
        if (!terbaik || c->depth > terbaik->depth) terbaik = c;
    }
    _kam = terbaik;
    return terbaik;
}

void IkonEkspresi::Sembunyi() {
    if (SpriteRenderer* sr = _sr.get()) sr->enabled = false;
}

void IkonEkspresi::lateUpdate() {
    const bool tampil = FITUR_AKTIF && Tampil() && _boleh && _jenis != J::Tidak;
    if (!tampil) return Sembunyi();
    // While the head or an expected face mesh is missing, the hierarchy walk is repeated at most
    // once a second.
    if ((!_puncak || (!SHAPE_WAJAH.empty() && !_rKepala)) && Time::unscaledTime() >= _cariLagi) {
        _cariLagi = Time::unscaledTime() + 1;
        CariTulang();
    }
    Camera* cam = Kamera(gameObject().layer());
    const Transform* puncak = _puncak.get();
    if (!puncak || !cam) return Sembunyi();
    if (const SkinnedMeshRenderer* wajah = _rKepala.get(); wajah && (!wajah->enabled || !wajah->gameObject().activeInHierarchy()))
        return Sembunyi();
    if (!_sr) {
        // Created on first showing, so characters that show no icon carry no extra object. It
        // starts disabled and is enabled only after being placed, which avoids a flash in the
        // wrong spot.
        GameObject* go = GameObject::create(NAMA_OBJEK, &transform());
        go->setLayer(gameObject().layer());
        auto* sr = go->addComponent<SpriteRenderer>();
        sr->sortingOrder = 500;
        sr->shadowCastingMode = ShadowCastingMode::Off;
        sr->receiveShadows = false;
        sr->enabled = false;
        _sr = sr;
    }
    SpriteRenderer& sr = *_sr;
    const Transform& kam = cam->transform();
    const Tata o = Hitung(_jenis, Time::time() - _mulai, puncak->position(), kam.position(), kam.right());
    auto gambar = Gambar(_jenis, o.frame);
    if (sr.sprite() != gambar) sr.setSprite(gambar);
    if (!Mathf::approximately(sr.color().a, o.alpha)) {
        Color c = sr.color();
        c.a = o.alpha;
        sr.setColor(c);
    }
    Transform& t = sr.transform();
    t.setPosition(o.posisi);
    // Forward points from the camera to the icon, so the picture faces the viewer. The roll is
    // multiplied on the right and so turns the icon about its own forward axis.
    t.setRotation(Quaternion::lookRotation(o.posisi - kam.position(), kam.up()) * Quaternion::angleAxis(o.roll, Vector3::forward()));
    t.setLocalScale({o.skala, o.skala, o.skala});
    sr.enabled = true;
}

// lateUpdate no longer runs on a disabled component, so the sprite would otherwise stay visible
// where it was.
void IkonEkspresi::onDisable() { Sembunyi(); }

// The sprite lives on its own child object, which would remain if only this component were
// destroyed.
void IkonEkspresi::onDestroy() {
    if (SpriteRenderer* sr = _sr.get()) destroy(&sr->gameObject());
}

}  // namespace zup::game
