// The dash's drawing kit: the glass kit (1200-unit glass space, whole gauges
// with their updaters) and the panel kit (600 x 180 panel space, boxes, texts,
// arcs, number rings, needles, lamps, changing texts, seven-segment digits).
// Everything ends in the two primitives Kotak and Teks.
#include <algorithm>
#include <cmath>

#include "game/lights/SpeedoBantu.h"
#include "game/lights/SpeedoLCDBar.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {

using speedo::kRad;

// ---------------------------------------------------------------------------
// Glass kit

void SpeedoLCDBar::SiapkanKacaKit(RectTransform* akar, float H) {
    _cvD = akar;
    // The 0.5 floor keeps a very small or zero isiKaca from blowing up the scale. At isiKaca 0.8
    // the 1200 glass units span 1.25 x 1.15 = 1.4375 times LEBAR, and at the floor 2.3 times.
    const float k = std::max(isiKaca, 0.5f);
    _s = (LEBAR / k) * 1.15f / 1200;
    _ph = 2 * H;
}

// A string that fromHtml can't read becomes clear, so a mistyped colour shows up as an invisible
// part, not as an error.
Color SpeedoLCDBar::C(std::string_view html) { return Color::fromHtml(html).value_or(Color::clear()); }

// Angle in degrees from (cx, cy) to (x, y): 0 points right and 90 points up. Glass y grows
// downwards, hence the minus sign.
float SpeedoLCDBar::Sudut(float cx, float cy, float x, float y) { return std::atan2(-(y - cy), x - cx) / kRad; }

// x and y are the centre of the box, in glass units. The parent is _cvD, so SiapkanKacaKit must
// run before the glass helpers draw.
Image* SpeedoLCDBar::Kot(float x, float y, float w, float h, const Color& c, float putar) {
    return Kotak(_cvD.get(), "d", P(x, y), {w * _s, h * _s}, c, putar);
}

Image* SpeedoLCDBar::Bul(float x, float y, float w, float h, const Color& c) {
    Image* img = Kot(x, y, w, h, c);
    img->setSprite(SpriteBulat());
    return img;
}

// The disc is drawn on the first call and then shared. It is white, so the colour of the Image
// alone decides the tint.
std::shared_ptr<Sprite> SpeedoLCDBar::SpriteBulat() {
    static std::shared_ptr<Sprite> _bulat;
    if (_bulat) return _bulat;
    constexpr int N = 128;
    std::vector<uint8_t> px(N * N * 4);
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            // 63.5 is the middle of pixels 0 to 127. Alpha is full up to a distance of 63 and
            // fades to zero at 64, which gives a one-pixel soft edge.
            const float d = std::hypot(i - 63.5f, j - 63.5f);
            const size_t o = (static_cast<size_t>(j) * N + i) * 4;
            px[o] = px[o + 1] = px[o + 2] = 255;
            px[o + 3] = static_cast<uint8_t>(255 * std::clamp(64 - d, 0.0f, 1.0f));
        }
    _bulat = Sprite::fromTexture(UiTexture::create(N, N, std::move(px), "SpeedoBulat"), 100);
    return _bulat;
}

Text* SpeedoLCDBar::Tks(float x, float y, float ukuran, const std::string& teks, const Color& c, int miring) {
    Text* t = Teks(_cvD.get(), "t", P(x, y), ukuran * _s, teks, TextAlignment::Center, c);
    // Only the lowest bit of miring counts: odd values give bold italic, even values plain bold.
    t->setFontStyle((miring & 1) ? FontStyles::Bold | FontStyles::Italic : FontStyles::Bold);
    return t;
}

// A ring is approximated by n flat boxes laid clockwise from a0 over sapu degrees, each centred on
// the middle radius.
void SpeedoLCDBar::Cincin(float cx, float cy, float rIn, float rOut, float a0, float sapu, int n,
                          const std::vector<Color>& warna, float celah) {
    if (n < 1 || warna.empty()) return;
    const float rm = (rIn + rOut) / 2;
    const int L = static_cast<int>(warna.size());
    for (int i = 0; i < n; ++i) {
        // The palette is stretched over the ring by integer division: with 24 boxes and 3 colours,
        // boxes 0 to 7 take the first, 8 to 15 the second, 16 to 23 the third.
        const Color& c = warna[std::min(L - 1, i * L / n)];
        const float a = a0 - (sapu / n) * (i + 0.5f);
        // The width is the arc length of one step less the share celah, plus one unit. An
        // unrotated box stands upright, at 90 degrees, so a - 90 turns its height along the
        // radius.
        Kot(cx + rm * std::cos(a * kRad), cy - rm * std::sin(a * kRad), (1 - celah) * rm * (sapu / n * kRad) + 1,
            rOut - rIn, c, a - 90);
    }
}

