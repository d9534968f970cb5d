/*
 * Checks the path of a placement file: FitmentData parses and writes the text, FitmentLoader puts
 * the entries on a bike's pieces, and the applied result goes to the room. The plain tests take
 * the scale check and the text format alone, one of them with Python as a second reader. The
 * fixture tests write a file, run the loader and compare piece transforms, log lines, sent text
 * and the file itself, which loading must leave unchanged. Ownership, late bike ids, source
 * matching and saving each have their own case.
 */
#include <cstdio>
#include <cstring>

#include "FitmentFixture.h"
#include "game/fitment/FitmentSumber.h"

namespace zup::game::test {
namespace {

// The bound is on the squared length, so points up to 0.0001 apart count as equal. A NaN makes the
// comparison false and so fails the check.
bool dekat(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-8f; }

}  // namespace

// The check works on the ratio of saved to default scale per axis, with 0.475 to 2.1 allowed. One
// bad axis sends the whole vector back to the default: 2.2 on 1 is too much, while 3 on 1.5 is a
// ratio of 2 and stays.
TEST(FitmentScale, HealsOnlyScalesNoEditorCouldMake) {
    struct Kasus {
        Vector3 saved, def, hasil;
    };
    const float nan = std::nanf(""), inf = INFINITY;
    const Kasus kasus[] = {
        {{2.2f, 1, 1}, {1, 1, 1}, {1, 1, 1}},
        {{0.5f, 0.5f, 0.5f}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}},
        {{-1, 1, 1}, {1, 1, 1}, {-1, 1, 1}},           // mirrored: ratios are magnitudes
        {{2, 2, 2}, {1, 1, 1}, {2, 2, 2}},             // the editor's own limits pass
        {{0.4f, 1, 1}, {1, 1, 1}, {1, 1, 1}},
        {{5, 5, 5}, {0.00005f, 1, 1}, {5, 5, 5}},      // a nearly flat default: kept as stored
        {{nan, 1, 1}, {2, 2, 2}, {2, 2, 2}},
        {{inf, 1, 1}, {1, 1, 1}, {1, 1, 1}},
        {{3, 3, 3}, {1.5f, 1.5f, 1.5f}, {3, 3, 3}},     // ratio 2 to a scaled default
    };
    for (const Kasus& k : kasus) {
        const Vector3 r = FitmentLoader::SanitizeFitmentScale("P", k.saved, k.def);
        EXPECT_TRUE(dekat(r, k.hasil)) << k.saved.x << " on " << k.def.x << " gave " << r.x << "," << r.y << "," << r.z;
    }
    LogCapture log;
    FitmentLoader::SanitizeFitmentScale("Spion", {2.2f, 1, 1}, {1, 1, 1});
    // The message names the smallest and largest ratio over the three axes, here 1/1 and 2.2/1.
    EXPECT_TRUE(log.contains("🩹 [Fitment] Scale KORUP di-heal 'Spion': (2.20, 1.00, 1.00) (rasio 1.00x–2.20x, batas "
                             "waras 0.475–2.1) → balik ke default (1.00, 1.00, 1.00)"));
    // A scale that is not finite has no usable ratio, so it takes a separate path with a shorter
    // message.
    FitmentLoader::SanitizeFitmentScale("Spion", {nan, 1, 1}, {1, 1, 1});
    EXPECT_TRUE(log.contains("🩹 [Fitment] Scale NaN/Inf di-heal 'Spion' → default (1.00, 1.00, 1.00)"));
}

