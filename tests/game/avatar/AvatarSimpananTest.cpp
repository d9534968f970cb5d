// The saved look in the preference store: default garments, outfit sets per
// body, style slots and the stored adjustments.

#include "AvatarFixture.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;
using T = MotorPartType;

class AvatarSimpanan : public AvatarTest {};

TEST_F(AvatarSimpanan, DefaultGarmentsFillOnlyEmptyOrNothingSlots) {
    // Three cases in one store: a worn top is kept, KOSONG is treated like an empty slot and
    // filled, and the keys that were never written are filled too.
    pakai(T::Atasan, "ATASAN_CUSTOM");
    pakai(T::Bawahan, "KOSONG");
    AvatarCustomizer::IsiOutfitBawaan();
    EXPECT_EQ(dipakai(T::Atasan), "ATASAN_CUSTOM");  // worn already
    EXPECT_EQ(dipakai(T::Bawahan), "BAWAHAN_STD");
    EXPECT_EQ(dipakai(T::Rambut), "RAMBUT_STD");
    EXPECT_EQ(dipakai(T::Sepatu), "SEPATU_STD");
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Tas"));  // "Cowok" has no default bag

    prefs().deleteAll();
    pakai(T::Badan, "Cewek");
    AvatarCustomizer::IsiOutfitBawaan();
    EXPECT_EQ(dipakai(T::Atasan), "ATASAN_RACING");
    EXPECT_EQ(dipakai(T::Tas), "TAS_STD");

    prefs().deleteAll();
    // An id that is no body has no defaults, so the slots stay unwritten.
    pakai(T::Badan, "HELM_STD");  // not a body
    AvatarCustomizer::IsiOutfitBawaan();
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Atasan"));
}

TEST_F(AvatarSimpanan, ABodyChangeKeepsEachBodysOwnOutfit) {
    pakai(T::Badan, "Cowok");
    EXPECT_FALSE(AvatarCustomizer::GantiSetBadan());  // the first body only names the set
    EXPECT_EQ(prefs().getString("BADAN_SET_AKTIF"), "Cowok");
    pakai(T::Helm, "HELM_RACING");
    pakai(T::Atasan, "ATASAN_CUSTOM");

    pakai(T::Badan, "Cewek");
    // The saved body now differs from BADAN_SET_AKTIF, so the worn items move to Cowok's keys,
    // Cewek's set is loaded and the call returns true.
    EXPECT_TRUE(AvatarCustomizer::GantiSetBadan());
    EXPECT_EQ(prefs().getString("SIMPAN_Cowok_Helm"), "HELM_RACING");
    EXPECT_EQ(prefs().getString("SIMPAN_Cowok_Atasan"), "ATASAN_CUSTOM");
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Helm"));           // a new body starts bare...
    EXPECT_EQ(dipakai(T::Atasan), "ATASAN_RACING");          // ...in its own default garments
    EXPECT_EQ(prefs().getString("BADAN_SET_AKTIF"), "Cewek");
    // Worn by Cewek alone, to show below that it is put away with her set and does not pass to
    // Cowok.
    pakai(T::Kacamata, "KACAMATA_STD");

    pakai(T::Badan, "Cowok");
    EXPECT_TRUE(AvatarCustomizer::GantiSetBadan());
    EXPECT_EQ(dipakai(T::Helm), "HELM_RACING");
    EXPECT_EQ(dipakai(T::Atasan), "ATASAN_CUSTOM");
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Kacamata"));
    EXPECT_EQ(prefs().getString("SIMPAN_Cewek_Kacamata"), "KACAMATA_STD");
    // Body and active set agree again, so a repeated call swaps nothing.
    EXPECT_FALSE(AvatarCustomizer::GantiSetBadan());
    EXPECT_GT(simpan, 0);
}

