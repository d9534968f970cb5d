// The workshop in the running game: free ride, the BENGKEL button, the first
// plot and the show button put the saved design on the plot straight ahead
// of the start, and the bike ridden at it stops at its wall; without showing
// it the bike rides on across the plot.
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <vector>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

struct Posisi {
    double x = 0, z = 0;
    int baris = 0;
};

// The last "[Ride] speed … at (x, z)" line (written only above 0.5 m/s).
Posisi terakhir(const std::string& log) {
    Posisi p;
    const std::regex re(R"(\[Ride\] speed [0-9.]+ m/s, gear \d+, at \((-?[0-9.]+), (-?[0-9.]+)\))");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it) {
        p.x = std::stod((*it)[1]);
        p.z = std::stod((*it)[2]);
        ++p.baris;
    }
    return p;
}

std::filesystem::path siapkan(const std::string& nama) {
    const auto dir = freshDir(nama);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::copy_file(dataFile("bengkel/bengkel_slot0.json"), dir / "data" / "bengkel_slot0.json");
    return dir;
}

}  // namespace

// The workshop shown on the first plot stands in the loop's infield, off the start straight:
// riding straight on from the start passes it, as it does with no workshop shown.
TEST(BengkelRun, TheShownWorkshopStandsOffTheStartStraightAndTheBikeRidesOnPastIt) {
    const auto dir = siapkan("zup-bengkel-muncul-");
    int rc = -1;
    const std::string log = runScript("bengkel-muncul.txt", dir,
                                      {"--size", "1280x720", "--screenshot", (dir / "akhir.png").string(), "--ui-texts",
                                       (dir / "teks.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[Bengkel] siap · map kota · 6 kavling · boleh True"), std::string::npos) << log;
    EXPECT_NE(log.find("[Bengkel] pesan: Bengkel muncul di Kavling 1."), std::string::npos) << log;
    EXPECT_EQ(log.find("[Script] wait for"), std::string::npos) << log;
    EXPECT_EQ(log.find("[RagdollActivator] crash"), std::string::npos) << "nothing in the way\n" << log;
    const Posisi p = terakhir(log);
    ASSERT_GT(p.baris, 2) << log;
    EXPECT_GT(p.x, 75.0) << log;
    const std::string teks = readText(dir / "teks.txt");
    EXPECT_NE(teks.find("ZupBengkel (otomatis)/ZupBengkel_UI/BtnBengkel"), std::string::npos) << teks;
    zup::PreferenceStore prefs(dir / "data" / "preferences.dat");
    EXPECT_EQ(prefs.getInt("BENGKEL_SLOT", -1), 0);

    const auto lewat = siapkan("zup-bengkel-lewat-");
    const std::string log2 = runScript("bengkel-lewat.txt", lewat, {"--size", "1280x720"}, &rc);
    ASSERT_EQ(rc, 0) << log2;
    const Posisi q = terakhir(log2);
    EXPECT_GT(q.x, 75.0) << log2;
}

// A row of one ready-made piece along the shown workshop's south side, ridden into from the
// start: the wall, the tyre rack and the oil drums each stop the bike and throw the rider off,
// as the plain pieces do, instead of being ridden through.
TEST(BengkelRun, TheShippedPiecesStopTheBikeRiddenIntoThem) {
    const char* potongan[] = {"tembok", "rakban", "drumoli"};
    std::vector<std::filesystem::path> dirs;
    std::vector<std::future<std::string>> jalan;
    for (const char* k : potongan) {
        const auto dir = freshDir(std::string("zup-bengkel-tabrak-") + k + "-");
        std::filesystem::create_directories(dir / "data");
        std::filesystem::copy_file(dataFile(std::string("bengkel/templat-") + k + ".json"), dir / "data" / "bengkel_slot0.json");
        dirs.push_back(dir);
        jalan.push_back(std::async(std::launch::async, [dir] {
            int rc = -1;
            std::string log = runScript("bengkel-templat-tabrak.txt", dir, {"--size", "640x360"}, &rc);
            return rc == 0 ? log : "exit " + std::to_string(rc) + "\n" + log;
        }));
    }
    const std::regex akhir(R"(\[Ride\] ridden [0-9.]+ m, bike at \((-?[0-9.]+), (-?[0-9.]+)\))");
    for (size_t i = 0; i < std::size(potongan); ++i) {
        SCOPED_TRACE(potongan[i]);
        const std::string log = jalan[i].get();
        ASSERT_EQ(log.rfind("exit ", 0), std::string::npos) << log;
        EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
        EXPECT_NE(log.find("[Bengkel] pesan: Bengkel muncul di Kavling 2."), std::string::npos) << log;
        EXPECT_NE(log.find("[RagdollActivator] crash: speed change"), std::string::npos) << log;
        // Stopped at the row (its south face near z -36), not past it.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(log, m, akhir)) << log;
        EXPECT_LT(std::stod(m[2]), -33.0) << log;
        if (!HasFailure()) std::filesystem::remove_all(dirs[i]);
    }
}

TEST(BengkelRun, APickedBoardPictureIsStoredSmallEnoughToSend) {
    const auto dir = siapkan("zup-bengkel-papan-");
    int rc = -1;
    const std::string log = runScript("bengkel-papan.txt", dir,
                                      {"--size", "1280x720", "--pick-image", dataFile("livery-uji.png")}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[Bengkel] pesan: Gambar kepasang."), std::string::npos) << log;
    const std::string jpg = readText(dir / "data" / "bengkel_papan0.jpg");
    ASSERT_FALSE(jpg.empty());
    EXPECT_LE(jpg.size(), 40960u);
    const auto ukuran = zup::ImageCodec::readSize(jpg);
    ASSERT_TRUE(ukuran);
    EXPECT_LE(ukuran->width, 512);
    EXPECT_LE(ukuran->height, 256);
}

namespace {

struct Potongan {
    int jenis = 0, lantai = 0, sisi = 0;
};

std::vector<Potongan> potongan(const std::string& json) {
    std::vector<Potongan> out;
    const std::regex re(R"re(\{"jenis":(\d+),"x":\d+,"z":\d+,"lantai":(\d+),"sisi":(\d+),)re");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])});
    return out;
}

}  // namespace