TEST(FitmentFile, ReadsLenientlyAndMarksNumbersItCannotHold) {
    std::string error;
    // Unknown keys such as versi, w and lain are skipped, and axes left out of a vector read as 0,
    // as with the rot of A.
    auto h = FitmentData::Baca(R"({"versi":3,"parts":[
        {"id":"A","pos":{"x":1,"y":2e0,"z":-3.5,"w":9},"rot":{"x":10},"scale":{"x":1,"y":1,"z":1},"lain":true},
        {"id":"B"},
        {"id":"C","pos":{"x":1e39,"y":0,"z":0},"sumber":"X"},
        {"id":"D","rot":{"y":"9"}},
        7]})", error);
    ASSERT_TRUE(h);
    ASSERT_TRUE(h->adaDaftar);
    // Even the bare 7 takes a place in the list, marked as not finite, so indexes still match
    // those in the file.
    ASSERT_EQ(h->data.parts.size(), 5u);
    const PartData& a = h->data.parts[0];
    EXPECT_TRUE(a.hingga);
    EXPECT_TRUE(dekat(a.pos, {1, 2, -3.5f}));
    EXPECT_TRUE(dekat(a.rot, {10, 0, 0}));
    EXPECT_EQ(a.sumber, "");
    EXPECT_TRUE(h->data.parts[1].hingga);
    EXPECT_TRUE(dekat(h->data.parts[1].scale, {0, 0, 0})) << "a missing vector is zero";
    // 1e39 lies above the float maximum of about 3.4e38. The entry is kept and its other fields
    // still read, only hingga turns false.
    EXPECT_FALSE(h->data.parts[2].hingga) << "beyond single precision";
    EXPECT_EQ(h->data.parts[2].sumber, "X");
    // A number given as a string is not converted; it marks the entry just as an overflow does.
    EXPECT_FALSE(h->data.parts[3].hingga);
    EXPECT_FALSE(h->data.parts[4].hingga);

    // Valid JSON without a parts list still gives a result, with adaDaftar false. Only text that
    // fails to parse gives none, so callers have to check both.
    auto tanpa = FitmentData::Baca(R"({"bagian":[]})", error);
    ASSERT_TRUE(tanpa);
    EXPECT_FALSE(tanpa->adaDaftar);
    EXPECT_FALSE(FitmentData::Baca("{\"parts\":[", error));
    EXPECT_FALSE(FitmentData::Jalur("../preferences")) << "an id must not leave the data folder";
    EXPECT_FALSE(FitmentData::Jalur(""));
}

