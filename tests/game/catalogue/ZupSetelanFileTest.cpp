/*
 * Checks the export, import and refusal of signed bike setup files, in which gzip-compressed JSON
 * carries preference keys and small data files. Keys and file names hold "#" in place of the bike
 * id, so Buat turns one bike's id into "#" and Terapkan puts in the file's own id or the target it
 * is given. The tests drive both directions through the shared preferences and a scratch folder
 * under the fixture's data root, then look at what was stored. Refusals must leave both stores
 * untouched, and the last test runs the same round trip through the file picker, whose answers
 * arrive only while the main queue is pumped.
 */
#include "CatalogueFixture.h"

#include <cstdio>
#include <fstream>

#include "game/catalogue/ZupSetelanFile.h"
#include "platform/compress/GZip.h"
#include "platform/crypto/Hash.h"
#include "platform/fs/Files.h"

namespace zup::game::test {

namespace fs = std::filesystem;

// ZupSetelanFile keeps its key, folder and callback in static state that outlives a single test,
// so it is reset both before and after each one.
class SetelanTest : public CatalogueTest {
protected:
    // The base SetUp runs first because the folder is placed under dataRoot(). Removing the folder
    // before creating it gives an empty one even if an earlier run left files behind; remove_all
    // on a missing path does nothing.
    void SetUp() override {
        CatalogueTest::SetUp();
        ZupSetelanFile::Reset();
        folder = dataRoot() / "setelan-data";
        fs::remove_all(folder);
        fs::create_directories(folder);
        ZupSetelanFile::folderDataUji = folder;
    }
    void TearDown() override {
        ZupSetelanFile::Reset();
        CatalogueTest::TearDown();
    }
    // An unreadable sample comes back as an empty string, which is why the first test asserts that
    // it has content before importing it.
    static std::string fixture() {
        return Files::readAll(std::string(ZUP_TEST_DATA_DIR) + "/setelan_beat.zup").value_or("");
    }
    // A signed file around any JSON text, for the refusals after the signature check.
    static std::string bungkus(const std::string& json) {
        // The signature covers the compressed bytes, not the JSON text, so the compressed result
        // is kept and the same bytes are both signed and appended.
        const std::string gz = GZip::compress(json);
        const auto h = Hash::hmacSha256(ZupSetelanFile::Kunci(), gz);
        // The layout is an 11-byte magic, a 32-byte HMAC-SHA256 and then the gzip data, which
        // therefore starts at offset 43. The tests below cut files at 11 and 43 for this reason.
        // The digest is copied with an explicit length because it may contain zero bytes.
        return std::string(ZupSetelanFile::MAGIC) + std::string(reinterpret_cast<const char*>(h.data()), h.size()) + gz;
    }
    // Lists paths under the whole data root, not just the setup folder, so a file written next to
    // that folder shows up too. Directory iteration has no fixed order, hence the sort before two
    // listings are compared.
    std::vector<std::string> isiFolder() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dataRoot())) out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path folder;
};

TEST_F(SetelanTest, AFileMadeByTheIndependentScriptImports) {
    const std::string bytes = fixture();
    ASSERT_FALSE(bytes.empty());
    // With no target given, the id stored in the file decides where the values go.
    auto h = ZupSetelanFile::Terapkan(bytes);
    ASSERT_TRUE(h.ok) << h.pesan;
    EXPECT_EQ(h.motorID, "BEAT");
    EXPECT_EQ(h.jumlahKunci, 5);
    EXPECT_EQ(h.jumlahBerkas, 2);
    EXPECT_EQ(prefs().getString("BEAT_Silencer"), "SILENCER_RACING");
    EXPECT_EQ(prefs().getString("BEAT_SpionKiri"), "TidakPakai");
    EXPECT_EQ(prefs().getString("COLOR_BEAT_Body"), "#7F3FBFFF");
    EXPECT_FLOAT_EQ(prefs().getFloat("HEIGHT_BEAT"), 0.25f);
    EXPECT_EQ(prefs().getInt("BUSHSET_BEAT_Kiri"), 3);
    EXPECT_EQ(Files::readAll(folder / "fitment_BEAT.json"), R"({"parts":[{"nama":"Knalpot","x":0.01}]})");
    EXPECT_EQ(Files::readAll(folder / "steering_BEAT.json"), R"({"offsetY":0.02,"offsetZ":-0.01})");
    // Five keys and two files lead to a single save request, not one per value.
    EXPECT_EQ(permintaanSimpan, 1);

    // The same setup on another bike: "#" becomes that bike's id.
    ASSERT_TRUE(ZupSetelanFile::Terapkan(bytes, "CBR250RR").ok);
    EXPECT_EQ(prefs().getString("CBR250RR_Silencer"), "SILENCER_RACING");
    EXPECT_TRUE(Files::exists(folder / "fitment_CBR250RR.json"));
}

