// The seat record's limits and its compact byte form, against values worked out with Python's
// struct '<h' and round() over single-precision products.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "game/seat/JokPapasKatalog.h"
#include "game/seat/JokPapasSetelan.h"
#include "platform/core/Resources.h"

using zup::game::JokPapasKatalog;
using zup::game::JokPapasSetelan;

namespace {

// Reads the two bytes at off, low byte first. The step through uint16_t keeps the sign right: B0
// B9 is 0xB9B0 = 47536, which as a signed value is -18000.
int16_t sel(const std::vector<uint8_t>& b, size_t off) {
    return static_cast<int16_t>(static_cast<uint16_t>(b[off] | (b[off + 1] << 8)));
}

// A catalogue of n seats "K0".."K<n-1>" in place of the shipped one.
void katalog(int n) {
    auto k = std::make_shared<JokPapasKatalog>();
    for (int i = 0; i < n; ++i) k->daftar.push_back({"K" + std::to_string(i), "Jok " + std::to_string(i), "M", {}, {}});
    zup::Resources::add(JokPapasKatalog::JALUR, k);
    // The catalogue is remembered once loaded, so the old one has to be dropped before the new one
    // can be seen.
    JokPapasKatalog::Lupakan();
}

class SetelanTest : public ::testing::Test {
protected:
    // An empty content folder: no shipped catalogue unless a test adds one.
    void SetUp() override {
        kosong_ = std::filesystem::temp_directory_path() / ("zup-seat-kosong-" + std::to_string(::getpid()));
        std::filesystem::create_directories(kosong_);
        lama_ = zup::Resources::contentRoot();
        zup::Resources::reset();
        zup::Resources::setContentRoot(kosong_.string());
        JokPapasKatalog::Lupakan();
    }
    void TearDown() override {
        zup::Resources::reset();
        zup::Resources::setContentRoot(lama_);
        JokPapasKatalog::Lupakan();
        std::filesystem::remove_all(kosong_);
    }
    std::filesystem::path kosong_;
    std::string lama_;
};

}  // namespace

TEST_F(SetelanTest, ADefaultRecordEncodesAsVersionEightWithUnitPictureScalesAndDecodesAsDefault) {
    const std::vector<uint8_t> b = JokPapasSetelan{}.KeByte();
    ASSERT_EQ(b.size(), 79u);
    // Byte 0 is the version. Bytes 19 to 22 hold the two picture scales as thousandths, low byte
    // first: 1.0 becomes 1000 = 0x03E8, stored as E8 03.
    for (size_t i = 0; i < b.size(); ++i) {
        if (i == 0)
            EXPECT_EQ(b[i], 8);
        else if (i == 19 || i == 21)
            EXPECT_EQ(b[i], 0xE8) << i;
        else if (i == 20 || i == 22)
            EXPECT_EQ(b[i], 0x03) << i;
        else
            EXPECT_EQ(b[i], 0) << i;
    }
    auto back = JokPapasSetelan::DariByte(b);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Bawaan());
    EXPECT_TRUE(back->idJok.empty());
}

TEST_F(SetelanTest, CellsRoundHalfToEvenAndClampToSixteenBits) {
    struct Kasus {
        float JokPapasSetelan::*medan;
        float nilai;
        size_t offset;
        int16_t sel;
    } kasus[] = {
        {&JokPapasSetelan::papasDepan, 0.0005f, 1, 0},  {&JokPapasSetelan::papasDepan, 0.0015f, 1, 2},
        {&JokPapasSetelan::papasDepan, -0.0025f, 1, -2}, {&JokPapasSetelan::putar, 180.0f, 23, 18000},
        {&JokPapasSetelan::putar, -180.0f, 23, -18000},   {&JokPapasSetelan::tebal, 40.0f, 5, 32767},
        {&JokPapasSetelan::tebal, -40.0f, 5, -32768},
        {&JokPapasSetelan::ukTebal, std::numeric_limits<float>::quiet_NaN(), 77, 0},
    };
    // papasDepan and tebal are stored in thousandths: 0.0005 is 0.5 and rounds to 0, 0.0015 is 1.5
    // and rounds to 2, -0.0025 goes to -2. The angle putar is in hundredths, as 180 in thousandths
    // would not fit 16 bits. Values out of range stop at 32767 or -32768, and NaN becomes 0.
    for (const Kasus& k : kasus) {
        JokPapasSetelan s;
        s.*k.medan = k.nilai;
        const auto b = s.KeByte();
        EXPECT_EQ(sel(b, k.offset), k.sel) << k.nilai;
    }
    JokPapasSetelan s;
    s.putar = -180;
    const auto b = s.KeByte();
    EXPECT_EQ(b[23], 0xB0);
    EXPECT_EQ(b[24], 0xB9);
    // 40 is far outside the limits: it travels as 32.767 and arrives limited.
    s = {};
    s.tebal = 40;
    auto back = JokPapasSetelan::DariByte(s.KeByte());
    ASSERT_TRUE(back);
    // Encoding limits a value just to what 16 bits hold; the field's own limit of 1 is applied on
    // decoding.
    EXPECT_EQ(back->tebal, 1.0f);
}

