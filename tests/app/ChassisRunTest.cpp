// Ride height and fly mode in the running game: the garage's CEPER and
// MOUNTING tools save per bike and the spawned bike carries both; the pose
// drawer lifts and tilts the parked bike, and getting on ends fly mode.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {
namespace {

bool has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

size_t after(const std::string& log, const std::string& text, size_t from) {
    return from == std::string::npos ? std::string::npos : log.find(text, from);
}

TEST(ChassisRun, TheGaragesChassisToolsSaveAndTheSpawnedBikeCarriesThem) {
    const auto dir = freshDir("zup-chassis-ceper");
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    const std::string log = runScript("chassis-ceper.txt", dir, {"--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(has(log, "no UI object")) << log;
    size_t p = log.find("[Height] Tersimpan BEAT depan=0.500000");
    p = after(log, "[Mounting] Tersimpan BEAT mounting=0.600000", p);
    p = after(log, "[Scene] loaded SCENEGAMEPLAY", p);
    p = after(log, "[HEIGHT] BEAT rasio F=0.500 R=0.000 M=0.600 S=0.000", p);
    EXPECT_NE(p, std::string::npos) << log;
    {
        PreferenceStore prefs(dir / "data" / "preferences.dat");
        EXPECT_FLOAT_EQ(prefs.getFloat("HEIGHT_F_BEAT"), 0.5f);
        EXPECT_FLOAT_EQ(prefs.getFloat("MOUNTPAS_BEAT"), 0.6f);
        EXPECT_FALSE(prefs.hasKey("MOUNTING_BEAT"));
    }
    EXPECT_TRUE(std::filesystem::exists(shots / "garasi-ceper-1280x720.png"));
    std::filesystem::remove_all(dir);
}

TEST(ChassisRun, ThePoseDrawerLiftsAndTiltsTheParkedBikeUntilTheRiderGetsOn) {
    const auto dir = freshDir("zup-chassis-terbang");
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    const std::string log = runScript("chassis-terbang.txt", dir, {"--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(has(log, "no UI object")) << log;
    size_t p = log.find("[BikeInteraction] TURUN BEAT");
    p = after(log, "[ZupAturTerbang] dibuka: ATUR TERBANG", p);
    p = after(log, "[HEIGHT] Beat terbang ON", p);
    p = after(log, "[ZupAturTerbang] ditutup: terbang ON tinggi 1.00 m miring 20°", p);
    p = after(log, "[BikeInteraction] NAIK BEAT", p);
    p = after(log, "[HEIGHT] Beat terbang OFF", p);
    EXPECT_NE(p, std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(shots / "terbang-1280x720.png"));
    EXPECT_TRUE(std::filesystem::exists(shots / "laci-1280x720.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zup::test