// The stored form is read by other programs (the cloud snapshot, setup files): Python's json
// must see the same single-precision numbers.
TEST(FitmentFile, WrittenTextReadsBackEqualInPythonAsFloat32) {
    // This test has no fixture, so it starts the game itself before it asks for the Temp folder.
    startGameTest("zup-fitment-test-");
    FitmentDataWrapper w;
    // Holds the edges of the float range: the largest value, the smallest normal one, negative
    // zero, and fractions without an exact binary form.
    const float nilai[] = {0.1f, -0.3333333f, 1e-7f, 123456.789f, 3.4028235e38f, -0.0f, 1.17549435e-38f, 2.2f, 1};
    // Each record takes a window of three values, so nine values give seven records. Adding 2 on
    // the left avoids an unsigned subtraction. The id carries a two-byte UTF-8 letter and a quote,
    // the source a backslash, so escaping is tested too.
    for (size_t i = 0; i + 2 < std::size(nilai); ++i)
        w.parts.push_back({"P" + std::to_string(i) + "\xc3\xa9\"", {nilai[i], nilai[i + 1], nilai[i + 2]},
                           {nilai[i + 2], nilai[i], nilai[i + 1]}, {1, nilai[i], 2}, "S\\" + std::to_string(i), true});
    const std::string teks = FitmentData::Tulis(w);
    EXPECT_EQ(teks.find(' '), std::string::npos) << "compact";
    EXPECT_EQ(teks.find('\n'), std::string::npos);
    const auto jalur = *AppFolders::shared().folder(AppFolder::Temp) / "fitment_py.json";
    ASSERT_TRUE(Files::writeAll(jalur, teks));
    // The script asserts the key order, then prints the id as hex, the source, and each number
    // packed as a little-endian float32. A failed assert ends Python with a nonzero status, which
    // the pclose check below catches.
    const std::string skrip =
        "import json,struct,sys\n"
        "d=json.load(open(sys.argv[1],encoding='utf-8'))\n"
        "for p in d['parts']:\n"
        " assert list(p.keys())==['id','pos','rot','scale','sumber'],p.keys()\n"
        " print(p['id'].encode('utf-8').hex(),p['sumber'],*[struct.pack('<f',p[k][a]).hex() for k in "
        "('pos','rot','scale') for a in 'xyz'])\n";
    const auto py = *AppFolders::shared().folder(AppFolder::Temp) / "baca.py";
    ASSERT_TRUE(Files::writeAll(py, skrip));
    FILE* f = popen(("python3 " + py.string() + " " + jalur.string()).c_str(), "r");
    ASSERT_TRUE(f);
    std::string keluar;
    char buf[512];
    while (fgets(buf, sizeof buf, f)) keluar += buf;
    // The output is read to its end before pclose, so the child is not cut off while it still
    // writes.
    ASSERT_EQ(pclose(f), 0) << keluar;
    std::string harap;
    // Gives the float's bytes in memory order, which equals Python's '<f' on a little-endian
    // machine: 1.0 becomes 0000803f. Nine chars hold eight digits and the terminator.
    auto hex = [](float v) {
        unsigned char b[4];
        std::memcpy(b, &v, 4);
        char s[9];
        std::snprintf(s, sizeof s, "%02x%02x%02x%02x", b[0], b[1], b[2], b[3]);
        return std::string(s);
    };
    for (const PartData& p : w.parts) {
        std::string idHex;
        // The bytes must be unsigned: a negative char would be widened and print as ffffffc3
        // instead of c3.
        for (unsigned char c : p.id) {
            char s[3];
            std::snprintf(s, sizeof s, "%02x", c);
            idHex += s;
        }
        // Mirrors Python's print, with one space between fields and a newline after each record,
        // since the two outputs are compared as whole strings.
        harap += idHex + " " + p.sumber;
        for (const Vector3& v : {p.pos, p.rot, p.scale})
            for (float x : {v.x, v.y, v.z}) harap += " " + hex(x);
        harap += "\n";
    }
    EXPECT_EQ(keluar, harap);
    // And our own reader gives the same record back.
    std::string error;
    auto h = FitmentData::Baca(teks, error);
    ASSERT_TRUE(h);
    ASSERT_EQ(h->data.parts.size(), w.parts.size());
    for (size_t i = 0; i < w.parts.size(); ++i) {
        EXPECT_EQ(h->data.parts[i].id, w.parts[i].id);
        // Compares bytes because == would take -0 and 0 as equal and miss a lost sign.
        EXPECT_EQ(std::memcmp(&h->data.parts[i].pos, &w.parts[i].pos, sizeof(Vector3)), 0);
        EXPECT_EQ(std::memcmp(&h->data.parts[i].scale, &w.parts[i].scale, sizeof(Vector3)), 0);
    }
}

