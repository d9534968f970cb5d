// The garage's speedometer panel in the running game: the "Tampilan" rail's
// "Speedo" entry opens it on BEAT, the Vario LED card, size and fill colour
// preview on the glass, and SIMPAN stores the design and a settings text that
// a reader of its own parses back. The CBR250RR, without glass, rides with the
// pod its dash builds, showing its own model's LCD; the ASLI card brings
// BEAT's replica back for the ride.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "GameRun.h"
#include "SpeedoShot.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

std::filesystem::path berkasPrefs(const std::filesystem::path& dir) {
    return zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat";
}

// What speedo_setelan.py prints for the bike, or empty when it fails.
std::string bacaPython(const std::filesystem::path& dir, const std::string& motor) {
    const std::string cmd = "python3 '" + dataFile("speedo_setelan.py") + "' '" + berkasPrefs(dir).string() + "' " + motor;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    if (!p) return {};
    std::string out;
    char buf[256];
    while (fgets(buf, sizeof buf, p.get())) out += buf;
    return out;
}

// Pixels of the fill colour in the middle of the picture, where the panel's camera puts the glass.
int oranyeDiKaca(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return -1;
    const auto img = zup::ImageCodec::decode(readText(file));
    if (!img) return -1;
    int n = 0;
    for (int y = img->height * 27 / 100; y < img->height * 47 / 100; ++y)
        for (int x = img->width * 38 / 100; x < img->width * 62 / 100; ++x) {
            const auto* p = img->at(x, y);
            n += p[0] > 200 && p[1] > 90 && p[1] < 190 && p[2] < 90 ? 1 : 0;
        }
    return n;
}


}  // namespace

TEST(SpeedoPanelRun, TheTampilanRailsSpeedoEntryPreviewsTheVarioLedOnBeatAndSimpanStoresIt) {
    const auto dir = freshDir("zup-speedo-panel-");
    int rc = -1;
    const std::string log = runScript("speedo-panel.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[ZupAturSpeedo] chip Speedo dipasang di rail Tampilan urutan 1",
                        "[ZupAturSpeedo] buka BEAT gaya 9", "[ZupAturSpeedo] simpan BEAT gaya 2"});
    zup::PreferenceStore store(berkasPrefs(dir));
    EXPECT_EQ(store.getInt("SPEEDO_GAYA_BEAT", -1), 2);
    const std::string baca = bacaPython(dir, "BEAT");
    EXPECT_NE(baca.find("\"gaya\": 2"), std::string::npos) << baca;
    EXPECT_NE(baca.find("\"skala\": 1.1,"), std::string::npos) << baca;
    EXPECT_NE(baca.find("\"warna\": 2,"), std::string::npos) << baca;
    EXPECT_NE(baca.find("\"latar\": -1,"), std::string::npos) << baca;
}

