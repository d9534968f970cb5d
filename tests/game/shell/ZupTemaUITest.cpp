/*
 * Checks how the theme asset turns into colours, fonts and text styles, and that callers get their
 * own values back when no active theme exists. `loadTheme` parses JSON, registers the result under
 * the path the theme code reads and then resets `ZupTemaUI`, so that the next getter looks the
 * asset up again. That state is static and shared between tests, which is why the fixture resets
 * it on both sides of each test. Tests that compare with and without a theme must do the unthemed
 * checks before calling `loadTheme`.
 */
#include <cmath>

#include "ShellFixture.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

// Gaps here are part of the tests: there is no body font, no style for `Isi`, no `tebal` under
// `Keterangan`, and `kartu` carries an alpha of its own.
const char* kTheme = R"({
  "aktif": true, "tanpaIkon": true,
  "judul": {"nama": "UjiJudul", "reguler": "fonts/DejaVuSans-Bold.ttf"},
  "palet": {"latar": "#102030", "panel": "#204060", "kartu": "#30506080", "garis": "#405060",
            "teks": "#F0F0F0", "redup": "#808080", "aksen": "#FFB000", "teksDiAksen": "#101010",
            "sorot": "#FFFF00", "koin": "#FFC83D", "info": "#3DA5FF", "merah": "#E5484D",
            "peringatan": "#FF8A00", "sukses": "#30C26E"},
  "gayaTeks": {"Judul": {"font": "judul", "skala": 1.5, "tebal": true, "kapital": true, "spasiHuruf": 2},
               "Tombol": {"tebal": false, "miring": true},
               "Keterangan": {"skala": 0.5, "spasiBaris": 10}}
})";

class TemaTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ZupTemaUI::reset();
    }
    // The theme is dropped before the base fixture goes, the reverse of the order in `SetUp`.
    void TearDown() override {
        ZupTemaUI::reset();
        ShellTest::TearDown();
    }
    // Font paths in the JSON are relative, so the parser gets the content folder to find them in.
    // The reset has to follow the registration, or a lookup made earlier in the test would stay in
    // force.
    static void loadTheme(std::string json = kTheme) {
        Resources::add(ZupHudFont::PATH, ZupHudFont::dariJson(json, std::string(ZUP_SOURCE_DIR) + "/content"));
        ZupTemaUI::reset();
    }
    static Color rgb(int r, int g, int b, float a) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a}; }
};

using Getter = Color (*)(const Color&);
struct Role {
    const char* name;
    Getter get;
    Color theme;  // at the fallback's alpha 0.5
};

