// Tape wrap and mirror flag in the running game: both fitted from the modification menu, the
// flag kept through a cancelled mirror preview, both on the free-ride bike.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {
namespace {

bool ada(const std::string& log, const std::string& teks) { return log.find(teks) != std::string::npos; }

TEST(DecorRun, TapeAndFlagFittedFromTheMenuRideAlong) {
    const auto dir = freshDir("zup-lakban-bendera");
    const auto naik = dir / "naik.png";
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    const std::string log = runScript("lakban-bendera.txt", dir,
                                      {"--screenshot", naik.string(), "--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[BungkusLakban] BEAT Full Fragile:", "[GarageUI] BEAT BungkusLakban: LAKBAN_LENGKAP",
                        "[BenderaSpion] BEAT spion disembunyikan", "[GarageUI] BEAT BenderaSpion: BENDERA_MERAHPUTIH",
                        "[BenderaSpion] BEAT bendera dilepas: spion SPIONKIRI_RACING",
                        "[SYSTEM] Membatalkan Preview! Balikin visual SpionKiri",
                        "[BenderaSpion] BEAT bendera dikembalikan: BENDERA_MERAHPUTIH",
                        "[BenderaSpion] BEAT spion disembunyikan", "[Scene] loaded SCENEGAMEPLAY",
                        "[BungkusLakban] BEAT Full Fragile:"});
    PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getString("BEAT_BungkusLakban"), "LAKBAN_LENGKAP");
    EXPECT_EQ(store.getString("BEAT_BenderaSpion"), "BENDERA_MERAHPUTIH");
    EXPECT_FALSE(store.hasKey("PREVIEW_BACKUP_BENDERASPION_BEAT"));
    EXPECT_FALSE(ada(log, "[BENDERA-SPION]")) << log;
    EXPECT_TRUE(std::filesystem::exists(naik));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zup::test
