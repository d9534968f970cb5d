// The unit-space kit of the per-model dashes: a thin layer over the glass kit
// whose positions run 0..1 across a frame inset by 1.15 inside glass space, and
// the live parts only these dashes have (value needles, rpm arcs, gear lamps,
// gear and temperature texts, temperature bars, lamps bound by kind).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/lights/SpeedoBantu.h"
#include "game/lights/SpeedoLCDBar.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

using speedo::kRad;

// Maps 40..100 linearly onto 0..1: a dSuhu of 70 gives 30 / 60 = 0.5. Readings outside that range
// stick at the ends, so a gauge fed from here can't leave its scale.
float SpeedoLCDBar::Suhu01() const { return std::clamp((dSuhu - 40) / 60.0f, 0.0f, 1.0f); }

// The scale runs from 110 to 150, so a dVolt10 of 130 gives 0.5. Dividing by a float keeps the
// fraction.
float SpeedoLCDBar::Volt01() const { return std::clamp((dVolt10 - 110) / 40.0f, 0.0f, 1.0f); }

// Positions go through X and Y but both sizes go through L, so w and h share one unit while u and
// v each have their own scale. Callers that stack parts vertically must convert between the two,
// as BarSuhu does.
Image* SpeedoLCDBar::KU(float u, float v, float w, float h, std::string_view warna, float putar) {
    return Kot(X(u), Y(v), L(w), L(h), C(warna), putar);
}

Image* SpeedoLCDBar::BU(float u, float v, float d, std::string_view warna) {
    return Bul(X(u), Y(v), L(d), L(d), C(warna));
}

Text* SpeedoLCDBar::TU(float u, float v, float ukuran, const std::string& teks, std::string_view warna, bool miring) {
    return Tks(X(u), Y(v), L(ukuran), teks, C(warna), miring ? 1 : 0);
}

void SpeedoLCDBar::D7(float u, float v, float w, float h, int n, std::string_view warna, bool odo, const char* latar) {
    Digit7(X(u), Y(v), L(w), L(h), n, C(warna), odo, latar);
}

void SpeedoLCDBar::BensinU(float u, float v, float w, float h, int n, std::string_view warna, bool tegak,
                           std::string_view kosong) {
    Bensin(X(u), Y(v), L(w), L(h), n, C(warna), tegak, C(kosong));
}

// u0 and u1 are both positions, the two ends of the bar, so they go through X; only the height h
// is a size.
void SpeedoLCDBar::BarRpmU(float u0, float v, float u1, float h, int n, std::string_view warna, std::string_view merah,
                           float rpmMaks) {
    BarRpm(X(u0), Y(v), X(u1), L(h), n, C(warna), C(merah), rpmMaks);
}

void SpeedoLCDBar::OdoU(float u, float v, float ukuran, std::string_view warna) {
    OdoT(X(u), Y(v), L(ukuran), C(warna), "");
}

void SpeedoLCDBar::JamU(float u, float v, float ukuran, std::string_view warna) {
    JamT(X(u), Y(v), L(ukuran), C(warna));
}

// Places a dial by angles instead of by its two end points. a0 is the angle of the zero mark in
// degrees, counter-clockwise from the right, and sapu is how far the scale runs clockwise from
// there.
SpeedoLCDBar::DialInfo SpeedoLCDBar::DU(std::string_view garis, std::string_view label, bool angka, float u, float v,
                                        float r, float a0, float sapu, float maks, float langkah, float merahDari,
                                        float ukLabel, float rLabel, float panjangTik) {
    const float cx = X(u), cy = Y(v), R = L(r);
    // The sine is subtracted because glass y grows downward. With a0 = 200 and sapu = 200 the zero
    // mark lies left and a little below the centre, and a1 = 0 puts the full mark straight to the
    // right.
    const Vector2 nol{cx + R * std::cos(a0 * kRad), cy - R * std::sin(a0 * kRad)};
    const float a1 = a0 - sapu;
    const Vector2 penuh{cx + R * std::cos(a1 * kRad), cy - R * std::sin(a1 * kRad)};
    // Only the label size is converted with L. rLabel and panjangTik are fractions of the dial
    // radius, so they pass through unchanged.
    return Dial(angka, cx, cy, nol, penuh, maks, langkah, C(garis), C(label), merahDari, L(ukLabel), 1, rLabel,
                panjangTik);
}

// A needle that follows any function, not just a fixed readout. Its thickness is 6% of the dial
// radius held within 3..9, so a radius of 100 gives 6 and very small or large dials stay readable.
void SpeedoLCDBar::JarumNilai(const DialInfo& d, float maks, std::string_view warna, std::function<float()> nilai,
                              float panjang) {
    auto j = BuatJarum(d, maks, std::clamp(0.06f * d.R, 3.0f, 9.0f), 3, C(warna), panjang);
    // nilai is called again on every run of the updater, so whatever it captures must live as long
    // as the stored updater.
    _updGaya.push_back([j, nilai = std::move(nilai)] { j->Set(nilai()); });
}

