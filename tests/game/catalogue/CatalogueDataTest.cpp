/*
 * Holds the parts catalogue to what other features count on. Part types are checked from name to
 * number and back, then small databases built in memory are registered with a manager to try
 * lookups by id, category lists and ownership, which is kept as keys in the prefs. The JSON
 * readers are given good and broken text. The last two tests skip the manager and read the shipped
 * files under ZUP_CONTENT_DIR, so they need that content on disk.
 */
#include "CatalogueFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

namespace zup::game::test {

// Names and numbers travel in keys and room strings: these are the ones other features rely on.
TEST(MotorPartType, NamesAndNumbersOtherFeaturesUse) {
    // A chosen set with gaps, not the full list. A number that is already in saved keys must not
    // move, so new types belong after the existing ones.
    const std::pair<const char*, int> kasus[] = {
        {"ExhaustPipe", 0},       {"BrakeDisc", 1},      {"Silencer", 3},          {"ShockBelakang", 4},
        {"SpakborDepan", 5},      {"VelgDepan", 10},     {"BanDepan", 11},         {"VelgBelakang", 12},
        {"BanBelakang", 13},      {"SpionKiri", 14},     {"SpionKanan", 15},       {"Helm", 18},
        {"Atasan", 19},           {"Bawahan", 20},       {"Sepatu", 21},           {"Tas", 23},
        {"Kacamata", 24},         {"Muka", 25},          {"Kopiah", 26},           {"Rambut", 27},
        {"Stand", 28},            {"VerticalExhaustPipe", 32}, {"SubFrame", 35},   {"BoncengAngin", 36},
        {"BoncengHelm", 37},      {"ModifBody", 39},     {"Mounting", 41},         {"BoncengVelg", 58},
        {"BoncengKnalpot", 59},   {"Topi", 63},          {"BoncengSilincer", 64},  {"BelowExhaustPipe", 65},
        {"VExhaustPipeTrail", 66}, {"Arm_Matic", 70},    {"Kepala_Motor", 71},     {"Magnet", 74},
        {"Under_Bone", 78},       {"Badan", 79},         {"Warna_Kulit", 80},      {"Warna_Rambut", 81},
        {"Warna_Mata", 82},       {"Postur", 83},        {"Warna_Alis", 84},       {"Slot_Gaya", 85},
        {"Warna_Baju", 86},       {"Warna_Celana", 87},  {"Warna_Sepatu", 88},     {"Jubah", 89},
        {"AksesorisChar", 90},    {"BoncengShock", 96},  {"BoncengCakram", 97},    {"JokSemua", 98},
        {"BenderaSpion", 99},     {"JokXmax", 100},      {"JokZx25R", 121},        {"Boshing", 122},
        {"Ekspresi", 125},        {"Rangka", 127},       {"BushingDepan", 128},    {"BungkusLakban", 129},
        {"BoncengBarang", 130},   {"Breket_UnderBone", 131}, {"Persneling", 132}};
    for (const auto& [nama, angka] : kasus) {
        SCOPED_TRACE(nama);
        // Asserted first because the optional is dereferenced on the next line.
        ASSERT_TRUE(TipeDariNama(nama).has_value());
        EXPECT_EQ(static_cast<int>(*TipeDariNama(nama)), angka);
        EXPECT_EQ(NamaTipe(static_cast<MotorPartType>(angka)), nama);
    }
    // The count is one past the last number, Persneling at 132, so valid numbers run from 0 to
    // 132, and both 133 and -1 are refused.
    EXPECT_EQ(kJumlahTipe, 133);
    // Names are matched with their case: Silencer is a type, silencer is not.
    EXPECT_FALSE(TipeDariNama("silencer"));
    EXPECT_FALSE(TipeDariAngka(133));
    EXPECT_FALSE(TipeDariAngka(-1));
    EXPECT_EQ(NamaTipe(static_cast<MotorPartType>(-1)), "");
}

TEST(MotorPartType, SeatTypesAreTheFortyJokValues) {
    std::vector<int> jok;
    for (int i = 0; i < kJumlahTipe; ++i)
        if (TipeJok(static_cast<MotorPartType>(i))) jok.push_back(i);
    // The expected numbers come in three groups: 42 to 57 gives 16, then 60 and 61, then 100 to
    // 121 gives 22, which makes 40.
    std::vector<int> harap;
    for (int i = 42; i <= 57; ++i) harap.push_back(i);
    harap.push_back(60);
    harap.push_back(61);
    for (int i = 100; i <= 121; ++i) harap.push_back(i);
    EXPECT_EQ(jok, harap);
    // JokSemua, number 98, lies outside those groups and does not count as a seat type in spite of
    // its name.
    EXPECT_FALSE(TipeJok(MotorPartType::JokSemua));
    EXPECT_EQ(TipeTampilan().size(), 22u);
}

// Supplies small databases and a new manager, so each test decides for itself which records exist
// and in what order they were registered.
class GameDatabaseTest : public CatalogueTest {
protected:
    std::shared_ptr<PartDatabase> db(MotorPartType tipe, std::vector<ModPartData> items) {
        auto d = std::make_shared<PartDatabase>();
        d->category = tipe;
        for (auto& i : items) {
            // Each item takes the type of its database, so tests do not have to state it twice.
            i.partType = tipe;
            d->items.push_back(std::make_shared<ModPartData>(i));
        }
        // Added last, so the real items keep their positions from 0 while every lookup still has
        // to pass over an empty entry.
        d->items.push_back(nullptr);  // entries may be empty
        return d;
    }
    // Gives a record that costs 100 coins and has no former ids, unless a test says otherwise.
    static ModPartData p(std::string id, CaraBayar cara = CaraBayar::Koin, std::int64_t price = 100,
                         std::vector<std::string> lama = {}) {
        ModPartData d;
        d.id = std::move(id);
        d.caraBayar = cara;
        d.price = price;
        d.idLama = std::move(lama);
        return d;
    }
    // Starts a new scene and puts a manager on an object in it. The reference is good until that
    // scene is cleared.
    GameDatabaseManager& kosong() {
        playScene();
        GameObject* go = GameObject::create("Katalog");
        return *go->addComponent<GameDatabaseManager>();
    }
};

TEST_F(GameDatabaseTest, LookupByIdPrefersTheTypeThenAnyThenFormerIds) {
    GameDatabaseManager& g = kosong();
    g.Daftarkan(db(MotorPartType::Silencer, {p("A"), p("B", CaraBayar::Koin, 100, {"B_LAMA"})}));
    g.Daftarkan(db(MotorPartType::Helm, {p("A"), p("H")}));
    EXPECT_EQ(g.GetPartByID("A", MotorPartType::Helm)->partType, MotorPartType::Helm);
    EXPECT_EQ(g.GetPartByID("A", MotorPartType::Silencer)->partType, MotorPartType::Silencer);
    EXPECT_EQ(g.GetPartByID("H", MotorPartType::Silencer)->id, "H");  // any type after the own type
    EXPECT_EQ(g.GetPartByID("A")->partType, MotorPartType::Silencer);  // first database first
    // The wanted type and the other types are searched for a current id first. Only when none
    // matches does the former id lead to B, even though B is not a Helm.
    EXPECT_EQ(g.GetPartByID("B_LAMA", MotorPartType::Helm)->id, "B");
    EXPECT_EQ(g.GetPartByID("ZZZ"), nullptr);
    EXPECT_EQ(g.GetPartByID(""), nullptr);
    // A former id is turned into the current one. A current, unknown or empty id comes back as it
    // was, so callers can pass any id through.
    EXPECT_EQ(g.IDBaru("B_LAMA"), "B");
    EXPECT_EQ(g.IDBaru("B"), "B");
    EXPECT_EQ(g.IDBaru("ZZZ"), "ZZZ");
    EXPECT_EQ(g.IDBaru(""), "");
}

// The index must answer exactly as the walk over every database does, also after callers
// append databases or items, or drop records, behind its back.
TEST_F(GameDatabaseTest, TheIdIndexAnswersAsTheWalkDoes) {
    // Both ways of searching go through the same steps with a new manager each, so a difference
    // between index and walk shows as a failure in one of them.
    for (CariID mode : {CariID::Indeks, CariID::Jalan}) {
        SCOPED_TRACE(mode == CariID::Indeks ? "index" : "walk");
        GameDatabaseManager& g = kosong();
        g.modeCari = mode;
        // Takes position 0, which makes the Silencer database allDatabases[1] in the steps below.
        g.allDatabases.push_back(nullptr);  // a missing asset is passed over
        g.Daftarkan(db(MotorPartType::Silencer, {p("A"), p("B", CaraBayar::Koin, 100, {"LAMA", "C"})}));
        g.Daftarkan(db(MotorPartType::Helm, {p("A"), p("C"), p("D", CaraBayar::Koin, 100, {"LAMA"})}));
        const std::tuple<const char*, const char*, MotorPartType> kasus[] = {
            {"A", "A", MotorPartType::Silencer},     // first database wins
            {"C", "C", MotorPartType::Helm},         // a current id beats an earlier record's former id
            {"LAMA", "B", MotorPartType::Silencer},  // former ids: the first record that used it
        };
        for (const auto& [id, harap, tipe] : kasus) {
            SCOPED_TRACE(id);
            const ModPartData* r = g.GetPartByID(id);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->id, harap);
            EXPECT_EQ(r->partType, tipe);
        }
        // ZZZ is missing here but becomes F's former id a few lines later, so an index that
        // remembered the miss would fail there. The lower-case a shows that ids are matched with
        // their case.
        for (const char* id : {"", "ZZZ", "a"}) EXPECT_EQ(g.GetPartByID(id), nullptr) << id;
        EXPECT_EQ(g.IDBaru("LAMA"), "B");

        // Appended after the first lookups: a new database, an item in a listed one.
        g.allDatabases.push_back(db(MotorPartType::Rangka, {p("E"), p("F", CaraBayar::Koin, 100, {"ZZZ"})}));
        // Built without the db helper, so its type has to be set by hand.
        auto g1 = std::make_shared<ModPartData>(p("G"));
        g1->partType = MotorPartType::Silencer;
        g.allDatabases[1]->items.push_back(g1);
        ASSERT_NE(g.GetPartByID("E"), nullptr);
        EXPECT_EQ(g.GetPartByID("ZZZ")->id, "F");
        ASSERT_NE(g.GetPartByID("G"), nullptr);
        EXPECT_EQ(g.GetPartByID("G")->partType, MotorPartType::Silencer);

        // A record swapped out in place: the lookup finds the new one, never the freed one.
        g.allDatabases[1]->items[0] = std::make_shared<ModPartData>(p("A2"));
        // The Silencer's A stood at items[0] and has just been replaced by A2, so the next A in
        // order, the Helm's, must now answer.
        const ModPartData* a = g.GetPartByID("A");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->partType, MotorPartType::Helm);
        EXPECT_EQ(g.GetPartByID("A2")->id, "A2");

