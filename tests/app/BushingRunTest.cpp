// Bushings and paddock stands in the running game: the wheel rail's bushing chips, a rear bushing
// bought and fitted by the player's stored settings, a stand model bought and the lobby bike standing
// on it; in a room of the real room server the owner's settings reach the other player's copy.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

bool ada(const std::string& log, const std::string& baris) { return log.find(baris) != std::string::npos; }

constexpr const char* kBelakang = "1|0.012|0|0|0|0|0|1.1|4|0";

void simpan(const std::filesystem::path& dir, const std::vector<std::pair<std::string, std::string>>& kunci) {
    zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    for (const auto& [k, v] : kunci) prefs.setString(k, v);
    ASSERT_TRUE(prefs.save());
}

// The last foot height the garage reported for the lobby bike on its paddock, in cm.
std::optional<double> kakiTerakhir(const std::string& log) {
    static const std::regex pola("di paddock: .*kakiPaddock=(-?[0-9.]+)cm");
    std::optional<double> out;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), pola); it != std::sregex_iterator(); ++it)
        out = std::stod((*it)[1].str());
    return out;
}

}  // namespace

TEST(BushingRun, TheRearBushingTakesItsSettingsAndTheLobbyBikeStandsOnItsPaddock) {
    const auto dir = freshDir("zup-bushing-run-");
    simpan(dir, {{"BUSHSET_BEAT_B", kBelakang}});
    std::filesystem::create_directories(dir / "tanda");
    int rc = -1;
    const std::string log = runScript("bushing-paddock.txt", dir,
                                      {"--screenshot", (dir / "akhir.png").string(), "--mark-shots",
                                       (dir / "tanda").string(), "--ui-texts", (dir / "ui.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    // The wheel rail: the wheels, then the two bushing chips, then the rest.
    expectInOrder(readText(dir / "ui.txt"), {"Rails/Rail_Kaki-kaki", "Chips/Chip_BanBelakang/", "Chips/Chip_Bushing Depan/",
                                             "Chips/Chip_Bushing Belakang/", "Chips/Chip_ShockDepan/"});
    // 12 mm out of the hub face at 110 %, axle only (lock mode 3).
    EXPECT_TRUE(ada(log, "[Boshing] BEAT BOSHING_RACING: di hub x=")) << log;
    EXPECT_TRUE(ada(log, ", pengunci mode 3, keluar 0.012 m, skala 1.1")) << log;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getString("BEAT_Boshing"), "BOSHING_RACING");
    EXPECT_EQ(store.getString("BEAT_Stand"), "Paddock1");
    EXPECT_EQ(store.getString("BUSHSET_BEAT_B"), kBelakang) << "the stored settings are never rewritten";
    const auto kaki = kakiTerakhir(log);
    ASSERT_TRUE(kaki) << log;
    EXPECT_LT(std::fabs(*kaki), 0.1) << "the stand's foot on the floor (cm)";
    EXPECT_TRUE(std::filesystem::exists(dir / "akhir.png"));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

// The owner's stored bushing and paddock settings ride in its bike's spawn list; the other player's
// copy takes them, never that player's own keys for the same bike. Real time (the players pace their
// frames): its own ctest entry, out of the sanitizer run.
TEST(BushingRun, DISABLED_TheOwnersSettingsReachTheOtherPlayersCopyInARoom) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-bushing-room-a"), dirB = freshDir("zup-bushing-room-b");
    simpan(dirA, {{"BUSHSET_BEAT_B", kBelakang}, {"PADDOCKSET_BEAT_Paddock1", "1|0.05|0|0.02|0|1|2|E53935|1"},
                  {"PADDOCKSET_BEAT_PaddockLain", "1|0.1|0|0|0|1|0|-|1"}});
    simpan(dirB, {{"BUSHSET_BEAT_B", "1|-0.03|0|0|0|0|0|0.8|1|0"}});
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string()};
    };
    GameProcess a(pemain("bushing-room-a.txt", dirA), dirA / "log.txt");
    GameProcess b(pemain("bushing-room-b.txt", dirB), dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logA = a.log(), logB = b.log();
    // The copy's list is applied by the state sync, its families in list order (stand before bushing).
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "🛡️ [NETWORK] Motor musuh (",
                         "1 setelan paddock diterima: Paddock1=1|0.05|0|0.02|0|1|2|E53935|1",
                         "1 setelan bushing diterima: B=1|0.012|0|0|0|0|0|1.1|4|0"});
    EXPECT_FALSE(ada(logB, "PaddockLain")) << "a stand outside the fourteen stays on the owner's phone";
    // A's copy of B's bike takes B's record.
    EXPECT_TRUE(ada(logA, "1 setelan bushing diterima: B=1|-0.03|0|0|0|0|0|0.8|1|0")) << logA;
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

TEST(BushingRun, ASportPaddockPartIsTheStandTheLobbyBikeStandsOn) {
    const auto dir = freshDir("zup-paddock-sport-");
    int rc = -1;
    const std::string log = runScript("paddock-sport.txt", dir, {"--screenshot", (dir / "akhir.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getString("BEAT_PaddockSport"), "PaddockSport1");
    const auto kaki = kakiTerakhir(log);
    ASSERT_TRUE(kaki) << log;
    EXPECT_LT(std::fabs(*kaki), 0.1) << "the sport paddock's lowest point on the floor (cm)";
    std::filesystem::remove_all(dir);
}
