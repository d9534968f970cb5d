/*
 * Maps callers' colours and text styles onto a theme asset that Aset loads on first use into one
 * shared State. Role getters look their name up in the palette through peran, falling back to the
 * caller's colour; the ones for white text then darken the result. GayaTeks changes a Text in
 * place from the settings of its role.
 */
#include "game/shell/ZupTemaUI.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"

namespace zup::game {
namespace {

struct State {
    bool dimuat = false;
    std::shared_ptr<ZupHudFont> aset;
};

State& st() {
    static State s;
    return s;
}

// Decodes an sRGB channel to linear light, as relative luminance needs.
float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(const Color& c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }

// Contrast of white on a colour of luminance L is 1.05 / (L + 0.05).
constexpr float kLuminanceMaks = 1.05f / 4.5f - 0.05f;

// Shrinking stops at 28, and smaller texts never shrink: with factor 0.5, 40 becomes 28 and 20
// stays 20.
float skalaUkuran(float ukuran, float faktor) { return std::max(ukuran * faktor, std::min(ukuran, 28.0f)); }

}  // namespace

std::shared_ptr<ZupHudFont> ZupTemaUI::Aset() {
    State& s = st();
    // The flag is separate from the pointer so that a load giving no asset is also remembered and
    // not repeated until reset().
    if (!s.dimuat) {
        s.dimuat = true;
        s.aset = ZupHudFont::Muat();
    }
    return s.aset;
}

bool ZupTemaUI::Aktif() {
    auto a = Aset();
    return a && a->aktif;
}

bool ZupTemaUI::TanpaIkon() { return Aktif() && Aset()->tanpaIkon; }

void ZupTemaUI::reset() { st() = State{}; }

Color ZupTemaUI::peran(const char* nama, const Color& c) {
    if (!Aktif()) return c;
    const auto& palet = Aset()->palet;
    auto it = palet.find(nama);
    if (it == palet.end()) return c;
    Color out = it->second;
    out.a = c.a;
    return out;
}

Color ZupTemaUI::gelapkanUntukTeksPutih(const Color& c) {
    // The limit is about 0.183. Grey 0.5 has luminance 0.214, so it is darkened to about 0.465.
    if (luminance(c) <= kLuminanceMaks) return c;
    // Scale the colour towards black until white on it is readable.
    float lo = 0.0f, hi = 1.0f;
    // Bisection on the scale factor: lo stays on the readable side, starting from black, and hi on
    // the other. Returning lo therefore keeps the contrast despite rounding of the last step.
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        const Color t{c.r * mid, c.g * mid, c.b * mid, c.a};
        (luminance(t) <= kLuminanceMaks ? lo : hi) = mid;
    }
    return Color{c.r * lo, c.g * lo, c.b * lo, c.a};
}

// Without an active theme the caller's colour is not darkened; with one, it is darkened even when
// the palette lacks the role.
Color ZupTemaUI::peranPutih(const char* nama, const Color& c) {
    if (!Aktif()) return c;
    return gelapkanUntukTeksPutih(peran(nama, c));
}

Color ZupTemaUI::Latar(const Color& c) { return peran("latar", c); }
Color ZupTemaUI::Panel(const Color& c) { return peran("panel", c); }
Color ZupTemaUI::Kartu(const Color& c) { return peran("kartu", c); }
Color ZupTemaUI::Garis(const Color& c) { return peran("garis", c); }
Color ZupTemaUI::Teks(const Color& c) { return peran("teks", c); }
Color ZupTemaUI::Redup(const Color& c) { return peran("redup", c); }
Color ZupTemaUI::Aksen(const Color& c) { return peran("aksen", c); }
Color ZupTemaUI::TeksDiAksen(const Color& c) { return peran("teksDiAksen", c); }
Color ZupTemaUI::Sorot(const Color& c) { return peran("sorot", c); }
Color ZupTemaUI::Koin(const Color& c) { return peran("koin", c); }
Color ZupTemaUI::Info(const Color& c) { return peran("info", c); }
Color ZupTemaUI::Merah(const Color& c) { return peran("merah", c); }
Color ZupTemaUI::Peringatan(const Color& c) { return peran("peringatan", c); }
Color ZupTemaUI::AksenTeksPutih(const Color& c) { return peranPutih("aksen", c); }
Color ZupTemaUI::SuksesTeksPutih(const Color& c) { return peranPutih("sukses", c); }
Color ZupTemaUI::MerahTeksPutih(const Color& c) { return peranPutih("merah", c); }
Color ZupTemaUI::InfoTeksPutih(const Color& c) { return peranPutih("info", c); }

// Needs only a loaded asset, not one that is switched on, unlike the colours.
std::shared_ptr<Font> ZupTemaUI::FontJudul() {
    auto a = Aset();
    return a ? a->judul : nullptr;
}

std::shared_ptr<Font> ZupTemaUI::FontIsi() {
    auto a = Aset();
    if (!a) return nullptr;
    return a->isi ? a->isi : a->judul;
}

PeranTeks ZupTemaUI::PeranDariUkuran(float ukuran) {
    if (ukuran >= 56.0f) return PeranTeks::Judul;
    if (ukuran >= 32.0f) return PeranTeks::Isi;
    return PeranTeks::Keterangan;
}

void ZupTemaUI::GayaTeks(Text* teks, int peran) {
    // Checked before the cast, so only valid roles reach the other overload.
    if (peran < 0 || peran > 4) return;
    GayaTeks(teks, PeranTeks(peran));
}

void ZupTemaUI::GayaTeks(Text* teks, PeranTeks peran) {
    const int r = int(peran);
    if (!teks || r < 0 || r > 4 || !Aktif()) return;
    const auto& a = *Aset();
    if (!a.adaGayaTeks || !a.gayaTeks[size_t(r)]) return;
    const GayaTeksPeran& g = *a.gayaTeks[size_t(r)];
    if (g.font) teks->setFont(g.font);
    // The factor works on the current sizes, so styling the same text again can scale it further.
    if (g.skala != 1.0f) {
        teks->setFontSize(skalaUkuran(teks->fontSize(), g.skala));
        teks->setFontSizeMin(skalaUkuran(teks->fontSizeMin(), g.skala));
        teks->setFontSizeMax(skalaUkuran(teks->fontSizeMax(), g.skala));
    }
    FontStyles gaya = teks->fontStyle();
    // Bold has three states: unset keeps the text's own, true adds it, false removes it. Italic
    // and capitals are only ever added.
    if (g.tebal) gaya = *g.tebal ? (gaya | FontStyles::Bold) : (gaya & ~FontStyles::Bold);
    if (g.miring) gaya = gaya | FontStyles::Italic;
    if (g.kapital) gaya = gaya | FontStyles::UpperCase;
    teks->setFontStyle(gaya);
    if (g.spasiHuruf != 0.0f) teks->setCharacterSpacing(g.spasiHuruf);
    if (g.spasiBaris != 0.0f) teks->setLineSpacing(g.spasiBaris);
}

}  // namespace zup::game