TEST_F(SetelanTest, AFileWeExportVerifiesAndDecodesInPython) {
    prefs().setString("BEAT_Silencer", "SILENCER_CUSTOM");
    prefs().setInt("LIGHT_BEAT_Warna", 7);
    prefs().setFloat("VELGW_BEAT_Depan", 1.5f);
    prefs().setString("BEATX_Silencer", "SILENCER_RACING");  // another bike whose id starts the same
    prefs().setInt("OWNED_BEAT_SILENCER_CUSTOM", 1);         // ownership never travels
    prefs().setString("BEAT_Bogus", "x");                    // not a part type
    Files::writeAll(folder / "trondol_BEAT.json", R"({"panel":["Sayap"]})");
    auto bytes = ZupSetelanFile::Buat("BEAT", "Matic Beat");
    ASSERT_TRUE(bytes);
    const fs::path file = dataRoot() / "ekspor.zup";
    ASSERT_TRUE(Files::writeAll(file, *bytes));
    // GTEST_SKIP returns from the test, so without python3 the read-back at the end does not run
    // either.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not available";
    const fs::path out = dataRoot() / "ekspor.json";
    // The single quotes keep each path one shell word even if it contains spaces. The script's
    // standard output becomes the JSON parsed below, and its exit code must be 0.
    const std::string cmd = "python3 '" + std::string(ZUP_TEST_DATA_DIR) + "/setelan.py' periksa '" + file.string() +
                            "' > '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto json = JsonValue::parse(Files::readAll(out).value_or(""));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->find("motorID")->asString(), "BEAT");
    std::vector<std::string> kunci;
    const JsonValue* nilai = json->find("nilai");
    for (size_t i = 0; i < nilai->size(); ++i) kunci.push_back(std::string(*nilai->at(i).find("k")->asString()));
    // Sorting leaves the export free to write its keys in any order.
    std::sort(kunci.begin(), kunci.end());
    // Three of the six stored keys are exported, each with the id swapped for "#":
    // LIGHT_BEAT_Warna becomes LIGHT_#_Warna.
    EXPECT_EQ(kunci, (std::vector<std::string>{"#_Silencer", "LIGHT_#_Warna", "VELGW_#_Depan"}));
    const JsonValue* berkas = json->find("berkas");
    ASSERT_EQ(berkas->size(), 1u);
    EXPECT_EQ(berkas->at(0).find("nama")->asString(), "trondol_#.json");
    EXPECT_EQ(berkas->at(0).find("isi")->asString(), R"({"panel":["Sayap"]})");

    // And it reads back into a cleared store.
    prefs().deleteAll();
    ASSERT_TRUE(ZupSetelanFile::Terapkan(*bytes).ok);
    EXPECT_EQ(prefs().getInt("LIGHT_BEAT_Warna"), 7);
    EXPECT_FLOAT_EQ(prefs().getFloat("VELGW_BEAT_Depan"), 1.5f);
    EXPECT_FALSE(prefs().hasKey("OWNED_BEAT_SILENCER_CUSTOM"));
}

