// The riding screen's middle while several features speak at once: the parcel job's panel,
// the gallon toast, the engine warnings and the reset button after a crash, checked every
// five frames through the whole ride at three sizes (the panels grow in, so their texts are
// only measured at rest, by the whole-game tours).
#include <gtest/gtest.h>

#include <future>
#include <regex>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

// Coins for the bad recipe, and the recipe's grace used up so the engine warns at once.
void isiDompet(const std::filesystem::path& dir) {
    zup::PreferenceStore store(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    store.setString("PLAYER_MONEY", "1000000");
    store.setFloat("ENGINE_GRACE_T_BEAT", 100000);
    ASSERT_TRUE(store.save());
}

// The layout check's fault lines (every line but the counts).
std::string faultLines(const std::string& log) {
    std::string out;
    for (size_t at = 0; (at = log.find("[UiCheck] ", at)) != std::string::npos;) {
        const size_t end = log.find('\n', at);
        const std::string line = log.substr(at, end - at);
        if (line.find(" faults") == std::string::npos) out += line + "\n";
        at = end;
    }
    return out;
}

}  // namespace

TEST(HudPeringatanRun, TheParcelPanelGallonToastEngineWarningsAndResetNeverCoverEachOther) {
    const std::vector<std::string> sizes = {"1280x720", "1920x1080", "2400x1080"};
    std::vector<std::future<std::string>> runs;
    for (const std::string& size : sizes) {
        runs.push_back(std::async(std::launch::async, [size] {
            const auto dir = freshDir("zup-hud-peringatan-" + size + "-");
            isiDompet(dir);
            int rc = -1;
            std::string log = runScript("hud-peringatan.txt", dir, {"--size", size, "--check-ui-every", "5"}, &rc);
            if (rc != 0) log += "\nexit code " + std::to_string(rc);
            if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
            return log;
        }));
    }
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string log = runs[i].get();
        SCOPED_TRACE(sizes[i]);
        ASSERT_EQ(log.find("exit code"), std::string::npos) << log;
        EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
        EXPECT_EQ(log.find("timed out"), std::string::npos) << log;
        // The engine is blown before the last ride, which takes the parcel, loads the gallon
        // and crashes; the parcel is still on board at the crash.
        expectInOrder(log, {"[PeringatanMesin] AWAS!", "[PeringatanMesin] MESIN OVERHEAT!", "[Ride] autopilot off",
                            "[DeliveryManager] Delivery started! Pickup: 1", "🚚 [Galon] Galon dimuat",
                            "[RagdollActivator] crash"});
        const size_t taken = log.rfind("[DeliveryManager] Delivery started! Pickup: 1");
        EXPECT_EQ(log.find("[DeliveryManager] Delivery complete!", taken), std::string::npos) << log;
        EXPECT_NE(log.find("[UiCheck] reset " + sizes[i] + ": "), std::string::npos) << log;
        std::smatch n;
        ASSERT_TRUE(std::regex_search(log, n, std::regex("\\[UiCheck\\] every 5 frames " + sizes[i] + ": ([0-9]+) checks")))
            << log;
        EXPECT_GT(std::stoi(n[1]), 100);
        EXPECT_EQ(faultLines(log), "");
    }
}

// The bike handed back by the autopilot is the player's again: its engine heats under the
// player's throttle and warns (it used to stay cold, counted as an AI rider's bike).
TEST(HudPeringatanRun, TheEngineHeatsAndWarnsAgainOnceTheAutopilotHandsTheBikeBack) {
    const auto dir = freshDir("zup-autopilot-mesin-");
    isiDompet(dir);
    int rc = -1;
    const std::string log = runScript("autopilot-mesin.txt", dir, {}, &rc);
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    EXPECT_EQ(log.find("timed out"), std::string::npos) << log;
    expectInOrder(log, {"[Ride] autopilot on", "[Ride] autopilot off", "[PeringatanMesin] AWAS!"});
}