TEST_F(SetelanTest, OlderVersionsAreReadOnlyAtTheirExactLengths) {
    JokPapasSetelan s;
    s.papasDepan = 0.5f;
    s.putar = 45;
    s.bevel = 0.25f;
    s.punuk = 0.75f;
    s.motif = 5;
    s.warnaKulit = 3;
    s.halus = 0.5f;
    s.miring = -0.5f;
    s.ukuran = 0.25f;
    s.posMaju = 0.5f;
    const std::vector<uint8_t> penuh = s.KeByte();
    // Cuts the record short and rewrites the version byte. This works because the layout of an
    // older version is the beginning of the newer one, with later fields added at the end.
    auto potong = [&](int versi, size_t panjang) {
        std::vector<uint8_t> b(penuh.begin(), penuh.begin() + static_cast<std::ptrdiff_t>(panjang));
        b[0] = static_cast<uint8_t>(versi);
        return b;
    };
    auto v1 = JokPapasSetelan::DariByte(potong(1, 25));
    ASSERT_TRUE(v1);
    EXPECT_EQ(v1->papasDepan, 0.5f);
    EXPECT_EQ(v1->putar, 45.0f);
    EXPECT_EQ(v1->bevel, 0.0f) << "later fields keep their defaults";
    // Version 3 stops before the motif and the skin colour, which are among bytes 47 to 51 that
    // version 4 adds.
    auto v3 = JokPapasSetelan::DariByte(potong(3, 47));
    ASSERT_TRUE(v3);
    EXPECT_EQ(v3->punuk, 0.75f);
    EXPECT_EQ(v3->motif, 0);
    auto v4 = JokPapasSetelan::DariByte(potong(4, 52));
    ASSERT_TRUE(v4);
    EXPECT_EQ(v4->motif, 5);
    EXPECT_EQ(v4->warnaKulit, 3);
    EXPECT_EQ(v4->halus, 0.0f);
    auto v7 = JokPapasSetelan::DariByte(potong(7, 65));
    ASSERT_TRUE(v7);
    EXPECT_EQ(v7->ukuran, 0.25f);
    EXPECT_EQ(v7->miring, -0.5f);
    // The position takes bytes 65 to 78, so posMaju = 0.5 is lost in the cut.
    EXPECT_TRUE(v7->PosisiBawaan()) << "a 65-byte version 7 has no position";
    auto v8 = JokPapasSetelan::DariByte(penuh);
    ASSERT_TRUE(v8);
    EXPECT_EQ(v8->posMaju, 0.5f);

    // Every other combination of version and length is refused.
    EXPECT_FALSE(JokPapasSetelan::DariByte(potong(7, 79)));
    EXPECT_FALSE(JokPapasSetelan::DariByte(potong(8, 78)));
    EXPECT_FALSE(JokPapasSetelan::DariByte(potong(1, 31)));
    EXPECT_FALSE(JokPapasSetelan::DariByte(potong(9, 79)));
    EXPECT_FALSE(JokPapasSetelan::DariByte(potong(0, 25)));
    EXPECT_FALSE(JokPapasSetelan::DariByte({}));
}

TEST_F(SetelanTest, ReceivedSkinsBecomePlainOrPictureOverTheWholeSeat) {
    // Pairs of the motif sent and the motif that arrives: 5 marks a picture and stays, 1, 3 and 4
    // become plain, and 200 arrives as 5.
    for (auto [motif, datang] : {std::pair{3, 0}, {5, 5}, {1, 0}, {0, 0}, {4, 0}, {200, 5}}) {
        JokPapasSetelan s;
        s.motif = motif;
        s.areaMotif = 2;
        s.warnaBenang = 4;
        auto b = s.KeByte();
        auto r = JokPapasSetelan::DariByte(b);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->motif, datang) << motif;
        EXPECT_EQ(r->areaMotif, 0);
        EXPECT_EQ(r->warnaBenang, 0);
    }
}

TEST_F(SetelanTest, JepitLimitsEveryFieldAndResetsWhatIsNotFinite) {
    JokPapasSetelan s;
    s.papasDepan = 3;
    s.gembung = -1;
    s.geserU = 0.9f;
    s.skalaU = std::numeric_limits<float>::infinity();
    s.skalaV = 0.1f;
    s.putar = std::numeric_limits<float>::quiet_NaN();
    // Whole numbers are limited too: 12 ends at the highest colour, 7, and the material -3 at 0.
    s.warnaKulit = 12;
    s.bahan = -3;
    s.ukTebal = -7;
    s.Jepit();
    EXPECT_EQ(s.papasDepan, 1.0f);
    EXPECT_EQ(s.gembung, 0.0f);
    EXPECT_EQ(s.geserU, 0.5f);
    EXPECT_EQ(s.skalaU, 1.0f) << "a non-finite scale takes its default";
    EXPECT_EQ(s.skalaV, 0.5f);
    EXPECT_EQ(s.putar, 0.0f);
    EXPECT_EQ(s.warnaKulit, 7);
    EXPECT_EQ(s.bahan, 0);
    EXPECT_EQ(s.ukTebal, -1.0f);
}