        // A record renamed in place is found once the index is refreshed.
        const_cast<ModPartData*>(g.GetPartByID("D"))->id = "D2";
        // A rename changes no list and replaces no record, so the index is told to rebuild before
        // the new id is expected.
        g.SegarkanIndeks();
        EXPECT_EQ(g.GetPartByID("D"), nullptr);
        EXPECT_EQ(g.GetPartByID("D2")->id, "D2");
        // Clears the scene, so the second pass does not start with the first pass's manager still
        // in it.
        FrameLoop::reset();
    }
}

TEST_F(GameDatabaseTest, CategoryListsFollowRegistrationAndItemOrder) {
    GameDatabaseManager& g = kosong();
    // Kept in a variable so that the very same database can be offered a second time.
    auto satu = db(MotorPartType::Silencer, {p("S1"), p("S2")});
    g.Daftarkan(satu);
    g.Daftarkan(db(MotorPartType::Helm, {p("H1")}));
    g.Daftarkan(db(MotorPartType::Silencer, {p("S3")}));
    // A repeated database is refused. Had it been added again, S1 and S2 would appear twice in the
    // list below.
    EXPECT_FALSE(g.Daftarkan(satu));
    std::vector<std::string> ids;
    for (auto* x : g.GetPartsByCategory(MotorPartType::Silencer)) ids.push_back(x->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"S1", "S2", "S3"}));
    EXPECT_TRUE(g.GetPartsByCategory(MotorPartType::Rangka).empty());
}