TEST_F(TemaTest, ColoursFollowTheThemeWithTheCallersAlpha) {
    const Color fallback{0.1f, 0.2f, 0.3f, 0.5f};
    const Role roles[] = {
        {"Latar", ZupTemaUI::Latar, rgb(0x10, 0x20, 0x30, 0.5f)},
        {"Panel", ZupTemaUI::Panel, rgb(0x20, 0x40, 0x60, 0.5f)},
        {"Kartu", ZupTemaUI::Kartu, rgb(0x30, 0x50, 0x60, 0.5f)},  // the theme's own alpha is replaced
        {"Garis", ZupTemaUI::Garis, rgb(0x40, 0x50, 0x60, 0.5f)},
        {"Teks", ZupTemaUI::Teks, rgb(0xF0, 0xF0, 0xF0, 0.5f)},
        {"Redup", ZupTemaUI::Redup, rgb(0x80, 0x80, 0x80, 0.5f)},
        {"Aksen", ZupTemaUI::Aksen, rgb(0xFF, 0xB0, 0x00, 0.5f)},
        {"TeksDiAksen", ZupTemaUI::TeksDiAksen, rgb(0x10, 0x10, 0x10, 0.5f)},
        {"Sorot", ZupTemaUI::Sorot, rgb(0xFF, 0xFF, 0x00, 0.5f)},
        {"Koin", ZupTemaUI::Koin, rgb(0xFF, 0xC8, 0x3D, 0.5f)},
        {"Info", ZupTemaUI::Info, rgb(0x3D, 0xA5, 0xFF, 0.5f)},
        {"Merah", ZupTemaUI::Merah, rgb(0xE5, 0x48, 0x4D, 0.5f)},
        {"Peringatan", ZupTemaUI::Peringatan, rgb(0xFF, 0x8A, 0x00, 0.5f)},
    };
    EXPECT_FALSE(ZupTemaUI::Aktif()) << "no theme asset in the test content";
    for (const auto& r : roles) EXPECT_EQ(r.get(fallback), fallback) << r.name;
    EXPECT_EQ(ZupTemaUI::FontJudul(), nullptr);
    EXPECT_FALSE(ZupTemaUI::TanpaIkon());

    loadTheme();
    ASSERT_TRUE(ZupTemaUI::Aktif());
    EXPECT_TRUE(ZupTemaUI::TanpaIkon());
    // Colour channels get a small tolerance for the conversion from hex, while alpha must match
    // exactly because it is the caller's value passed through.
    for (const auto& r : roles) {
        const Color c = r.get(fallback);
        EXPECT_NEAR(c.r, r.theme.r, 1e-6) << r.name;
        EXPECT_NEAR(c.g, r.theme.g, 1e-6) << r.name;
        EXPECT_NEAR(c.b, r.theme.b, 1e-6) << r.name;
        EXPECT_EQ(c.a, 0.5f) << r.name;
    }
    ASSERT_TRUE(ZupTemaUI::FontJudul());
    EXPECT_EQ(ZupTemaUI::FontIsi(), ZupTemaUI::FontJudul()) << "no body font: the title font";

    // The palette holds a valid white panel, so getting the fallback back shows that `aktif`
    // decides and not a missing entry.
    loadTheme(R"({"aktif": false, "palet": {"panel": "#FFFFFF"}})");
    EXPECT_FALSE(ZupTemaUI::Aktif());
    EXPECT_EQ(ZupTemaUI::Panel(fallback), fallback) << "a switched-off theme gives the fallback";
}

// Contrast of white on a colour, as the web's accessibility guidelines define it
// (checked by hand for #FFB000: luminance 0.5195, contrast 1.84).
double contrastWithWhite(const Color& c) {
    // Undoes the sRGB curve, since luminance is a weighted sum of linear light: a straight line
    // near black, a power of 2.4 above it.
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double l = 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    // White has luminance 1, hence 1 + 0.05 on top. Black would give 1.05 / 0.05 = 21, the highest
    // possible contrast.
    return 1.05 / (l + 0.05);
}

TEST_F(TemaTest, WhiteTextColoursAreDarkenedUntilReadable) {
    const Color fallback{0.2f, 0.2f, 0.2f, 0.7f};
    EXPECT_EQ(ZupTemaUI::AksenTeksPutih(fallback), fallback) << "no theme";
    loadTheme();
    // All four theme colours start too light for white text; even `merah`, the darkest of them,
    // has a contrast of about 3.9, so each getter really has to darken.
    const std::pair<const char*, Getter> getters[] = {{"aksen", ZupTemaUI::AksenTeksPutih},
                                                      {"sukses", ZupTemaUI::SuksesTeksPutih},
                                                      {"merah", ZupTemaUI::MerahTeksPutih},
                                                      {"info", ZupTemaUI::InfoTeksPutih}};
    for (auto [name, get] : getters) {
        const Color c = get(fallback);
        // The two bounds together pin the result to the threshold: a contrast of 4.5 needs a
        // luminance of about 0.183, and 4.6 is already reached at about 0.178. Plain black would
        // pass the first check and fail the second.
        EXPECT_GE(contrastWithWhite(c), 4.5 - 1e-3) << name;
        EXPECT_LE(contrastWithWhite(c), 4.6) << name << ": darkened no more than needed";
        EXPECT_EQ(c.a, 0.7f) << name;
    }
    const Color aksen = ZupTemaUI::AksenTeksPutih(fallback);
    // The ratio between channels survives when all are scaled by one factor. Clamping or
    // subtracting would shift it.
    EXPECT_NEAR(aksen.g / aksen.r, 0xB0 / 255.0f, 1e-4) << "the hue stays";
    // Contrast is about 16 here, so the colour must come back exactly as it went in.
    const Color dark{0.1f, 0.1f, 0.3f, 1.0f};
    EXPECT_EQ(ZupTemaUI::gelapkanUntukTeksPutih(dark), dark) << "already readable";
}

TEST_F(TemaTest, RoleFromSize) {
    // Both limits belong to the larger role: 56 is still `Judul` and 32 still `Isi`, and a size of
    // 0 falls through to the smallest.
    const std::pair<float, PeranTeks> cases[] = {{80, PeranTeks::Judul}, {56, PeranTeks::Judul}, {55.9f, PeranTeks::Isi},
                                                 {32, PeranTeks::Isi},   {31.9f, PeranTeks::Keterangan}, {0, PeranTeks::Keterangan}};
    for (auto [size, role] : cases) EXPECT_EQ(ZupTemaUI::PeranDariUkuran(size), role) << size;
}

TEST_F(TemaTest, TextStylesApplyTheRoleSettings) {
    playScene();
    // Every text starts with the same bold style, limits and colour, so a difference afterwards
    // comes from the theme.
    auto make = [](float size) {
        Text* t = GameObject::create("Teks")->addComponent<Text>();
        t->setFontSize(size);
        t->setFontSizeMin(10);
        t->setFontSizeMax(40);
        t->setFontStyle(FontStyles::Bold);
        t->setColor(Color{0.3f, 0.3f, 0.3f, 1});
        return t;
    };
    Text* before = make(20);
    ZupTemaUI::GayaTeks(before, PeranTeks::Judul);
    EXPECT_EQ(before->fontSize(), 20) << "no theme: unchanged";
    // A null text has to be ignored; the test passes by not crashing.
    ZupTemaUI::GayaTeks(nullptr, PeranTeks::Judul);

    loadTheme();
    struct SizeCase {
        PeranTeks role;
        float size;
        float expected;
    };
    // The lower bound is the smaller of 28 and the text's own size, so a small caption is kept at
    // 20 and not enlarged to 28.
    const SizeCase sizes[] = {
        {PeranTeks::Judul, 20, 30},       // × 1.5
        {PeranTeks::Keterangan, 40, 28},  // × 0.5 = 20, held at min(40, 28)
        {PeranTeks::Keterangan, 20, 20},  // × 0.5 = 10, held at min(20, 28)
        {PeranTeks::Tombol, 20, 20},      // factor 1
    };
    for (const auto& c : sizes) {
        Text* t = make(c.size);
        ZupTemaUI::GayaTeks(t, c.role);
        EXPECT_FLOAT_EQ(t->fontSize(), c.expected) << int(c.role) << " @" << c.size;
        EXPECT_EQ(t->color(), (Color{0.3f, 0.3f, 0.3f, 1})) << "colour untouched";
    }
    Text* judul = make(20);
    ZupTemaUI::GayaTeks(judul, PeranTeks::Judul);
    EXPECT_EQ(judul->font(), ZupTemaUI::FontJudul());
    // The automatic size limits take the same factor as the size: 10 and 40 become 15 and 60. Left
    // alone, they could squeeze the enlarged title back.
    EXPECT_FLOAT_EQ(judul->fontSizeMin(), 15);
    EXPECT_FLOAT_EQ(judul->fontSizeMax(), 60);
    EXPECT_EQ(judul->fontStyle(), FontStyles::Bold | FontStyles::UpperCase);
    EXPECT_FLOAT_EQ(judul->characterSpacing(), 2);

    Text* tombol = make(20);
    // An explicit `tebal` of false removes bold, whereas the caption below, which has no such key,
    // keeps it.
    ZupTemaUI::GayaTeks(tombol, PeranTeks::Tombol);
    EXPECT_EQ(tombol->fontStyle(), FontStyles::Italic) << "bold switched off, italic added";

    Text* ket = make(20);
    // Starts from a value other than 0, otherwise leaving the spacing alone and writing 0 would
    // look the same.
    ket->setCharacterSpacing(5);
    ZupTemaUI::GayaTeks(ket, PeranTeks::Keterangan);
    EXPECT_FLOAT_EQ(ket->characterSpacing(), 5) << "0 in the theme leaves it";
    EXPECT_FLOAT_EQ(ket->lineSpacing(), 10);
    EXPECT_EQ(ket->fontStyle(), FontStyles::Bold) << "bold left as it was";

    Text* isi = make(20);
    ZupTemaUI::GayaTeks(isi, PeranTeks::Isi);  // no settings for the role
    ZupTemaUI::GayaTeks(isi, 7);               // out of range
    EXPECT_EQ(isi->fontSize(), 20);
    EXPECT_EQ(isi->fontStyle(), FontStyles::Bold);
}

TEST_F(TemaTest, TheShippedThemeAssetLoads) {
    // Switches from the inline JSON to the real content folder. The root and the loader must both
    // be in place before `Muat` asks for the asset.
    Resources::setContentRoot(std::string(ZUP_SOURCE_DIR) + "/content");
    ZupHudFont::daftarkanPemuat();
    auto asset = ZupHudFont::Muat();
    ASSERT_TRUE(asset);
    EXPECT_TRUE(asset->judul);
    EXPECT_TRUE(asset->ttf);
    EXPECT_TRUE(ZupTemaUI::Aktif());
    // Matches the 14 palette keys that `kTheme` spells out as well.
    EXPECT_EQ(asset->palet.size(), 14u);
}

}  // namespace
}  // namespace zup::game::test
