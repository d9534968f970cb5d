// The first two drawn dash designs: the curved bar of segments (BarLengkung)
// and the colour LCD with its lamp test and fuel-economy bar (LcdWarna).
#include <algorithm>
#include <cmath>

#include "game/lights/MotorLightManager.h"
#include "game/lights/SpeedoBantu.h"
#include "game/lights/SpeedoLCDBar.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/text/Clock.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

using speedo::kRad;

// The odometer and trip shown: never below 0.
int utuh(double v) { return std::max(speedo::utuh(v), 0); }

// Minutes since midnight, 0 to 1439: 13:05 gives 785. Callers compare this one number to notice a
// new minute.
int menitHariIni() {
    const DateTime t = Clock::current()->localNow();
    return t.hour() * 60 + t.minute();
}

// True for the first 0.4 s of every 0.8 s. It reads the global time, so everything that blinks by
// it stays in step.
bool kedip() { return std::fmod(Time::time(), 0.8f) < 0.4f; }

// Takes a position from 0 to 1, each upper limit excluded. Of the 40 economy bars, bar 9 (0.23) is
// still in the first band and bar 10 (0.26) is in the second.
Color pita(float f) {
    if (f < 0.25f) return {0.25f, 0.75f, 0.29f, 1};
    if (f < 0.45f) return {0.65f, 0.82f, 0.16f, 1};
    if (f < 0.65f) return SpeedoLCDBar::W_KUNING;
    if (f < 0.85f) return {1, 0.54f, 0.1f, 1};
    return SpeedoLCDBar::W_MERAH;
}