TEST_F(GameDatabaseTest, OwnershipRules) {
    GameDatabaseManager& g = kosong();
    // Each record stands for one rule: GR is free whatever its price, K0 costs no coins, and DM
    // and IK also have price 0 but are not owned for that reason. BARU was once called LAMA.
    g.Daftarkan(db(MotorPartType::Silencer, {p("GR", CaraBayar::Gratis, 500), p("K0", CaraBayar::Koin, 0),
                                             p("K1"), p("DM", CaraBayar::Diamond, 0), p("IK", CaraBayar::Iklan, 0),
                                             p("BARU", CaraBayar::Koin, 100, {"LAMA"})}));
    // The key is OWNED_, then the bike and an underscore when there is a bike, then the part's id.
    prefs().setInt("OWNED_BEAT_K1", 1);
    prefs().setInt("OWNED_IK", 1);
    prefs().setInt("OWNED_BEAT_LAMA", 1);
    // K1 is owned for BEAT alone, because its key names that bike. IK is the other way round: its
    // key has no bike, so asking with BEAT finds nothing. BARU counts as owned through
    // OWNED_BEAT_LAMA, the key written under its former id.
    struct Kasus {
        const char* id;
        const char* bike;
        bool milik;
    } kasus[] = {
        {"GR", "BEAT", true},  {"K0", "BEAT", true},   {"K1", "BEAT", true},   {"K1", "CBR250RR", false},
        {"K1", "", false},     {"DM", "BEAT", false},  {"IK", "", true},       {"IK", "BEAT", false},
        {"BARU", "BEAT", true}, {"BARU", "", false},   {"TIDAKADA", "BEAT", false},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(std::string(k.id) + "/" + k.bike);
        EXPECT_EQ(g.IsItemOwned(k.id, k.bike), k.milik);
    }
    EXPECT_FALSE(GameDatabaseManager::IsItemOwned(nullptr, "BEAT"));
    prefs().setInt("OWNED_BEAT_DM", 2);  // only 1 counts
    EXPECT_FALSE(g.IsItemOwned("DM", "BEAT"));
}

