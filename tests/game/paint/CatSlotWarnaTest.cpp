// Saved colour slots: the record's text, reading it back, applying it to the
// keys, its swatches, and the bought set shared by all bikes.
#include "PaintFixture.h"
#include "game/paint/CatSlotWarna.h"

namespace zup::game::test {
namespace {

using ColourSlots = PaintTest;

// A zone without a colour key is recorded as "-" and one without a finish key as 0. That way a
// slot can bring back the factory look as well as a chosen colour.
TEST_F(ColourSlots, ASlotRecordsEachListedZonesKeysAndABareBikeGivesFactoryEntries) {
    prefs().setString("COLOR_BEAT_Body", "#FF0000FF");
    prefs().setInt("FINISH_BEAT_Rangka", 2);
    // The zones are written in the order of this list. Body has a colour but no finish and becomes
    // "#FF0000FF,0"; Rangka has a finish but no colour and becomes "-,2".
    CatSlotWarna::Simpan("BEAT", 1, {PaintType::Body, PaintType::Rangka});
    EXPECT_EQ(CatSlotWarna::KeyData("BEAT", 1), "CATSLOT_BEAT_1");
    EXPECT_EQ(prefs().getString("CATSLOT_BEAT_1"), "v1|Body=#FF0000FF,0|Rangka=-,2");
    EXPECT_TRUE(CatSlotWarna::AdaIsi("BEAT", 1));
    EXPECT_FALSE(CatSlotWarna::AdaIsi("", 1));

    CatSlotWarna::Simpan("CBR250RR", 2, {PaintType::Body, PaintType::Jok});
    EXPECT_EQ(prefs().getString("CATSLOT_CBR250RR_2"), "v1|Body=-,0|Jok=-,0");
    prefs().setString("COLOR_CBR250RR_Body", "#123456FF");
    prefs().setInt("FINISH_CBR250RR_Jok", 1);
    prefs().setString("COLOR_CBR250RR_Rangka", "#ABCDEF");
    // Both zones were saved bare and painted afterwards, so applying must delete their keys.
    // Skipping "-" and 0 would leave the later colour and finish on the bike.
    EXPECT_TRUE(CatSlotWarna::Pakai("CBR250RR", 2));
    EXPECT_FALSE(prefs().hasKey("COLOR_CBR250RR_Body"));
    EXPECT_FALSE(prefs().hasKey("FINISH_CBR250RR_Jok"));
    // A zone the record does not name keeps its keys.
    EXPECT_EQ(prefs().getString("COLOR_CBR250RR_Rangka"), "#ABCDEF");
}

TEST_F(ColourSlots, ApplyingWritesColoursAsStoredClampsFinishesAndSkipsBadPieces) {
    // Rangka's finish 5 is clamped to 2 and Jok's -1 to 0. Tangki drops out for its two-digit
    // colour, Mesin for having no "=", Bukan because it names no zone, and the last bad piece
    // because its name is missing. Spinner without a finish and Stang with a letter for one keep
    // their colours and read as finish 0.
    prefs().setString("CATSLOT_BEAT_3",
                      "v1|Body=#00FF00FF,2|Rangka=#0F0,5|Jok=#101010,-1|Tangki=#12,2|Mesin|Bukan=#FFFFFF,1|=#FFF,1"
                      "|Spinner=#FFFFFF|Stang=#FF0000FF,x");
    // Jok's clamped finish is 0, which is stored as no key at all, so this older 2 has to be
    // deleted.
    prefs().setInt("FINISH_BEAT_Jok", 2);
    const auto bacaan = CatSlotWarna::Baca("BEAT", 3);
    ASSERT_TRUE(bacaan);
    std::vector<std::string> zona;
    for (const auto& isi : *bacaan) zona.emplace_back(NamaPaintType(isi.zona));
    EXPECT_EQ(zona, (std::vector<std::string>{"Body", "Rangka", "Jok", "Spinner", "Stang"}));
    ASSERT_TRUE(CatSlotWarna::Pakai("BEAT", 3));
    struct Kasus {
        const char* kunci;
        const char* warna;
        int finish;  // -1: no key
    };
    for (const Kasus& k : {Kasus{"Body", "#00FF00FF", 2}, Kasus{"Rangka", "#0F0", 2}, Kasus{"Jok", "#101010", -1},
                           Kasus{"Spinner", "#FFFFFF", -1}, Kasus{"Stang", "#FF0000FF", -1}}) {
        EXPECT_EQ(prefs().getString(std::string("COLOR_BEAT_") + k.kunci), k.warna) << k.kunci;
        const std::string f = std::string("FINISH_BEAT_") + k.kunci;
        if (k.finish < 0) {
            EXPECT_FALSE(prefs().hasKey(f)) << k.kunci;
        } else {
            EXPECT_EQ(prefs().getInt(f, -1), k.finish) << k.kunci;
        }
    }
    EXPECT_FALSE(prefs().hasKey("COLOR_BEAT_Tangki"));

    // Another version is filled but reads empty; an empty record applies nothing and succeeds.
    prefs().setString("CATSLOT_BEAT_2", "v2|Body=#FFFFFFFF,1");
    EXPECT_TRUE(CatSlotWarna::AdaIsi("BEAT", 2));
    // AdaIsi tells that a record is there, Baca that it can be read, so code that needs the
    // colours must go by Baca.
    EXPECT_FALSE(CatSlotWarna::Baca("BEAT", 2));
    EXPECT_FALSE(CatSlotWarna::Pakai("BEAT", 2));
    EXPECT_TRUE(CatSlotWarna::ContohWarna("BEAT", 2, 4).empty());
    prefs().setString("CATSLOT_BEAT_1", "v1");
    EXPECT_TRUE(CatSlotWarna::Pakai("BEAT", 1));
    // No record was written for slot 9, and that fails, unlike the bare "v1" above.
    EXPECT_FALSE(CatSlotWarna::Pakai("BEAT", 9));
}

TEST_F(ColourSlots, SwatchesAreDistinctOpaqueColoursInRecordOrder) {
    prefs().setString("CATSLOT_BEAT_1",
                      "v1|Body=#FF000080,0|Rangka=#FE0101FF,0|Jok=-,0|Tangki=#00FF00FF,0|Mesin=#0000FFFF,0"
                      "|Stang=#FFFF00FF,0|Behel=#00FFFFFF,0|Spinner=#FF00FFFF,0");
    const auto contoh = CatSlotWarna::ContohWarna("BEAT", 1, 4);
    ASSERT_EQ(contoh.size(), 4u);
    EXPECT_TRUE(warnaSama(contoh[0], {1, 0, 0, 1}));  // transparent comes back opaque
    EXPECT_TRUE(warnaSama(contoh[1], {0, 1, 0, 1}));  // the near-red one counts once
    EXPECT_TRUE(warnaSama(contoh[2], {0, 0, 1, 1}));
    EXPECT_TRUE(warnaSama(contoh[3], {1, 1, 0, 1}));
    // Eight entries, less Jok without a colour and Rangka as a near copy of Body, leave six,
    // although ten were asked for.
    EXPECT_EQ(CatSlotWarna::ContohWarna("BEAT", 1, 10).size(), 6u);
}

TEST_F(ColourSlots, TheBoughtSetKeepsSlotsOneToThreeAndAMergeNeverRemoves) {
    EXPECT_EQ(CatSlotWarna::GetDibeli(), 0);
    CatSlotWarna::TandaiDibeli(2);
    // The set is a bit mask in which slot n has bit n: slot 2 is 1 << 2 = 4.
    EXPECT_EQ(prefs().getInt("CATSLOT_DIBELI", -1), 4);
    EXPECT_TRUE(CatSlotWarna::SudahDibeli(2));
    EXPECT_FALSE(CatSlotWarna::SudahDibeli(1));
    CatSlotWarna::TandaiDibeli(0);
    // Slots outside 1 to 3 change nothing; slot 4 would otherwise add 16 to the mask.
    CatSlotWarna::TandaiDibeli(4);
    EXPECT_EQ(CatSlotWarna::GetDibeli(), 4);
    EXPECT_FALSE(CatSlotWarna::SudahDibeli(0));
    CatSlotWarna::GabungDibeli(255);
    // Of the bits in 255, those of slots 1 to 3 remain: 2 + 4 + 8 = 14. Merging is a union, so the
    // 0 that follows takes nothing away.
    EXPECT_EQ(CatSlotWarna::GetDibeli(), 14);
    CatSlotWarna::GabungDibeli(0);
    EXPECT_EQ(CatSlotWarna::GetDibeli(), 14);
}

}  // namespace
}  // namespace zup::game::test