void SpeedoLCDBar::BusurRpm(float u, float v, float r, float tebal, float a0, float sapu, int n,
                            std::string_view warna, std::string_view merah, float rpmMaks) {
    // Without a segment there is nothing to light, and sapu / n below would divide by zero.
    if (n < 1) return;
    const float cx = X(u), cy = Y(v), R = L(r);
    const Color biasa = C(warna), panas = C(merah);
    auto bar = std::make_shared<BarW>();
    for (int i = 0; i < n; ++i) {
        // Angle of the middle of segment i, hence the half step. With a0 = 200, sapu = 200 and n =
        // 10 the step is 20 and the centres run 190, 170, ... 10.
        const float d = a0 - (sapu / n) * (i + 0.5f);
        // The last fifth of the arc takes the second colour: with n = 10 these are segments 8 and
        // 9.
        const Color& w = i >= 0.8f * n ? panas : biasa;
        // The width is the arc length of one step times 0.78, which leaves 22% as a gap. Turning
        // by d - 90 lays the segment along the tangent; at the top, where d is 90, it needs no
        // turn.
        bar->Tambah(Kot(cx + R * std::cos(d * kRad), cy - R * std::sin(d * kRad), R * (sapu / n * kRad) * 0.78f,
                        L(tebal), w, d - 90),
                    w);
    }
    _updGaya.push_back([this, bar, n, rpmMaks] { bar->Set(SegLit(dRpm, rpmMaks, n)); });
}

// Gives the lamp its starting state, then binds it to a readout if the kind has one. "selalu" is
// lit here once and needs no updater; a kind that matches nothing stays dark.
void SpeedoLCDBar::PasangLampu(const std::shared_ptr<LampuW>& l, std::string_view jenis) {
    l->Set(jenis == "selalu");
    // The lambdas capture nothing, so a plain function pointer can hold them, and the updater
    // doesn't depend on the jenis view after this call returns.
    bool (*nyala)(const SpeedoLCDBar&) = nullptr;
    if (jenis == "kiri")
        nyala = [](const SpeedoLCDBar& s) { return s.dKiri; };
    else if (jenis == "kanan")
        nyala = [](const SpeedoLCDBar& s) { return s.dKanan; };
    else if (jenis == "sein")
        nyala = [](const SpeedoLCDBar& s) { return s.dKiri || s.dKanan; };
    else if (jenis == "hi")
        nyala = [](const SpeedoLCDBar& s) { return s.dHi; };
    else if (jenis == "n")
        nyala = [](const SpeedoLCDBar& s) { return s.dGigi == "N"; };
    else if (jenis == "eco")
        nyala = [](const SpeedoLCDBar& s) { return s.dKmh >= 6 && s.dKmh <= 59; };
    else if (jenis == "shift")
        nyala = [](const SpeedoLCDBar& s) { return s.dRpm > 10500 && s.dKedip; };
    if (!nyala) return;
    // The shared pointer is captured by value, which keeps the lamp alive after LU or LB has
    // returned.
    _updGaya.push_back([this, l, nyala] { l->Set(nyala(*this)); });
}

void SpeedoLCDBar::LU(float u, float v, float ukuran, const std::string& teks, std::string_view warna,
                      std::string_view jenis) {
    auto l = std::make_shared<LampuW>();
    Text* t = TU(u, v, ukuran, teks, warna);
    // PasangLampu calls Set at once, so the lamp gets its graphic and lit colour first. The colour
    // is read back from the text just drawn, so both agree.
    l->g = t;
    l->c = t->color();
    PasangLampu(l, jenis);
}

void SpeedoLCDBar::LB(float u, float v, float d, std::string_view warna, std::string_view jenis) {
    auto l = std::make_shared<LampuW>();
    Image* img = BU(u, v, d, warna);
    l->g = img;
    l->c = img->color();
    PasangLampu(l, jenis);
}

// A lamp lit by the selected gear, with an optional box behind the label. kunci names the gear
// when the label differs from it, as in F1zr, where "TOP" is bound to "T".
void SpeedoLCDBar::LG(float u, float v, float ukuran, const std::string& teks, std::string_view warna,
                      const char* kunci, const char* kotak, float kotakW, float kotakH) {
    std::shared_ptr<LampuW> latar;
    if (kotak) {
        latar = std::make_shared<LampuW>();
        Image* img = KU(u, v, kotakW, kotakH, kotak);
        latar->g = img;
        latar->c = img->color();
        latar->Set(false);
    }
    auto l = std::make_shared<LampuW>();
    Text* t = TU(u, v, ukuran, teks, warna);
    l->g = t;
    l->c = t->color();
    l->Set(false);
    // Copied into a string because the updater runs long after the arguments are gone. A null
    // kunci makes the label itself the gear to match.
    const std::string gigi = kunci ? kunci : teks;
    const bool atas = gigi == "T";
    _updGaya.push_back([this, l, latar, gigi, atas] {
        bool nyala;
        if (atas) {
            // "T" isn't compared as text: it stands for every gear code from 4 to 99, both
            // included.
            const int k = KodeGigi();
            nyala = k >= 4 && k <= 99;
        } else {
            nyala = dGigi == gigi;
        }
        l->Set(nyala);
        if (latar) latar->Set(nyala);
    });
}