TEST_F(AvatarSimpanan, StyleSlotsBelongToTheirBody) {
    // A bare look still gives a text, which keeps a slot saved with nothing worn apart from an
    // unused slot, whose text is empty.
    EXPECT_EQ(AvatarCustomizer::KodeGayaSekarang(), "Kosong=1");
    pakai(T::Helm, "HELM_RACING");
    pakai(T::Warna_Kulit, "C|C68642|0");
    EXPECT_EQ(AvatarCustomizer::KodeGayaSekarang(), "Helm=HELM_RACING;Warna_Kulit=C|C68642|0");

    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    a->SimpanSlot(1);
    // No body has been saved yet, and the slot is filed under Cowok, the default.
    EXPECT_EQ(AvatarCustomizer::IsiSlot("Cowok", 1), "Helm=HELM_RACING;Warna_Kulit=C|C68642|0");
    EXPECT_EQ(AvatarCustomizer::KunciSlot("Cowok", 1), "SLOTGAYA_Cowok_1");
    a->SimpanSlot(4);  // beyond the slots
    EXPECT_FALSE(prefs().hasKey("SLOTGAYA_Cowok_4"));

    pakai(T::Badan, "Cewek");
    // Written together with the body so that the two keys agree and no outfit swap is due.
    prefs().setString("BADAN_SET_AKTIF", "Cewek");
    EXPECT_EQ(AvatarCustomizer::IsiSlot("Cewek", 1), "");
    EXPECT_FALSE(a->PakaiSlot(1));  // nothing stored for this body

    pakai(T::Badan, "Cowok");
    prefs().setString("BADAN_SET_AKTIF", "Cowok");
    pakai(T::Helm, "HELM_STD");
    pakai(T::Atasan, "ATASAN_CUSTOM");
    ASSERT_TRUE(a->PakaiSlot(1));
    EXPECT_EQ(dipakai(T::Helm), "HELM_RACING");
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Atasan"));  // a type the slot omits is dropped
    // The slot was saved without a body entry, so the body key is dropped like the other omitted
    // types, and the look falls back to the default body.
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Badan"));
    EXPECT_EQ(a->ItemTerpakai(T::Helm), "HELM_RACING");
}

TEST_F(AvatarSimpanan, StoredAdjustmentsFollowTheActiveBodyAndTheWornItems) {
    DataAtur d;
    d.geser = {0.01f, 0, 0};
    AvatarCustomizer::SimpanAturLokal("HELM_STD", d);
    EXPECT_EQ(prefs().getString("ATUR_Cowok"), "HELM_STD=0.01,0,0,0,0,0,1");
    EXPECT_FLOAT_EQ(AvatarCustomizer::AmbilAturLokal("HELM_STD").geser.x, 0.01f);
    EXPECT_TRUE(AvatarCustomizer::AmbilAturLokal("TAS_STD").Netral());
    AvatarCustomizer::SimpanAturLokal("TAS_STD", d);

    pakai(T::Helm, "HELM_STD");
    // The bag's adjustment is stored as well but not sent, because no bag is worn.
    EXPECT_EQ(AvatarCustomizer::EntriAturKirim(), "Atur:HELM_STD=0.01,0,0,0,0,0,1");

    pakai(T::Badan, "Cewek");
    EXPECT_TRUE(AvatarCustomizer::AmbilAturLokal("HELM_STD").Netral());
    // With nothing to send the prefix remains alone.
    EXPECT_EQ(AvatarCustomizer::EntriAturKirim(), "Atur:");

    pakai(T::Badan, "Cowok");
    // Storing a neutral adjustment removes the item's entry, and the key goes with the last one.
    AvatarCustomizer::SimpanAturLokal("HELM_STD", DataAtur::Asli());
    AvatarCustomizer::SimpanAturLokal("TAS_STD", DataAtur::Asli());
    EXPECT_FALSE(prefs().hasKey("ATUR_Cowok"));  // an empty code leaves no key
    // Four adjustments were stored above, and each asks for a save.
    EXPECT_GE(simpan, 4);
}
