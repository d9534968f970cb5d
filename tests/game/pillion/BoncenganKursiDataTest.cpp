// The stored seat record: reading the older single passenger, repair, saving
// with the older key kept in step, and the stored form as another reader sees it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PillionFixture.h"
#include "game/account/AkunKait.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

using K = BoncenganKursi;

TEST_F(PillionTest, TheOlderEquippedPassengerBecomesTheMiddleSeatWithoutBeingWrittenBack) {
    // lama is the text of the older key, slot the number expected on the middle seat; 0 means that
    // no passenger was recognised.
    struct Kasus {
        const char* lama;
        int slot;
    };
    // A slot text may carry a code after the line break, and only the part before it decides:
    // "CHAR_3\nkode" gives 3. CHAR_7 and unknown names leave the seat empty instead of failing.
    const Kasus kasus[] = {{"CHAR_2", 2}, {"CHAR_3\nkode", 3}, {"Boncengan1", 101}, {"CHAR_7", 0}, {"Lain", 0}, {"", 0}};
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.lama);
        // Muat answers from its cache once a record has been read, so without this the second case
        // would still see the record of the first.
        K::BuangCache();
        prefs().deleteAll();
        prefs().setString("EQUIPPED_BONCENGAN_BEAT", k.lama);
        auto d = K::Muat("BEAT");
        ASSERT_EQ(d->kursi.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d->kursi[size_t(i)].slot, i == K::TENGAH ? k.slot : 0);
        // Reading converts in memory only. The new key must stay absent until something is saved.
        EXPECT_FALSE(prefs().hasKey("BONCKURSI_BEAT"));
        EXPECT_EQ(K::Muat("BEAT"), d) << "one record object per bike";
    }
    // Ready-made passengers switched off: "Boncengan1" is no passenger.
    K::BuangCache();
    BoncenganChar::SIAP_PAKAI = false;
    prefs().setString("EQUIPPED_BONCENGAN_BEAT", "Boncengan1");
    EXPECT_EQ(K::Muat("BEAT")->kursi[K::TENGAH].slot, 0);
    // The switch is static and would affect later tests in the same process. The check before it
    // is an EXPECT, which does not leave the test on failure, so this line is still reached.
    BoncenganChar::SIAP_PAKAI = true;
    // A damaged stored text counts as none.
    K::BuangCache();
    prefs().setString("BONCKURSI_BEAT", "{rusak");
    // With both keys present, the damaged new text must lead back to the older key: the result is
    // slot 1 and not an empty record.
    prefs().setString("EQUIPPED_BONCENGAN_BEAT", "CHAR_1");
    EXPECT_EQ(K::Muat("BEAT")->kursi[K::TENGAH].slot, 1);
    // An empty id hands out a fresh record that is not kept.
    EXPECT_NE(K::Muat(""), K::Muat(""));
}

TEST_F(PillionTest, SavingKeepsTheOlderKeyInStepWithTheMainPassenger) {
    struct Kasus {
        std::vector<std::pair<int, int>> kursi;
        const char* sebelum;
        const char* sesudah;  // nullptr: deleted
    };
    // Slot 102 gives no text for the older key, so a CHAR_ or Boncengan1 text there is deleted,
    // while "Pacar2" is left alone. Slot 101 in the middle is written as Boncengan1 even though
    // the rear seat holds slot 2.
    const Kasus kasus[] = {
        {{{0, 0}, {102, 0}}, "CHAR_2", nullptr},
        {{{0, 0}, {102, 0}}, "Boncengan1", nullptr},
        {{{0, 0}, {102, 0}}, "Pacar2", "Pacar2"},
        {{{0, 0}, {0, 0}}, "CHAR_1", nullptr},
        {{{3, 0}, {0, 0}}, "", "CHAR_3"},             // the rear seat when the middle is free
        {{{2, 0}, {101, 0}}, "CHAR_2", "Boncengan1"},  // the middle seat first
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.sebelum);
        K::BuangCache();
        prefs().deleteAll();
        // An empty sebelum means that the key is missing, not that it holds an empty text.
        if (*k.sebelum) prefs().setString("EQUIPPED_BONCENGAN_BEAT", k.sebelum);
        std::vector<std::string> berubah;
        // The handler is attached for this one save and removed right after it, because it writes
        // into a vector that lives only for this case. The vector also shows that a save raises
        // the event exactly once.
        const auto t = K::Berubah.add([&](const std::string& id) { berubah.push_back(id); });
        simpan("BEAT", k.kursi);
        K::Berubah.remove(t);
        EXPECT_EQ(berubah, std::vector<std::string>{"BEAT"});
        if (k.sesudah) EXPECT_EQ(prefs().getString("EQUIPPED_BONCENGAN_BEAT"), k.sesudah);
        else EXPECT_FALSE(prefs().hasKey("EQUIPPED_BONCENGAN_BEAT"));
        EXPECT_TRUE(prefs().hasKey("BONCKURSI_BEAT"));
    }
}