void SpeedoLCDBar::GigiU(float u, float v, float ukuran, std::string_view warna) {
    auto t = std::make_shared<TeksD>();
    t->t = TU(u, v, ukuran, "N", warna);
    _updGaya.push_back([this, t] { t->Set(KodeGigi(), dGigi); });
}

void SpeedoLCDBar::SuhuU(float u, float v, float ukuran, std::string_view warna) {
    auto t = std::make_shared<TeksD>();
    t->t = TU(u, v, ukuran, "", warna);
    _updGaya.push_back([this, t] {
        // The comparison avoids building a new string on runs where the reading hasn't changed.
        if (dSuhu != t->cur) t->Set(dSuhu, std::to_string(dSuhu) + "\u00b0");
    });
}

void SpeedoLCDBar::BarSuhu(float u, float v, float w, float h, int n, std::string_view warna) {
    if (n < 1) return;
    // The floor keeps the division below finite when A() is zero or tiny.
    const float q = std::max(A(), 0.05f);
    const Color nyala = C(warna), puncak = C("#ff3b30");
    auto bar = std::make_shared<BarW>();
    for (int i = 0; i < n; ++i) {
        // Segments stack upward from the bottom. The offset is worked out in size units and
        // divided by q to become a v distance: h = 0.4 and n = 4 give 0.15, 0.05, -0.05 and -0.15
        // before the division. Each fills 70% of its share.
        Image* img = KU(u, v + (h / 2 - (i + 0.5f) * h / n) / q, w, h * 0.7f / n, "#ffffff");
        bar->Tambah(img, i == n - 1 ? puncak : nyala);
    }
    // Same 40..100 range as Suhu01, so bar and needle agree: 70 lights half the scale.
    _updGaya.push_back([this, bar, n] { bar->Set(SegLit(static_cast<float>(dSuhu - 40), 60, n)); });
}

// dial and bensin each carry centre u, centre v and radius. lampu carries the v of the lamp row,
// then the u of its first and last lamp.
void SpeedoLCDBar::F1zr(Vector3 dial, Vector3 bensin, Vector2 merek, Vector3 lampu) {
    const float du = dial.x, dv = dial.y, R = dial.z;
    const float fu = bensin.x, fv = bensin.y, fr = bensin.z;
    const float q = std::max(A(), 0.05f);
    KU(.5f, .17f, 1, A() * .34f, "#c81818");
    BU(du, dv, R * 1.05f, "#3a0808");
    DialInfo d = DU("#f4f6f8", "#f4f6f8", true, du, dv, R, 200, 200, 160, 20, 100, R * .15f, .76f, .14f);
    Pita(d, .95f, 1.08f, {"#f4f6f8"});
    Pita(d, .82f, .88f, {"#2bb6ff", "#2bb6ff", "#ff3b30"});
    D7(du - .015f, dv + .02f / q, R * .6f, R * .11f, 6, "#f4f6f8", true, "#1a1a1a");
    JarumD(d, 160, C("#3b6bff"), false, .95f);
    // The fuel scale runs 0..1 to match Bensin01, and the red start of 999 lies far beyond it.
    DialInfo b = DU("#f4f6f8", "#f4f6f8", false, fu, fv, fr, 150, 120, 1, 1, 999, fr * .2f, .7f, .15f);
    Pita(b, .85f, 1, {"#ff3b30", "#f4f6f8", "#f4f6f8", "#f4f6f8", "#f4f6f8"});
    JarumNilai(b, 1, "#3b6bff", [this] { return Bensin01(); }, .9f);
    TU(fu - fr * .75f, fv + fr * .5f / q, fr * .3f, "E", "#ff3b30");
    TU(fu + fr * .75f, fv + fr * .5f / q, fr * .3f, "F", "#3ee070");
    TU(merek.x, merek.y, .07f, "YAMAHA", "#f4f6f8", true);
    // Four lamps leave three gaps: a row from 0.2 to 0.8 puts them at 0.2, 0.4, 0.6 and 0.8.
    const float lv = lampu.x, l0 = lampu.y, l1 = lampu.z, f = (l1 - l0) / 3;
    LU(l0, lv, .035f, "OIL", "#ff3b30", "");
    LU(l0 + f, lv, .035f, "HI", "#2b8bff", "hi");
    LG(l0 + 2 * f, lv, .05f, "N", "#3ee070");
    LG(l1, lv, .035f, "TOP", "#ff8a1a", "T");
    LU(.05f, .25f, .05f, "<", "#3ee070", "kiri");
    LU(.95f, .25f, .05f, ">", "#3ee070", "kanan");
}

}  // namespace zup::game