TEST_F(GameDatabaseTest, PurchaseWritesTheOwnershipKeyAndAsksForASave) {
    GameDatabaseManager::PurchaseItem("K1", "BEAT");
    // Without a bike the key leaves that part out and becomes OWNED_HELM1.
    GameDatabaseManager::PurchaseItem("HELM1", "");
    EXPECT_EQ(prefs().getInt("OWNED_BEAT_K1"), 1);
    EXPECT_EQ(prefs().getInt("OWNED_HELM1"), 1);
    EXPECT_EQ(permintaanSimpan, 2);
    // An empty id writes no key and asks for no save, so the count of requests stays at 2.
    GameDatabaseManager::PurchaseItem("", "BEAT");
    EXPECT_FALSE(prefs().hasKey("OWNED_BEAT_"));
    EXPECT_EQ(permintaanSimpan, 2);
}

TEST_F(GameDatabaseTest, FeatureCataloguesRegisterInTheirFixedOrderAtCreation) {
    std::vector<std::string> urutan;
    // Registered in reverse; they still run in the catalogue's order.
    for (auto it = GameDatabaseManager::UrutanPendaftar().rbegin(); it != GameDatabaseManager::UrutanPendaftar().rend(); ++it) {
        // Copied into the lambda, because the registered function runs later, after this loop is
        // over.
        std::string nama = *it;
        GameDatabaseManager::DaftarkanPendaftar(nama, [&urutan, nama](GameDatabaseManager&) { urutan.push_back(nama); });
    }
    // The fixed order decides which names may register, so one that is not in it is turned away.
    EXPECT_FALSE(GameDatabaseManager::DaftarkanPendaftar("Tidak.Ada", [](GameDatabaseManager&) {}));
    // Making the manager is what runs the registered functions. Nothing is recorded before this
    // point.
    kosong();
    EXPECT_EQ(urutan, (std::vector<std::string>{"EkspresiKatalog.DaftarkanKe", "UnderBoneBreket.DaftarkanKe",
                                                "PersnelingKatalog.DaftarkanKe"}));
}

TEST_F(GameDatabaseTest, CatalogueFilesAreReadWithTheirCategory) {
    // The item states no type of its own and takes it from the file's category. The number 2 for
    // caraBayar reads as Diamond.
    auto d = PartDatabase::DariJson("x", R"({"category": "Silencer", "items": [{"id": "A", "price": 5, "caraBayar": 2}]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->category, MotorPartType::Silencer);
    EXPECT_EQ(d->items[0]->partType, MotorPartType::Silencer);
    EXPECT_EQ(d->items[0]->caraBayar, CaraBayar::Diamond);
    // An unknown category, an item that is not an object, text cut short, and a category of the
    // wrong type each refuse the whole file.
    const char* buruk[] = {R"({"category": "Knalpot", "items": []})", R"({"category": "Silencer", "items": [1]})",
                           "{", R"({"category": 3})"};
    for (const char* teks : buruk) EXPECT_FALSE(PartDatabase::DariJson("x", teks)) << teks;
}

TEST_F(CatalogueTest, BikeIdDatabaseManualFlag) {
    MotorIDDatabase db;
    // Two entries may share a motorID: both are kept, and neither replaces the other.
    ASSERT_TRUE(db.BacaJson(R"({"entries": [{"motorID": "A", "prefabName": "A1", "manual": false},
                                           {"motorID": "A", "prefabName": "A2", "manual": true}]})"));
    EXPECT_EQ(db.entries.size(), 2u);
    EXPECT_FALSE(db.BacaJson("[1"));
    EXPECT_EQ(db.entries.size(), 2u);  // unchanged on refusal

    // The shipped database: the scooter is automatic, the others manual.
    EXPECT_FALSE(MotorIDDatabase::IsManual("BEAT"));
    EXPECT_TRUE(MotorIDDatabase::IsManual("JUPITERZ"));
    EXPECT_TRUE(MotorIDDatabase::IsManual("CBR250RR"));
    // An empty id and one in the wrong case match no entry, and then the answer is not manual.
    EXPECT_FALSE(MotorIDDatabase::IsManual(""));
    EXPECT_FALSE(MotorIDDatabase::IsManual("cbr250rr"));
    // The path uses the entry's prefab name, Beat, and not the id. An id without an entry gives an
    // empty path.
    EXPECT_EQ(MotorIDDatabase::JalurTemplate("BEAT"), "MotorPrefabs/Beat");
    EXPECT_EQ(MotorIDDatabase::JalurTemplate("NONE"), "");
}

}  // namespace zup::game::test