TEST_F(PillionTest, RepairClampsRangesRestoresDefaultsAndKeepsThreePassengersInMainOrder) {
    // Four occupied seats: the luggage space, last in main order, is emptied.
    auto d = K::Baru();
    for (auto& k : d->kursi) k.slot = 1;
    K::Rapikan(*d);
    EXPECT_EQ(d->kursi[K::TENGAH].slot, 1);
    EXPECT_EQ(d->kursi[K::BELAKANG].slot, 1);
    EXPECT_EQ(d->kursi[K::DEPAN].slot, 1);
    EXPECT_EQ(d->kursi[K::BAGASI].slot, 0);
    EXPECT_EQ(d->JumlahTerisi(), 3);

    d = K::Baru();
    // Values beyond both ends are tried. A turn of -400 degrees is cut to -180; wrapping it round
    // would have given -40.
    d->kursi[0].maju = 2;
    d->kursi[0].naik = -1;
    d->kursi[1].samping = 0.41f;
    d->kursi[1].putar = -400;
    // An unknown slot empties the seat and is not moved to the nearest valid one. A bad pose goes
    // back to the seat's own default: -1 on the front seat becomes 1, where clamping would give 0.
    d->kursi[2].slot = 50;
    d->kursi[2].pose = -1;
    d->kursi[3].pose = 7;
    d->supirMaju = 1;
    d->supirNaik = -1;
    K::Rapikan(*d);
    EXPECT_FLOAT_EQ(d->kursi[0].maju, 0.6f);
    EXPECT_FLOAT_EQ(d->kursi[0].naik, -0.4f);
    EXPECT_FLOAT_EQ(d->kursi[1].samping, 0.4f);
    EXPECT_FLOAT_EQ(d->kursi[1].putar, -180.0f);
    EXPECT_EQ(d->kursi[2].slot, 0);
    EXPECT_EQ(d->kursi[2].pose, 1);
    EXPECT_EQ(d->kursi[3].pose, 3);
    EXPECT_FLOAT_EQ(d->supirMaju, 0.3f);
    EXPECT_FLOAT_EQ(d->supirNaik, -0.2f);

    // A stored array of two seats gains seats 2 and 3 in their default poses; a null seat is a new one.
    prefs().setString("BONCKURSI_BEAT", R"({"kursi":[{"slot":1,"pose":2},null],"supirMaju":0.1})");
    auto m = K::Muat("BEAT");
    ASSERT_EQ(m->kursi.size(), 4u);
    EXPECT_EQ(m->kursi[0].slot, 1);
    EXPECT_EQ(m->kursi[0].pose, 2);
    EXPECT_EQ(m->kursi[1].slot, 0);
    EXPECT_EQ(m->kursi[1].pose, 0);
    EXPECT_EQ(m->kursi[2].pose, 1);
    EXPECT_EQ(m->kursi[3].pose, 3);
    // The stored text has no versi, so the value comes from the defaults of a new record.
    EXPECT_EQ(m->versi, 1);
    EXPECT_FLOAT_EQ(m->supirMaju, 0.1f);
    // Six seats keep the first four.
    K::BuangCache();
    prefs().setString("BONCKURSI_BEAT", R"({"kursi":[{},{},{},{"slot":2},{"slot":3},{"slot":3}]})");
    EXPECT_EQ(K::Muat("BEAT")->kursi.size(), 4u);
    EXPECT_EQ(K::Muat("BEAT")->kursi[3].slot, 2);
    // An out-of-range integer reads as absent.
    K::BuangCache();
    // 4294967297 is 2^32 + 1 and would turn into slot 1 if it were cut to 32 bits. Slot 0 shows
    // that the value is refused and not truncated.
    prefs().setString("BONCKURSI_BEAT", R"({"kursi":[{"slot":4294967297,"pose":1}]})");
    EXPECT_EQ(K::Muat("BEAT")->kursi[0].slot, 0);
}

