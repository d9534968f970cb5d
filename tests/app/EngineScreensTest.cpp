// The engine screens as a player meets them: bad parts bought on the recipe
// screen, the warnings while riding the bike hard until the engine blows, and
// the repair by advert from the lobby's red card.

#include <gtest/gtest.h>

#include "GameRun.h"

#include <filesystem>
#include <fstream>

#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"
#include "support/LoopbackServer.h"

using namespace zup::test;

namespace {

// The player's data folder with coins and the bad-recipe grace of BEAT used up.
void seed(const std::filesystem::path& root, const std::string& bike = {}) {
    zup::PreferenceStore store(zup::AppFolders(root).folderPath(zup::AppFolder::Data) / "preferences.dat");
    if (!bike.empty()) store.setString("SELECTED_MOTOR_ID", bike);
    store.setString("PLAYER_MONEY", "1000000");
    store.setFloat("ENGINE_GRACE_T_BEAT", 100000);
    ASSERT_TRUE(store.save());
}

}  // namespace

TEST(EngineScreensRun, BadPartsBlowTheEngineAndAnAdvertRepairsIt) {
    const auto dir = freshDir("zup-mesin-");
    seed(dir / "data");
    const std::string log = (dir / "log.txt").string();
    std::vector<std::string> args{"--headless", "--fixed-dt", "0.02", "--script", dataFile("engine-screens.txt"),
                                  "--log", log, "--data-dir", (dir / "data").string()};
    ASSERT_EQ(runGame(args), 0);
    const std::string text = readText(log);
    size_t at = 0;
    for (const char* line : {"[ENGINE] Racikan mesin dibuka untuk motor BEAT", "[ENGINE] Part COIL_KW DIBELI untuk motor BEAT",
                             "[ENGINE] Pasang COIL_KW ke slot Coil motor BEAT", "[ENGINE] Pasang ECU_BAJAKAN ke slot ECU motor BEAT",
                             "[Scene] loaded SceneGameplayBandung", "[PeringatanMesin] Mesin mulai NGEDEN!",
                             "[PeringatanMesin] AWAS! MESIN MAU OVERHEAT", "[PeringatanMesin] MESIN OVERHEAT!",
                             "[Scene] loaded SCENEBARU",
                             "[PerbaikiMesin] BEAT diperbaiki lewat iklan · sisa jatah motor ini hari ini 2/3"}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }

    // Pictures: the recipe screen with the bad parts fitted, and the temperature bar while riding hot.
    if (zup::RenderDevice::createHeadless(16, 16)) {
        for (const char* name : {"racikan", "suhu", "asap"}) {
            const auto data = dir / (std::string("data-") + name);
            seed(data, std::string(name) == "asap" ? "RXKING" : "");
            const auto shot = dir / (std::string(name) + ".png");
            ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script",
                              std::string(ZUP_TEST_DATA_DIR) + "/engine-screens-" + name + ".txt", "--screenshot", shot.string(),
                              "--log", (dir / (std::string(name) + ".txt")).string(), "--data-dir", data.string()}),
                      0)
                << name;
            EXPECT_GT(std::filesystem::file_size(shot), 1000u) << name;
        }
        const std::string hot = readText(dir / "suhu.txt");
        EXPECT_NE(hot.find("[PeringatanMesin] AWAS! MESIN MAU OVERHEAT"), std::string::npos) << hot;
        const std::string rx = readText(dir / "asap.txt");
        EXPECT_EQ(rx.find("[2TakSmoke]"), std::string::npos) << rx;  // no warning: the smoke runs
        EXPECT_EQ(rx.find("[RotorMagnet]"), std::string::npos) << rx;  // nor the rotor's
    }
    // ZUP_KEEP_TEST_FILES keeps the logs and pictures for a look.
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

TEST(EngineScreensRun, TheRemoteRecipeFileComesFromTheHostTheDataFolderNames) {
    zup::test::LoopbackServer server;
    int hits = 0;
    server.routes().Get("/files/RACIKANZUP", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        // Text around the object is cut away; BEAT's Coil gets a new best part, nothing else changes.
        res.set_content("racikan:\n{\"version\": 7, \"recipes\": [{\"motorID\": \"BEAT\", \"slots\": [{\"slot\": \"Coil\", "
                        "\"best\": \"COIL_DUAL\", \"good\": [\"COIL_RACING\"], \"bad\": [\"COIL_KW\"]}]}]}\n-- akhir --",
                        "text/plain");
    });
    ASSERT_TRUE(server.start());
    const auto dir = freshDir("zup-racikan-");
    const auto data = zup::AppFolders(dir).folderPath(zup::AppFolder::Data);
    std::filesystem::create_directories(data);
    std::ofstream(data / "ZupAlamat.json") << "{\"berkas\": \"" << server.url("/files/") << "\"}";
    const std::string log = (dir / "log.txt").string();
    // Real time (no fixed step): the web reply arrives on its own thread while the lobby runs.
    ASSERT_EQ(runGame({"--headless", "--script", dataFile("engine-racikan-remote.txt"), "--log", log,
                      "--data-dir", dir.string()}),
              0);
    const std::string text = readText(log);
    EXPECT_GE(hits, 1);
    EXPECT_NE(text.find("[Racikan] Override kepasang: v7, 1 motor"), std::string::npos) << text;
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