SpeedoLCDBar::DialInfo SpeedoLCDBar::Dial(bool angka, float cx, float cy, Vector2 nol, Vector2 penuh, float nilaiPenuh,
                                          float langkah, const Color& warnaTik, const Color& warnaAngka, float merahDari,
                                          float ukuranAngka, float faktorTik, float faktorAngka, float faktorPanjang) {
    DialInfo d;
    d.cx = cx;
    d.cy = cy;
    // Remembers how many children exist before the ticks are drawn, so that Pita can later slide
    // its ring in beneath them.
    d.urutan = _cvD.get() ? static_cast<int>(_cvD->transform().childCount()) : 0;
    // The zero mark alone fixes the radius. The full mark only contributes its angle.
    d.R = std::hypot(nol.x - cx, nol.y - cy);
    d.a0 = Sudut(cx, cy, nol.x, nol.y);
    // The sweep runs clockwise from zero to full. With zero at 210 and full at -30 degrees it is
    // 240; a negative remainder is wrapped by adding 360.
    float sapu = std::fmod(d.a0 - Sudut(cx, cy, penuh.x, penuh.y), 360.0f);
    if (sapu < 0) sapu += 360;
    sapu = std::clamp(sapu, 0.0f, 360.0f);
    // Marks that fall on nearly the same angle mean a full turn, not an empty dial.
    d.sapu = sapu < 1 ? 360 : sapu;
    // Written as negated comparisons so that NaN is refused as well as zero and negatives. The
    // geometry is still returned, so needles and ribbons work on a dial without ticks.
    if (!(langkah > 0) || !(nilaiPenuh > 0)) return d;
    const Color merah = C("#ff3b30");
    for (int k = 0;; ++k) {
        // Ticks come at half steps. With langkah 20 they stand at 0, 10, 20 and so on; 20 / 20 is
        // whole and gives a long tick, 10 / 20 is not and gives a short one.
        const float v = k * langkah / 2;
        // The small slack keeps the last tick when rounding puts it a hair above the full value.
        if (v > nilaiPenuh + 0.01f) break;
        const float h = v / langkah;
        const bool besar = std::fabs(h - Mathf::roundHalfEven(h)) < 0.01f;
        const float a = d.a0 - v * d.sapu / nilaiPenuh;
        const float panjang = besar ? d.R * faktorPanjang : 0.55f * d.R * faktorPanjang;
        // Half the length is taken off so that long and short ticks end on the same outer circle,
        // R x faktorTik.
        const float r = d.R * faktorTik - panjang / 2;
        Kot(cx + r * std::cos(a * kRad), cy - r * std::sin(a * kRad), besar ? 5.0f : 3.0f, panjang,
            v >= merahDari ? merah : warnaTik, a - 90);
        if (besar && angka) {
            const float ra = d.R * faktorAngka;
            Tks(cx + ra * std::cos(a * kRad), cy - ra * std::sin(a * kRad), ukuranAngka,
                std::to_string(Mathf::roundToInt(v)), v >= merahDari ? merah : warnaAngka, 1);
        }
    }
    return d;
}

// Draws a coloured ring on a finished dial and moves it below the ticks. Later siblings are
// painted over earlier ones, so without the move the ring would cover ticks and numbers.
void SpeedoLCDBar::Pita(DialInfo& d, float dalam, float luar, const std::vector<std::string>& warna) {
    RectTransform* cv = _cvD.get();
    if (!cv) return;
    std::vector<Color> c;
    for (const std::string& w : warna) c.push_back(C(w));
    const size_t awal = cv->transform().childCount();
    // At least 24 boxes, or six per colour: five colours give 30 boxes.
    Cincin(d.cx, d.cy, d.R * dalam, d.R * luar, d.a0, d.sapu, std::max(24, 6 * static_cast<int>(c.size())), c, 0.15f);
    const size_t baru = cv->transform().childCount() - awal;
    // Moving a new child forward leaves the following new ones at their index, so awal + k stays
    // right through the loop. With urutan 5 and awal 25, child 25 goes to 5, then 26 to 6.
    for (size_t k = 0; k < baru; ++k) cv->transform().getChild(awal + k)->setSiblingIndex(d.urutan + static_cast<int>(k));
    // A second ribbon on the same dial then lands above the first one but still below the ticks.
    d.urutan += static_cast<int>(baru);
}

