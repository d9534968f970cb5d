// The look's texts: custom colours, posture codes, the per-item adjust code
// and the adjust limits.

#include <cmath>
#include <limits>

#include "AvatarFixture.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(AvatarKode, CustomColourCodesWriteAndReadBack) {
    EXPECT_EQ(AvatarCustomizer::KodeCustom(Color{0, 1, 0, 1}, 7), "C|00FF00|3");
    EXPECT_EQ(AvatarCustomizer::KodeCustom(Color{1, 0.5f, 0, 1}, -2), "C|FF8000|0");
    EXPECT_EQ(AvatarCustomizer::KodeCustom(Color{kNaN, 2, -1, 1}, 1), "C|00FF00|1");

    struct Row {
        const char* kode;
        bool ok;
        Color warna;
        int bahan;
    };
    // A failed read yields white with material 1, and a missing or non-numeric last field also
    // falls back to 1, while 9 is held to 3. Three digits are doubled, so F00 reads as FF0000.
    const Row rows[] = {
        {"C|FF0000|2", true, {1, 0, 0, 1}, 2},
        {"C|#FF0000|2", false, {1, 1, 1, 1}, 1},
        {"C|00ff80", true, {0, 1, 128 / 255.0f, 1}, 1},
        {"C|0000FF|9", true, {0, 0, 1, 1}, 3},
        {"C|0000FF|x", true, {0, 0, 1, 1}, 1},
        {"C|F00|0", true, {1, 0, 0, 1}, 0},
        {"C|GG0000|2", false, {1, 1, 1, 1}, 1},
        {"X|FF0000|2", false, {1, 1, 1, 1}, 1},
        {"C|", false, {1, 1, 1, 1}, 1},
        {"WARNA_KULIT_STD", false, {1, 1, 1, 1}, 1},
    };
    for (const Row& r : rows) {
        // These starting values match no row, so the checks below prove that both outputs are
        // written even when the read fails.
        Color c{0.3f, 0.3f, 0.3f, 0.3f};
        int b = -5;
        EXPECT_EQ(AvatarCustomizer::BacaCustom(r.kode, c, b), r.ok) << r.kode;
        EXPECT_NEAR(c.r, r.warna.r, 1e-3) << r.kode;
        EXPECT_NEAR(c.g, r.warna.g, 1e-3) << r.kode;
        EXPECT_NEAR(c.b, r.warna.b, 1e-3) << r.kode;
        EXPECT_EQ(b, r.bahan) << r.kode;
    }
    Color c;
    int b;
    // The channels give 51, 102 and 153 of 255, which are 33, 66 and 99 in hex, so writing the
    // result again gives the same code.
    ASSERT_TRUE(AvatarCustomizer::BacaCustom(AvatarCustomizer::KodeCustom(Color{0.2f, 0.4f, 0.6f, 1}, 2), c, b));
    EXPECT_EQ(AvatarCustomizer::KodeCustom(c, b), "C|336699|2");
}

