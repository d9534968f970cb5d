#include <gtest/gtest.h>

#include <regex>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using zup::test::runScript;

namespace {

std::filesystem::path prefsFile(const std::filesystem::path& dir) {
    return zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat";
}

// Digits only: the amounts are grouped in the current culture.
std::string angka(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

}  // namespace

// Free ride on a fresh data folder: the autopilot's laps pass all five points, so the
// offered parcel is picked up and delivered; the count is stored and the coins rise by the pay.
TEST(PaketRun, TheAutopilotDeliversTheOfferedParcelAndIsPaid) {
    const auto dir = zup::test::freshDir("zup-paket-");
    int rc = -1;
    const std::string log = runScript("paket.txt", dir,
                                      {"--size", "640x360", "--mark-shots", (dir / "tanda").string(), "--screenshot",
                                       (dir / "selesai.png").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    zup::test::expectInOrder(log, {"[DeliveryManager] Pickup point spawned di index", "[DeliveryPoint] Player sampai di PICKUP point",
                                   "[DeliveryManager] Delivery started! Pickup:", "[DeliveryPoint] Player sampai di DROPOFF point",
                                   "[DeliveryManager] Delivery complete! Reward: Rp "});
    std::smatch upah;
    ASSERT_TRUE(std::regex_search(log, upah, std::regex(R"(Delivery complete! Reward: Rp ([0-9.,]+) \| Total deliveries: 1)")))
        << log;
    // The payment is the money manager's last line before the completion's.
    const std::string sebelum = log.substr(0, size_t(upah.position(0)));
    const std::regex garisBayar(R"(\[EconomyManager\] \+([0-9.,]+) \| Total: ([0-9.,]+))");
    std::smatch bayar;
    for (auto it = std::sregex_iterator(sebelum.begin(), sebelum.end(), garisBayar); it != std::sregex_iterator(); ++it)
        bayar = *it;
    ASSERT_FALSE(bayar.empty()) << log;
    EXPECT_EQ(angka(bayar[1]), angka(upah[1]));
    zup::PreferenceStore prefs(prefsFile(dir));
    EXPECT_EQ(prefs.getInt("DELIVERY_TOTAL_COMPLETED", 0), 1);
    EXPECT_EQ(prefs.getString("PLAYER_MONEY"), angka(bayar[2]));
    EXPECT_TRUE(std::filesystem::exists(dir / "tanda" / "diantar-640x360.png"));
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

// Riding straight on from the start of free ride and of the Bandung map, along the start
// straight and past its end: neither job stands on that line, so no parcel and no gallon
// is taken on the way, and no job panel comes up over the ride.
TEST(PaketRun, TheStartStraightTakesNoParcelAndNoGallon) {
    for (const char* script : {"kerja-lurus-bebas.txt", "kerja-lurus-bandung.txt"}) {
        SCOPED_TRACE(script);
        const auto dir = zup::test::freshDir("zup-kerja-lurus-");
        int rc = -1;
        const std::string log = runScript(script, dir, {"--size", "640x360"}, &rc);
        ASSERT_EQ(rc, 0) << log;
        ASSERT_NE(log.find("[DeliveryManager] Pickup point spawned di index"), std::string::npos) << log;
        // The ride went along the straight and beyond it.
        ASSERT_NE(log.find("[Ride] speed 3"), std::string::npos) << log;
        EXPECT_EQ(log.find("[DeliveryPoint] Player sampai di PICKUP point"), std::string::npos) << log;
        EXPECT_EQ(log.find("[DeliveryManager] Delivery started!"), std::string::npos) << log;
        EXPECT_EQ(log.find("🚚 [Galon] Galon dimuat"), std::string::npos) << log;
        if (!HasFailure() && !std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
    }
}
