// Underbones in the running game: the Jupiter Z's underbone list with the other bikes' defaults, the
// RX King's underbone tried on (lined up, its bracket paired and backed up, the notice), a run ended
// in the middle of it and the next one putting the bracket back, and the menu closed cancelling the
// preview; the stored settings lifting the underbone with its bracket and gear lever. In a room of
// the real room server the owner's underbone, bracket and settings reach the other player's copy.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

bool ada(const std::string& log, const std::string& baris) { return log.find(baris) != std::string::npos; }

zup::PreferenceStore toko(const std::filesystem::path& dir) {
    return zup::PreferenceStore(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
}

void simpan(const std::filesystem::path& dir, const std::vector<std::pair<std::string, std::string>>& kunci) {
    zup::PreferenceStore prefs = toko(dir);
    prefs.setInt("MOTOR_OWNED_JUPITERZ", 1);
    for (const auto& [k, v] : kunci) {
        if (k == "LAST_SELECTED_MOTOR_INDEX")
            prefs.setInt(k, std::stoi(v));
        else
            prefs.setString(k, v);
    }
    ASSERT_TRUE(prefs.save());
}

constexpr const char* kNotis = "<color=#FF9F1C>PERHATIAN</color>  Under bone ini dari motor lain, posisinya belum tentu pas.";

}  // namespace

TEST(UnderBoneRun, AnotherBikesUnderboneIsTriedOnLinedUpWithItsBracketAndCancelledBack) {
    const auto dir = freshDir("zup-underbone-run-");
    simpan(dir, {});
    std::filesystem::create_directories(dir / "tanda1");
    std::filesystem::create_directories(dir / "tanda2");
    int rc = -1;
    std::string log = runScript("underbone.txt", dir,
                                {"--screenshot", (dir / "pratinjau.png").string(), "--mark-shots", (dir / "tanda1").string()},
                                &rc);
    ASSERT_EQ(rc, 0) << log;
    // The bike's own underbones (the universal ones too), then the other bikes' defaults.
    EXPECT_TRUE(ada(log, "[UnderBoneLintas] daftar Under_Bone JUPITERZ: UnderBoneDefault_JUPITERZ, UNDER_BONE_RACING, "
                         "UNDER_BONE_CUSTOM, UnderBoneDefault_RXKING"))
        << log;
    expectInOrder(log, {"[UnderBoneBreket] PREVIEW_BACKUP_BREKET_JUPITERZ = Breket_UnderBoneDefault_JUPITERZ",
                        "[UnderBoneLintas] JUPITERZ: UnderBoneDefault_RXKING dari RXKING diratakan, skala 1.1",
                        "[UnderBoneBreket] JUPITERZ: breket Breket_UnderBoneDefault_RXKING pasangan UnderBoneDefault_RXKING",
                        kNotis});
    {
        zup::PreferenceStore store = toko(dir);
        EXPECT_EQ(store.getString("JUPITERZ_Under_Bone"), "UnderBoneDefault_RXKING");
        EXPECT_EQ(store.getString("JUPITERZ_Breket_UnderBone"), "Breket_UnderBoneDefault_RXKING");
        EXPECT_EQ(store.getString("PREVIEW_BACKUP_BREKET_JUPITERZ"), "Breket_UnderBoneDefault_JUPITERZ");
    }

    // The next run puts the unpaid preview back, bracket included; this time the menu is closed.
    simpan(dir, {{"UBSET_JUPITERZ_U", "1|0|0.02|0|0|0|0|1|0"}});
    log = runScript("underbone-tutup.txt", dir, {"--mark-shots", (dir / "tanda2").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[UnderBoneBreket] pratinjau yang belum dibayar dibalikin: JUPITERZ_Breket_UnderBone",
                        "[UnderBoneBreket] PREVIEW_BACKUP_BREKET_JUPITERZ = Breket_UnderBoneDefault_JUPITERZ",
                        "[UnderBoneBreket] JUPITERZ: breket Breket_UnderBoneDefault_RXKING pasangan UnderBoneDefault_RXKING",
                        "[SYSTEM] Membatalkan Preview!",
                        "[UnderBoneBreket] JUPITERZ: breket Breket_UnderBoneDefault_JUPITERZ pasangan UnderBoneDefault_JUPITERZ",
                        "[UnderBoneBreket] JUPITERZ: breket sebelum pratinjau dibalikin: Breket_UnderBoneDefault_JUPITERZ"});
    zup::PreferenceStore store = toko(dir);
    EXPECT_EQ(store.getString("JUPITERZ_Under_Bone"), "UnderBoneDefault_JUPITERZ");
    EXPECT_EQ(store.getString("JUPITERZ_Breket_UnderBone"), "Breket_UnderBoneDefault_JUPITERZ");
    EXPECT_FALSE(store.hasKey("PREVIEW_BACKUP_BREKET_JUPITERZ"));
    EXPECT_EQ(store.getString("UBSET_JUPITERZ_U"), "1|0|0.02|0|0|0|0|1|0") << "the stored settings are never rewritten";
    EXPECT_TRUE(std::filesystem::exists(dir / "tanda2" / "daftar-1280x720.png"));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

// The owner's underbone, bracket and settings ride in its bike's spawn list; the other player's copy
// lines the underbone up, pairs its bracket, then takes the owner's own bracket, and shows the
// owner's settings, never that player's own keys for the same bike. Real time: its own ctest entry.
TEST(UnderBoneRun, DISABLED_TheOwnersUnderboneAndSettingsReachTheOtherPlayersCopyInARoom) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-underbone-room-a"), dirB = freshDir("zup-underbone-room-b");
    simpan(dirA, {{"SELECTED_MOTOR_ID", "JUPITERZ"},
                  {"LAST_SELECTED_MOTOR_INDEX", "1"},  // the garage opens at the Jupiter Z
                  {"JUPITERZ_Under_Bone", "UnderBoneDefault_RXKING"},
                  {"JUPITERZ_Breket_UnderBone", "Breket_UnderBone_Vario125"},
                  {"UBSET_JUPITERZ_U", "1|0|0.02|0|0|0|0|1|0"},
                  {"UBSET_JUPITERZ_P", "1|0.01|0|0|0|0|0|1|0"}});
    simpan(dirB, {{"UBSET_JUPITERZ_U", "1|0|-0.05|0|0|0|0|1|0"}});
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string()};
    };
    GameProcess a(pemain("underbone-room-a.txt", dirA), dirA / "log.txt");
    GameProcess b(pemain("underbone-room-b.txt", dirB), dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logB = b.log();
    // The copy's list is applied by the state sync once the copy is set up.
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "🛡️ [NETWORK] Motor musuh (",
                         "JUPITERZ: UnderBoneDefault_RXKING dari RXKING diratakan",
                         "JUPITERZ: breket Breket_UnderBoneDefault_RXKING pasangan UnderBoneDefault_RXKING (salinan)",
                         "JUPITERZ: Breket_UnderBone_Vario125 dari VARIO125 diratakan",
                         "2 setelan under bone diterima: U=1|0|0.02|0|0|0|0|1|0;P=1|0.01|0|0|0|0|0|1|0"});
    EXPECT_FALSE(ada(logB, "-0.05")) << "B's own keys never reach A's copy";
    EXPECT_FALSE(toko(dirB).hasKey("JUPITERZ_Breket_UnderBone")) << "the copy saves nothing";
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
