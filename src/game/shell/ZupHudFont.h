#pragma once
// The theme asset "HudZup/FontZup" (content/HudZup/FontZup.json): fonts,
// palette and per-role text styles that ZupTemaUI and the code-built panels
// read.
//
//   { "aktif": true, "tanpaIkon": false,
//     "judul": {"nama": "ZupJudul", "reguler": "fonts/A.ttf", "tebal": "fonts/A-Bold.ttf"},
//     "isi": {...}, "ttf": {...},                      (font files relative to the content folder)
//     "palet": {"panel": "#141A24F0", "aksen": "#FFB000", ...},
//     "gayaTeks": {"Judul": {"font": "judul", "skala": 1.1, "tebal": true, "miring": false,
//                            "kapital": true, "spasiHuruf": 2, "spasiBaris": 0}, ...} }

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Resources.h"
#include "platform/math/Color.h"
#include "platform/ui/Font.h"

namespace zup::game {

/// Text roles of the theme.
enum class PeranTeks { Judul = 0, Tombol = 1, Isi = 2, Keterangan = 3, Angka = 4 };

/// One role's text settings.
struct GayaTeksPeran {
    std::shared_ptr<Font> font;   ///< none: keep the text's font
    float skala = 1.0f;           ///< size factor
    std::optional<bool> tebal;    ///< bold forced on or off, or left
    bool miring = false;          ///< adds italic
    bool kapital = false;         ///< adds upper case
    float spasiHuruf = 0.0f;      ///< set when not 0
    float spasiBaris = 0.0f;      ///< set when not 0
};

class ZupHudFont final : public Asset {
public:
    static constexpr const char* PATH = "HudZup/FontZup";

    bool aktif = true;
    bool tanpaIkon = false;
    /// Title font (the HUD's text font).
    std::shared_ptr<Font> judul;
    /// Body font.
    std::shared_ptr<Font> isi;
    /// Plain font for plain UI texts.
    std::shared_ptr<Font> ttf;
    /// Colours by role name ("panel", "aksen", "teksDiAksen", ...).
    std::map<std::string, Color> palet;
    /// Per-role text settings; none for a role without settings.
    std::array<std::optional<GayaTeksPeran>, 5> gayaTeks;
    /// True when the asset has a "gayaTeks" section at all.
    bool adaGayaTeks = false;

    /// Reads the asset from JSON; fonts are resolved under `folderKonten`. None (logged) when malformed.
    static std::shared_ptr<ZupHudFont> dariJson(const std::string& json, const std::string& folderKonten);
    /// Teaches Resources to load the asset (done by installShell).
    static void daftarkanPemuat();
    /// The loaded asset, or none when it is missing.
    static std::shared_ptr<ZupHudFont> Muat();
};

/// "#RRGGBB" or "#RRGGBBAA"; none for anything else.
std::optional<Color> warnaDariHex(std::string_view hex);

}  // namespace zup::game
