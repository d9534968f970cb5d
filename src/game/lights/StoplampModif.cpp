/*
 * Lights a bike's modified brake lamp: glow on the brake, running-light and turn-signal renderers,
 * plus a small animated pixel screen. Each update asks the lamp manager found on enabling for the
 * brake and signal state, and the lamps are rewritten only when that state changes. The screen
 * runs on its own clock at a limited rate: an animation is picked, a key for its current frame is
 * compared with the last one, and on a difference the pixels are drawn into `_buf` and uploaded to
 * the texture. The renderers are changed through one reused property block, which is filled from
 * the renderer before each write.
 */
#include "game/lights/StoplampModif.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/lights/MotorLightManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RendererVisibility.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

namespace zup::game {

const std::array<const char*, StoplampModif::JUMLAH_ANIM> StoplampModif::NAMA_ANIM = {
    "Mata", "Teks", "Love Detak", "Hujan Love", "Love Isi", "Oyen", "Oyen Bobo", "Emoji", "Parade Emoji"};
// Playing order when no single animation is chosen. It holds each number from 0 to 8 once, and
// their durations add up to one full round.
const std::array<int, StoplampModif::JUMLAH_ANIM> StoplampModif::PLAYLIST = {0, 2, 5, 7, 1, 3, 8, 6, 4};
const std::array<StoplampModif::Warna, 5> StoplampModif::WARNA_LOVE = {
    Warna{255, 10, 45, 255}, Warna{255, 80, 150, 255}, Warna{255, 150, 200, 255}, Warna{200, 40, 255, 255},
    Warna{255, 40, 90, 255}};

// Copies references and settings but no runtime state. Sharing `_tex` would make two lamps draw
// into one screen, so a copy starts without it and onEnable builds its own. A new setting has to
// be added to this list by hand.
StoplampModif::StoplampModif(const StoplampModif& o)
    : Behaviour(o),
      remRenderers(o.remRenderers),
      remWarnaDiam(o.remWarnaDiam),
      remIntensitasDiam(o.remIntensitasDiam),
      remWarna(o.remWarna),
      remIntensitas(o.remIntensitas),
      drlRenderer(o.drlRenderer),
      drlWarnaDiam(o.drlWarnaDiam),
      drlIntensitasDiam(o.drlIntensitasDiam),
      seinKiri(o.seinKiri),
      seinKanan(o.seinKanan),
      seinWarna(o.seinWarna),
      seinIntensitas(o.seinIntensitas),
      layarRenderer(o.layarRenderer),
      teksDefault(o.teksDefault),
      layarIntensitas(o.layarIntensitas),
      fpsLayar(o.fpsLayar),
      animasi(o.animasi) {}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int StoplampModif::Bulat(double v) { return static_cast<int>(std::nearbyint(v)); }

// Stays positive for negative x, so Mod(-1, 10) is 9. Rounding can make the result equal d itself,
// which is why callers clamp it and handle the upper end.
double StoplampModif::Mod(double x, double d) { return x - d * std::floor(x / d); }

double StoplampModif::Frac(double x) { return x - std::floor(x); }

double StoplampModif::C01(double v) { return std::clamp(v, 0.0, 1.0); }

void StoplampModif::onEnable() {
    _mpb.clear();
    CariLampuMotor();
    // -1 matches no real state, so the first update writes the brake and signal lamps whatever
    // they are.
    _stateLama = -1;
    _seinLama = -1;
    TerapkanRem(false);
    if (layarRenderer) SiapkanLayar();
}

void StoplampModif::onDestroy() { _tex.reset(); }

// The bike's lamp manager: below the nearest part manager above, else the nearest above.
void StoplampModif::CariLampuMotor() {
    _mlm = nullptr;
    if (MotorModManager* mm = getComponentInParent<MotorModManager>(true))
        _mlm = mm->gameObject().getComponentInChildren<MotorLightManager>(true);
    if (!_mlm) _mlm = getComponentInParent<MotorLightManager>(true);
}

namespace {

// A missing or disabled manager counts as no braking and no signals.
bool hitung(const Ref<MotorLightManager>& m) { return m && m->isActiveAndEnabled(); }

Color kali(const Color& c, float f) { return Color{c.r * f, c.g * f, c.b * f, c.a * f}; }

}  // namespace

void StoplampModif::update() {
    const bool rem = DevPaksaRem || (hitung(_mlm) && _mlm->IsBraking());
    if ((rem ? 1 : 0) != _stateLama) {
        _stateLama = rem ? 1 : 0;
        TerapkanRem(rem);
    }
    if (layarRenderer) UpdateLayar(rem);
    if (!seinKiri.empty() || !seinKanan.empty()) UpdateSein();
}

// The running light takes the brake colour while braking and returns to its own idle colour
// afterwards.
void StoplampModif::TerapkanRem(bool rem) {
    const Color nyala = kali(remWarna, remIntensitas);
    for (const auto& r : remRenderers) SetEmisi(r.get(), rem ? nyala : kali(remWarnaDiam, remIntensitasDiam));
    if (drlRenderer) SetEmisi(drlRenderer.get(), rem ? nyala : kali(drlWarnaDiam, drlIntensitasDiam));
}

void StoplampModif::UpdateSein() {
    const bool kiri = hitung(_mlm) && _mlm->SeinKiriNyala();
    const bool kanan = hitung(_mlm) && _mlm->SeinKananNyala();
    // Left is 1, right is 2 and both together 3, so one comparison detects a change on either
    // side.
    const int bits = (kiri ? 1 : 0) + 2 * (kanan ? 1 : 0);
    if (bits == _seinLama) return;
    _seinLama = bits;
    const Color nyala = kali(seinWarna, seinIntensitas);
    const Color gelap{0, 0, 0, 1};
    for (const auto& r : seinKiri) SetEmisi(r.get(), kiri ? nyala : gelap);
    for (const auto& r : seinKanan) SetEmisi(r.get(), kanan ? nyala : gelap);
}

// Other overrides on the renderer (the screen's map, a paint colour) survive.
void StoplampModif::SetEmisi(MeshRenderer* r, const Color& c) {
    if (!r) return;
    r->getPropertyBlock(_mpb);
    _mpb.setColor(EmissionColorId, c);
    r->setPropertyBlock(_mpb);
}

void StoplampModif::siapkanBuffer() {
    if (_buf.size() != static_cast<size_t>(TW * TH)) _buf.assign(TW * TH, HITAM);
}

namespace {

std::u16string teksBesar(const std::string& s) { return Utf16::fromUtf8(StringUtil::toUpperInvariant(s)); }

}  // namespace

void StoplampModif::SiapkanLayar() {
    if (!_tex) {
        _tex = std::make_shared<Texture2D>(TW, TH, false);
        _tex->setFilterMode(FilterMode::Point);
        _tex->setWrapMode(WrapMode::Clamp);
        _tex->setName("SL_LayarRuntime");
    }
    siapkanBuffer();
    const PreferenceStore& p = PreferenceStore::shared();
    // An empty stored text falls back like a missing one: first to `teksDefault`, then to "ZUP".
    std::string teks = p.getString(KEY_TEKS, teksDefault);
    if (teks.empty()) teks = teksDefault;
    if (teks.empty()) teks = "ZUP";
    _teks = teksBesar(teks);
    // A choice set on the component beats the stored one; -1 from both leaves the playlist
    // running.
    _animPilih = animasi >= 0 ? animasi : p.getInt(KEY_ANIM, -1);
    _jedaLayar = 0;
    _t = 0;
    // No frame key can have this value, so the draw below always happens.
    _kunciLama = INT64_MIN;
    GambarLayar(false);
    if (MeshRenderer* r = layarRenderer.get()) {
        const float l = layarIntensitas;
        r->getPropertyBlock(_mpb);
        _mpb.setTexture(EmissionMapId, _tex);
        _mpb.setColor(EmissionColorId, Color{l, l, l, l});
        r->setPropertyBlock(_mpb);
    }
}

void StoplampModif::UpdateLayar(bool rem) {
    const double dt = Time::deltaTime();
    // The clock runs on while the screen is out of view, so the animation comes back at the
    // current moment rather than where it was last drawn.
    _t += dt;
    _jedaLayar -= dt;
    if (_jedaLayar > 0) return;
    _jedaLayar = 1.0 / std::max(static_cast<double>(fpsLayar), 1.0);
    if (MeshRenderer* r = layarRenderer.get(); r && RendererVisibility::seen(*r)) GambarLayar(rem);
}

double StoplampModif::Durasi(int a) const {
    switch (a) {
        case A_MATA: return 7;
        // The text scrolls 12 columns a second from column 63 until its 6 columns per character
        // have left: "ZUP" needs (18 + 63) / 12 = 6.75 seconds.
        case A_TEKS: return _teks.empty() ? 6.75 : (6.0 * static_cast<double>(_teks.size()) + 63) / 12;
        case A_LOVE_DETAK: return 6;
        case A_LOVE_HUJAN: return 7;
        case A_LOVE_ISI: return 6;
        case A_OYEN: return 11;
        case A_OYEN_BOBO: return 8;
        case A_EMOJI: return 13.5;
        case A_EMOJI_PARADE: return 10;
        default: return 5;
    }
}

std::pair<int, double> StoplampModif::PilihAnim(double t) const {
    if (_animPilih >= 0 && _animPilih < JUMLAH_ANIM) {
        const double d = Durasi(_animPilih);
        return {_animPilih, std::clamp(Mod(t, d), 0.0, d)};
    }
    double total = 0;
    for (int a : PLAYLIST) total += Durasi(a);
    double u = std::clamp(Mod(t, total), 0.0, total);
    // Takes off whole durations until the rest falls inside one. If the first two last 7 and 6
    // seconds, 10 lands 3 seconds into the second. The return after the loop covers rounding at
    // the very end of a round.
    for (int a : PLAYLIST) {
        const double d = Durasi(a);
        if (d > u) return {a, u};
        u -= d;
    }
    return {PLAYLIST[0], 0.0};
}

// Equal keys mean the same picture, so GambarLayar can skip drawing and upload. Whatever changes
// the picture has to be part of the key.
int64_t StoplampModif::KunciFrame(int anim, double tl, bool rem, bool kiri, bool kanan) {
    int64_t e = 0;
    if (anim == A_MATA) {
        const double p = std::clamp(Mod(tl, 3.2), 0.0, 3.2);
        // A blink fills the first 0.18 of every 3.2 seconds: the level goes from 8 down to 0 at
        // 0.09 and back, and stays 8 otherwise.
        const int kedip = p < 0.18 ? Bulat(std::abs(p - 0.09) / 0.09 * 8) : 8;
        const int lirik = Bulat(2 * std::sin(0.7 * tl));
        e = 16 * kedip + lirik + 2;
    } else if (anim == A_TEKS) {
        e = static_cast<int64_t>(std::floor(12 * tl)) + 1;
    } else {
        // The remaining animations get a new number per call and are therefore redrawn each time.
        ++_frameUnik;
        e = (_frameUnik + 1) & 0x3FFFFFFF;
    }
    const int64_t a = (kiri || kanan) ? static_cast<int64_t>(std::floor(std::clamp(Mod(14 * _t, 10), 0.0, 10.0))) : 0;
    // Packs the parts without overlap: brake 1, left 2, right 4, arrow step from 8 (at most 80),
    // animation from 128, frame from 4096. Step 3, left, braking, animation 1 and frame 5 give
    // 20635.
    return 8 * a + 2 * (kiri ? 1 : 0) + (rem ? 1 : 0) + 4 * (kanan ? 1 : 0) + 128 * static_cast<int64_t>(anim) +
           4096 * e;
}

void StoplampModif::GambarLayar(bool rem) {
    const bool kiri = hitung(_mlm) && _mlm->SeinKiriNyala();
    const bool kanan = hitung(_mlm) && _mlm->SeinKananNyala();
    auto [anim, tl] = PilihAnim(_t);
    // The text cannot be read tinted red: braking shows the eyes meanwhile.
    if (anim == A_TEKS && rem) {
        anim = A_MATA;
        tl = std::clamp(Mod(_t, 7), 0.0, 7.0);
    }
    const int64_t kunci = KunciFrame(anim, tl, rem, kiri, kanan);
    if (kunci == _kunciLama) return;
    _kunciLama = kunci;
    GambarIsi(anim, tl, rem, kiri, kanan);
    if (_tex) {
        _tex->setPixels32(_buf);
        _tex->apply(false);
    }
    ++gambar_;
}

void StoplampModif::GambarIsi(int anim, double tl, bool rem, bool kiri, bool kanan) {
    siapkanBuffer();
    std::fill(_buf.begin(), _buf.end(), HITAM);
    switch (anim) {
        case A_MATA: GambarMata(rem, tl); break;
        case A_TEKS: GambarTeks(_teks, 63 - static_cast<int>(std::floor(12 * tl)), 11, MERAH); break;
        case A_LOVE_DETAK: LoveDetak(tl); break;
        case A_LOVE_HUJAN: LoveHujan(tl); break;
        case A_LOVE_ISI: LoveIsi(tl); break;
        case A_OYEN: Oyen(tl); break;
        case A_OYEN_BOBO: OyenBobo(tl); break;
        case A_EMOJI: Emoji(tl); break;
        case A_EMOJI_PARADE: EmojiParade(tl); break;
        default: break;
    }
    // Reddening comes before the arrows, which would otherwise lose their yellow while braking.
    if (rem) Merahin();
    if (kiri) GambarPanah(true);
    if (kanan) GambarPanah(false);
}

// The brightest channel sets the red level, so 240 becomes (240, 15, 10). Pixels below 60,
// including black ones, get the dim red, which makes the whole screen glow.
void StoplampModif::Merahin() {
    for (Warna& p : _buf) {
        const int m = std::max({p.r, p.g, p.b});
        p = m >= 60 ? Warna{static_cast<uint8_t>(m), static_cast<uint8_t>(m / 16), static_cast<uint8_t>(m / 24), 255}
                    : MERAH_REDUP;
    }
}

// Draws three chevrons 10 columns apart that move 14 columns a second. The step wraps after 10,
// exactly one spacing, so the motion looks continuous. Columns are limited to 0 to 30 and mirrored
// as 62 - u for the right, so both sides can show without touching column 31.
void StoplampModif::GambarPanah(bool kiri) {
    const int a = static_cast<int>(std::floor(std::clamp(Mod(14 * _t, 10), 0.0, 10.0)));
    const int s0 = 25 - a;
    for (int s : {s0, s0 - 10, s0 - 20})
        for (int j = 0; j <= 6; ++j)
            for (int w = 0; w <= 2; ++w) {
                const int u = s + j + w;
                if (u < 0 || u > 30) continue;
                const int c = kiri ? u : 62 - u;
                Px(c, 14 + j, KUNING);
                Px(c, 14 - j, KUNING);
            }
}

// Draws a frame without uploading it or touching the frame key. The result refers to the live
// buffer and is overwritten by the next draw; arrows still follow `_t`, not `tl`.
const std::vector<StoplampModif::Warna>& StoplampModif::DevGambar(int anim, double tl, bool rem, bool kiri,
                                                                   bool kanan) {
    siapkanBuffer();
    if (_teks.empty()) _teks = teksBesar(teksDefault.empty() ? std::string("ZUP") : teksDefault);
    GambarIsi(anim, tl, rem, kiri, kanan);
    return _buf;
}

double StoplampModif::DevDurasi(int anim) {
    // The length of the text animation depends on the text, so it is filled in first if the screen
    // was never prepared.
    if (_teks.empty()) _teks = teksBesar(teksDefault.empty() ? std::string("ZUP") : teksDefault);
    return Durasi(anim);
}

std::vector<int> StoplampModif::DevPlaylist() { return {PLAYLIST.begin(), PLAYLIST.end()}; }

const std::array<uint8_t, 7>* StoplampModif::GlyphPublik(char16_t ch) { return GlyphCache(ch); }

}  // namespace zup::game
