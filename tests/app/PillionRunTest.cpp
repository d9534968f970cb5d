// Pillion passengers in the running game: a stored seat record on the bike
// seats its passengers in a free ride, behind the rider and holding on.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

// Slot 1 behind, the girlfriend passenger in the middle, the rider 0.1 m forward.
void simpanKursi(const std::filesystem::path& dir) {
    zup::PreferenceStore p(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    p.setString("BONCKURSI_BEAT",
                R"({"versi":1,"kursi":[{"slot":1,"pose":0,"maju":0,"naik":0,"samping":0,"putar":0},)"
                R"({"slot":101,"pose":0,"maju":0,"naik":0,"samping":0,"putar":0},)"
                R"({"slot":0,"pose":1,"maju":0,"naik":0,"samping":0,"putar":0},)"
                R"({"slot":0,"pose":3,"maju":0,"naik":0,"samping":0,"putar":0}],"supirMaju":0.1,"supirNaik":0})");
    p.setInt("OWNED_BONCENGAN_Boncengan1", 1);
    p.setInt("OWNED_fiturpremium", 1);
    p.setString("BONCHAR_1", "Badan:Cowok\nHelm:HELM_RACING\nAtasan:ATASAN_RACING\nWarna_Baju:C|2E86FF|1");
    ASSERT_TRUE(p.save());
}

}  // namespace

TEST(PillionRun, TheStoredSeatsRideInAFreeRideBehindTheRider) {
    const auto dir = freshDir("zup-bonceng-kursi-");
    simpanKursi(dir);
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
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

// Off the parked bike: "TURUN SEMUA" lets both passengers off beside it, they walk
// after the player and both sit again as soon as he rides.
TEST(PillionRun, PassengersGetOffFollowOnFootAndGetBackOn) {
    const auto dir = freshDir("zup-bonceng-turun-");
    simpanKursi(dir);
    int rc = -1;
    const std::string log = runScript("bonceng-turun.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[BoncenganKursi] BEAT: BoncenganKursi_TENGAH, BoncenganKursi_BELAKANG",
                        "[BoncenganKursi] BEAT turun 2", "[BoncenganKursi] BEAT ikut", "[BoncenganKursi] BEAT naik 2"});
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure()) std::filesystem::remove_all(dir);
}

// Into the crash wall with two passengers: both fly off with the rider, the reset seats them again.
TEST(PillionRun, SeatedPassengersFlyOffInACrashAndSitAgainAfterTheReset) {
    const auto dir = freshDir("zup-bonceng-jatuh-");
    simpanKursi(dir);
    int rc = -1;
    const std::string log = runScript("bonceng-jatuh.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[BoncenganKursi] BEAT: BoncenganKursi_TENGAH, BoncenganKursi_BELAKANG",
                        "[RagdollActivator] crash: speed change", "[BoncenganKursi] 💥 2 penumpang terlempar.",
                        "[RagdollActivator] respawn at", "[BoncenganKursi] BEAT bangkit: 2 penumpang duduk lagi."});
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << "every tap found its button";
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure()) std::filesystem::remove_all(dir);
}

// The older passenger screen from the garage's pillion rail (four seats off): the list, the
// preview beside the bike with the camera flown to it, equipping, closing; laid out whole at
// the three screen sizes.
TEST(PillionRun, TheGaragePassengerScreenListsPreviewsAndEquips) {
    for (const char* size : {"960x540", "1280x720", "1920x1080"}) {
        SCOPED_TRACE(size);
        const auto dir = freshDir("zup-bonceng-garasi-");
        int rc = -1;
        const std::string log = runScript("bonceng-garasi.txt", dir,
                                          {"--setting", "bonceng.kursi4=mati", "--check-ui", "--size", size}, &rc);
        ASSERT_EQ(rc, 0) << log;
        expectInOrder(log, {"[BoncenganManager] panel dibuka: 5 boncengan", "[BoncenganManager] kamera ke boncengan",
                            "[BoncenganManager] Pakai 'Boncengan2' di BEAT.", "[BoncenganManager] kamera kembali ke garasi"});
        for (const char* mark : {"daftar", "pilih", "tutup"})
            EXPECT_NE(log.find(std::string("[UiCheck] ") + mark + " " + size + ": 0 faults"), std::string::npos) << mark;
        EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << "every tap found its button";
        zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
        EXPECT_EQ(prefs.getString("EQUIPPED_BONCENGAN_BEAT"), "Boncengan2");
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
    // With the four seats on, the chip opens the wardrobe on its pillion entry and lists nothing.
    const auto dir = freshDir("zup-bonceng-garasi-4-");
    int rc = -1;
    const std::string log = runScript("bonceng-garasi.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[BoncenganManager] kursi boncengan diatur di lemari", "[ZupLemariChar] boncengan diminta di layar Menu"});
    EXPECT_EQ(log.find("[BoncenganManager] panel dibuka"), std::string::npos);
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

// Two players in real time against the server: its own ctest entry, out of the sanitizer run.
TEST(PillionRun, DISABLED_AnotherPlayerJoiningLaterSeesTheOwnersPassengers) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-bonceng-room-a"), dirB = freshDir("zup-bonceng-room-b");
    simpanKursi(dirA);
    const auto shot = dirB / "b.png";
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string()};
    };
    GameProcess a(pemain("bonceng-room-a.txt", dirA), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("bonceng-room-b.txt", dirB);
        args.insert(args.end(), {"--screenshot", shot.string(), "--size", "960x540"});
        return args;
    }(), dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[BoncenganKursi] BEAT: BoncenganKursi_TENGAH, BoncenganKursi_BELAKANG",
                         "🛡️ [NETWORK] Motor musuh ("});
    // B has no passengers of its own, no premium and no girlfriend passenger: what it shows came from A.
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "🛡️ [NETWORK] Motor musuh (",
                         "[BoncenganKursi] BEAT: BoncenganKursi_TENGAH, BoncenganKursi_BELAKANG"});
    EXPECT_EQ(logB.find("paket kursi ditolak"), std::string::npos) << logB;
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
