// The two saved control layouts: what is written, what is read back, and
// what a damaged stored text does.
#include "HudFixture.h"

#include "platform/prefs/PreferenceStore.h"

namespace zup::game::test {

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }
// Key of the riding layout's text, used when the first argument of SimpanSatu() and MuatSatu() is
// false. The same key with "_ALPHA" added holds the opacity.
const std::string kNaik = "ZUP_TATATOMBOL_NAIK";

}  // namespace

// Preferences are emptied before and after each test, because several checks depend on a key being
// absent.
class HudLayoutStoreTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        prefs().deleteAll();
    }
    void TearDown() override {
        prefs().deleteAll();
        HudTest::TearDown();
    }
};

TEST_F(HudLayoutStoreTest, OnlySettingsThatDifferFromTheDefaultAreWritten) {
    H::PetaTata peta;
    peta["GAS"] = {};
    H::SimpanSatu(false, peta, 1.0f);
    EXPECT_FALSE(prefs().hasKey(kNaik)) << "an untouched layout leaves no trace";
    EXPECT_FALSE(prefs().hasKey(kNaik + "_ALPHA"));

    H::SimpanSatu(false, peta, 0.5f);
    // Text and opacity are stored independently: a default layout at half opacity writes the
    // number but no text.
    EXPECT_FALSE(prefs().hasKey(kNaik));
    EXPECT_FLOAT_EQ(prefs().getFloat(kNaik + "_ALPHA"), 0.5f);

    peta["X"] = H::TataSetelan{false, {0, 0}, 1};
    H::SimpanSatu(false, peta, 1.0f);
    EXPECT_EQ(prefs().getString(kNaik), "X\t0\t0\t0\t1") << "hidden is never default";
    EXPECT_FALSE(prefs().hasKey(kNaik + "_ALPHA"));

    EXPECT_EQ(H::BarisTata("KAMERA", {true, {-0.0521f, 0.1f}, 1.25f}), "KAMERA\t1\t-0.0521\t0.1\t1.25");
    // Offsets are rounded to four decimals and trailing zeros are dropped, so 0.123456 is written
    // as 0.1235 and -2 stays -2.
    EXPECT_EQ(H::BarisTata("GAS", {true, {0.123456f, -2}, 0.5f}), "GAS\t1\t0.1235\t-2\t0.5");
}

TEST_F(HudLayoutStoreTest, ReadingClampsSizesAndOpacitiesAndSkipsBrokenLines) {
    // The lines for C, E, F and G hold numbers that do not parse or are not finite as a float
    // (1e39 overflows), one line is too short and one has an empty key. Each is dropped alone
    // without ending the reading. The size 0.1 of B is raised to 0.5, and the extra field of H is
    // ignored.
    prefs().setString(kNaik, "A\t1\t0\t0\t7\nB\t1\t0\t0\t0.1\nC\t1\tabc\t0\t1\nD\tno\t0.25\t-1\t1\n"
                             "E\t1\tNaN\t0\t1\nF\t1\t0\tInfinity\t1\nG\t1\t0\t0\t1e39\nshort\t1\t0\n\t1\t0\t0\t1\n"
                             "H\t0\t1\t2\t1.5\textra\nA\t1\t0\t0\t1.5");
    prefs().setFloat(kNaik + "_ALPHA", 0.05f);
    H::PetaTata peta;
    float alpha = 0;
    H::MuatSatu(false, peta, alpha);
    EXPECT_EQ(alpha, H::AlphaMin());
    EXPECT_FLOAT_EQ(H::AlphaMin(), 0.19999999f);
    EXPECT_FLOAT_EQ(peta.at("A").skala, 1.5f) << "a later line replaces an earlier one";
    EXPECT_FLOAT_EQ(peta.at("B").skala, 0.5f);
    EXPECT_TRUE(peta.at("D").tampil) << "anything but 0 is shown";
    EXPECT_FLOAT_EQ(peta.at("D").geser.x, 0.25f);
    EXPECT_FALSE(peta.at("H").tampil);
    EXPECT_FLOAT_EQ(peta.at("H").skala, 1.5f);
    for (const char* skipped : {"C", "E", "F", "G", "short", ""}) EXPECT_EQ(peta.count(skipped), 0u) << skipped;

    // A stored size of 7 reads as the largest size.
    prefs().setString(kNaik, "A\t1\t0\t0\t7");
    prefs().deleteKey(kNaik + "_ALPHA");
    H::MuatSatu(false, peta, alpha);
    EXPECT_FLOAT_EQ(peta.at("A").skala, 2.0f);
    // With the opacity key deleted the result is 1, replacing the lower value that the variable
    // still held from the first reading.
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(HudLayoutStoreTest, ALayoutReadAndSavedTwiceSavesTheSameText) {
    // Offsets finer than the written precision, some right at the "untouched" threshold.
    for (const char* stored : {"K\t1\t0\t-0.000101\t1", "K\t1\t0.00007\t0.00007\t1.0004", "K\t1\t0\t0\t1.0006",
                               "K\t1\t1e35\t-0.0002\t7", "K\t1\t1\t9999999000000000000\t1",
                               "K\t1\t1\t999999521\t0"}) {
        prefs().setString(kNaik, stored);
        H::PetaTata peta;
        float alpha = 1;
        H::MuatSatu(false, peta, alpha);
        H::SimpanSatu(false, peta, alpha);
        // The first save may differ from the stored text, as a size of 7 is cut to 2 and offsets
        // are rounded. From then on reading and saving must reproduce it exactly, or a layout
        // would drift a little with each save.
        const std::string once = prefs().getString(kNaik);
        H::MuatSatu(false, peta, alpha);
        H::SimpanSatu(false, peta, alpha);
        EXPECT_EQ(prefs().getString(kNaik), once) << stored;
    }
}

TEST_F(HudLayoutStoreTest, SavedSettingsOfAbsentControlsSurviveButNotAResetOfTheLayout) {
    prefs().setString(kNaik, "LAMA\t0\t0\t0\t1");
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    hud->MuatTata();
    // Ambil() returns a reference into the layout and creates the entry if needed, so assigning to
    // it changes what is saved below.
    hud->Ambil("GAS", true).geser = {0.1f, 0};
    H::TataSetelan& wheelie = hud->Ambil("WHEELIE", false);
    wheelie.tampil = false;
    EXPECT_TRUE(hud->Ambil("REM", true).tampil) << "a locked control is shown";
    H::SimpanSatu(false, hud->SetUntuk(false), hud->AlphaEdit());
    const std::string saved = prefs().getString(kNaik);
    for (const char* line : {"LAMA\t0\t0\t0\t1", "GAS\t1\t0.1\t0\t1", "WHEELIE\t0\t0\t0\t1"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in " << saved;
    // The brake was only looked up and keeps its defaults, so it gets no line.
    EXPECT_EQ(saved.find("REM"), std::string::npos);

    hud->SetAlphaEdit(0.01f);
    EXPECT_EQ(hud->AlphaEdit(), H::AlphaMin());
    hud->ResetSemuaTata();
    EXPECT_TRUE(hud->SetUntuk(false).empty());
    EXPECT_EQ(hud->AlphaEdit(), 1.0f);
    // After the reset the save removes the key altogether, including the line of the control that
    // is not present, which an ordinary save had kept.
    H::SimpanSatu(false, hud->SetUntuk(false), hud->AlphaEdit());
    EXPECT_FALSE(prefs().hasKey(kNaik));
}

}  // namespace zup::game::test