std::shared_ptr<SpeedoLCDBar::JarumA> SpeedoLCDBar::BuatJarum(const DialInfo& d, float maks, float lebar, float hub,
                                                              const Color& c, float panjang) {
    // The pivot sits at 12% of the height, so the tip reaches 0.88 x 1.15, about 1.01 times R x
    // panjang, and the rest is the tail behind the hub.
    Image* jarum = Kot(d.cx, d.cy, lebar, d.R * panjang * 1.15f, c);
    RectTransform& rt = RectTransform::of(jarum->gameObject());
    rt.setPivot({0.5f, 0.12f});
    rt.setAnchoredPosition(P(d.cx, d.cy));
    // Drawn after the needle so that the hub covers its root.
    Bul(d.cx, d.cy, hub * lebar, hub * lebar, C("#111214"));
    auto j = std::make_shared<JarumA>();
    j->rt = &rt;
    j->a0 = d.a0;
    j->sapu = d.sapu;
    j->maks = maks;
    // Puts the needle on the zero mark now, before the first updater runs.
    j->Set(0);
    return j;
}

void SpeedoLCDBar::JarumD(const DialInfo& d, float nilaiPenuh, const Color& c, bool rpm, float faktorPanjang) {
    auto j = BuatJarum(d, nilaiPenuh, std::clamp(0.035f * d.R, 4.0f, 12.0f), 3.2f, c, faktorPanjang);
    // The updater's shared pointer keeps the needle state alive. BangunUlang clears _updGaya,
    // which drops it together with the old design.
    _updGaya.push_back([this, j, rpm] { j->Set(rpm ? dRpm : tampil); });
}

void SpeedoLCDBar::Digit7(float x, float y, float w, float h, int n, const Color& c, bool odo, const char* latar) {
    if (n < 1) return;
    if (latar) Kot(x, y, w, h, C(latar));
    // n digits at a pitch of 1.15 digit widths take a little less than w: for n = 3 the row is 3.3
    // widths out of 3.54. kiri then centres that row on x.
    const float dw = w / (1.18f * n);
    const float kiri = x - (dw + 1.15f * dw * (n - 1)) / 2;
    auto digit = std::make_shared<std::vector<Seg7>>();
    for (int i = 0; i < n; ++i) {
        const Vector2 pojok = P(kiri + 1.15f * dw * i, y - 0.42f * h);
        digit->push_back(
            BuatSeg7Kanvas(_cvD.get(), pojok, dw * _s, 0.84f * h * _s, std::max(0.19f * dw, 3.0f) * _s, c));
    }
    int batas = 1;
    // batas is 10 to the power n, capped at 1000000000 so it fits an int. The odometer thus rolls
    // over: with five digits 123456 shows as 23456.
    for (int i = 0; i < n && batas < 1000000000; ++i) batas *= 10;
    // INT_MIN can't be a reading here, so the first run writes the digits.
    auto lalu = std::make_shared<int>(INT_MIN);
    _updGaya.push_back([this, digit, lalu, odo, batas, n] {
        const int v = odo ? dOdo % batas : dKmh;
        if (v == *lalu) return;
        *lalu = v;
        TampilAngka(*digit, v, n);
    });
}

void SpeedoLCDBar::Lmp(float x, float y, float ukuran, const std::string& teks, const Color& c,
                       const std::string& jenis) {
    Text* t = Tks(x, y, ukuran, teks, c, 0);
    auto l = std::make_shared<LampuW>();
    l->g = t;
    l->c = c;
    // A "selalu" lamp is lit here and gets no updater. A kind that matches none of the branches
    // below also gets none and stays dim.
    l->Set(jenis == "selalu");
    std::function<bool(const SpeedoLCDBar&)> baca;
    if (jenis == "kiri")
        baca = [](const SpeedoLCDBar& s) { return s.dKiri; };
    else if (jenis == "kanan")
        baca = [](const SpeedoLCDBar& s) { return s.dKanan; };
    else if (jenis == "hi")
        baca = [](const SpeedoLCDBar& s) { return s.dHi; };
    else if (jenis == "iss")
        baca = [](const SpeedoLCDBar& s) { return s.dIss; };
    else if (jenis == "eco")
        baca = [](const SpeedoLCDBar& s) { return s.dKmh >= 6 && s.dKmh <= 59; };
    else if (jenis == "n")
        baca = [](const SpeedoLCDBar& s) { return s.dGigi == "N"; };
    if (!baca) return;
    _updGaya.push_back([this, l, baca] { l->Set(baca(*this)); });
}