TEST_F(FitmentTest, ShippedBikeTakesItsFileHealsAndCountsAndLeavesTheFileAlone) {
    // Three entries, three outcomes: the first fits, the second has an x scale of 2.2 that must be
    // healed, and the third names a piece this bike lacks. That is where the 2/3, the 1 healed and
    // the 1 absent in the log come from.
    const std::string isi = "{\"parts\":[" + entri("SPIONKIRI_STD", {0.05f, 0.1f, 0}, {0, 30, 0}, {1, 1, 1}, "SPIONKIRI_STD") +
                            "," + entri("PLAT_STD", {0, 0, 0.02f}, {0, 0, 0}, {2.2f, 1, 1}) + "," +
                            entri("KNALPOT_LAMA", {0, 1, 0}, {0, 0, 0}, {1, 1, 1}) + "]}";
    tulis("BEAT", isi);
    LogCapture log;
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    auto* loader = m->getComponent<FitmentLoader>();
    ASSERT_TRUE(loader) << "every bike template carries the loader";
    // spawn has run one frame only, and the loader must not have applied yet; the four frames that
    // follow are enough.
    EXPECT_FALSE(loader->IsFitmentApplied());
    frames(4);
    EXPECT_TRUE(loader->IsFitmentApplied());
    EXPECT_TRUE(log.contains("✅ [FitmentLoader] Motor 'BEAT' loaded: 2/3 part applied, 🩹 1 scale KORUP di-heal ke "
                             "default (1 part di file tapi ga ada di motor — udah di-uninstall?)"));
    Transform* spion = m->SlotDari(MotorPartType::SpionKiri)->currentObject->transform().parent()
                           ? &m->SlotDari(MotorPartType::SpionKiri)->currentObject->transform()
                           : nullptr;
    ASSERT_TRUE(spion);
    EXPECT_TRUE(dekat(spion->localPosition(), {0.05f, 0.1f, 0}));
    EXPECT_NEAR(spion->localEulerAngles().y, 30, 1e-3);
    Transform& plat = m->SlotDari(MotorPartType::Plat)->currentObject->transform();
    EXPECT_TRUE(dekat(plat.localScale(), {1, 1, 1}));
    // Healing changes the piece and the sent text, not the stored file, so 2.2 is still on disk.
    EXPECT_EQ(baca("BEAT"), isi) << "the file keeps what it holds";
    ASSERT_EQ(terkirim.size(), 1u);
    std::string error;
    auto h = FitmentData::Baca(terkirim[0], error);
    ASSERT_TRUE(h);
    // The sent list is not cut down to what this bike carries; all three entries are in it.
    ASSERT_EQ(h->data.parts.size(), 3u) << "the absent part's entry travels on";
    EXPECT_TRUE(dekat(h->data.parts[1].scale, {1, 1, 1})) << "the room gets the healed scale";
    EXPECT_EQ(h->data.parts[0].sumber, "SPIONKIRI_STD");

    // A change of parts applies it again and hands it on again.
    m->EquipPart(MotorPartType::Silencer, GameDatabaseManager::Instance->GetPartByID("SILENCER_RACING"), false);
    EXPECT_EQ(terkirim.size(), 2u);
    m->RemovePartRuntime(MotorPartType::Silencer);
    EXPECT_EQ(terkirim.size(), 3u);
}

// Covers the ways a load can come to nothing. Only a valid but empty list counts as loaded and is
// sent on; a missing file, broken JSON, a top-level array and a parts value that is no list send
// nothing.
TEST_F(FitmentTest, BrokenEmptyAndMissingFilesApplyNothingAndNeverCrash) {
    MotorKecil b("UJI");
    FitmentPart* p = MotorKecil::piece(*b.root, "A", {1, 0, 0});
    struct Kasus {
        const char* isi;  // nullptr: no file
        const char* log;
        bool dikirim;
    };
    const Kasus kasus[] = {
        {nullptr, "no placement file for UJI", false},
        {"{\"parts\":[", "❌ [FitmentLoader] Gagal load fitment UJI: not JSON", false},
        {"[1,2]", "[FitmentLoader] ⚠️ Fitment file rusak / kosong: ", false},
        {"{\"parts\":{}}", "[FitmentLoader] ⚠️ Fitment file rusak / kosong: ", false},
        {"{\"parts\":[]}", "✅ [FitmentLoader] Motor 'UJI' loaded: 0/0 part applied", true},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.isi ? k.isi : "no file");
        // Without this the case with no file would depend on what was on disk before it.
        Files::remove(berkas("UJI"));
        if (k.isi) tulis("UJI", k.isi);
        terkirim.clear();
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        LogCapture log;
        b.loader->ApplyFitment();
        EXPECT_TRUE(log.contains(k.log));
        EXPECT_EQ(terkirim.size(), k.dikirim ? 1u : 0u);
        if (k.dikirim) {
            EXPECT_EQ(terkirim[0], "{\"parts\":[]}");
        }
        // The piece stays at its own position rather than dropping to zero, for the empty list as
        // well.
        EXPECT_TRUE(dekat(p->transform().localPosition(), {1, 0, 0}));
        if (k.isi) {
            EXPECT_EQ(baca("UJI"), k.isi);
        }
    }
}

