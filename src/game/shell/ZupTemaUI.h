#pragma once
// The UI theme. Every colour getter takes the caller's own colour: while a
// theme asset is loaded and switched on it gives the theme's colour of that
// role with the caller's alpha, otherwise the caller's colour unchanged. The
// "...TeksPutih" getters darken the theme colour until white text on it
// reaches a contrast ratio of 4.5.

#include <memory>

#include "game/shell/ZupHudFont.h"
#include "platform/math/Color.h"

namespace zup {
class Text;
}

namespace zup::game {

class ZupTemaUI {
public:
    /// True when a theme asset is loaded and switched on.
    static bool Aktif();
    /// True when a theme is active and asks for buttons without icons.
    static bool TanpaIkon();
    /// The theme asset, or none.
    static std::shared_ptr<ZupHudFont> Aset();

    /// @name Colours by role
    ///@{
    static Color Latar(const Color& c);
    static Color Panel(const Color& c);
    static Color Kartu(const Color& c);
    static Color Garis(const Color& c);
    static Color Teks(const Color& c);
    static Color Redup(const Color& c);
    static Color Aksen(const Color& c);
    static Color TeksDiAksen(const Color& c);
    static Color Sorot(const Color& c);
    static Color Koin(const Color& c);
    static Color Info(const Color& c);
    static Color Merah(const Color& c);
    static Color Peringatan(const Color& c);
    static Color AksenTeksPutih(const Color& c);
    static Color SuksesTeksPutih(const Color& c);
    static Color MerahTeksPutih(const Color& c);
    static Color InfoTeksPutih(const Color& c);
    ///@}

    /// The theme's title font; none without a theme asset.
    static std::shared_ptr<Font> FontJudul();
    /// The theme's body font, its title font when it has none; none without a theme asset.
    static std::shared_ptr<Font> FontIsi();

    /// The role for a font size: 56 and up Judul, 32 and up Isi, smaller Keterangan.
    static PeranTeks PeranDariUkuran(float ukuran);
    /// Applies the active theme's settings of the role to the text (font, size factor with
    /// auto-size bounds, bold, italic, capitals, spacing); the colour is not touched.
    /// Nothing for no text, no active theme, no settings or a role out of range.
    static void GayaTeks(Text* teks, PeranTeks peran);
    static void GayaTeks(Text* teks, int peran);

    /// White text on `c` reaches a contrast ratio of 4.5 (darkened as needed, alpha kept).
    static Color gelapkanUntukTeksPutih(const Color& c);
    /// Forgets the loaded asset so it is read again (tests).
    static void reset();

private:
    static Color peran(const char* nama, const Color& c);
    static Color peranPutih(const char* nama, const Color& c);
};

}  // namespace zup::game
