/*
 * Lights the headlight meshes on both sides from a clock that runs at the LED strip's step speed.
 * update advances the clock, and when the picture interval has passed it copies the strip's
 * settings into pola, warna, sat and terang and draws both sides from them. Hitung computes
 * brightness and colour from those fields, position and time, so no animation state carries over
 * between pictures. Pasang reduces the result to an integer key and writes to a mesh when cache_
 * holds a different one, so cache_ has to be emptied together with the property blocks.
 */
#include "game/lights/LampuDepanAnimator.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/lights/KolongAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

// Brightness steps. The count must stay below 32, because Pasang gives the level the lowest five
// bits of the key.
constexpr int kTingkat = 24;

float c01(float v) { return Mathf::clamp01(v); }

float mulus(float v) { return v * v * (3 - 2 * v); }

Color kali(const Color& c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a * k}; }

}  // namespace

// floor wraps negative values upward, so -0.25 gives 0.75; the ring patterns rely on this when the
// head is behind x.
float LampuDepanAnimator::Frac(float v) { return v - std::floor(v); }

// Triangle wave with period 2: 0 gives 0, 1 gives 1, 1.5 gives 0.5 and 2 is back at 0.
float LampuDepanAnimator::Bolak(float v) {
    const float y = 2 * Frac(v / 2);
    return y <= 1 ? y : 2 - y;
}

// Soft bump that is 1 at d = 0, 0.5 at half of w and 0 from w outward. w must not be 0.
float LampuDepanAnimator::Pita(float d, float w) { return mulus(c01(1 - std::abs(d) / w)); }

// Shortest way round a circle of length 1, for positions in 0..1: 0.95 and 0.05 are 0.1 apart, not
// 0.9.
float LampuDepanAnimator::JarakCincin(float a, float b) {
    const float d = std::abs(a - b);
    return std::min(d, 1 - d);
}

Color LampuDepanAnimator::Hue(float h, float v) const { return Color::hsvToRgb(Frac(h), sat, terang * v, true); }

void LampuDepanAnimator::onEnable() {
    mpb_.clear();
    // With no remembered keys the first picture writes to all meshes, dark ones included. A strip
    // that is already assigned is kept.
    cache_.clear();
    cariSumber = !sumber;
}

void LampuDepanAnimator::onDisable() { MatiinSemua(); }

void LampuDepanAnimator::MatiinSemua() {
    const auto lepas = [](const Ref<MeshRenderer>& m) {
        if (MeshRenderer* r = m.get()) r->clearPropertyBlock();
    };
    for (const Sisi* s : {&kiri, &kanan}) {
        for (const auto& m : s->alis) lepas(m);
        for (const auto& m : s->sirip) lepas(m);
        for (const auto& m : s->cincin) lepas(m);
        lepas(s->lensa);
        for (const auto& m : s->lensaLain) lepas(m);
    }
    // Without this, an element whose next key equals the old one would be skipped and stay on its
    // bare material.
    cache_.clear();
}

void LampuDepanAnimator::update() {
    const float dt = Time::deltaTime();
    const KolongAnimator* k = sumber.get();
    // A step delay of 0.08 runs at speed 1 and 0.04 at speed 2; the 0.01 floor caps the speed at
    // 8.
    const float laju = k ? 0.08f / std::max(k->stepDelay, 0.01f) : 1.0f;
    waktu += laju * dt;
    jeda += dt;
    // The clock above has already moved, so skipped frames lower the picture rate but not the
    // animation speed.
    if (jeda < 1.0f / updatePerDetik) return;
    jeda = 0;
    if (cariSumber) Cari();
    Ambil();
    Terapkan(waktu);
}

// The strip is the first one of the bike this headlight belongs to.
void LampuDepanAnimator::Cari() {
    MotorModManager* mm = getComponentInParent<MotorModManager>(true);
    // cariSumber stays set here, so the search repeats at the next picture until a manager is
    // found.
    if (!mm) return;
    cariSumber = false;
    KolongAnimator* k = mm->getComponentInChildren<KolongAnimator>(false);
    if (!k) k = mm->getComponentInChildren<KolongAnimator>(true);
    sumber = k;
}

void LampuDepanAnimator::Ambil() {
    const KolongAnimator* k = sumber.get();
    // A forced pattern wins over the strip's, and without a strip the moving rainbow, 15, is used.
    // The clamp matches the cases in Hitung.
    pola = std::clamp(paksaPola >= 0 ? paksaPola : (k ? k->currentPattern : 15), 0, 19);
    warna = k ? k->kolongColor : Color::white();
    sat = k ? k->rgbSaturation : 1.0f;
    terang = k ? k->rgbBrightness : 1.0f;
}

void LampuDepanAnimator::TerapkanSekali(int p, float t, const Color& w) {
    pola = std::clamp(p, 0, 19);
    warna = w;
    sat = terang = 1;
    Terapkan(t);
}

void LampuDepanAnimator::Terapkan(float t) {
    ++gambar_;
    GambarSisi(kiri, 0, t);
    GambarSisi(kanan, 1, t);
}