// A number beyond single precision reads as infinite: such an entry is neither put on the
// piece nor sent, and the file keeps it.
TEST_F(FitmentTest, AnEntryWithAnUnreadableNumberIsNeitherAppliedNorSent) {
    MotorKecil b("UJI");
    FitmentPart* a = MotorKecil::piece(*b.root, "A");
    FitmentPart* c = MotorKecil::piece(*b.root, "C");
    // The first A overflows in pos and C overflows in scale z; only the second A is wholly finite,
    // hence 1/3 applied.
    const std::string isi = R"({"parts":[{"id":"A","pos":{"x":1e39,"y":0,"z":0},"rot":{},"scale":{"x":1,"y":1,"z":1}},)"
                            R"({"id":"C","pos":{"x":0,"y":2,"z":0},"rot":{},"scale":{"x":1,"y":1,"z":3e40}},)"
                            R"({"id":"A","pos":{"x":0,"y":0,"z":4},"rot":{},"scale":{"x":1,"y":1,"z":1}}]})";
    tulis("UJI", isi);
    LogCapture log;
    b.loader->ApplyFitment();
    EXPECT_TRUE(log.contains("loaded: 1/3 part applied (2 part di file"));
    // The skipped first entry does not use up the name: the later one for the same piece still
    // applies.
    EXPECT_TRUE(dekat(a->transform().localPosition(), {0, 0, 4}));
    // An entry is taken whole or not at all. The y of 2 is readable, but the overflowing scale
    // rules out the position as well.
    EXPECT_TRUE(dekat(c->transform().localPosition(), {0, 0, 0}));
    EXPECT_TRUE(FitmentLoader::IsFinite(c->transform().localScale()));
    ASSERT_EQ(terkirim.size(), 1u);
    // JSON has no infinity, and a writer may put null in its place, so the entry must be left out
    // before writing.
    EXPECT_EQ(terkirim[0].find("null"), std::string::npos) << terkirim[0];
    std::string error;
    EXPECT_EQ(FitmentData::Baca(terkirim[0], error)->data.parts.size(), 1u);
    EXPECT_EQ(baca("UJI"), isi);
}