void SpeedoLCDBar::Bensin(float x, float y, float w, float h, int n, const Color& c, bool tegak, const Color& kosong) {
    if (n < 1) return;
    auto bar = std::make_shared<BarW>();
    for (int i = 0; i < n; ++i) {
        // The first box, at the bottom or the left, takes the colour kosong, so it is the last one
        // lit as the tank runs low.
        const Color& w0 = i == 0 ? kosong : c;
        Image* img = tegak ? Kot(x, y + h / 2 - (i + 0.5f) * h / n, w, 0.72f * h / n, w0)
                           : Kot(x - w / 2 + (i + 0.5f) * w / n, y, 0.78f * w / n, h, w0);
        bar->Tambah(img, w0);
    }
    // Rounding up keeps one box lit until the tank is really empty: with 8 boxes 0.01 lights one,
    // 0.5 lights four, and 0 lights none.
    _updGaya.push_back([this, bar, n] { bar->Set(static_cast<int>(std::ceil(std::clamp(dBensin, 0.0f, 1.0f) * n))); });
}

void SpeedoLCDBar::BarRpm(float x0, float y, float x1, float h, int n, const Color& c, const Color& merah,
                          float rpmPenuh) {
    if (n < 1) return;
    auto bar = std::make_shared<BarW>();
    for (int i = 0; i < n; ++i) {
        // The top fifth is red: with 10 boxes, numbers 8 and 9.
        const Color& w0 = i >= 0.8f * n ? merah : c;
        bar->Tambah(Kot(x0 + (x1 - x0) * std::clamp((i + 0.5f) / n, 0.0f, 1.0f), y, 0.72f * (x1 - x0) / n, h, w0), w0);
    }
    _updGaya.push_back([this, bar, n, rpmPenuh] { bar->Set(SegLit(dRpm, rpmPenuh, n)); });
}

void SpeedoLCDBar::JamT(float x, float y, float ukuran, const Color& c) {
    auto t = std::make_shared<TeksD>();
    t->t = Tks(x, y, ukuran, "", c, 0);
    // The minute of the day is the key, so the text is written once a minute at most.
    _updGaya.push_back([this, t] { t->Set(dMenitHari, Jam()); });
}

void SpeedoLCDBar::OdoT(float x, float y, float ukuran, const Color& c, const std::string& awalan) {
    auto t = std::make_shared<TeksD>();
    t->t = Tks(x, y, ukuran, "", c, 0);
    _updGaya.push_back([this, t, awalan] {
        // Returns before building the string, so the padding work is done only when the whole
        // kilometre changes.
        if (dOdo == t->cur) return;
        std::string angka = std::to_string(dOdo);
        // Pads to six places, 1234 becoming 001234. Longer readings are left as they are.
        if (dOdo >= 0 && angka.size() < 6) angka.insert(0, 6 - angka.size(), '0');
        t->Set(dOdo, awalan + angka);
    });
}

void SpeedoLCDBar::BensinJarum(float cx, float cy, float r, const Color& c) {
    std::vector<Color> w(8, c);
    w[0] = C("#ff3b30");
    // Eight boxes from 150 degrees clockwise to 30, with the red one at the E end.
    Cincin(cx, cy, 0.82f * r, r, 150, 120, 8, w, 0.15f);
    Tks(cx - 0.9f * r, cy + 0.35f * r, 0.35f * r, "E", C("#ff3b30"), 0);
    Tks(cx + 0.9f * r, cy + 0.35f * r, 0.35f * r, "F", c, 0);
    Image* jarum = Kot(cx, cy, 5, 0.95f * r, C("#ff6a2a"));
    RectTransform& rt = RectTransform::of(jarum->gameObject());
    rt.setPivot({0.5f, 0.1f});
    rt.setAnchoredPosition(P(cx, cy));
    Ref<RectTransform> ref = &rt;
    // 999 lies far outside the needle's range, so the first run writes an angle.
    auto lalu = std::make_shared<float>(999.0f);
    _updGaya.push_back([this, ref, lalu] {
        // Empty tilts the needle 60 degrees to the left and full 60 to the right, which are the
        // 150 and 30 degree ends of the ring. Half a tank stands upright.
        const float sudut = 60 - 120 * dBensin;
        if (std::fabs(sudut - *lalu) <= 0.5f) return;
        *lalu = sudut;
        if (RectTransform* j = ref.get()) j->transform().setLocalRotation(Quaternion::euler(0, 0, sudut));
    });
}

