// The per-bike seat files and the named seat models in the data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../support/GameTestRoot.h"
#include "game/seat/JokPapasModel.h"
#include "game/seat/JokPapasSimpan.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

using namespace zup;
using namespace zup::game;

namespace {

// Runs the seat records saved per bike and the list of named models against real files in the data
// folder. The tests start from an emptied folder and a forgotten list, then check both what the
// calls return and what lies on disk. Records are addressed by bike id and seat id on each call.
// The model list is held in memory behind static calls, so a test that writes the model file by
// hand calls Muat before it looks at the list, and Lupakan plays the part of a restart.
class SimpanTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::startGameTest("seat-simpan");
        ASSERT_TRUE(AppFolders::shared().folder(AppFolder::Data));
        for (const auto& p : Files::listFiles(data(), "*")) Files::remove(p);
        // remove_all also takes a directory, which the test for an unreadable file creates under
        // this name and which could survive a run that stopped halfway.
        std::filesystem::remove_all(data() / "jokpapas_RUSAK.json");
        // The list is static, so models from the test before would otherwise outlive the emptied
        // folder.
        JokPapasModel::Lupakan();
    }
    void TearDown() override { JokPapasModel::Lupakan(); }
    static std::filesystem::path data() { return AppFolders::shared().folderPath(AppFolder::Data); }
    static std::filesystem::path file(const std::string& id) { return data() / ("jokpapas_" + id + ".json"); }
    // A record with one value off its default, which makes it worth storing. An all-default record
    // would act as a removal instead.
    static JokPapasSetelan papas(const std::string& id, float v = 0.6f) {
        JokPapasSetelan s;
        s.idJok = id;
        s.papasDepan = v;
        return s;
    }
};

}  // namespace

TEST_F(SimpanTest, ARecordPerSeatWithTheFileOnlyWhileItsListIsNotEmpty) {
    EXPECT_TRUE(JokPapasSimpan::Simpan("BEAT", papas("")));
    auto f = JokPapasSimpan::MuatFile("BEAT");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->daftar.size(), 1u);
    EXPECT_EQ(f->daftar[0].idJok, "bawaan") << "an empty seat id is the bike's own seat";
    // rfind with start 0 can match only at the front, so this is a prefix test: the first keys and
    // the number format are fixed, the fields after them are left open.
    EXPECT_EQ(Files::readAll(file("BEAT"))->rfind(R"({"versi":1,"daftar":[{"idJok":"bawaan","papasDepan":0.6,)", 0), 0u)
        << "compact, keys in field order";

    // A default record for a seat that has none leaves the file as it was.
    const auto sebelum = Files::readAll(file("BEAT"));
    JokPapasSetelan lain;
    lain.idJok = "JOK_LAIN";
    EXPECT_TRUE(JokPapasSimpan::Simpan("BEAT", lain));
    EXPECT_EQ(Files::readAll(file("BEAT")), sebelum);

    // Replacing, then removing the only record deletes the file.
    EXPECT_TRUE(JokPapasSimpan::Simpan("BEAT", papas("bawaan", 0.2f)));
    // The record saved with an empty id and this one are the same seat, so 0.6 became 0.2 in
    // place. A second entry would keep the file alive after the removal below.
    EXPECT_EQ(JokPapasSimpan::Muat("BEAT", "bawaan")->papasDepan, 0.2f);
    JokPapasSetelan bawaan;
    bawaan.idJok = "bawaan";
    EXPECT_TRUE(JokPapasSimpan::Simpan("BEAT", bawaan));
    EXPECT_FALSE(Files::exists(file("BEAT")));
}

TEST_F(SimpanTest, TheOwnSeatsRecordAnswersAFittedSeatUntilItHasItsOwn) {
    ASSERT_TRUE(JokPapasSimpan::Simpan("BEAT", papas("bawaan", 0.4f)));
    // BEAT has no record for this seat yet, so Muat answers with the own seat's values under the
    // id that was asked for.
    auto lain = JokPapasSimpan::Muat("BEAT", "JOKBEAT_RACING");
    ASSERT_TRUE(lain);
    EXPECT_EQ(lain->idJok, "JOKBEAT_RACING");
    EXPECT_EQ(lain->papasDepan, 0.4f);
    EXPECT_EQ(JokPapasSimpan::MuatFile("BEAT")->daftar[0].idJok, "bawaan") << "the file still holds the own seat";
    ASSERT_TRUE(JokPapasSimpan::Simpan("BEAT", papas("JOKBEAT_RACING", 0.9f)));
    EXPECT_EQ(JokPapasSimpan::Muat("BEAT", "JOKBEAT_RACING")->papasDepan, 0.9f);

    ASSERT_TRUE(JokPapasSimpan::Simpan("CBR", papas("JOKCBR_STD")));
    EXPECT_FALSE(JokPapasSimpan::Muat("CBR", "bawaan")) << "the own seat never takes a part's record";
    EXPECT_FALSE(JokPapasSimpan::Muat("TIDAK_ADA", "bawaan"));
}