// A piece under a slot has that slot's part id as its source. An entry fits if either side has no
// source or both are the same.
TEST_F(FitmentTest, EntriesGoOnTheFirstSameNamedPieceOnlyWhenTheirSourceAllows) {
    MotorKecil b("UJI");
    GameObject* knalpotA = b.slot(MotorPartType::ExhaustPipe, "PIPA_A");
    GameObject* spion = b.slot(MotorPartType::SpionKiri, "SPION_X");
    FitmentPart* ujungA = MotorKecil::piece(*knalpotA, "Ujung");
    FitmentPart* ujungSpion = MotorKecil::piece(*spion, "Ujung");  // same name, later in the walk
    FitmentPart* bebas = MotorKecil::piece(*b.root, "Bebas");        // under no slot
    FitmentPart* milikSpion = MotorKecil::piece(*spion, "Kaca");
    // Ujung finds the piece under PIPA_A first but names SPION_X, so it is refused; Bebas and Kaca
    // go on, which makes 2/3.
    tulis("UJI", "{\"parts\":[" + entri("Ujung", {1, 0, 0}, {}, {1, 1, 1}, "SPION_X") + "," +
                     entri("Bebas", {2, 0, 0}, {}, {1, 1, 1}, "APA_SAJA") + "," +
                     entri("Kaca", {3, 0, 0}, {}, {1, 1, 1}) + "]}");
    LogCapture log;
    b.loader->ApplyFitment();
    EXPECT_TRUE(log.contains("loaded: 2/3 part applied (1 part di file"));
    EXPECT_TRUE(dekat(ujungA->transform().localPosition(), {})) << "first piece belongs to another part";
    EXPECT_TRUE(dekat(ujungSpion->transform().localPosition(), {})) << "later pieces are never tried";
    EXPECT_TRUE(dekat(bebas->transform().localPosition(), {2, 0, 0})) << "a piece without source takes any entry";
    EXPECT_TRUE(dekat(milikSpion->transform().localPosition(), {3, 0, 0})) << "an entry without source goes anywhere";

    // The room's receiver follows the same rule and tells apart a missing piece.
    PartData pd{"Ujung", {5, 0, 0}, {}, {1, 1, 1}, "SPION_X", true};
    // Dibuang means a piece of that name exists but its source differs, while BelumAda, below,
    // means no piece has the name yet.
    EXPECT_EQ(FitmentLoader::TerimaEntri(*b.root, pd), FitmentLoader::Terima::Dibuang);
    pd.sumber = "PIPA_A";
    EXPECT_EQ(FitmentLoader::TerimaEntri(*b.root, pd), FitmentLoader::Terima::Terpasang);
    EXPECT_TRUE(dekat(ujungA->transform().localPosition(), {5, 0, 0}));
    pd.id = "Belum";
    EXPECT_EQ(FitmentLoader::TerimaEntri(*b.root, pd), FitmentLoader::Terima::BelumAda);
    // A received scale far off the piece as it stands is not taken; its place still is.
    pd = PartData{"Kaca", {6, 0, 0}, {}, {9, 9, 9}, "", true};
    // 9 against the current 1 is far beyond the 2.1 limit, so the scale stays at 1. The result is
    // still Terpasang because the position was taken.
    EXPECT_EQ(FitmentLoader::TerimaEntri(*b.root, pd), FitmentLoader::Terima::Terpasang);
    EXPECT_TRUE(dekat(milikSpion->transform().localPosition(), {6, 0, 0}));
    EXPECT_TRUE(dekat(milikSpion->transform().localScale(), {1, 1, 1}));
    // Both pieces were made at the origin, so a reset to their defaults puts them back there.
    FitmentLoader::ResetSemua(*b.root);
    EXPECT_TRUE(dekat(milikSpion->transform().localPosition(), {}));
    EXPECT_TRUE(dekat(ujungA->transform().localPosition(), {}));
}

TEST_F(FitmentTest, AnotherPlayersCopyReadsNoFile) {
    UjiView view;
    view.milik = false;
    // Only objects that carry a FitmentLoader get the view; for others the lookup gives null.
    BikeNetView::setLookup([&view](const GameObject& g) -> BikeNetView* {
        return g.getComponent<FitmentLoader>() ? &view : nullptr;
    });
    MotorKecil b("UJI");
    FitmentPart* a = MotorKecil::piece(*b.root, "A");
    tulis("UJI", "{\"parts\":[" + entri("A", {1, 0, 0}, {}, {1, 1, 1}) + "]}");
    b.loader->ApplyFitment();
    EXPECT_TRUE(dekat(a->transform().localPosition(), {}));
    EXPECT_TRUE(terkirim.empty());
    // A refused load leaves the loader unapplied, so the same one can load later.
    EXPECT_FALSE(b.loader->IsFitmentApplied());
    // Ownership is asked anew on each call: the second ApplyFitment reads the file without a new
    // loader.
    view.milik = true;
    b.loader->ApplyFitment();
    EXPECT_TRUE(dekat(a->transform().localPosition(), {1, 0, 0}));
}

