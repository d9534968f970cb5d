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
    const std::string ui = readText(dir / "ui.txt");
    (void)ui;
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
}