TEST_F(SimpanTest, StoredValuesArriveLimited) {
    // Written by hand so that the limits must be applied on reading: tebal 7 comes back as 1 and
    // warnaKulit 9 as 7, while motif 3 falls back to 0.
    ASSERT_TRUE(Files::writeAll(file("BEAT"), R"({"versi":1,"daftar":[{"idJok":"bawaan","tebal":7,"motif":3,"warnaKulit":9}]})"));
    auto s = JokPapasSimpan::Muat("BEAT", "");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tebal, 1.0f);
    EXPECT_EQ(s->motif, 0);
    EXPECT_EQ(s->warnaKulit, 7);
}

// Fault: any bike id made a file name, and "_model" named the model file.
TEST_F(SimpanTest, ABikeIdThatIsNoBareFileNameWritesNothing) {
    // Both kinds of slash, a colon, two dots even inside a name and the empty id are refused.
    // JalurFile must agree with Simpan, so that no caller gets a path for an id that cannot be
    // saved.
    for (const char* id : {"_model", "../luar", "a/b", "a\\b", "..", "x..y", "a:b", ""}) {
        EXPECT_FALSE(JokPapasSimpan::Simpan(id, papas("bawaan"))) << id;
        EXPECT_FALSE(JokPapasSimpan::JalurFile(id)) << id;
    }
    EXPECT_FALSE(Files::exists(data() / JokPapasModel::NAMA_FILE));
    EXPECT_FALSE(Files::exists(data().parent_path() / "luar.json"));
    // The wildcard also catches a file written under an altered form of one of the ids.
    EXPECT_TRUE(Files::listFiles(data(), "jokpapas_*").empty());
    EXPECT_TRUE(JokPapasSimpan::Simpan("Beat 125 FI", papas("bawaan"))) << "spaces are fine in a file name";
}

// Fault: a seat file that exists but cannot be read was replaced by the one record, losing the others.
TEST_F(SimpanTest, ASeatFileThatCannotBeReadIsLeftAsItWasAndTheSaveRefused) {
    // A directory at this path makes the file exist while reading it fails, without relying on
    // file permissions.
    std::filesystem::create_directories(file("RUSAK"));  // there, but no file to read
    LogCapture log;
    EXPECT_FALSE(JokPapasSimpan::Simpan("RUSAK", papas("bawaan")));
    EXPECT_TRUE(std::filesystem::is_directory(file("RUSAK")));
    EXPECT_TRUE(log.contains("[JOK-PAPAS] gagal simpan " + file("RUSAK").string() + ": "));
    EXPECT_TRUE(log.contains("[JOK-PAPAS] gagal baca " + file("RUSAK").string() + ": "));
    std::filesystem::remove_all(file("RUSAK"));

    // A file that reads but does not parse starts again with the one record.
    ASSERT_TRUE(Files::writeAll(file("BEAT"), "{rusak"));
    EXPECT_FALSE(JokPapasSimpan::Muat("BEAT", ""));
    EXPECT_TRUE(JokPapasSimpan::Simpan("BEAT", papas("bawaan")));
    EXPECT_EQ(JokPapasSimpan::MuatFile("BEAT")->daftar.size(), 1u);
}