TEST(SpeedoPanelRun, TheOpenPanelShowsTheTintedLedDesignInBeatsWindowAndStoresNothing) {
    const auto dir = freshDir("zup-speedo-panel-buka-");
    zup::test::tanpaFilterWarna(dir);
    const bool gambar = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    const auto foto = dir / "buka.png";
    std::vector<std::string> args = {"--size", "1280x720", "--check-ui"};
    if (gambar) args.insert(args.end(), {"--screenshot", foto.string()});
    int rc = -1;
    const std::string log = runScript("speedo-panel-buka.txt", dir, args, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[ZupAturSpeedo] buka BEAT gaya 9"), std::string::npos) << log;
    EXPECT_EQ(log.find("[ZupAturSpeedo] simpan"), std::string::npos) << log;
    for (const char* mark : {"speedo-buka", "speedo-pratinjau"})
        EXPECT_NE(log.find(std::string("[UiCheck] ") + mark + " 1280x720: 0 faults"), std::string::npos) << mark;
    zup::PreferenceStore store(berkasPrefs(dir));
    EXPECT_FALSE(store.hasKey("SPEEDO_GAYA_BEAT"));
    EXPECT_FALSE(store.hasKey("SPEEDO_SET_BEAT"));
    if (gambar) EXPECT_GT(oranyeDiKaca(foto), 150) << "the orange LED design on the glass";
}

// The ASLI card in the garage, then a free ride: the template's own cluster on the glass, at three
// screen sizes with every marked screen's layout checked.
TEST(SpeedoPanelRun, TheAsliCardPutsBeatsReplicaOnTheGlassForTheRide) {
    const bool gambar = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    for (const char* ukuran : {"960x540", "1280x720", "1920x1080"}) {
        const auto dir = freshDir("zup-speedo-replika-");
        zup::test::tanpaFilterWarna(dir);
        {
            zup::PreferenceStore prefs(berkasPrefs(dir));
            prefs.setInt("SPEEDO_GAYA_BEAT", 2);  // the Vario LED, chosen before
            ASSERT_TRUE(prefs.save());
        }
        std::filesystem::create_directories(dir / "tanda");
        std::vector<std::string> args = {"--size", ukuran, "--check-ui"};
        if (gambar) args.insert(args.end(), {"--mark-shots", (dir / "tanda").string()});
        int rc = -1;
        const std::string log = runScript("speedo-replika.txt", dir, args, &rc);
        ASSERT_EQ(rc, 0) << log;
        expectInOrder(log, {"[ZupAturSpeedo] buka BEAT gaya 2", "[ZupAturSpeedo] simpan BEAT gaya 9"});
        EXPECT_EQ(log.find("desain manual ga dikenal"), std::string::npos) << log;
        for (const char* mark : {"speedo-asli", "replika"})
            EXPECT_NE(log.find(std::string("[UiCheck] ") + mark + " " + ukuran + ": 0 faults"), std::string::npos)
                << mark << " " << ukuran << "\n" << log;
        zup::PreferenceStore store(berkasPrefs(dir));
        EXPECT_EQ(store.getInt("SPEEDO_GAYA_BEAT", -1), 9);
        if (gambar && std::string(ukuran) == "1280x720") {
            // The replica's yellow signal plate and its red-to-yellow scale band, in the handlebar view.
            const auto foto = dir / "tanda" / "replika-1280x720.png";
            EXPECT_GT(diKaca(foto, [](int r, int g, int b) { return r > 150 && g > 150 && b < 80; }), 40) << "the plate";
            EXPECT_GT(diKaca(foto, [](int r, int g, int b) { return r > 190 && g < 90 && b < 90; }), 40) << "the band";
        }
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
    }
}

TEST(SpeedoPanelRun, TheCbr250rrWithoutGlassRidesWithTheDashOnItsOwnPod) {
    const auto dir = freshDir("zup-speedo-pod-");
    {
        zup::PreferenceStore prefs(berkasPrefs(dir));
        prefs.setString("SELECTED_MOTOR_ID", "CBR250RR");
        prefs.setInt("LAST_SELECTED_MOTOR_INDEX", 2);
        prefs.setInt("MOTOR_OWNED_CBR250RR", 1);
        ASSERT_TRUE(prefs.save());
    }
    const bool gambar = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    std::filesystem::create_directories(dir / "tanda");
    std::vector<std::string> args;
    if (gambar) args = {"--mark-shots", (dir / "tanda").string()};
    int rc = -1;
    const std::string log = runScript("speedo-pod.txt", dir, args, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[SpeedoLCD] Cbr250rr di Cbr250rr: canvas posRoot=("), std::string::npos) << log;
    EXPECT_EQ(log.find("[SpeedoLCD] Kaca"), std::string::npos) << log;
    const auto foto = dir / "tanda" / "pod-1280x720.png";
    if (gambar) {
        EXPECT_GT(diKaca(foto, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 100)
            << "the model LCD's white digits and rpm arc in the pod";
    }
}
