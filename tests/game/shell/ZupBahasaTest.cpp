/*
 * Checks the translation layer, which uses the Indonesian text itself as the key and returns the
 * cell for the chosen language: 0 Indonesian, 1 English, 2 Filipino, 3 Malay. T translates one
 * text, F a pattern with arguments and TBaris a text of several lines, all by the same static
 * language index. That index comes from Atur, Berikutnya or the stored preference. Live texts
 * register a callback with DaftarTeks and follow language changes until Lepas releases their id.
 */
#include "ShellFixture.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/text/Culture.h"

namespace zup::game::test {
namespace {

using BahasaTest = ShellTest;

TEST_F(BahasaTest, TranslatesFromTheContentTableWithItsFallbacks) {
    struct Case {
        int language;
        const char* key;
        const char* expected;
    };
    // A key without a usable cell comes back unchanged, so in the fallback rows the expected text
    // equals the key.
    const Case cases[] = {
        {0, "MULAI", "MULAI"},                       // Indonesian is the key itself
        {1, "MULAI", "START"},
        {2, "MULAI", "SIMULAN"},
        {3, "MULAI", "MULA"},
        {2, "Garasi", "Garasi"},                     // empty Filipino cell
        {3, "Garasi", "Garaj"},
        {3, "Hanya Inggris", "Hanya Inggris"},      // row shorter than the language
        {1, "Tidak ada di tabel", "Tidak ada di tabel"},
        {1, "", ""},
        {1, "Baris satu\nBaris dua", "Line one\nLine two"},  // backslash-n in key and cell
        {1, "# uji: Indonesia, English, Filipino, Melayu", "# uji: Indonesia, English, Filipino, Melayu"},  // comment
        {1, "Windows", "Windows line"},              // CRLF line end dropped
        {1, "mulai", "mulai"},                       // keys are exact
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " @" + std::to_string(c.language));
        ZupBahasa::Atur(c.language);
        EXPECT_EQ(ZupBahasa::T(c.key), c.expected);
    }
    ZupBahasa::Atur(1);
    EXPECT_EQ(ZupBahasa::T("MULAI"), "START") << "the first row of a repeated key wins";
}

TEST_F(BahasaTest, WithoutATableEveryTextStaysIndonesian) {
    Resources::setContentRoot(testContent("content_lite"));
    // The choice of language does not depend on the table: index 1 is accepted, texts stay as they
    // are, and F still fills the placeholders of the untranslated pattern.
    PreferenceStore::shared().setInt(ZupBahasa::KUNCI_PREF, 1);
    EXPECT_EQ(ZupBahasa::Index(), 1);
    EXPECT_EQ(ZupBahasa::T("MULAI"), "MULAI");
    EXPECT_EQ(ZupBahasa::F("Pasang {0} di {1}", "Knalpot", "Beat"), "Pasang Knalpot di Beat");
}

TEST_F(BahasaTest, FormatsTheTranslatedPattern) {
    // N0 groups digits by the current culture, which is shared state, so it is fixed for the
    // expected commas and put back at the end.
    const Culture before = Culture::current();
    Culture::setCurrent(Culture::englishUnitedStates());
    ZupBahasa::Atur(1);
    EXPECT_EQ(ZupBahasa::F("Pasang {0} di {1}", "Knalpot", "Beat"), "Fit Knalpot on Beat");
    EXPECT_EQ(ZupBahasa::F("Duit kurang Rp {0:N0}!", 1500000), "Not enough money, Rp 1,500,000!");
    ZupBahasa::Atur(0);
    EXPECT_EQ(ZupBahasa::F("Sisa {0} dari {1}", 3, 10), "Sisa 3 dari 10");
    Culture::setCurrent(before);
}

TEST_F(BahasaTest, TranslatesTextsOfSeveralLines) {
    ZupBahasa::Atur(1);
    EXPECT_EQ(ZupBahasa::TBaris("Baris satu\nBaris dua"), "Line one\nLine two") << "held whole";
    // The whole text is not a key here, so each line is looked up by itself. The spaces around
    // "Beli motor" are ignored and not put back, the "- " stays in front of its translation, and
    // "Lain" passes through.
    EXPECT_EQ(ZupBahasa::TBaris("  Beli motor \n- Jual motor\nLain"), "Buy bike\n- Sell bike\nLain");
    ZupBahasa::Atur(0);
    // Indonesian returns the text untouched, including the outer spaces that were lost above.
    EXPECT_EQ(ZupBahasa::TBaris("  Beli motor \n- Jual motor"), "  Beli motor \n- Jual motor");
}

TEST_F(BahasaTest, ChoiceIsStoredAndStoredValuesOutOfRangeMeanIndonesian) {
    const std::pair<int, int> stored[] = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (auto [value, index] : stored) {
        // Dropping the cached index makes the next read go to the stored value. Out of range means
        // 0, not the nearest end: 4 gives 0, not 3.
        ZupBahasa::reset();
        PreferenceStore::shared().setInt(ZupBahasa::KUNCI_PREF, value);
        EXPECT_EQ(ZupBahasa::Index(), index) << value;
    }
}

TEST_F(BahasaTest, NextLanguageWrapsStoresRetranslatesAndAnnounces) {
    playScene();
    std::string shown = "MULAI";
    const int id = ZupBahasa::DaftarTeks("MULAI", [&](const std::string& t) { shown = t; });
    int raised = 0;
    ZupBahasa::OnGanti.add([&] { ++raised; });

    const char* names[] = {"English", "Filipino", "Melayu", "Indonesia", "English"};
    const char* texts[] = {"START", "SIMULAN", "MULA", "MULAI", "START"};
    // From index 0 the five steps visit 1, 2, 3, 0 and 1, so the fourth one proves the wrap.
    for (int i = 0; i < 5; ++i) {
        ZupBahasa::Berikutnya();
        EXPECT_EQ(ZupBahasa::NamaSekarang(), names[i]);
        EXPECT_EQ(shown, texts[i]);
        EXPECT_EQ(PreferenceStore::shared().getInt(ZupBahasa::KUNCI_PREF, -1), ZupBahasa::Index());
    }
    EXPECT_EQ(raised, 5);
    EXPECT_TRUE(ZupSimpanPrefs::AdaTertunda()) << "the choice goes through the coalesced saver";

    ZupBahasa::Lepas(id);
    // This sixth step moves on to Filipino, where a callback still registered would have shown
    // "SIMULAN".
    ZupBahasa::Berikutnya();
    EXPECT_EQ(shown, "START") << "a released text is left alone";
}

TEST_F(BahasaTest, RegisteringTranslatesAtOnceOutsideIndonesian) {
    ZupBahasa::Atur(3);
    std::string shown;
    ZupBahasa::DaftarTeks("Garasi", [&](const std::string& t) { shown = t; });
    EXPECT_EQ(shown, "Garaj");
    LogCapture log;
    // An index out of range passed to Atur is logged and keeps the current language, unlike a
    // stored one, which falls back to 0.
    ZupBahasa::Atur(7);
    EXPECT_EQ(ZupBahasa::Index(), 3);
    EXPECT_TRUE(log.contains("[Bahasa]"));
}

}  // namespace
}  // namespace zup::game::test