TEST(BengkelRun, TwoAdvertsUnlockBuildingAndTheEditedSampleIsSavedAndShown) {
    const auto dir = freshDir("zup-bengkel-bangun-");
    int rc = -1;
    const std::string log = runScript("bengkel-bangun.txt", dir,
                                      {"--size", "1280x720", "--mark-shots", (dir / "tanda").string(), "--ui-texts",
                                       (dir / "teks.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    // Three presses on the shop card, the second while the first advert played: two adverts, one day.
    size_t iklan = 0;
    for (size_t at = 0; (at = log.find("[AturIklan] \u25B6 Rewarded [rw_bengkel]", at)) != std::string::npos; ++at) ++iklan;
    EXPECT_EQ(iklan, 2u) << log;
    EXPECT_NE(log.find("[PremiumSewa] bengkel aktif lewat iklan"), std::string::npos) << log;
    EXPECT_NE(log.find("[Bengkel] mode bangun di kavling 1 · 0 potong"), std::string::npos) << log;
    // The medium sample, then the first swipe's walls on the upper storey, all on one side;
    // the late pinch undid nothing and BATALIN took the second swipe back.
    const auto isi = potongan(readText(dir / "data" / "bengkel_slot0.json"));
    std::vector<Potongan> atas;
    for (const Potongan& p : isi)
        if (p.lantai == 1) atas.push_back(p);
    ASSERT_GE(atas.size(), 2u) << readText(dir / "data" / "bengkel_slot0.json");
    EXPECT_EQ(isi.size(), 49u + atas.size());
    for (const Potongan& p : atas) {
        EXPECT_EQ(p.jenis, 1);
        EXPECT_EQ(p.sisi, atas.front().sisi);
    }
    zup::PreferenceStore prefs(dir / "data" / "preferences.dat");
    EXPECT_TRUE(prefs.hasKey("SEWA_bengkel"));
    const std::string teks = readText(dir / "teks.txt");
    EXPECT_NE(teks.find("ZupBengkel (otomatis)/ZupBengkel_UI/Pesan/Teks\tBengkel disimpen."), std::string::npos) << teks;
    EXPECT_NE(teks.find("Canvas/Mobile Input Buttons RDL Pro/Accelerate"), std::string::npos) << "the riding HUD is back";
    EXPECT_EQ(teks.find("ZupBengkel_Bangun"), std::string::npos) << teks;

    // Cut before saving: build mode fills the screen, the riding HUD is off and nothing is saved.
    const auto potong = freshDir("zup-bengkel-potong-");
    const std::string log2 = runScript("bengkel-bangun-potong.txt", potong,
                                       {"--size", "1280x720", "--ui-texts", (potong / "teks.txt").string()}, &rc);
    ASSERT_EQ(rc, 0) << log2;
    const std::string teks2 = readText(potong / "teks.txt");
    EXPECT_NE(teks2.find("ZupBengkel_Bangun/Judul/Teks\tBANGUN · <color=#F5C518>BENGKEL 1</color>  " +
                         std::to_string(isi.size()) + " potong"),
              std::string::npos)
        << teks2;
    EXPECT_EQ(teks2.find("Canvas/Mobile Input Buttons RDL Pro"), std::string::npos) << teks2;
    EXPECT_FALSE(std::filesystem::exists(potong / "data" / "bengkel_slot0.json"));
}

TEST(BengkelRun, TheBuildBarOffersTheShippedPiecesAndAPlacedOneIsKeptOverARestart) {
    const auto dir = freshDir("zup-bengkel-templat-");
    int rc = -1;
    const std::string log = runScript("bengkel-templat.txt", dir, {"--size", "1280x720", "--mark-shots", (dir / "tanda").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    EXPECT_NE(log.find("[Bengkel] disimpen ke slot 0 · "), std::string::npos) << log;
    // Floors, the tyre rack and the walls round them were all placed from the templates.
    const std::string slot = readText(dir / "data" / "bengkel_slot0.json");
    for (const char* t : {"\"prefab\":\"Lantai_Semen\"", "\"prefab\":\"Tiang_RakBan\"", "\"prefab\":\"Tembok_Krem\""})
        EXPECT_NE(slot.find(t), std::string::npos) << t << "\n" << slot;
    EXPECT_EQ(slot.find("\"prefab\":\"\""), std::string::npos) << slot;
    const size_t potong = potongan(slot).size();
    ASSERT_GT(potong, 2u);

    // The next start: build mode opens on the same design, and the pillar tab lists the two pieces.
    const std::string log2 = runScript("bengkel-templat-lagi.txt", dir,
                                       {"--size", "1280x720", "--mark-shots", (dir / "tanda").string(), "--ui-texts",
                                        (dir / "teks.txt").string()},
                                       &rc);
    ASSERT_EQ(rc, 0) << log2;
    EXPECT_NE(log2.find("[Bengkel] mode bangun di kavling 1 · " + std::to_string(potong) + " potong"), std::string::npos)
        << log2;
    EXPECT_EQ(readText(dir / "data" / "bengkel_slot0.json"), slot);
    const std::string teks = readText(dir / "teks.txt");
    const std::string isi = "ZupBengkel (otomatis)/ZupBengkel_Bangun/Potongan/Jendela/Isi/";
    EXPECT_NE(teks.find(isi + "Item5/Teks\tPOLOS"), std::string::npos) << teks;
    EXPECT_NE(teks.find(isi + "Item13/Teks\tDRUM OLI"), std::string::npos) << teks;
    EXPECT_NE(teks.find(isi + "Item14/Teks\tRAK BAN"), std::string::npos) << teks;
}

TEST(BengkelRun, AnUnfinishedAdvertOnTheShopCardUnlocksNothing) {
    const auto dir = freshDir("zup-bengkel-iklan-");
    int rc = -1;
    const std::string log = runScript("bengkel-iklan-lewat.txt", dir,
                                      {"--size", "1280x720", "--setting", "iklan.rewarded=skipped", "--ui-texts",
                                       (dir / "teks.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    const std::string teks = readText(dir / "teks.txt");
    EXPECT_NE(teks.find("PurchasePopup/Panel/Teks\tIklan belum selesai ditonton."), std::string::npos) << teks;
    EXPECT_NE(teks.find("KartuBengkel/Btn_Iklan/Teks\tNONTON IKLAN 0/2"), std::string::npos) << teks;
    zup::PreferenceStore prefs(dir / "data" / "preferences.dat");
    EXPECT_FALSE(prefs.hasKey("SEWA_bengkel"));
}