TEST_F(SimpanTest, TheModelListStartsWithTenBuiltInShapesAndReachesTheFileWithTheFirstChange) {
    auto& d = JokPapasModel::Daftar();
    ASSERT_EQ(d.size(), 10u);
    EXPECT_EQ(d[0].nama, "Standar");
    EXPECT_EQ(d[9].nama, "Roti");
    EXPECT_EQ(d[3].bentuk.undakTajam, 0.5f);
    EXPECT_EQ(d[9].bentuk.gembung, 0.5f);
    EXPECT_FALSE(Files::exists(data() / JokPapasModel::NAMA_FILE));

    JokPapasSetelan s = papas("", 0.6f);
    s.papasBelakang = 0.5f + 0.005f;
    s.posMaju = 1;
    s.warnaKulit = 3;
    s.putar = 90;
    // The 0.005 added to papasBelakang does not stop the match, and neither do posMaju, warnaKulit
    // and putar.
    EXPECT_EQ(JokPapasModel::Cocok(&s), 1) << "Papas, whatever the position, picture and skin";
    EXPECT_EQ(JokPapasModel::Cocok(nullptr), -1);
    EXPECT_EQ(JokPapasModel::Tambah("Baru", &s), 10);
    EXPECT_TRUE(Files::exists(data() / JokPapasModel::NAMA_FILE));
    JokPapasSetelan isi;
    JokPapasModel::Isi(10, &isi);
    EXPECT_EQ(isi.papasDepan, 0.6f);
    // s had posMaju 1, but a model carries the shape alone, so the position is not brought back by
    // Isi.
    EXPECT_EQ(isi.posMaju, 0.0f);
    EXPECT_EQ(JokPapasModel::Tambah("Dua", &s), 11);
    const auto penuh = Files::readAll(data() / JokPapasModel::NAMA_FILE);
    // Ten built-in models and two added ones make 12, so this one gets -1 instead of an index.
    EXPECT_EQ(JokPapasModel::Tambah("Tiga", &s), -1) << "at most 12";
    EXPECT_EQ(Files::readAll(data() / JokPapasModel::NAMA_FILE), penuh) << "a refused model writes nothing";

    JokPapasModel::GantiNama(11, "  <Dua>\nlagi  ");
    // Removing index 0 moves the renamed model from 11 to 10. Lupakan then forces the next Daftar
    // to read the file, which proves that both the rename and the removal were written.
    JokPapasModel::Hapus(0);
    JokPapasModel::Lupakan();
    ASSERT_EQ(JokPapasModel::Daftar().size(), 11u);
    EXPECT_EQ(JokPapasModel::Daftar()[10].nama, "Dua lagi");
}

TEST_F(SimpanTest, AModelFileIsTrustedOnlyForWhatItHolds) {
    const auto jalur = data() / JokPapasModel::NAMA_FILE;
    ASSERT_TRUE(Files::writeAll(jalur, R"({"versi":1,"daftar":[]})"));
    JokPapasModel::Muat();
    EXPECT_TRUE(JokPapasModel::Daftar().empty()) << "a list the player emptied stays empty";

    std::string banyak = R"({"versi":1,"daftar":[{"nama":"Tanpa bentuk"},null)";
    // Two unusable entries stand before 15 good ones. Filtering has to come before the cut:
    // cutting first would leave only M0 to M9, ten models instead of twelve.
    for (int i = 0; i < 15; ++i) banyak += R"(,{"nama":"M)" + std::to_string(i) + R"(","bentuk":{"tebal":3}})";
    ASSERT_TRUE(Files::writeAll(jalur, banyak + "]}"));
    JokPapasModel::Muat();
    const auto& d = JokPapasModel::Daftar();
    ASSERT_EQ(d.size(), 12u) << "shapeless and null entries go, the rest is cut to 12";
    EXPECT_EQ(d[0].nama, "M0");
    EXPECT_EQ(d[11].nama, "M11");
    EXPECT_EQ(d[0].bentuk.tebal, 1.0f);

    ASSERT_TRUE(Files::writeAll(jalur, "bukan json"));
    JokPapasModel::Muat();
    EXPECT_EQ(JokPapasModel::Daftar().size(), 10u) << "a broken file brings the built-in list back";
}

// Angle brackets go, a line break becomes a space and the ends are trimmed before the cut at 14
// characters. The cut can leave a space at the end, so trimming follows it again: 13 letters and a
// space come out as 13 letters. A name with nothing left becomes "Jok".
TEST_F(SimpanTest, ModelNamesAreCleanedAndNewOnesNumbered) {
    struct Kasus {
        const char* masuk;
        const char* keluar;
    } kasus[] = {
        {"   <Jok> keren\nbanget sekali ya", "Jok keren bang"},
        {"<<>>", "Jok"},
        {"", "Jok"},
        {"Papas", "Papas"},
        {"abcdefghijklmn opq", "abcdefghijklmn"},
        {"abcdefghijklm opq", "abcdefghijklm"},
    };
    for (const Kasus& k : kasus) EXPECT_EQ(JokPapasModel::RapikanNama(k.masuk), k.keluar) << k.masuk;

    JokPapasSetelan s;
    // Daftar hands out the live list, so clearing it leaves just the two names below. NamaBaru
    // then takes the lowest free number, 2, not one above the count or the highest.
    JokPapasModel::Daftar().clear();
    JokPapasModel::Tambah("Jok saya 1", &s);
    JokPapasModel::Tambah("Jok saya 3", &s);
    EXPECT_EQ(JokPapasModel::NamaBaru(), "Jok saya 2");
}