// ---------------------------------------------------------------------------
// Panel kit

void SpeedoLCDBar::SiapkanIsi(RectTransform* akar, float H, const Color& latar) {
    // The name "Layar" matters: BangunUlang looks for it among the children, passes its colour to
    // the masked window and hides it.
    Kotak(akar, "Layar", {0, 0}, UkuranLayarHitam(H), latar);
    RectTransform* isi = RectTransform::create("IsiGaya", &akar->transform());
    isi->gameObject().setLayer(akar->gameObject().layer());
    isi->setSizeDelta({W_DESAIN, H_DESAIN});
    // The panel shrinks to fit a low screen but is not enlarged beyond its design size on a tall
    // one.
    const float sk = std::min(1.0f, H / H_DESAIN);
    isi->transform().setLocalScale({sk, sk, sk});
    _isiW = isi;
}

Image* SpeedoLCDBar::KotakW(float x, float y, float w, float h, const Color& c, float putar) {
    // Panel space starts at the top left with y downwards, while the parent measures from its
    // centre with y upwards: (0, 0) becomes (-300, 90) and (300, 90) becomes (0, 0).
    return Kotak(_isiW.get(), "k", {x - 300, 90 - y}, {w, h}, c, putar);
}

Text* SpeedoLCDBar::TeksW(float x, float y, float ukuran, const std::string& teks, const Color& c) {
    Text* t = Teks(_isiW.get(), teks, {x - 300, 90 - y}, ukuran, teks, TextAlignment::Center, c);
    t->setFontStyle(FontStyles::Bold | FontStyles::Italic);
    return t;
}

// Point at radius r and angle a in panel space: 0 is right, 90 is above the centre.
Vector2 SpeedoLCDBar::Titik(float cx, float cy, float r, float a) {
    return {cx + r * std::cos(a * kRad), cy - r * std::sin(a * kRad)};
}

std::shared_ptr<SpeedoLCDBar::BarW> SpeedoLCDBar::Busur(float cx, float cy, float r, float a0, float a1, int n,
                                                        float panjang, float isi, const std::function<Color(int)>& warna,
                                                        float tumbuh) {
    auto bar = std::make_shared<BarW>();
    if (n <= 0) return bar;
    const float langkah = (a1 - a0) / n;
    // The step is negative when the arc runs clockwise, so its size is used for the width. isi is
    // the filled share of each step.
    const float lebar = std::fabs(langkah) * kRad * r * isi;
    for (int i = 0; i < n; ++i) {
        const float d = a0 + langkah * (i + 0.5f);
        // Boxes grow evenly from panjang to panjang + tumbuh. A single box divides by 1, not by
        // zero.
        const float c = panjang + tumbuh * i / (n == 1 ? 1 : n - 1);
        // Half the box's own length is added to r, so the inner ends stay on one circle while the
        // outer ends grow.
        const Vector2 p = Titik(cx, cy, r + c / 2, d);
        const Color w = warna ? warna(i) : Color::white();
        bar->Tambah(KotakW(p.x, p.y, lebar, c, w, d - 90), w);
    }
    return bar;
}

void SpeedoLCDBar::AngkaBusur(float cx, float cy, float r, float a0, float a1, int dari, int sampai, float ukuran,
                              const std::function<Color(int)>& warna) {
    const int D0 = sampai - dari;
    // With one number, or two, the divisor is 1. For 0 to 8 over 210 to -30 degrees, 4 lands at
    // 90, straight up.
    const float D = D0 < 2 ? 1.0f : static_cast<float>(D0);
    for (int v = dari; v <= sampai; ++v) {
        const Vector2 p = Titik(cx, cy, r, a0 + (a1 - a0) * (v - dari) / D);
        Text* t = TeksW(p.x, p.y, ukuran, std::to_string(v), warna ? warna(v) : Color::white());
        t->setFontStyle(FontStyles::Bold);
    }
}