Color alfa(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------
// BarLengkung

void SpeedoLCDBar::BangunIsi(RectTransform* cv, float H) {
    // Shrinks the design below a height of 300 but does not enlarge it. A height of 240 gives k =
    // 0.8 and puts the arc's centre, yb, at -120 + 56 = -64.
    const float k = std::min(H / 300, 1.0f);
    const float yb = -H / 2 + 70 * k;
    Kotak(cv, "Layar", {0, 0}, UkuranLayarHitam(H), warnaLayar);
    const int N = std::max(jumlahSegmen, 0);
    const float r0 = 180 * k;
    for (int i = 0; i < N; ++i) {
        // Spreads the segment middles over 160 degrees from left to right: 40 segments are 4
        // degrees apart, the first at 168 and the last at 12. With N at 0 the loop, and so the
        // division, does not run.
        const float e = 170 - (160.0f / N) * (i + 0.5f);
        // Segments lengthen from 32 to just under 58 (times k). Placing each middle at r0 + L / 2
        // keeps the inner ends on one circle, so only the outer edge flares.
        const float L = 32 * k + 26 * k * std::clamp(static_cast<float>(i) / N, 0.0f, 1.0f);
        const float r = r0 + L / 2;
        // The width is 0.78 of the arc one segment has at r0, which leaves a gap between
        // neighbours. Turning by e - 90 points the long side along the radius.
        segmen.emplace_back(Kotak(cv, "Seg" + std::to_string(i), {std::cos(e * kRad) * r, yb + std::sin(e * kRad) * r},
                                  {r0 * (160.0f / N * kRad) * 0.78f, L}, warnaMati, e - 90));
    }
    const auto teks = [&](const char* nama, const char* isi, Vector2 pos, float ukuran, const Color& c) {
        return Teks(cv, nama, pos, ukuran, isi, TextAlignment::Center, c);
    };
    txtSpeed = teks("Speed", "0", {0, yb + 62 * k}, 110 * k, warnaNyala);
    teks("Unit", "km/h", {0, yb}, 30 * k, warnaMati * 1.9f);
    // Index 0 is the lowest bar; UpdateBar() fills upwards from it and blinks it when fuel is low.
    for (int i = 0; i < 6; ++i)
        bensin.emplace_back(Kotak(cv, "Bensin" + std::to_string(i), {-266, yb + 22 * k * i}, {30, 15 * k}, warnaNyala));
    teks("E", "E", {-266, -H / 2 + 40 * k}, 24 * k, warnaNyala);
    const float atas = H / 2 - 30 * k;
    txtKiri = teks("SeinKiri", "<", {-260, atas}, 48 * k, warnaMati);
    txtKanan = teks("SeinKanan", ">", {260, atas}, 48 * k, warnaMati);
    txtHi = teks("HI", "HI", {-190, atas}, 30 * k, warnaMati);
    txtIss = teks("ISS", "ISS", {185, atas}, 30 * k, warnaMati);
    txtEco = teks("ECO", "ECO", {230, -H / 2 + 150 * k}, 30 * k, warnaMati);
    txtJam = teks("Jam", "00:00", {220, -H / 2 + 100 * k}, 40 * k, warnaNyala);
    txtOdo = teks("Odo", "ODO 0", {-90, -H / 2 + 26 * k}, 32 * k, warnaNyala);
    txtTrip = teks("Trip", "A 0.0", {150, -H / 2 + 26 * k}, 32 * k, warnaNyala);
}

void SpeedoLCDBar::UpdateBar() {
    const int N = static_cast<int>(segmen.size());
    const int n = SegLit(tampil, skalaMaks, N);
    if (n != nyalaSebelum) {
        nyalaSebelum = n;
        for (int i = 0; i < N; ++i) {
            Image* s = segmen[i].get();
            if (!s) continue;
            // The last ten segments warn by position: of 40 lit ones, 30 to 34 are orange and 35
            // to 39 red.
            s->setColor(i >= n ? warnaMati : i < N - 10 ? warnaNyala : i < N - 5 ? warnaOranye : warnaMerah);
        }
    }
    const int kmh = Mathf::roundToInt(tampil);
    if (kmh != angkaSebelum) {
        angkaSebelum = kmh;
        if (Text* t = txtSpeed.get()) t->setText(std::to_string(kmh));
    }
    const int odo = utuh(odoKm);
    if (odo != odoSebelum) {
        odoSebelum = odo;
        if (Text* t = txtOdo.get()) t->setText("ODO " + std::to_string(odo));
    }
    // Compared in tenths with the rest cut off: 12.37 km gives 123 and shows "A 12.3".
    const int trip = utuh(tripKm * 10);
    if (trip != tripSebelum) {
        tripSebelum = trip;
        if (Text* t = txtTrip.get()) t->setText("A " + NumberFormat::format(trip / 10.0, "0.0"));
    }
    // Rounding up keeps a bar until the tank is empty: 0.01 gives 1 bar, 0.5 gives 3.
    const int h = static_cast<int>(std::ceil(std::clamp(bensinSisa, 0.0f, 1.0f) * 6));
    const bool kd = kedip();
    // The blink phase enters the key only at one bar or none, so a low tank repaints with each
    // blink and a fuller one only when its count changes. Three bars give 6; one bar alternates
    // between 2 and 3.
    const int kunciBensin = h * 2 + (h <= 1 && kd ? 1 : 0);
    if (kunciBensin != bensinSebelum) {
        bensinSebelum = kunciBensin;
        for (int i = 0; i < static_cast<int>(bensin.size()); ++i) {
            const bool nyala = i == 0 && h <= 1 ? kd : i < h;
            if (Image* b = bensin[i].get()) b->setColor(nyala ? warnaNyala : warnaMati);
        }
    }
    const int menit = menitHariIni();
    if (menit != menitSebelum) {
        menitSebelum = menit;
        std::string jam = "00:00";
        // Minute 785 yields 1, 3, 0 and 5, shown as "13:05". The last digit needs no % 60 because
        // 60 is a multiple of 10.
        jam[0] = static_cast<char>('0' + menit / 600 % 10);
        jam[1] = static_cast<char>('0' + menit / 60 % 10);
        jam[3] = static_cast<char>('0' + menit % 60 / 10);
        jam[4] = static_cast<char>('0' + menit % 10);
        if (Text* t = txtJam.get()) t->setText(jam);
    }
    const MotorLightManager* l = lampu.get();
    Warnai(txtIss.get(), kmh < 1, warnaHijau);
    Warnai(txtEco.get(), kmh >= 6 && kmh <= 59, warnaHijau);
    // Without a lamp manager the headlight and signal lamps show as off.
    Warnai(txtHi.get(), l && l->headlightOn, warnaBiru);
    Warnai(txtKiri.get(), l && l->SeinKiriNyala(), warnaOranye);
    Warnai(txtKanan.get(), l && l->SeinKananNyala(), warnaOranye);
}

// ---------------------------------------------------------------------------
// LcdWarna

void SpeedoLCDBar::BangunWarna(RectTransform* cv, float H) {
    Kotak(cv, "Layar", {0, 0}, UkuranLayarHitam(H), W_HITAM);
    RectTransform* isi = RectTransform::create("IsiWarna", &cv->transform());
    isi->gameObject().setLayer(cv->gameObject().layer());
    isi->setSizeDelta({W_DESAIN, H_DESAIN});
    // One scale on the container fits the whole design to a lower screen, so the positions below
    // stay in design units.
    const float sk = std::min(1.0f, H / H_DESAIN);
    isi->transform().setLocalScale({sk, sk, sk});
    _isiW = isi;

    Garis(300, 40, 560, 3, {0.35f, 0.38f, 0.4f, 1});
    _wKiri = TeksW(115, 20, 30, "<", W_HIJAU);
    _wSmart = TeksW(210, 20, 20, "SMART", W_ORANYE);
    _wFi = TeksW(300, 20, 20, "FI", W_ORANYE);
    _wIss = TeksW(390, 20, 20, "ISS", W_HIJAU);
    _wKanan = TeksW(485, 20, 30, ">", W_HIJAU);
    _wWarnaBensin = {W_MERAH,  {1, 0.35f, 0.12f, 1},     {1, 0.54f, 0.1f, 1},      {1, 0.7f, 0.1f, 1},
                     W_KUNING, {0.89f, 0.86f, 0.12f, 1}, {0.72f, 0.85f, 0.16f, 1}, {0.56f, 0.82f, 0.23f, 1}};
    _wBensin.clear();
    for (int i = 0; i < 8; ++i) {
        // Bar 0 is the shortest and sits by the E; adding w / 2 lines up the left edges at 30.
        const float w = 12 + 2.0f * i;
        _wBensin.emplace_back(KotakW(30 + w / 2, 164 - 14.0f * i, w, 9, _wWarnaBensin[i]));
    }
    TeksW(20, 70, 16, "F", W_KUNING);
    TeksW(22, 150, 18, "E", W_MERAH);
    _wBesar.clear();
    for (float x : {62.0f, 136.0f, 210.0f}) _wBesar.push_back(BuatSeg7(x, 54, 62, 112, 15, W_MERAH));
    TeksW(310, 62, 26, "km/h", W_BIRU);
    KotakW(392, 62, 100, 18, Redup(W_MERAH));
    TeksW(392, 62, 14, "OIL CHANGE", W_HITAM);
    _wJam.clear();
    for (float x : {452.0f, 476.0f, 508.0f, 532.0f}) _wJam.push_back(BuatSeg7(x, 46, 20, 34, 5, W_KUNING));
    _wTitikDua = {KotakW(503, 56, 4, 4, W_KUNING), KotakW(501, 71, 4, 4, W_KUNING)};
    TeksW(368, 96, 15, "TOTAL", W_BIRU);
    TeksW(420, 96, 15, "TRIP", Redup(W_BIRU));
    TeksW(500, 96, 15, "AVG", Redup(W_BIRU));
    for (const auto& [x, huruf] : {std::pair{450.0f, "A"}, std::pair{467.0f, "B"}}) {
        KotakW(x, 96, 14, 16, Redup(W_BIRU));
        TeksW(x, 96, 13, huruf, W_HITAM);
    }
    // Six digits for whole kilometres, then a seventh at index 6 behind the decimal point, which
    // is used only in the lamp test.
    _wOdo.clear();
    for (int i = 0; i < 6; ++i) _wOdo.push_back(BuatSeg7(348 + 25.0f * i, 106, 20, 34, 5, W_ORANYE));
    _wOdo.push_back(BuatSeg7(503, 106, 20, 34, 5, W_ORANYE));
    _wDp = KotakW(497, 138, 4, 4, Redup(W_ORANYE));
    TeksW(548, 114, 18, "V", Redup(W_MERAH));
    TeksW(554, 136, 15, "km", W_BIRU);
    KotakW(296, 150, 46, 15, W_BIRU);
    TeksW(296, 150, 12, "km/L", W_HITAM);
    _wBar.clear();
    _wWarnaBar.clear();
    for (int i = 0; i < 40; ++i) {
        // Heights grow from 9 to about 16; subtracting h / 2 from 160 stands all the bars on one
        // base line.
        const float h = 9 + 0.18f * i;
        _wWarnaBar.push_back(pita(i / 39.0f));
        _wBar.emplace_back(KotakW(322 + 6.5f * i, 160 - h / 2, 4.4f, h, _wWarnaBar.back()));
    }
    Garis(448, 163, 262, 2, W_BIRU);
    const std::pair<float, const char*> skala[] = {{322, "0"}, {386, "20"}, {450, "40"}, {514, "60"}, {572, "80"}};
    const Color warnaSkala[] = {W_BIRU, {0.25f, 0.75f, 0.29f, 1}, W_KUNING, {1, 0.54f, 0.1f, 1}, W_MERAH};
    for (int i = 0; i < 5; ++i) TeksW(skala[i].first, 173, 11, skala[i].second, warnaSkala[i]);

    // Starts the lamp test: UpdateWarna() leaves the parts as drawn here for 1.5 s.
    _mulaiWarna = Time::time();
    _tesNyala = true;
    _barSebelum = _kedipSebelum = -1;
    _kmL = 0;
    // Starting from the current speed avoids a false burst of acceleration in the first update.
    _tampilSebelum = tampil;
}

void SpeedoLCDBar::UpdateWarna() {
    if (_wBesar.empty()) return;
    // The lower limit keeps the division by dt finite when the frame time is 0.
    const float dt = std::max(Time::deltaTime(), 0.0001f);
    const float v = tampil;
    float c = 0;
    if (v >= 1) {
        const float a = (v - _tampilSebelum) / dt;
        // a is in km/h per second. Slowing by more than 2 counts as the full 80. A steady 40 km/h
        // gives 62 - 10 = 52, and gaining 10 per second at that speed gives 22.
        c = a < -2 ? 80.0f : std::clamp(62 - 3 * a - 0.25f * v, 6.0f, 80.0f);
    }
    // Moves part of the way to the target each frame. The clamp makes a frame of 0.4 s or longer
    // land on the target instead of overshooting.
    _kmL += std::clamp(2.5f * dt, 0.0f, 1.0f) * (c - _kmL);
    _tampilSebelum = v;
    // The economy value above keeps running during the lamp test, so it has had time to settle
    // before the bar first shows it.
    if (Time::time() - _mulaiWarna < 1.5f) return;
    if (_tesNyala) {
        _tesNyala = false;
        // No clock minute, bar count, odometer or fuel key equals -1, so those groups are redrawn
        // once from their lamp test look.
        _barSebelum = _kedipSebelum = menitSebelum = bensinSebelum = angkaSebelum = odoSebelum = -1;
        if (_wOdo.size() > 6) SetDigit(_wOdo[6], -1);
        if (Image* dp = _wDp.get()) dp->setColor(Redup(W_ORANYE));
        if (Text* t = _wSmart.get()) t->setColor(Redup(W_ORANYE));
        if (Text* t = _wFi.get()) t->setColor(Redup(W_ORANYE));
    }
    const int kmh = Mathf::roundToInt(v);
    if (kmh != angkaSebelum) {
        angkaSebelum = kmh;
        TampilAngka(_wBesar, kmh, 3);
    }
    const int menit = menitHariIni();
    if (menit != menitSebelum && _wJam.size() == 4) {
        menitSebelum = menit;
        const int j = menit / 60, m = menit % 60;
        // Before ten o'clock, -1 takes the place of the leading zero: 9:05 sends -1, 9, 0, 5.
        SetDigit(_wJam[0], j < 10 ? -1 : j / 10);
        SetDigit(_wJam[1], j % 10);
        SetDigit(_wJam[2], m / 10);
        SetDigit(_wJam[3], m % 10);
    }
    const bool kd = kedip();
    if (static_cast<int>(kd) != _kedipSebelum) {
        _kedipSebelum = kd;
        for (const Ref<Image>& r : _wTitikDua)
            if (Image* t = r.get()) t->setColor(kd ? W_KUNING : Redup(W_KUNING));
    }
    // Six digits are shown, so the reading wraps: 1234567 becomes 234567.
    const int odo = utuh(odoKm) % 1000000;
    if (odo != odoSebelum) {
        odoSebelum = odo;
        TampilAngka(_wOdo, odo, 6);
    }
    // Each bar is worth 2 km/L: a value of 52 lights 26 of the 40.
    const int bar = std::clamp(Mathf::roundToInt(_kmL / 80 * 40), 0, 40);
    if (bar != _barSebelum) {
        _barSebelum = bar;
        for (int i = 0; i < static_cast<int>(_wBar.size()); ++i)
            if (Image* b = _wBar[i].get()) b->setColor(alfa(_wWarnaBar[i], i < bar ? 1.0f : 0.1f));
    }
    const int o = static_cast<int>(std::ceil(std::clamp(bensinSisa, 0.0f, 1.0f) * 8));
    // Blinking enters the key only at zero bars, and since the count is rounded up, that means no
    // fuel at all; bar 0 then blinks.
    const int kunci = o * 2 + (o == 0 && kd ? 1 : 0);
    if (kunci != bensinSebelum) {
        bensinSebelum = kunci;
        for (int i = 0; i < static_cast<int>(_wBensin.size()); ++i) {
            const bool nyala = o == 0 && i == 0 ? kd : i < o;
            if (Image* b = _wBensin[i].get()) b->setColor(alfa(_wWarnaBensin[i], nyala ? 1.0f : 0.1f));
        }
    }
    const MotorLightManager* l = lampu.get();
    Lampu(_wIss.get(), kmh < 1, W_HIJAU);
    Lampu(_wKiri.get(), l && l->SeinKiriNyala(), W_HIJAU);
    Lampu(_wKanan.get(), l && l->SeinKananNyala(), W_HIJAU);
}

}  // namespace zup::game