void LampuDepanAnimator::GambarSisi(const Sisi& s, int idx, float t) {
    const int n = static_cast<int>(s.alis.size());
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the end segments at exactly 0 and 1; a single segment would
        // divide 0 by 0, so it gets 0.
        const float x = n == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1);
        const Hasil h = Hitung(idx, Jenis::Pita, x, i, t);
        Pasang(s.alis[static_cast<size_t>(i)].get(), h.terang, h.warna);
    }
    for (size_t i = 0; i < s.sirip.size(); ++i) {
        const float x = i < s.siripPos.size() ? s.siripPos[i] : 0.5f;
        // Gives the fin the index of the nearest segment, so it blinks with it in pattern 13: x =
        // 0.5 on 5 segments gives 2.
        const int indeks = Mathf::roundToInt(x * static_cast<float>(std::max(n - 1, 1)));
        const Hasil h = Hitung(idx, Jenis::Pita, x, indeks, t);
        Pasang(s.sirip[i].get(), h.terang, h.warna);
    }
    const int m = static_cast<int>(s.cincin.size());
    float jumlah = 0;
    Color campur{0, 0, 0, 0};
    for (int i = 0; i < m; ++i) {
        // The ring closes on itself, so it divides by m: 4 elements sit at 0, 0.25, 0.5 and 0.75,
        // and 1 would be the first again.
        const float x = static_cast<float>(i) / static_cast<float>(m);
        const Hasil h = Hitung(idx, Jenis::Cincin, x, i, t);
        jumlah += h.terang;
        campur = campur + kali(h.warna, h.terang);
        Pasang(s.cincin[static_cast<size_t>(i)].get(), h.terang, h.warna);
    }
    bool adaLensa = s.lensa.get() != nullptr;
    for (const auto& l : s.lensaLain) adaLensa = adaLensa || l.get();
    if (!adaLensa) return;
    // The lens follows the ring's mean, so the ring must be computed first: half the ring fully
    // lit gives 0.5 and a lens at 0.35. Its colour is the brightness-weighted average.
    const float rata = m > 0 ? jumlah / static_cast<float>(m) : 0.0f;
    const float b = 0.7f * rata;
    const Color c = rata > 0.001f ? kali(campur, 1.0f / std::max(jumlah, 0.001f)) : Color{0, 0, 0, 1};
    Pasang(s.lensa.get(), b, c);
    for (const auto& l : s.lensaLain) Pasang(l.get(), b, c);
}