// A paid grade must show on the bike: the stock, racing and custom grades of every
// shipped part are models of their own, not the same file three times.
TEST(ShippedParts, EveryGradeOfAPartIsItsOwnModel) {
    namespace fs = std::filesystem;
    const fs::path content = ZUP_CONTENT_DIR;
    // Read as raw bytes so that models compare exactly. A file that cannot be opened reads as an
    // empty string, which the check at the end of the loop turns into a failure.
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Expects exactly one space after the colon, as the shipped files are written. The group keeps
    // the path without its extension.
    const std::regex modelRef("\"model\": \"([^\"]+)\"");
    // Counts the folders really compared, so the test cannot pass by finding nothing to look at.
    int families = 0;
    for (const auto& folder : fs::directory_iterator(content / "Parts")) {
        std::map<std::string, std::string> models;  // grade -> model file's bytes
        for (const char* grade : {"STD", "RACING", "CUSTOM"})
            for (const auto& f : fs::directory_iterator(folder.path())) {
                const std::string name = f.path().filename().string();
                // The grade is the end of the file name, so a name ending in _RACING.json goes
                // into the RACING slot.
                if (!name.ends_with(std::string("_") + grade + ".json")) continue;
                std::smatch m;
                const std::string json = read(f.path());
                // Model paths are relative to the content folder and leave out .gltf, so it is
                // added here.
                if (std::regex_search(json, m, modelRef)) models[grade] = read(content / (m[1].str() + ".gltf"));
            }
        // A part without all three grades is passed over. This also makes the lookups below find
        // existing entries, since operator[] on a map would add an empty one.
        if (models.size() < 3) continue;
        ++families;
        EXPECT_NE(models["STD"], models["RACING"]) << folder.path().filename();
        EXPECT_NE(models["STD"], models["CUSTOM"]) << folder.path().filename();
        EXPECT_NE(models["RACING"], models["CUSTOM"]) << folder.path().filename();
        // Guards the comparisons above: one missing model would differ from the other two and look
        // like a grade of its own.
        for (const auto& [grade, bytes] : models) EXPECT_FALSE(bytes.empty()) << folder.path().filename() << " " << grade;
    }
    // A lower limit, so new parts can be added freely while a folder that was lost or renamed is
    // still noticed.
    EXPECT_GE(families, 15);
}

// Every shipped bike carries the nodes a rider is seated by (seat, bar, grips) and a
// model for its body, so no bike in the garage rides without a rider.
TEST(ShippedBikes, EveryTemplateHasTheRidersNodesAndABodyModel) {
    namespace fs = std::filesystem;
    int bikes = 0;
    for (const auto& f : fs::directory_iterator(fs::path(ZUP_CONTENT_DIR) / "MotorPrefabs")) {
        // The folder may hold other files beside the templates, and just the JSON ones count as
        // bikes.
        if (f.path().extension() != ".json") continue;
        ++bikes;
        std::ifstream in(f.path());
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The nodes are searched for as text, quotes included, so Jok does not match a longer
        // name. The spacing after the colon has to stay as it is written here.
        for (const char* node : {"BikeModel", "Jok", "BikeSteering", "Front_Steering", "Grip_Kiri", "Grip_Kanan", "Mount_Stang",
                                 "Mount_Handgrip", "dismountPoint", "SideStand"})
            EXPECT_NE(json.find(std::string("\"name\": \"") + node + "\""), std::string::npos) << f.path().filename() << " " << node;
        // The body model is named after the template file: Beat.json must refer to
        // Models/Motor/Bodi_Beat.
        EXPECT_NE(json.find("\"model\": \"Models/Motor/Bodi_" + f.path().stem().string() + "\""), std::string::npos)
            << f.path().filename();
    }
    // Without this, an empty folder would pass, since the loop would have nothing to check.
    EXPECT_GE(bikes, 4);
}