RectTransform* SpeedoLCDBar::Jarum(float cx, float cy, float panjang, float lebar, const Color& c) {
    Image* img = KotakW(cx, cy, lebar, panjang, c);
    RectTransform& rt = RectTransform::of(img->gameObject());
    // The needle turns about a point 8% up from its tail. It is returned upright, and the caller
    // does the turning.
    rt.setPivot({0.5f, 0.08f});
    rt.setAnchoredPosition({cx - 300, 90 - cy});
    return &rt;
}

std::shared_ptr<SpeedoLCDBar::LampuW> SpeedoLCDBar::Lampu(float x, float y, float ukuran, const std::string& teks,
                                                          const Color& c) {
    auto l = std::make_shared<LampuW>();
    l->g = TeksW(x, y, ukuran, teks, c);
    l->c = c;
    l->Set(false);
    return l;
}

std::shared_ptr<SpeedoLCDBar::TeksD> SpeedoLCDBar::TeksDinamis(float x, float y, float ukuran, const Color& c,
                                                               TextAlignment rata, bool miring) {
    auto t = std::make_shared<TeksD>();
    Text* tx = TeksW(x, y, ukuran, "", c);
    tx->setAlignment(rata);
    if (!miring) tx->setFontStyle(FontStyles::Bold);
    t->t = tx;
    return t;
}

std::vector<SpeedoLCDBar::Seg7> SpeedoLCDBar::Digit(int jumlah, float x, float y, float w, float h, float t,
                                                    const Color& c, float jarak) {
    std::vector<Seg7> out;
    // A negative jarak asks for the default pitch of 1.22 digit widths.
    const float j = jarak < 0 ? 1.22f * w : jarak;
    for (int i = 0; i < jumlah; ++i) out.push_back(BuatSeg7(x + j * i, y, w, h, t, c));
    return out;
}

SpeedoLCDBar::Seg7 SpeedoLCDBar::BuatSeg7(float x, float y, float w, float h, float t, const Color& c) {
    Seg7 d;
    d.on = c;
    d.off = Redup(c);
    // Segment centres from the top left corner: top, upper right, lower right, bottom, lower left,
    // upper left, middle. SetDigit's bits follow this order, so the two must change together.
    const float xs[7] = {w / 2, w - t / 2, w - t / 2, w / 2, t / 2, t / 2, w / 2};
    const float ys[7] = {t / 2, h / 4 + t / 4, 3 * h / 4 - t / 4, h - t / 2, 3 * h / 4 - t / 4, h / 4 + t / 4, h / 2};
    for (int i = 0; i < 7; ++i) {
        const bool datar = i == 0 || i == 3 || i == 6;
        // The slant is a shear: a part moves right by 0.14 of its height above the baseline. The
        // upright bars also turn by 7.9696 degrees, whose tangent is 0.14, so they line up.
        d.s[i] = datar ? KotakW(x + xs[i] + 0.14f * (h - ys[i]), y + ys[i], w - 1.3f * t, t, c)
                       : KotakW(x + xs[i] + 0.14f * (h - ys[i]), y + ys[i], t, h / 2 - 1.1f * t, c, -7.9696f);
    }
    return d;
}

int SpeedoLCDBar::KodeGigi() const {
    if (dGigi == "N") return 0;
    if (dGigi == "D") return 100;
    // Nine digits is the most that surely fits an int, so longer text is refused before the sum
    // could overflow.
    if (dGigi.empty() || dGigi.size() > 9) return -1;
    int v = 0;
    for (char ch : dGigi) {
        if (ch < '0' || ch > '9') return -1;
        v = v * 10 + (ch - '0');
    }
    return v;
}

int SpeedoLCDBar::SegLit(float nilai, float penuh, int n) {
    // Half values go to the even neighbour: 2500 of 10000 on 10 boxes is 2.5 and lights 2, while
    // 7500 is 7.5 and lights 8.
    const float f = Mathf::roundHalfEven(nilai / penuh * n);
    if (!(f >= 0)) return 0;  // negative or not a number
    // Compared as a float before the cast, because an infinite or huge value can't be converted to
    // int.
    return f >= n ? n : static_cast<int>(f);
}

std::string SpeedoLCDBar::Jam() const {
    // Minute 545 gives hour 9 and minute 5, shown as 09:05.
    const int j = dMenitHari / 60, m = dMenitHari % 60;
    std::string s = "00:00";
    s[0] = static_cast<char>('0' + j / 10 % 10);
    s[1] = static_cast<char>('0' + j % 10);
    s[3] = static_cast<char>('0' + m / 10);
    s[4] = static_cast<char>('0' + m % 10);
    return s;
}

}  // namespace zup::game
