// The lobby look reached from the splash: the garage and a free ride both get it,
// and the "Hemat" choice's level 0 leaves the bike's left rim dark.
#include <gtest/gtest.h>

#include <regex>

#include "GameRun.h"
#include "LookPicture.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using zup::test::runScript;

namespace {

// The game opens this same file under its data folder, so a choice written here before a run is
// what that run starts with.
std::filesystem::path prefsFile(const std::filesystem::path& dir) {
    return zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat";
}

// Reads the one-digit level from the first lobby line logged for the scene. The scene name goes
// into the pattern unescaped, so it must hold no regex characters. Without a matching line the
// result is -1, which keeps a missing look apart from a real level 0.
int tingkat(const std::string& log, const char* scene) {
    std::smatch m;
    const std::regex pola(std::string(R"(\[GrafikLobi\] NYALA di )") + scene + R"( \(lobi\): tingkat (\d))");
    return std::regex_search(log, m, pola) ? std::stoi(m[1]) : -1;
}

struct Jalan {
    std::string log;
    std::filesystem::path garasi;
};

// Plays the lobby script once in the given folder. The picture's name is the script's mark plus
// the size, so it has to change along with the --size argument. A failed exit is only recorded,
// and the caller still gets the log.
Jalan jalankan(const std::filesystem::path& dir) {
    int rc = -1;
    const auto shots = dir / "tanda";
    std::filesystem::create_directories(shots);
    Jalan j;
    j.log = runScript("grafik-lobi.txt", dir, {"--size", "960x540", "--mark-shots", shots.string()}, &rc);
    EXPECT_EQ(rc, 0) << j.log;
    j.garasi = shots / "garasi-960x540.png";
    return j;
}

}  // namespace

TEST(GrafikLobiRun, TheGarageAndTheFreeRideGetTheLookAndHematDimsTheLeftRim) {
    const auto dir = zup::test::freshDir("zup-grafik-lobi-");
    const Jalan penuh = jalankan(dir);
    EXPECT_NE(penuh.log.find("[GrafikLobi] NYALA di SCENEBARU (lobi): tingkat "), std::string::npos) << penuh.log;
    static const std::regex ride(R"(\[GrafikLobi\] NYALA di \S+ \(GAMEPLAY\): tingkat \d)");
    EXPECT_TRUE(std::regex_search(penuh.log, ride)) << penuh.log;
    EXPECT_NE(penuh.log.find(": filter dipegang ZupGrafikLobi (grafik HD lobi)"), std::string::npos)
        << "the ride's own filter volume stands back\n" << penuh.log;
    EXPECT_EQ(penuh.log.find("[InputScript]"), std::string::npos) << "every tap found its control\n" << penuh.log;
    const int level = tingkat(penuh.log, "SCENEBARU");
    EXPECT_GE(level, 1) << "a fresh install on this machine gets the left rim\n" << penuh.log;

    const auto hematDir = zup::test::freshDir("zup-grafik-lobi-hemat-");
    {
        // The inner block closes the store before the game starts on the same folder. A second
        // folder keeps the first run's preferences out of this one.
        zup::PreferenceStore prefs(prefsFile(hematDir));
        prefs.setString("ZUP_MENU_GRAFIK_V1", "2|0|0|30|1|80|0|0|0|0");
        ASSERT_TRUE(prefs.save());
    }
    const Jalan hemat = jalankan(hematDir);
    EXPECT_EQ(tingkat(hemat.log, "SCENEBARU"), 0) << hemat.log;

    const auto a = zup::test::readPng(penuh.garasi);
    const auto b = zup::test::readPng(hemat.garasi);
    ASSERT_TRUE(a && b) << penuh.garasi << " " << b.has_value();
    ASSERT_EQ(a->width, b->width);
    // The bike stands mid-picture; its left side loses the pink rim light at level 0.
    const auto beda = zup::test::compare(*a, *b, 0.3f, 0.3f, 0.7f, 0.9f);
    // Two identical pictures would give a mean difference of 0.
    EXPECT_GT(beda.meanAbs, 1.0) << "the two garage pictures look alike";
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) {
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(hematDir);
    }
}