TEST_F(FitmentTest, ABikeIdKnownOnlyAfterTwoSecondsStillLoads) {
    playEmptyScene();
    tulis("TELAT", "{\"parts\":[" + entri("A", {1, 0, 0}, {}, {1, 1, 1}) + "]}");
    GameObject* root = GameObject::create("Telat");
    auto* mm = root->addComponent<MotorModManager>();
    FitmentPart* a = MotorKecil::piece(*root, "A");
    // No motorID is set here, so the loader has to take the id from the part manager once that has
    // one.
    auto* loader = root->addComponent<FitmentLoader>();
    frames(100);  // 2 s
    EXPECT_FALSE(loader->IsFitmentApplied());
    // The loader must still be trying after 2 s. It then has ten frames, 0.2 s, to notice the id
    // and apply the file.
    mm->motorIDString = "TELAT";
    frames(10);
    EXPECT_TRUE(loader->IsFitmentApplied());
    EXPECT_TRUE(dekat(a->transform().localPosition(), {1, 0, 0}));

    // Never known: one warning after the attempts.
    GameObject* lain = GameObject::create("TanpaId");
    lain->addComponent<MotorModManager>();
    lain->addComponent<FitmentLoader>();
    LogCapture log;
    // 200 frames are 4 s, which must be enough to use up all 30 attempts.
    frames(200);
    EXPECT_TRUE(log.contains("[FitmentLoader] ⚠️ motorID kosong setelah 30 retry — skip load fitment."));
}

// Three pieces, three reasons: Kaca moved by 0.5 and is stored, Diam moved by less than the
// equality bound and is not, and Selang never moved but is stored because selaluSimpan asks for
// it.
TEST_F(FitmentTest, SavingStoresOnlyMovedPiecesAndReplacesTheFileWhole) {
    MotorKecil b("SIMPAN");
    GameObject* spion = b.slot(MotorPartType::SpionKiri, "SPION_X");
    FitmentPart* kaca = MotorKecil::piece(*spion, "Kaca", {0, 1, 0});
    FitmentPart* diam = MotorKecil::piece(*spion, "Diam");
    FitmentPart* selalu = MotorKecil::piece(*b.root, "Selang");
    kaca->transform().setLocalPosition({0, 1.5f, 0});
    diam->transform().setLocalPosition({0, 1e-6f, 0});  // below the equality bound
    FitmentData::selaluSimpan = [selalu](const FitmentPart& p) { return &p == selalu; };
    const FitmentDataWrapper w = FitmentData::Kumpul(*b.root);
    // The hook is static and holds a pointer to this test's piece, so it is cleared as soon as
    // Kumpul has run.
    FitmentData::selaluSimpan = nullptr;
    ASSERT_EQ(w.parts.size(), 2u);
    EXPECT_EQ(w.parts[0].id, "Kaca");
    EXPECT_EQ(w.parts[0].sumber, "SPION_X");
    EXPECT_EQ(w.parts[1].id, "Selang");
    // Selang hangs directly under the root, outside any slot, so it has no source.
    EXPECT_EQ(w.parts[1].sumber, "");
    ASSERT_TRUE(FitmentData::Simpan("SIMPAN", w));
    EXPECT_EQ(baca("SIMPAN"), FitmentData::Tulis(w));
    // Puts Kaca back at y 1 first, so the 1.5 seen after ApplyFitment can only come from the saved
    // file.
    kaca->ResetToDefault();
    EXPECT_TRUE(dekat(kaca->transform().localPosition(), {0, 1, 0}));
    b.loader->ApplyFitment();
    EXPECT_TRUE(dekat(kaca->transform().localPosition(), {0, 1.5f, 0}));
    // Saving refuses an id that would lead out of the data folder, as Jalur does.
    EXPECT_FALSE(FitmentData::Simpan("../luar", w));
}

}  // namespace zup::game::test