TEST_F(PillionTest, TheStoredRecordReadsBackInPythonWithItsKeysInOrder) {
    auto d = K::Baru();
    // The values follow the order of the stored keys: slot, pose, maju, naik, samping, putar.
    d->kursi[1] = {101, 0, 0.25f, -0.1f, 0.05f, 30};
    d->kursi[0].slot = 2;
    d->supirMaju = 0.1f;
    d->supirNaik = 0.05f;
    K::Simpan("BEAT", d);
    // The process id in the name keeps test runs that share the temporary directory from
    // overwriting each other's files.
    const auto file = std::filesystem::temp_directory_path() / ("zup-bonckursi-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary that closes at the end of the statement, so the text is completely
    // on disk before Python opens it.
    std::ofstream(file) << prefs().getString("BONCKURSI_BEAT");
    // The hook turns each JSON object into a pair of its key list and its dictionary, hence the
    // extra [1] in r['kursi'][1][1]. The exact test for -0.1 also demands short decimals: the
    // float widened to double would read -0.10000000149 and fail.
    const std::string py =
        "import json,sys\n"
        "d=json.load(open(sys.argv[1]),object_pairs_hook=lambda p:(list(k for k,_ in p),dict(p)))\n"
        "keys,r=d\n"
        "assert keys==['versi','kursi','supirMaju','supirNaik'],keys\n"
        "assert r['versi']==1 and len(r['kursi'])==4\n"
        "for ks,_ in r['kursi']: assert ks==['slot','pose','maju','naik','samping','putar'],ks\n"
        "s=r['kursi'][1][1]\n"
        "assert s['slot']==101 and isinstance(s['slot'],int) and s['maju']==0.25 and s['naik']==-0.1 and s['putar']==30\n"
        "assert r['kursi'][0][1]['slot']==2 and r['kursi'][2][1]['pose']==1 and r['kursi'][3][1]['pose']==3\n"
        "assert abs(r['supirMaju']-0.1)<1e-9 and abs(r['supirNaik']-0.05)<1e-9\n";
    const auto skrip = file.string() + ".py";
    std::ofstream(skrip) << py;
    // A failed assert makes Python exit with a non-zero status. The check needs python3 on the
    // path, and being an EXPECT it lets both files be removed afterwards.
    EXPECT_EQ(std::system(("python3 " + skrip + " " + file.string()).c_str()), 0);
    std::filesystem::remove(file);
    std::filesystem::remove(skrip);
    // And back through our own reader, unchanged.
    K::BuangCache();
    // With the cache dropped, Muat has to parse the stored text. Otherwise it could return d
    // itself and the comparison would prove nothing.
    auto baca = K::Muat("BEAT");
    EXPECT_EQ(K::KeJson(*baca), K::KeJson(*d));
}

TEST_F(PillionTest, TheCloudSaveListsTheReadyMadePassengersOfTheDatabase) {
    // The hook must be set before it is called, so an ASSERT stops the test here if nobody has
    // installed it.
    ASSERT_TRUE(AkunKait::idBoncengan);
    EXPECT_EQ(AkunKait::idBoncengan(), (std::vector<std::string>{"Boncengan1", "Boncengan2"}));
}
