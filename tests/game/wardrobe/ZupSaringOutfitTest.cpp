/*
 * Checks which outfit items a body may wear, the order their list is shown in, and that the
 * garage's item list obeys both. A body name first becomes a group through GrupBadan; Boleh then
 * judges an item from that group, the body name and the part type asked for. Urutkan orders a list
 * by rank and, among paid items, by price and then by name as NamaAlami compares it. Tests on the
 * WardrobeTest fixture have a catalogue to look bodies up in, the plain ones run without it.
 */
#include <gtest/gtest.h>

#include "WardrobeFixture.h"
#include "game/wardrobe/ZupSaringOutfit.h"

namespace zup::game::test {

using T = MotorPartType;
using B = TipeBadan;

ModPartData barang(std::string id, B tipe, std::vector<std::string> daftar = {}, std::int64_t harga = 100,
                   std::string nama = "Kaos") {
    ModPartData d;
    d.id = std::move(id);
    d.partName = std::move(nama);
    // The type is fixed here, so a case about another part type hands that type to Boleh
    // separately.
    d.partType = T::Atasan;
    d.tipeBadan = tipe;
    d.bisaDipakaiKarakter = std::move(daftar);
    d.price = harga;
    return d;
}

TEST_F(WardrobeTest, BodyGroupsComeFromTheCatalogueAndFallBackByName) {
    EXPECT_EQ(ZupSaringOutfit::GrupBadan("Cowok"), B::Cowok);
    EXPECT_EQ(ZupSaringOutfit::GrupBadan("Cewek"), B::Cewek);
    EXPECT_EQ(ZupSaringOutfit::GrupBadan("AnakSekolah"), B::Khusus);
    EXPECT_EQ(ZupSaringOutfit::GrupBadan("TidakAda"), B::Cowok);
}

// With no catalogue there is just the name to go by: Cewek keeps its own group, while an unknown
// name such as Robot lands in the male group.
TEST(SaringOutfit, CewekWithoutACatalogueIsStillFemale) {
    EXPECT_EQ(ZupSaringOutfit::GrupBadan("Cewek"), B::Cewek);
    EXPECT_EQ(ZupSaringOutfit::GrupBadan("Robot"), B::Cowok);
}

TEST_F(WardrobeTest, EachBodyIsOfferedOnlyWhatItMayWear) {
    struct Kasus {
        ModPartData d;
        T tipe;
        const char* badan;
        bool boleh;
    };
    // The item itself says Atasan and lists no body, which would bar it from AnakSekolah. The
    // cases pass it as Warna_Kulit and Postur, so the type argument is what lets it through.
    ModPartData warna = barang("KULIT_1", B::Semua);
    const Kasus kasus[] = {
        {warna, T::Warna_Kulit, "AnakSekolah", true},  // colours fit every body
        {warna, T::Postur, "Cewek", true},
        {barang("KAOS_SEMUA", B::Semua), T::Atasan, "Cowok", true},
        {barang("KAOS_SEMUA", B::Semua), T::Atasan, "Cewek", false},  // any-body items need the female body listed
        {barang("KAOS_SEMUA", B::Semua, {"Cewek"}), T::Atasan, "Cewek", true},
        {barang("KAOS_SEMUA", B::Semua), T::Atasan, "Robot", true},  // another male-group body
        {barang("KAOS_COWOK", B::Cowok), T::Atasan, "Cowok", true},
        {barang("KAOS_COWOK", B::Cowok), T::Atasan, "Robot", false},
        {barang("KAOS_COWOK", B::Cowok, {"Robot"}), T::Atasan, "Robot", true},
        {barang("KAOS_COWOK", B::Cowok), T::Atasan, "Cewek", false},
        {barang("ROK", B::Cewek), T::Atasan, "Cewek", true},
        {barang("ROK", B::Cewek), T::Atasan, "Cowok", false},
        {barang("SERAGAM", B::Khusus, {"AnakSekolah", "Cowok"}), T::Atasan, "AnakSekolah", true},
        {barang("SERAGAM", B::Khusus, {"AnakSekolah", "Cowok"}), T::Atasan, "Cowok", false},  // only the first body
        {barang("ATASAN_STD", B::Khusus), T::Atasan, "Cowok", true},  // Cowok's own default top
        // A special body wears only what lists it, the empty entry included.
        {barang("KAOS_SEMUA", B::Semua), T::Atasan, "AnakSekolah", false},
        {barang("AtasanDefault", B::Semua), T::Atasan, "AnakSekolah", false},
        {barang("AtasanDefault", B::Semua, {"AnakSekolah"}), T::Atasan, "AnakSekolah", true},
        {barang("AtasanDefault", B::Cowok), T::Atasan, "Cewek", true},  // the empty entry for the base bodies
    };
    // Robot resolves to the Cowok group, yet KAOS_COWOK is refused until its list names Robot: a
    // one-body item fits the body called Cowok, not the whole group.
    for (const Kasus& k : kasus)
        EXPECT_EQ(ZupSaringOutfit::Boleh(&k.d, k.tipe, k.badan, ZupSaringOutfit::GrupBadan(k.badan)), k.boleh)
            << k.d.id << " for " << k.badan;
    // A null item is refused even for the base body.
    EXPECT_FALSE(ZupSaringOutfit::Boleh(nullptr, T::Atasan, "Cowok", B::Cowok));
}

TEST(SaringOutfit, NamesCompareWithTheirNumbersAsNumbers) {
    EXPECT_LT(ZupSaringOutfit::NamaAlami("Kaos 2", "Kaos 10"), 0);
    EXPECT_GT(ZupSaringOutfit::NamaAlami("Kaos 10", "Kaos 2"), 0);
    // Leading zeros do not count, so these two tie. The sort test below relies on that tie.
    EXPECT_EQ(ZupSaringOutfit::NamaAlami("a10", "a010"), 0);
    EXPECT_EQ(ZupSaringOutfit::NamaAlami("KAOS", "kaos"), 0);
    EXPECT_LT(ZupSaringOutfit::NamaAlami("Kaos", "Kaos B"), 0);
    // Past nine digits the number is cut: below, 123456789 equals 123456789 and then 1 is compared
    // with 2.
    EXPECT_LT(ZupSaringOutfit::NamaAlami("", "a"), 0);
    // A run of more than nine digits goes on as a second number.
    EXPECT_LT(ZupSaringOutfit::NamaAlami("x1234567891", "x1234567892"), 0);
}

TEST(SaringOutfit, ListsRunEmptyOneBodyFreePaidCustomThenEvents) {
    ModPartData kosong = barang("TidakPakai_Atasan", B::Semua, {}, 0, "Tidak Pakai");
    ModPartData cowok = barang("KAOS_COWOK", B::Cowok, {}, 500, "Zebra");
    ModPartData gratis = barang("KAOS_GRATIS", B::Semua, {}, 0, "Kaos");
    ModPartData murah = barang("KAOS_1", B::Semua, {}, 1, "Kaos");
    ModPartData mahal = barang("KAOS_9", B::Semua, {}, 900, "Kaos");
    ModPartData dua = barang("KAOS_A2", B::Semua, {}, 300, "Kaos 2");
    ModPartData sepuluh = barang("KAOS_A10", B::Semua, {}, 300, "Kaos 10");
    ModPartData custom = barang("CustomKaos", B::Semua, {}, 0, "Apa");
    ModPartData bola = barang("jersey_Bola_01", B::Semua, {}, 0, "Aaa");
    ModPartData a10 = barang("N1", B::Semua, {}, 50, "a10");
    ModPartData a010 = barang("N2", B::Semua, {}, 50, "a010");
    // The order is shuffled, with a010 placed ahead of a10. Their prices and names tie, so they
    // must keep this order, although the id N2 would sort after N1.
    std::vector<const ModPartData*> daftar{&bola, &custom, &mahal, &a010, &sepuluh, &dua, &a10, &murah, &gratis, nullptr,
                                           &cowok, &kosong};
    ZupSaringOutfit::Urutkan(daftar, T::Atasan);
    // Rank goes before price: cowok costs 500 and still precedes the free item, while custom and
    // bola cost 0 and still follow the paid ones. A null entry goes last.
    const std::vector<const ModPartData*> harap{&kosong, &cowok, &gratis, &murah, &a010, &a10, &dua, &sepuluh, &mahal,
                                                &custom, &bola, nullptr};
    // Price decides within the paid rank before the name.
    ASSERT_EQ(daftar.size(), harap.size());
    for (size_t i = 0; i < harap.size(); ++i)
        EXPECT_EQ(daftar[i], harap[i]) << i << ": " << (daftar[i] ? daftar[i]->id : "none");
    EXPECT_EQ(ZupSaringOutfit::Peringkat(bola), 5);
    // Posture, expression, body and colour lists keep the catalogue's order.
    for (T t : {T::Postur, T::Ekspresi, T::Badan, T::Warna_Kulit}) {
        // As Atasan these two would swap, since the empty entry comes first there, so an unchanged
        // front shows the list was left alone.
        std::vector<const ModPartData*> tetap{&mahal, &kosong};
        ZupSaringOutfit::Urutkan(tetap, t);
        EXPECT_EQ(tetap.front(), &mahal);
    }
}

TEST_F(WardrobeTest, TheGarageListsOnlyTheWornBodysOutfitsInOrder) {
    GarageUIKait& k = GarageUIManager::kait();
    k.outfitBoleh = [](const ModPartData& d, MotorPartType t, const std::string& b) {
        return ZupSaringOutfit::Boleh(&d, t, b, ZupSaringOutfit::GrupBadan(b));
    };
    k.urutkanOutfit = [](std::vector<const ModPartData*>& d, MotorPartType t) { ZupSaringOutfit::Urutkan(d, t); };
    // The worn body is read from this preference, so it is set before the list is asked for.
    prefs().setString("EQUIPPED_Badan", "Cewek");
    for (const ModPartData* d : ui->DaftarItem(T::Atasan)) {
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(ZupSaringOutfit::Boleh(d, T::Atasan, "Cewek", B::Cewek)) << d->id;
    }
    std::vector<const ModPartData*> urut = ui->DaftarItem(T::Atasan);
    std::vector<const ModPartData*> lagi = urut;
    // Sorting a sorted list again must change nothing; entries that tie stay where they are.
    ZupSaringOutfit::Urutkan(lagi, T::Atasan);
    EXPECT_EQ(urut, lagi);
}

}  // namespace zup::game::test