LampuDepanAnimator::Hasil LampuDepanAnimator::Hitung(int s, Jenis jenis, float x, int i, float t) const {
    const bool pita = jenis == Jenis::Pita;
    const float d = Frac(t / 1.3f);
    // 0 at the ring's start and 1 opposite it, so a test of h against a growing limit fills both
    // halves at once.
    const float h = 2 * std::min(x, 1 - x);
    float b = 0;
    Color c = warna;
    const auto nyala = [](bool on) { return on ? 1.0f : 0.0f; };
    switch (pola) {
        case 0:
        case 1:
        case 16: {
            const float dd = pola == 1 ? 1 - d : d;
            // The centre travels from -0.15 to 1.15, so the bump slides in and out at the ends
            // instead of jumping.
            b = pita ? Pita(x - (1.3f * dd - 0.15f), 0.16f) : Pita(JarakCincin(x, dd), 0.14f);
            if (pola == 16) c = Hue(0.17f * std::floor(t / 1.3f) + 0.1f * d, 1);
            break;
        }
        case 2:
        case 3: {
            const float xx = pola == 3 ? 1 - x : x;
            if (pita) {
                const float L = 1.35f * d;
                b = xx <= L ? std::exp(-5 * (L - xx)) : 0.0f;
            } else {
                b = pola == 2 ? std::exp(-6 * Frac(d - x)) : std::exp(-6 * Frac(x - (1 - d)));
            }
            break;
        }
        case 4:
        case 5: {
            const float f = Frac(t / 2.4f);
            if (pita) {
                const float xx = pola == 5 ? 1 - x : x;
                const float v = c01(f / 0.4f);
                // The factor 12 gives the filling edge a soft width of 1/12. At v = 0 the formula
                // would already light x = 0, hence the separate test.
                b = v == 0 ? 0.0f : c01((v - xx) * 12 + 1);
            } else {
                const float w = c01((f - 0.3f) / 0.3f);
                b = nyala(h <= w && w > 0);
            }
            if (f >= 0.85f) b *= c01(1 - (f - 0.85f) / 0.1f);
            break;
        }
        case 6: {
            const float u = Frac(t / 3.6f);
            if (pita) {
                b = nyala(x <= c01(u / 0.3f) && u > 0.005f);
            } else {
                const float w = c01((u - 0.3f) / 0.2f);
                b = nyala(h <= w && w > 0);
            }
            // Two blinks close the cycle, lit at about 0.80 to 0.83 and 0.86 to 0.89, then dark
            // until it restarts.
            if (u > 0.8f) b *= nyala(u < 0.92f && Frac((u - 0.8f) / 0.06f) < 0.5f);
            break;
        }
        case 7: {
            const float f = Frac(t / 2.4f);
            const float F = f < 0.35f ? 1.0f : 1 - std::min((f - 0.35f) / 0.45f, 1.0f);
            b = F <= 0.001f ? 0.0f : nyala(pita ? x <= F : h <= F);
            break;
        }
        case 8: {
            const bool genap = static_cast<int64_t>(std::floor(t / 0.45f)) % 2 == 0;
            b = nyala(s == 0 ? genap : !genap);
            break;
        }
        case 9:
        case 11: {
            const float B = Bolak(t / (pola == 9 ? 1.3f : 1.6f));
            const float wp = pola == 9 ? 0.16f : 0.3f, wc = pola == 9 ? 0.14f : 0.25f;
            // Two mirrored points on the ring meet at 0 and 0.5, where their sum can exceed 1; the
            // clamp at the end handles that.
            b = pita ? Pita(x - B, wp) : Pita(JarakCincin(x, B / 2), wc) + Pita(JarakCincin(x, 1 - B / 2), wc);
            break;
        }
        case 10: {
            const float e = Frac(t / 1.2f);
            const bool sisiIni = s == 0 ? e < 0.5f : e >= 0.5f;
            const float g = Frac(2 * e);
            // Four pulses fit in a side's half, and g < 0.75 drops the last, leaving three flashes
            // and a pause.
            b = nyala(sisiIni && g < 0.75f && Frac(4 * g) < 0.5f);
            break;
        }
        case 12: {
            const float e = Frac(t / 1.2f);
            b = e < 0.1f ? 1 - 3 * e : e < 0.2f ? 0.0f : e < 0.3f ? 1 - 3 * (e - 0.2f) : 0.0f;
            break;
        }
        case 13: b = nyala((static_cast<int64_t>(std::floor(t / 0.18f)) + i) % 2 == 0); break;
        case 14: b = nyala(Frac(2 * t) < 0.5f); break;
        case 15:
            b = 1;
            c = pita ? Hue(0.7f * x - 0.35f * t, 1) : Hue(x + 0.35f * t, 1);
            break;
        case 17:
            b = (std::sin(2.2f * t) * 0.5f + 0.5f) * 0.65f + 0.35f;
            c = Hue(0.12f * t, 1);
            break;
        case 18: {
            const float u = Frac(t / 1.8f);
            // Six slots: two for side 0, two for side 1, two for both, with two flashes per slot.
            // The min covers u rounding up to 1.
            const int k = std::min(static_cast<int>(6 * u), 5);
            const bool sisiIni = k >= 4 || (s == 0 ? k <= 1 : (k == 2 || k == 3));
            b = nyala(sisiIni && Frac(12 * u) < 0.55f);
            const Color p = s == 0 ? POLISI_BIRU : POLISI_MERAH;
            c = Color{p.r * terang, p.g * terang, p.b * terang, 1};
            break;
        }
        case 19: {
            const float L = 1.35f * d;
            float v;
            if (pita) {
                v = L - x;
                b = x <= L ? std::exp(-4 * v) : 0.0f;
            } else {
                v = Frac(d - x);
                b = std::exp(-5 * v);
            }
            c = Hue(0.3f * t + 0.8f * v, 1);
            break;
        }
        default: break;
    }
    return Hasil{c01(b), c};
}

bool LampuDepanAnimator::Pasang(MeshRenderer* mesh, float b, const Color& c) {
    if (!mesh) return false;
    const int level = Mathf::roundToInt(c01(b) * kTingkat);
    const auto q = [](float v) { return Mathf::roundToInt(c01(v) * 31); };
    // Packs the level and three 5-bit channels into separate bit ranges. Level 0 gives key 0
    // whatever the colour, so a dark mesh is not rewritten while its hue moves.
    const int kunci = level == 0 ? 0 : level + 32 * q(c.r) + 1024 * q(c.g) + 32768 * q(c.b);
    const auto id = static_cast<uint32_t>(mesh->instanceId());
    auto it = cache_.find(id);
    if (it != cache_.end() && it->second == kunci) return false;
    if (it == cache_.end()) cache_.emplace(id, kunci);
    else it->second = kunci;
    ++tulis_;
    if (kunci == 0) {
        mesh->clearPropertyBlock();
        return true;
    }
    // Uses the rounded level rather than b, so what is shown depends on the step stored in the
    // key.
    const float f = static_cast<float>(level) / kTingkat;
    // The block always holds these two names, so writing them reuses its storage.
    mpb_.setColor(BaseColor, SUSU + (c - SUSU) * f);
    mpb_.setColor(EmissionColor, kali(c, f * intensitas));
    mesh->setPropertyBlock(mpb_);
    return true;
}

int LampuDepanAnimator::Kunci(const MeshRenderer* mesh) const {
    if (!mesh) return 0;
    auto it = cache_.find(static_cast<uint32_t>(mesh->instanceId()));
    return it == cache_.end() ? 0 : it->second;
}

}  // namespace zup::game
