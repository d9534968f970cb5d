// Pillion passengers in the running game: a stored seat record on the bike
// seats its passengers in a free ride, behind the rider and holding on.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

TEST(PillionRun, TheStoredSeatsRideInAFreeRideBehindTheRider) {
    const auto dir = freshDir("zup-bonceng-kursi-");
    {
        zup::PreferenceStore p(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
        // Slot 1 behind, the girlfriend passenger in the middle, the rider 0.1 m forward.
        p.setString("BONCKURSI_BEAT",
                    R"({"versi":1,"kursi":[{"slot":1,"pose":0,"maju":0,"naik":0,"samping":0,"putar":0},)"
                    R"({"slot":101,"pose":0,"maju":0,"naik":0,"samping":0,"putar":0},)"
                    R"({"slot":0,"pose":1,"maju":0,"naik":0,"samping":0,"putar":0},)"
                    R"({"slot":0,"pose":3,"maju":0,"naik":0,"samping":0,"putar":0}],"supirMaju":0.1,"supirNaik":0})");
        p.setInt("OWNED_BONCENGAN_Boncengan1", 1);
        p.setInt("OWNED_fiturpremium", 1);
        p.setString("BONCHAR_1", "Badan=Cowok;Helm=HELM_RACING;Atasan=ATASAN_RACING;Warna_Baju=C|2E86FF|1");
        ASSERT_TRUE(p.save());
    }
    std::vector<std::string> extra;
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) extra = {"--screenshot", (dir / "bonceng.png").string(), "--size", "960x540"};
    int rc = -1;
    const std::string log = runScript("bonceng-kursi.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[Scene] loaded SCENEGAMEPLAY",
                        "[BoncenganKursi] BEAT: BoncenganKursi_TENGAH, BoncenganKursi_BELAKANG"});
    EXPECT_EQ(log.find("[BoncenganKursi] mount/motorID tidak ketemu"), std::string::npos) << log;
    EXPECT_EQ(log.find("gagal dibuat"), std::string::npos) << log;
    if (picture) {
        EXPECT_TRUE(std::filesystem::exists(dir / "bonceng.png"));
    }
}
