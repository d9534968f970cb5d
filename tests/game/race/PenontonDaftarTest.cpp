// The spectator list as the game ships it and as an author may break it.
#include "BalapFixture.h"

#include "game/race/PenontonDaftar.h"

namespace zup::game::test {
namespace {

using PenontonDaftarT = BalapTest;

// Loads the spectator list in two ways: as shipped, through Muat, and from texts written here,
// through Baca. For the shipped list, each slot's model and the starter's must load by name, while
// an empty or unknown name gives nothing. For odd texts, a bad field falls back on its own and the
// rest of the list survives; only a text whose top level is no object gives no list.
TEST_F(PenontonDaftarT, TheShippedListNamesFifteenModelsTheFlagStarterAndItsStateMachine) {
    PenontonDaftar::DaftarTemplat();
    const auto d = PenontonDaftar::Muat();
    ASSERT_TRUE(d);
    ASSERT_EQ(int(d->slot.size()), PenontonDaftar::JUMLAH_SLOT);
    for (const PenontonDaftar::Slot& s : d->slot) EXPECT_TRUE(PenontonDaftar::MuatPrefab(s.nama)) << s.nama;
    EXPECT_TRUE(PenontonDaftar::MuatPrefab(d->joki)) << d->joki;
    ASSERT_TRUE(d->controllerPenonton);
    EXPECT_FALSE(PenontonDaftar::MuatPrefab(""));
    EXPECT_FALSE(PenontonDaftar::MuatPrefab("TidakAda"));
}

TEST_F(PenontonDaftarT, OddFieldsFallBackAndATextThatIsNoObjectGivesNoList) {
    // Of the four entries the bare 7 is dropped, which leaves three. The entry without a name is
    // kept with an empty one, so the later checks can go by index.
    const auto d = PenontonDaftar::Baca(R"({"slot": [{"nama": "A", "kelompok": 2, "aktif": false},
                                                     {"nama": "B", "kelompok": 9}, {"kelompok": 3}, 7],
                                           "joki": "J", "controllerPenonton": "Tidak/Ada", "suaraSorak": "../../etc/x"})");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->slot.size(), 3u) << "an entry that is no object is left out";
    EXPECT_EQ(d->slot[0].kelompok, PenontonDaftar::Kelompok::Kanan);
    EXPECT_FALSE(d->slot[0].aktif);
    EXPECT_EQ(d->slot[1].kelompok, PenontonDaftar::Kelompok::Bebas) << "an unknown group stands anywhere";
    EXPECT_TRUE(d->slot[1].aktif);
    EXPECT_TRUE(d->slot[2].nama.empty());
    EXPECT_EQ(d->joki, "J");
    EXPECT_FALSE(d->controllerPenonton);
    EXPECT_FALSE(d->suaraSorak) << "a sound name never leaves the content folder";
    for (const char* salah : {"", "[]", "\"teks\"", "{rusak"}) EXPECT_FALSE(PenontonDaftar::Baca(salah)) << salah;
}

}  // namespace
}  // namespace zup::game::test
