// The dash's stored design choice and settings record: the keys, their text
// (checked against an independent python3 reader and writer), the previews,
// and how a built design takes the record: the rpm-only view and the tint.
#include "SpeedoFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {
namespace {

using Setelan = SpeedoLCDBar::Setelan;

// The ten values stand in the order of the stored text, with the integer fields carried as floats
// and cast back. ASSERT_EQ leaves this helper before any indexing if a row has the wrong length.
void samaDengan(const Setelan& s, const std::vector<float>& v) {
    ASSERT_EQ(v.size(), 10u);
    EXPECT_FLOAT_EQ(s.skala, v[0]);
    EXPECT_FLOAT_EQ(s.geserX, v[1]);
    EXPECT_FLOAT_EQ(s.geserY, v[2]);
    EXPECT_EQ(s.warna, static_cast<int>(v[3]));
    EXPECT_EQ(s.latar, static_cast<int>(v[4]));
    EXPECT_FLOAT_EQ(s.terang, v[5]);
    EXPECT_EQ(s.rgb, static_cast<int>(v[6]));
    EXPECT_FLOAT_EQ(s.rgbCepat, v[7]);
    EXPECT_EQ(s.tampil, static_cast<int>(v[8]));
    EXPECT_FLOAT_EQ(s.tinggi, v[9]);
}

TEST_F(SpeedoTest, SettingsTextsReadAndWriteAsTheIndependentReaderDoes) {
    // Expected values: a python3 reader (split at ";", float() / int(), non-finite refused,
    // clamped) and writer ("%.3f" / "%.4f" with trailing zeros dropped).
    struct Kasus {
        // The text as it would be stored, next to the record it must be read as.
        const char* teks;
        std::vector<float> v;
    };
    // The first two rows show that missing pieces take their defaults. The third pushes fields
    // past their limits: 9 becomes 2.5, 99 becomes 10, -7 becomes -1, 0.1 becomes 0.35, and a
    // height of 1 becomes 0.03.
    const Kasus kasus[] = {
        {"", {1, 0, 0, -1, -1, 1, 0, 1, 0, 0}},
        {"2", {2, 0, 0, -1, -1, 1, 0, 1, 0, 0}},
        {"9;0;0;99;-7;0.1;5;9;4;1", {2.5f, 0, 0, 10, -1, 0.35f, 3, 3, 1, 0.03f}},
        {"1;0;0;4;-1;1;2;1;1;0", {1, 0, 0, 4, -1, 1, 2, 1, 1, 0}},
        // Pieces that are not finite numbers keep their defaults, one by one.
        {"NaN;Infinity;-Infinity;2;;0.5;x;1e0;1;3e-2", {1, 0, 0, 2, -1, 0.5f, 0, 1, 1, 0.03f}},
    };
    for (const Kasus& k : kasus) {
        // The helper's checks fail at the same place for every row, so the trace tells which text
        // was being read.
        SCOPED_TRACE(k.teks);
        samaDengan(Setelan::DariTeks(k.teks), k.v);
    }
    // Fields not set here keep their defaults, and the writer still puts them in their places:
    // latar -1, terang 1 and tampil 0 appear in the expected text.
    Setelan s;
    s.skala = 1.25f;
    s.geserY = 0.05f;
    s.warna = 3;
    s.rgb = 2;
    s.rgbCepat = 1.5f;
    s.tinggi = 0.012f;
    EXPECT_EQ(s.Teks(), "1.25;0;0.05;3;-1;1;2;1.5;0;0.012");
    // These values lie inside the limits, so only the rounding changes them. The first nine pieces
    // keep up to three decimals (0.7777 becomes 0.778), the height up to four (-0.012345 becomes
    // -0.0123).
    EXPECT_EQ(Setelan::DariTeks("0.66666;0.12345;-0.2;4;9;0.7777;1;2.22222;1;-0.012345").Teks(),
              "0.667;0.123;-0.2;4;9;0.778;1;2.222;1;-0.0123");
    EXPECT_TRUE(Setelan{}.Bawaan());
    EXPECT_FALSE(s.Bawaan());
}

TEST_F(SpeedoTest, ADefaultRecordDeletesTheKeyAndAnAbsentKeyReadsTheDefaults) {
    PreferenceStore& p = PreferenceStore::shared();
    Setelan s;
    s.skala = 2;
    SpeedoLCDBar::SimpanSetelan("JUPITERZ", &s);
    EXPECT_EQ(p.getString("SPEEDO_SET_JUPITERZ"), "2;0;0;-1;-1;1;0;1;0;0");
    EXPECT_FLOAT_EQ(SpeedoLCDBar::BacaSetelan("JUPITERZ").skala, 2);
    // Taken after the first save. The three saves that follow (null, s, defaults) raise the
    // version by one each, which gives v + 3 below; the reads between them add nothing.
    const int v = SpeedoLCDBar::VersiSetelan();
    SpeedoLCDBar::SimpanSetelan("JUPITERZ", nullptr);
    EXPECT_FALSE(p.hasKey("SPEEDO_SET_JUPITERZ"));
    SpeedoLCDBar::SimpanSetelan("JUPITERZ", &s);
    const Setelan bawaan;
    // A record equal to the defaults is removed like a null one, so a bike left at its defaults
    // has one stored form: no key.
    SpeedoLCDBar::SimpanSetelan("JUPITERZ", &bawaan);
    EXPECT_FALSE(p.hasKey("SPEEDO_SET_JUPITERZ"));
    EXPECT_EQ(SpeedoLCDBar::VersiSetelan(), v + 3);
    EXPECT_TRUE(SpeedoLCDBar::BacaSetelan("JUPITERZ").Bawaan());

    // The write clamps 42 to 10 before storing it, and the fallback 0 passed to the read below is
    // ignored because the key exists.
    SpeedoLCDBar::SimpanGaya("JUPITERZ", 42);
    EXPECT_EQ(p.getInt("SPEEDO_GAYA_JUPITERZ"), 10);
    EXPECT_EQ(SpeedoLCDBar::BacaGaya("JUPITERZ", 0), 10);
    EXPECT_EQ(SpeedoLCDBar::BacaGaya("BEAT", 1), 1);
    // Stored past SimpanGaya, so the clamp on reading is what gets tested: -3 gives 0, not the
    // fallback 1.
    p.setInt("SPEEDO_GAYA_BEAT", -3);
    EXPECT_EQ(SpeedoLCDBar::BacaGaya("BEAT", 1), 0) << "a stored design outside 0..10 is clamped";
}

TEST_F(SpeedoTest, PreviewsBelongToOneBikeAndEndingNoneRaisesNoVersion) {
    // The later checks compare against these starting values, so counts left by earlier tests do
    // not matter.
    const int g = SpeedoLCDBar::VersiGaya(), s = SpeedoLCDBar::VersiSetelan();
    SpeedoLCDBar::HapusPratinjauGaya();
    SpeedoLCDBar::HapusPratinjauSetelan();
    EXPECT_EQ(SpeedoLCDBar::VersiGaya(), g);
    EXPECT_EQ(SpeedoLCDBar::VersiSetelan(), s);
    SpeedoLCDBar::SetPratinjauGaya("A", 1);
    Setelan r;
    r.skala = 2;
    SpeedoLCDBar::SetPratinjauSetelan("A", &r);
    r.skala = 1.5f;  // the preview keeps its own copy
    EXPECT_EQ(SpeedoLCDBar::GayaUntuk("A", 0), 1);
    EXPECT_EQ(SpeedoLCDBar::GayaUntuk("B", 0), 0);
    EXPECT_FLOAT_EQ(SpeedoLCDBar::SetelanUntuk("A").skala, 2);
    EXPECT_FLOAT_EQ(SpeedoLCDBar::SetelanUntuk("B").skala, 1);
    SpeedoLCDBar::HapusPratinjauGaya();
    SpeedoLCDBar::HapusPratinjauSetelan();
    // One step for setting the preview and one for ending it; the lookups for A and B in between
    // raise nothing.
    EXPECT_EQ(SpeedoLCDBar::VersiGaya(), g + 2);
    EXPECT_EQ(SpeedoLCDBar::VersiSetelan(), s + 2);
    EXPECT_EQ(SpeedoLCDBar::GayaUntuk("A", 0), 0);
}

TEST_F(SpeedoTest, TheStockChoiceWithoutAStockLookShowsTheTemplatesDefault) {
    // 9 is the stock choice. Bike A falls back to its template's design 1; the template of B names
    // 9 as well, so that fallback cannot help and design 0 is built.
    PreferenceStore::shared().setInt("SPEEDO_GAYA_A", 9);
    PreferenceStore::shared().setInt("SPEEDO_GAYA_B", 9);
    Motor a = motor("A", [](SpeedoLCDBar& s) { s.gayaBawaan = 1; });
    Motor b = motor("B", [](SpeedoLCDBar& s) { s.gayaBawaan = 9; });
    EXPECT_EQ(a.dash->GayaTerbangun(), 1);
    EXPECT_EQ(b.dash->GayaTerbangun(), 0);
}

TEST_F(SpeedoTest, TheRpmOnlyViewOfADesignWithoutRpmWidgetsBuildsTheFallbackGaugeInTheMiddle) {
    // The ninth piece (tampil = 1) asks for the rpm-only view and the seventh (rgb = 2) for the
    // rainbow frame. The record is stored before the bike is made, so the first build already
    // takes it.
    PreferenceStore::shared().setString("SPEEDO_SET_JUPITERZ", "1;0;0;4;-1;1;2;1;1;0");
    Motor m = motor("JUPITERZ", [](SpeedoLCDBar& s) { s.maskJendela = jendela(); });
    GameObject* rpm = m.cari("RpmCadangan");
    ASSERT_NE(rpm, nullptr);
    // The hidden widgets are still found by name: the view switches them off and does not remove
    // them.
    EXPECT_FALSE(m.cari("Seg0")->activeSelf()) << "the bar design is hidden";
    EXPECT_FALSE(m.cari("Speed")->activeSelf());
    EXPECT_GT(m.dash->RpmObj().size(), 40u + 13u);
    EXPECT_TRUE(m.cari("BingkaiRGB")->activeSelf()) << "rainbow frame";
    EXPECT_NE(SpeedoLCDBar::CariAnak(&rpm->transform(), "x1000 r/min"), nullptr);
    // Its centre sits on the target box's centre, whatever the zoom.
    RectTransform* isi = m.dash->AkarIsi();
    // Measured in the content's own space, so the scale of the content drops out and the tolerance
    // of 1 is in its units.
    const Vector3 pusat = isi->transform().inverseTransformPoint(rpm->transform().position());
    EXPECT_NEAR(pusat.x, 0, 1.0f);
    EXPECT_NEAR(pusat.y, 0, 1.0f);
    frames(2);
    // The gear and rpm texts follow the readout once it runs.
    Text* gigi = nullptr;
    for (Text* t : rpm->getComponentsInChildren<Text>())
        if (t->text() == "N") gigi = t;
    EXPECT_NE(gigi, nullptr);

    // Starting from the stored record changes tampil alone. The preview then outranks the stored
    // text, which still says 1.
    Setelan semua = SpeedoLCDBar::BacaSetelan("JUPITERZ");
    semua.tampil = 0;
    SpeedoLCDBar::SetPratinjauSetelan("JUPITERZ", &semua);
    frames(1);
    EXPECT_EQ(m.cari("RpmCadangan"), nullptr) << "switching back rebuilds the whole design";
    ASSERT_NE(m.cari("Seg0"), nullptr);
    EXPECT_TRUE(m.cari("Seg0")->activeSelf());
}

TEST_F(SpeedoTest, SizeShiftBrightnessAndBackgroundReachTheWindowedContent) {
    Motor m = motor("JUPITERZ", [](SpeedoLCDBar& s) { s.maskJendela = jendela(); });
    RectTransform* isi = m.dash->AkarIsi();
    ASSERT_NE(isi, nullptr);
    // The baselines come before the preview, because size, shift and height are checked relative
    // to the untouched layout.
    const float skala = isi->transform().localScale().x;
    const Vector2 pos = isi->anchoredPosition();
    const Vector3 kanvas = m.kanvas()->transform().localPosition();
    Setelan s;
    s.skala = 2;
    s.geserX = 0.1f;
    s.terang = 0.5f;
    s.latar = 3;
    s.tinggi = 0.02f;
    SpeedoLCDBar::SetPratinjauSetelan("JUPITERZ", &s);
    frames(1);
    EXPECT_NEAR(isi->transform().localScale().x, 2 * skala, 1e-5f);
    // The shift is a fraction of the window's width: with 0.1, a window 300 wide would move the
    // content by 30.
    const float lebarJendela = RectTransform::of(*m.cari("Jendela")).sizeDelta().x;
    EXPECT_NEAR(isi->anchoredPosition().x, pos.x + 0.1f * lebarJendela, 1e-3f);
    EXPECT_FLOAT_EQ(isi->gameObject().getComponent<CanvasGroup>()->alpha(), 0.5f);
    const Color latar = m.cari("Jendela")->getComponent<Image>()->color();
    EXPECT_NEAR(latar.g, SpeedoLCDBar::PALET_LATAR[3].g, 1e-6f);
    // The height moves the whole canvas along its up axis, by metres.
    const Vector3 naik = m.kanvas()->transform().localPosition() - kanvas;
    EXPECT_NEAR(naik.magnitude(), 0.02f, 1e-5f);
    // A height added again in each frame would have grown to about 0.06 after these two; the place
    // must stay as it was measured.
    frames(2);
    EXPECT_NEAR(naik.magnitude(), (m.kanvas()->transform().localPosition() - kanvas).magnitude(), 1e-6f)
        << "the guard keeps the raised place";
}

TEST_F(SpeedoTest, TurningTheTintOffRestoresEachGraphicUnlessTheDesignRecolouredIt) {
    Setelan pelangi;
    pelangi.rgb = 1;
    SpeedoLCDBar::SetPratinjauSetelan("JUPITERZ", &pelangi);
    Motor m = motor("JUPITERZ", [](SpeedoLCDBar& s) { s.maskJendela = jendela(); });
    Image* blok = m.cari("Bensin3")->getComponent<Image>();
    Text* e = m.cari("E")->getComponent<Text>();
    // Read from the dash and not from the text, which may already carry the tint at this point.
    const Color asliE = m.dash->warnaNyala;
    frames(2);
    // Summing the differences of the three channels lets a tint count even if it moves just one of
    // them.
    EXPECT_GT(std::fabs(e->color().r - asliE.r) + std::fabs(e->color().g - asliE.g) + std::fabs(e->color().b - asliE.b),
              0.05f)
        << "tinted";
    // The design writes the fuel block itself meanwhile; the tint takes that as its own colour.
    blok->setColor({0.2f, 0.3f, 0.4f, 1});
    SpeedoLCDBar::HapusPratinjauSetelan();
    frames(1);
    EXPECT_EQ(e->color(), asliE) << "restored";
    EXPECT_EQ(blok->color(), (Color{0.2f, 0.3f, 0.4f, 1})) << "the design's own colour stays";
}

}  // namespace
}  // namespace zup::game::test