TEST_F(SetelanTest, RefusedFilesChangeNothing) {
    const std::string baik = fixture();
    std::string dibalik = baik;
    // Offset 60 lies past the 43-byte header, so one bit changes in the signed data while the
    // magic and signature stay intact.
    dibalik[60] = static_cast<char>(dibalik[60] ^ 0x01);
    // All three arguments are raw JSON text, so the id brings its own quotes, as the bike id case
    // with a path shows.
    auto doc = [](const std::string& nilai, const std::string& berkas = "[]", const std::string& id = "\"BEAT\"") {
        return R"({"motorID": )" + id + R"(, "nilai": )" + nilai + R"(, "berkas": )" + berkas + "}";
    };
    // One byte above the limit, so the case tests the boundary itself. The case for oversized JSON
    // pads a valid document with MAKS_JSON spaces instead; trailing spaces are legal JSON, which
    // leaves size as the only reason to refuse it.
    const std::string besar(ZupSetelanFile::MAKS_BERKAS + 1, 'x');
    // The order of the rows matters: the row at index 7 is rebuilt after the table, so a new row
    // placed before it must shift that index. The integer 4294967296 is 2^32, which would wrap to
    // 0 if it were cut to 32 bits.
    struct Kasus {
        const char* nama;
        std::string bytes;
    } kasus[] = {
        {"empty", ""},
        {"bad magic", "ZUPSETELAN2" + baik.substr(11)},
        {"magic only", baik.substr(0, 11)},
        {"header only", baik.substr(0, 43)},
        {"cut in the data", baik.substr(0, baik.size() - 10)},
        {"flipped byte", dibalik},
        {"not gzip", bungkus("x").substr(0, 43) + "plain text"},
        {"gzip cut short", bungkus(doc("[]"))},  // trimmed below
        {"malformed json", bungkus("{\"motorID\": ")},
        {"not an object", bungkus("[1, 2]")},
        {"json over 8 MiB", bungkus(doc("[]") + std::string(ZupSetelanFile::MAKS_JSON, ' '))},
        {"ownership key", bungkus(doc(R"([{"k": "OWNED_#_SILENCER_RACING", "t": "i", "v": 1}])"))},
        {"coins key", bungkus(doc(R"([{"k": "PLAYER_MONEY", "t": "s", "v": "999999"}])"))},
        {"other bike key", bungkus(doc(R"([{"k": "CBR250RR_Silencer", "t": "s", "v": "A"}])"))},
        {"unknown part type", bungkus(doc(R"([{"k": "#_Knalpot", "t": "s", "v": "A"}])"))},
        {"family key with a path", bungkus(doc(R"([{"k": "COLOR_#_../x", "t": "s", "v": "A"}])"))},
        {"wrong value type", bungkus(doc(R"([{"k": "#_Silencer", "t": "i", "v": "A"}])"))},
        {"unknown value type", bungkus(doc(R"([{"k": "#_Silencer", "t": "b", "v": true}])"))},
        {"int out of range", bungkus(doc(R"([{"k": "HEIGHT_#", "t": "i", "v": 4294967296}])"))},
        {"file leaving the folder", bungkus(doc("[]", R"([{"nama": "../fitment_#.json", "isi": "{}"}])"))},
        {"absolute file", bungkus(doc("[]", R"([{"nama": "/tmp/fitment_#.json", "isi": "{}"}])"))},
        {"unknown file", bungkus(doc("[]", R"([{"nama": "preferences.dat", "isi": "{}"}])"))},
        {"file over 2 MiB", bungkus(doc("[]", R"([{"nama": "fitment_#.json", "isi": ")" + besar + "\"}]"))},
        {"bike id with a path", bungkus(doc("[]", R"([{"nama": "fitment_#.json", "isi": "{}"}])", "\"../../x\""))},
        {"no bike id", bungkus(R"({"nilai": []})")},
    };
    // A gzip stream ends in an 8-byte trailer with checksum and length, so dropping 6 bytes leaves
    // a stream that cannot be completed.
    kasus[7].bytes.resize(kasus[7].bytes.size() - 6);
    {
        // Re-signed so the cut gzip passes the signature and fails in the decoder.
        const std::string gz = kasus[7].bytes.substr(43);
        // The 32 zero bytes only hold the place of the signature and are overwritten two lines
        // down.
        kasus[7].bytes = bungkus("").substr(0, 11) + std::string(32, '\0') + gz;
        const auto h = Hash::hmacSha256(ZupSetelanFile::Kunci(), gz);
        kasus[7].bytes.replace(11, 32, std::string(reinterpret_cast<const char*>(h.data()), h.size()));
    }
    // One valid value next to the bad one proves nothing is applied partly.
    prefs().setString("BEAT_Silencer", "SILENCER_STD");
    // Saving before the listing is taken puts the preferences in a clean state, so isDirty() in
    // the loop can only turn true through an import.
    prefs().save();
    const std::vector<std::string> sebelum = isiFolder();
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        auto h = ZupSetelanFile::Terapkan(k.bytes);
        EXPECT_FALSE(h.ok);
        EXPECT_FALSE(h.pesan.empty());
        EXPECT_EQ(prefs().getString("BEAT_Silencer"), "SILENCER_STD");
        EXPECT_FALSE(prefs().isDirty());
        EXPECT_EQ(isiFolder(), sebelum);
    }
    EXPECT_EQ(permintaanSimpan, 0);
    // The permitted key comes first, so an importer that stored values while still checking would
    // already have changed BEAT_Silencer when it met the refused one.
    auto campur = bungkus(doc(R"([{"k": "#_Silencer", "t": "s", "v": "SILENCER_RACING"},
                                  {"k": "OWNED_#_X", "t": "i", "v": 1}])"));
    EXPECT_FALSE(ZupSetelanFile::Terapkan(campur).ok);
    EXPECT_EQ(prefs().getString("BEAT_Silencer"), "SILENCER_STD");
    // The file itself is valid here; the target argument alone causes the refusal.
    EXPECT_FALSE(ZupSetelanFile::Terapkan(baik, "../x").ok);
}

TEST_F(SetelanTest, TheBikeIdMustNameABikeAndKeysStayItsOwn) {
    // The value v is inserted as raw JSON, so strings carry escaped quotes and numbers do not.
    auto doc = [](const std::string& id, const std::string& k, const std::string& t, const std::string& v) {
        return bungkus(R"({"motorID": ")" + id + R"(", "nilai": [{"k": ")" + k + R"(", "t": ")" + t +
                       R"(", "v": )" + v + "}]}");
    };
    // Each id passes the character check and turns a family key into another feature's key.
    struct Kasus {
        const char* id;
        const char* k;
        const char* t;
        const char* v;
        // The key that plain substitution would produce: "ENGINE_#" with the id OVERHEAT_BEAT
        // gives ENGINE_OVERHEAT_BEAT.
        const char* ditulis;
    } kasus[] = {
        {"EQUIPPED", "#_Helm", "s", "\"HELM_EMAS\"", "EQUIPPED_Helm"},
        {"OWNED", "#_Helm", "i", "1", "OWNED_Helm"},
        {"OVERHEAT_BEAT", "ENGINE_#", "i", "0", "ENGINE_OVERHEAT_BEAT"},
        {"PREVIEW_BACKUP_MOTOR_BEAT", "#_Silencer", "s", "\"SILENCER_DIAMOND\"", "PREVIEW_BACKUP_MOTOR_BEAT_Silencer"},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.id);
        auto h = ZupSetelanFile::Terapkan(doc(k.id, k.k, k.t, k.v));
        EXPECT_FALSE(h.ok);
        // Matching the message shows that the id was the reason, and not some other check that
        // happened to fail first.
        EXPECT_NE(h.pesan.find("tidak ada di game"), std::string::npos) << h.pesan;
        EXPECT_FALSE(prefs().hasKey(k.ditulis));
        // A listed target bike still takes the same file.
        if (std::string(k.k) == "#_Silencer") {
            EXPECT_TRUE(ZupSetelanFile::Terapkan(doc(k.id, k.k, k.t, k.v), "BEAT").ok);
        }
    }
    EXPECT_FALSE(ZupSetelanFile::Terapkan(fixture(), "NOPE").ok) << "an unlisted target is refused too";

    // With one bike id extending another, a key of the longer one is refused for the shorter.
    Resources::add("MotorIDDatabase", std::make_shared<TextAsset>(R"({"entries": [
        {"motorID": "BEAT", "prefabName": "Beat"}, {"motorID": "BEAT_X", "prefabName": "Beat"}]})"));
    MotorIDDatabase::Reset();
    // Substituting BEAT gives COLOR_BEAT_X_Body, which is also what "COLOR_#_Body" gives for
    // BEAT_X. The key is therefore counted as the longer id's.
    auto h = ZupSetelanFile::Terapkan(doc("BEAT", "COLOR_#_X_Body", "s", "\"#FF0000FF\""));
    EXPECT_FALSE(h.ok);
    EXPECT_NE(h.pesan.find("motor lain (BEAT_X)"), std::string::npos) << h.pesan;
    EXPECT_FALSE(prefs().hasKey("COLOR_BEAT_X_Body"));
    EXPECT_TRUE(ZupSetelanFile::Terapkan(doc("BEAT", "COLOR_#_Body", "s", "\"#FF0000FF\"")).ok);
    MotorIDDatabase::Reset();

    // A key written like a text pattern is quoted as it is: the refusal's own pattern is ours.
    h = ZupSetelanFile::Terapkan(doc("BEAT", "{0}{1}{", "s", "\"x\""));
    EXPECT_FALSE(h.ok);
    // The key contains "{0}" itself, so filling the pattern must not scan inserted text again. The
    // pattern and its arguments are also reported separately, with the key unchanged in both.
    EXPECT_EQ(h.pesan, "berkas memuat kunci di luar setelan motor: {0}{1}{");
    EXPECT_EQ(h.pola, "berkas memuat kunci di luar setelan motor: {0}");
    EXPECT_EQ(h.isian, std::vector<std::string>{"{0}{1}{"});
}

TEST_F(SetelanTest, ABikeOnShowFitsTheImportedParts) {
    // The bike is spawned before the import, so the checks below show that parts already in place
    // are refitted.
    MotorModManager* m = spawn("BEAT");
    ASSERT_NE(m, nullptr);
    std::string diberitahu;
    ZupSetelanFile::setelahTerapkan = [&](const std::string& id) { diberitahu = id; };
    ASSERT_TRUE(ZupSetelanFile::Terapkan(fixture()).ok);
    // The callback holds a reference to a local string, so it must be cleared before the test
    // returns.
    ZupSetelanFile::setelahTerapkan = nullptr;
    EXPECT_EQ(m->SlotDari(MotorPartType::Silencer)->currentPartID, "SILENCER_RACING");
    EXPECT_FALSE(m->SlotDari(MotorPartType::SpionKiri)->currentObject);
    EXPECT_EQ(diberitahu, "BEAT");
}

TEST_F(SetelanTest, TheGameKeyIsASettingWithTheBuiltInDefault) {
    const std::string bytes = fixture();
    ZupSetelanFile::AturKunci("kunci-lain");
    EXPECT_FALSE(ZupSetelanFile::Terapkan(bytes).ok);
    auto dibuat = ZupSetelanFile::Buat("BEAT");
    ASSERT_TRUE(dibuat);
    EXPECT_TRUE(ZupSetelanFile::Terapkan(*dibuat).ok);  // signed and checked under the set key
    ZupSetelanFile::AturKunci("");
    EXPECT_TRUE(ZupSetelanFile::Terapkan(bytes).ok);
    // The sample imports again while the file made under the other key is refused, so only one key
    // is in force at a time.
    EXPECT_FALSE(ZupSetelanFile::Terapkan(*dibuat).ok);
    EXPECT_FALSE(ZupSetelanFile::MuatPengaturan());  // no setting shipped: the built-in key stays
    EXPECT_FALSE(ZupSetelanFile::Buat("../x"));
}

}  // namespace zup::game::test

#include "platform/gallery/Gallery.h"
#include "platform/phone/MainQueue.h"

namespace zup::game::test {

TEST_F(SetelanTest, ExportAndImportGoThroughTheFilePicker) {
    Gallery& g = Gallery::shared();
    g.settings().answerDelaySeconds = 0;
    g.settings().pickReply = PickReply::Pick;
    prefs().setString("BEAT_Silencer", "SILENCER_CUSTOM");
    bool diekspor = false;
    std::string jalur;
    ZupSetelanFile::Ekspor("BEAT", "Matic Beat", [&](bool ok, const std::string& p) {
        diekspor = ok;
        jalur = p;
    });
    // The picker answers through the main queue, so nothing arrives until it is pumped. The
    // callback writes to locals by reference and has to run before the test ends.
    for (int i = 0; i < 5; ++i) MainQueue::shared().pump(0.1);
    ASSERT_TRUE(diekspor);
    EXPECT_TRUE(jalur.ends_with("Matic Beat.zup")) << jalur;
    EXPECT_TRUE(Files::exists(jalur));

    prefs().deleteKey("BEAT_Silencer");
    g.settings().pickedFile = jalur;
    std::optional<ZupSetelanFile::Hasil> hasil;
    // The file exported from BEAT is imported for another bike, so its "#_Silencer" lands in
    // JUPITERZ_Silencer.
    ZupSetelanFile::Impor("JUPITERZ", [&](const ZupSetelanFile::Hasil& h) { hasil = h; });
    for (int i = 0; i < 5 && !hasil; ++i) MainQueue::shared().pump(0.1);
    ASSERT_TRUE(hasil);
    EXPECT_TRUE(hasil->ok) << hasil->pesan;
    EXPECT_EQ(prefs().getString("JUPITERZ_Silencer"), "SILENCER_CUSTOM");

    // Cancelling still calls back, with ok false, so a caller waiting for the result is not left
    // hanging.
    g.settings().pickReply = PickReply::Cancel;
    hasil.reset();
    ZupSetelanFile::Impor("BEAT", [&](const ZupSetelanFile::Hasil& h) { hasil = h; });
    for (int i = 0; i < 5 && !hasil; ++i) MainQueue::shared().pump(0.1);
    ASSERT_TRUE(hasil);
    EXPECT_FALSE(hasil->ok);
    // The gallery is shared by the whole process, so the reply is set back to Pick for whatever
    // runs next.
    g.settings().pickReply = PickReply::Pick;
}

}  // namespace zup::game::test