TEST(AvatarKode, PostureCodesClampRoundAndReadZeroForJunk) {
    // The first and last values have their own upper limits, 8 and 10, and the others reach 100
    // either way. Values are then kept to one decimal, so 12.34 becomes 12.3.
    EXPECT_EQ(AvatarCustomizer::KodePostur({9, -150, 12.34f, 0, 50, 10.5f}), "8|-100|12.3|0|50|10");
    // Non-finite values become 0, and -0.01 rounds to a plain 0 without a minus sign.
    EXPECT_EQ(AvatarCustomizer::KodePostur({kNaN, kInf, -0.01f, 0.05f, -99.96f, 0}), "0|0|0|0.1|-100|0");

    struct Row {
        const char* kode;
        AvatarCustomizer::Postur nilai;
    };
    // Fields are read independently: in the fifth row the bad ones turn into 0 while 20 is still
    // held to 8 and -500 to -100. Missing fields at the end read as 0.
    const Row rows[] = {
        {"", {0, 0, 0, 0, 0, 0}},
        {"DEFAULT", {0, 0, 0, 0, 0, 0}},
        {"KOSONG", {0, 0, 0, 0, 0, 0}},
        {"8|-100|12.3|0|50|10", {8, -100, 12.3f, 0, 50, 10}},
        {"20|x|NaN|Infinity|-500|3", {8, 0, 0, 0, -100, 3}},
        {"1|2", {1, 2, 0, 0, 0, 0}},
        {"TIDAK_ADA", {0, 0, 0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        const auto p = AvatarCustomizer::BacaPostur(r.kode);
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(p[i], r.nilai[i]) << r.kode << " value " << i;
    }
}

// The forms have 7, 8, 13 or 14 numbers: shift, turn and scale, then the overall looseness, then
// the five zones, then the skin setting. A later value forces the ones before it to be written, so
// a zone of 0.02 also brings a looseness of 0.
TEST(AvatarKode, AdjustCodesUseTheShortestOfTheirFourForms) {
    DataAtur geser;
    geser.geser = {0.01f, -0.02f, 0};
    geser.putar = {0, 15, 0};
    geser.skala = 1.1f;
    DataAtur longgar;
    longgar.longgar = 0.012345f;
    DataAtur zona;
    zona.AturBagian(1, 0.02f);
    DataAtur kulit;
    kulit.kulit = 1 + BagianBadan::Kepala;
    kulit.AturBagian(7, 0.01f);  // the hem

    const DaftarAtur daftar = {{"HELM_STD", geser}, {"ATASAN_STD", longgar}, {"BAWAHAN_STD", zona},
                               {"ATASAN_RACING", kulit}, {"NETRAL", DataAtur::Asli()}};
    const std::string kode = KodeAtur::Tulis(daftar);
    EXPECT_EQ(kode,
              "HELM_STD=0.01,-0.02,0,0,15,0,1.1;"
              "ATASAN_STD=0,0,0,0,0,0,1,0.0123;"
              "BAWAHAN_STD=0,0,0,0,0,0,1,0,0,0.02,0,0,0;"
              "ATASAN_RACING=0,0,0,0,0,0,1,0,0,0,0,0,0.01,129");

    const DaftarAtur balik = KodeAtur::Baca(kode);
    // Five items went in and four come back, because a neutral adjustment is not written.
    ASSERT_EQ(balik.size(), 4u);
    // Rounding to four places happens on the first write (0.012345 becomes 0.0123), so a second
    // write gives the same text.
    EXPECT_EQ(KodeAtur::Tulis(balik), kode);
    EXPECT_EQ(KodeAtur::Cari(balik, "ATASAN_RACING")->kulit, 129);
    EXPECT_FLOAT_EQ(KodeAtur::Cari(balik, "BAWAHAN_STD")->lgBadan, 0.02f);
}

TEST(AvatarKode, AdjustCodesSkipBrokenEntries) {
    // Too few numbers, a non-finite or non-numeric one, an empty id or a value beyond float range
    // drops that entry alone. A scale of -3 is repaired to 1 instead, and a skin setting of 2.6 is
    // rounded to 3.
    const DaftarAtur d = KodeAtur::Baca(
        "PENDEK=1,2,3;"
        "NAN=0,0,NaN,0,0,0,1;"
        "INF=0,0,0,0,0,0,Infinity;"
        "HURUF=0,0,0,a,0,0,1;"
        "=0,0,0,0,0,0,2;"
        "SKALA=0.01,0,0,0,0,0,-3;"
        "A=B=0.5,0,0,0,0,0,1,0,0,0,0,0,0,2.6;"
        "BESAR=0,0,0,0,0,0,1e40");
    ASSERT_EQ(d.size(), 2u);
    const DataAtur* skala = KodeAtur::Cari(d, "SKALA");
    ASSERT_TRUE(skala);
    EXPECT_FLOAT_EQ(skala->skala, 1);
    const DataAtur* ab = KodeAtur::Cari(d, "A=B");  // split at the last "="
    ASSERT_TRUE(ab);
    EXPECT_FLOAT_EQ(ab->geser.x, 0.5f);
    EXPECT_EQ(ab->kulit, 3);

    DataAtur rusak;
    rusak.geser.x = kNaN;
    EXPECT_EQ(KodeAtur::Tulis({{"RUSAK", rusak}}), "");

    // A finite value too large to round to four places is still written as a number that reads back.
    DataAtur besar;
    // Rounding to four places by multiplying with 10000 would take 1e35 to 1e39, past the largest
    // float of about 3.4e38.
    besar.geser.x = 1e35f;
    besar.putar.y = -3e38f;
    const DaftarAtur balik = KodeAtur::Baca(KodeAtur::Tulis({{"BESAR", besar}}));
    ASSERT_EQ(balik.size(), 1u);
    EXPECT_FLOAT_EQ(balik[0].second.geser.x, 1e35f);
    EXPECT_FLOAT_EQ(balik[0].second.putar.y, -3e38f);
}

TEST(AvatarKode, ClampKeepsEveryValueInsideTheLimits) {
    AvatarCustomizer a;
    DataAtur d;
    d.geser = {0.2f, -0.2f, kNaN};
    d.putar = {45, -10, -90};
    d.skala = 3;
    d.longgar = 1;
    d.lgLengan = -1;
    d.lgKaki = kInf;
    d.ujung = -0.2f;
    d.kulit = 5;

    DataAtur j = a.Jepit(d);
    // With the default limits a shift stays within 0.05 and a turn within 30 either way.
    // Non-finite values go to 0 and not to the nearest limit, as geser.z and lgKaki show.
    EXPECT_FLOAT_EQ(j.geser.x, 0.05f);
    EXPECT_FLOAT_EQ(j.geser.y, -0.05f);
    EXPECT_FLOAT_EQ(j.geser.z, 0);
    EXPECT_FLOAT_EQ(j.putar.x, 30);
    EXPECT_FLOAT_EQ(j.putar.y, -10);
    EXPECT_FLOAT_EQ(j.putar.z, -30);
    EXPECT_FLOAT_EQ(j.skala, 1.2f);
    EXPECT_FLOAT_EQ(j.longgar, 0.03f);
    EXPECT_FLOAT_EQ(j.lgLengan, -0.01f);
    EXPECT_FLOAT_EQ(j.lgKaki, 0);
    EXPECT_FLOAT_EQ(j.ujung, -0.05f);
    EXPECT_EQ(j.kulit, 5);

    // A scale of 0 counts as not set and becomes 1, while a small positive one is raised to the
    // lower limit of 0.8.
    d.skala = 0;
    EXPECT_FLOAT_EQ(a.Jepit(d).skala, 1);
    d.skala = 0.1f;
    EXPECT_FLOAT_EQ(a.Jepit(d).skala, 0.8f);

    a.aturOutfit.geserMaks = -1;  // a negative limit allows nothing
    a.aturOutfit.bisaPutar = false;
    a.aturOutfit.bisaUkuran = false;
    a.aturOutfit.bisaLonggar = false;
    // The scale passed in is still 0.1, yet it returns 1 because scaling is switched off. The skin
    // setting passes through whatever the switches say.
    j = a.Jepit(d);
    EXPECT_FLOAT_EQ(j.geser.x, 0);
    EXPECT_FLOAT_EQ(j.putar.x, 0);
    EXPECT_FLOAT_EQ(j.skala, 1);
    EXPECT_FLOAT_EQ(j.longgar, 0);
    EXPECT_FLOAT_EQ(j.ujung, 0);
    EXPECT_EQ(j.kulit, 5);
}

TEST(AvatarKode, ZonesReadAndWriteByIndex) {
    DataAtur d;
    for (int i = 0; i < 5; ++i) d.AturBagian(i, 0.001f * float(i + 1));
    EXPECT_FLOAT_EQ(d.lgLengan, 0.001f);
    EXPECT_FLOAT_EQ(d.lgBadan, 0.002f);
    EXPECT_FLOAT_EQ(d.lgPinggang, 0.003f);
    EXPECT_FLOAT_EQ(d.lgKaki, 0.004f);
    EXPECT_FLOAT_EQ(d.ujung, 0.005f);
    // An index past the fourth zone falls to ujung, for reading here as for writing with index 7
    // in the adjust code test.
    EXPECT_FLOAT_EQ(d.Bagian(9), 0.005f);
    EXPECT_TRUE(DataAtur::Asli().Netral());
    EXPECT_FALSE(d.Netral());
    EXPECT_TRUE(AvatarCustomizer::IsWarna(MotorPartType::Warna_Sepatu));
    EXPECT_FALSE(AvatarCustomizer::IsWarna(MotorPartType::Postur));
    EXPECT_FALSE(AvatarCustomizer::IsWarna(MotorPartType::Slot_Gaya));
    EXPECT_TRUE(AvatarCustomizer::IsWarnaOutfit(MotorPartType::Warna_Celana));
    EXPECT_FALSE(AvatarCustomizer::IsWarnaOutfit(MotorPartType::Warna_Kulit));
}