TEST_F(SetelanTest, TheSourceSeatTravelsAsItsCataloguePositionPlusOne) {
    // 301 seats go past what a byte can name. Position plus one is sent, with 0 for none, so K254
    // is sent as 255 and is the last seat with a byte of its own; K300 would be 301 and is cut to
    // 255.
    katalog(301);
    struct Kasus {
        const char* kunci;
        uint8_t byte;
        const char* datang;
    } kasus[] = {{"K0", 1, "K0"},         {"K253", 254, "K253"}, {"K254", 255, "K254"},
                 // The byte holds no more: every later seat reads as the last one it can name.
                 {"K300", 255, "K254"}, {"", 0, ""},           {"TIDAK", 0, ""}};
    for (const Kasus& k : kasus) {
        JokPapasSetelan s;
        s.jokLain = k.kunci;
        const auto b = s.KeByte();
        EXPECT_EQ(b[64], k.byte) << k.kunci;
        auto r = JokPapasSetelan::DariByte(b);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->jokLain, k.datang) << k.kunci;
    }
    EXPECT_EQ(JokPapasKatalog::KunciKe(-1), "");
    EXPECT_EQ(JokPapasKatalog::KunciKe(301), "");
    EXPECT_EQ(JokPapasKatalog::Indeks("K7"), 7);
    ASSERT_NE(JokPapasKatalog::Cari("K7"), nullptr);
    EXPECT_EQ(JokPapasKatalog::Cari("K7")->nama, "Jok 7");
}

TEST_F(SetelanTest, AMissingCatalogueSendsNoSourceAndIsLookedForAgain) {
    JokPapasSetelan s;
    s.jokLain = "K1";
    EXPECT_EQ(s.KeByte()[64], 0);
    EXPECT_EQ(JokPapasKatalog::Jumlah(), 0);
    katalog(3);
    EXPECT_EQ(JokPapasKatalog::Jumlah(), 3) << "a missing catalogue is not remembered as missing";
    EXPECT_EQ(s.KeByte()[64], 2);
}

TEST_F(SetelanTest, SameShapeComparesOnlyTheModelShapeFieldsWithinSixThousandths) {
    JokPapasSetelan a, b;
    b.papasDepan = 0.005f;
    // Position, picture scale, colour, shift and size are changed by large amounts on purpose:
    // none of them belongs to the model shape.
    b.posMaju = 1;
    b.skalaU = 2;
    b.warnaKulit = 4;
    b.geserMaju = 1;
    b.ukuran = -1;
    EXPECT_TRUE(JokPapasSetelan::SamaBentuk(&a, &b));
    b.papasDepan = 0.006f;
    EXPECT_FALSE(JokPapasSetelan::SamaBentuk(&a, &b));
    EXPECT_FALSE(JokPapasSetelan::SamaBentuk(&a, nullptr));
}

TEST_F(SetelanTest, CopiesAndResetsKeepTheSeatIdAndTheSource) {
    JokPapasSetelan a;
    a.idJok = "A";
    a.papasDepan = 0.3f;
    a.halus = 0.4f;
    a.geserMaju = 0.2f;
    a.jokLain = "K1";
    a.warnaKulit = 2;
    JokPapasSetelan b;
    b.idJok = "B";
    b.SalinDari(&a);
    EXPECT_EQ(b.idJok, "B");
    EXPECT_EQ(b.jokLain, "K1");
    EXPECT_EQ(b.warnaKulit, 2);
    JokPapasSetelan c;
    c.SalinBentukDari(&a);
    EXPECT_EQ(c.papasDepan, 0.3f);
    EXPECT_EQ(c.halus, 0.4f);
    EXPECT_EQ(c.geserMaju, 0.0f) << "shifts are not part of a model shape";
    // The two resets together clear shape and skin, and jokLain belongs to neither, so it
    // survives.
    b.ResetBentuk();
    b.ResetKulit();
    EXPECT_TRUE(b.BentukBawaan());
    EXPECT_TRUE(b.KulitBawaan());
    EXPECT_EQ(b.jokLain, "K1");
    EXPECT_FALSE(b.Bawaan()) << "a source seat alone is a custom seat";
}

TEST_F(SetelanTest, TheSkinFingerprintIgnoresMaterialPictureAndStepWithoutAnArea) {
    JokPapasSetelan s;
    s.motif = 5;
    s.warnaKulit = 2;
    s.undakPosisi = 0.7f;
    s.bahan = 2;
    s.putar = 30;
    // The motif sits in the lowest bits and the colour starts at bit 5: 5 + (2 << 5) = 69.
    // Material, rotation and, while areaMotif is 0, the step are left out.
    EXPECT_EQ(s.SidikKulit(), 69);
    s.areaMotif = 1;
    // With an area set, its 1 goes to bit 3 and the step starts at bit 15. 0.7 in steps of 0.05 is
    // 14, and the added 20 keeps a step down to -1 from going negative. The whole is 1114189.
    EXPECT_EQ(s.SidikKulit(), 69 | (1 << 3) | ((14 + 20) << 15));
}
