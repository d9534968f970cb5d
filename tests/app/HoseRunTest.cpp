// The sport bike's radiator hose in the running game: the riding HUD's edit button opens the placement
// editor with the hose's handles on, a tap on the hose body picks its first bend, the up arrow bends it
// no farther than its limit, KELUAR saves its seven points and the next ride bends it again at spawn.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/json/JsonValue.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

bool ada(const std::string& log, const std::string& baris) { return log.find(baris) != std::string::npos; }

// The stored position of one entry of the placement file; none when it is missing.
std::optional<std::array<float, 3>> posisi(const std::string& berkas, const std::string& id) {
    auto j = zup::JsonValue::parse(berkas);
    const zup::JsonValue* parts = j ? j->find("parts") : nullptr;
    for (size_t i = 0; parts && i < parts->size(); ++i) {
        const zup::JsonValue& p = parts->at(i);
        if (p.stringOr("id") != id) continue;
        const zup::JsonValue* v = p.find("pos");
        if (!v) return std::nullopt;
        return std::array<float, 3>{v->floatOr("x", 0), v->floatOr("y", 0), v->floatOr("z", 0)};
    }
    return std::nullopt;
}

}  // namespace

TEST(HoseRun, TheRadiatorHoseBendsInTheEditorAndComesBackBentAtTheNextSpawn) {
    const auto dir = freshDir("zup-hose-run-");
    {
        zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
        prefs.setInt("MOTOR_OWNED_CBR250RR", 1);
        ASSERT_TRUE(prefs.save());
    }
    const auto tanda = dir / "tanda";
    std::filesystem::create_directories(tanda);
    int rc = -1;
    const std::string log = runScript("hose-bend.txt", dir, {"--mark-shots", tanda.string(), "--ui-texts",
                                                             (dir / "ui.txt").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << "every scripted tap found its target\n" << log;
    EXPECT_FALSE(ada(log, "[SelangLentur]")) << "the hose's data are whole\n" << log;
    EXPECT_TRUE(ada(log, "\xF0\x9F\x92\xBE [FitmentManager] Saved 'CBR250RR' \xE2\x80\x94 7 part dimodif (path: "))
        << log;
    // Opened again, the editor names the tapped point: the hose's name and the first bend's.
    EXPECT_TRUE(ada(readText(dir / "ui.txt"), "Selang Radiator \xC2\xB7 Lekuk 1")) << readText(dir / "ui.txt");
    const std::string berkas = readText(dir / "data" / "fitment_CBR250RR.json");
    // The first bend was raised, by no more than the hose's limit (6 cm) from its default (0, -0.08, -0.1).
    auto lekuk = posisi(berkas, "SelangRadiator_Lekuk1");
    ASSERT_TRUE(lekuk) << berkas;
    const float dx = (*lekuk)[0], dy = (*lekuk)[1] + 0.08f, dz = (*lekuk)[2] + 0.1f;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    EXPECT_GT(d, 0.03f) << berkas;
    EXPECT_LE(d, 0.06f + 1e-4f) << berkas;
    EXPECT_GT(dy, 0.02f) << "raised\n" << berkas;
    for (const char* id : {"SelangRadiator_Pangkal", "SelangRadiator_Lekuk5", "SelangRadiator_Kepala"})
        EXPECT_TRUE(posisi(berkas, id)) << id << "\n" << berkas;
    auto gambar = [&](const char* t) { return readText(tanda / (std::string(t) + "-1280x720.png")); };
    for (const char* t : {"buka", "samping", "dipilih", "ditekuk", "ditutup"}) EXPECT_FALSE(gambar(t).empty()) << t;
    EXPECT_NE(gambar("dipilih"), gambar("ditekuk")) << "the hose bends on screen";

    // The next ride bends the hose at spawn: the same view with and without the placement file differs.
    const auto tandaLagi = dir / "lagi";
    std::filesystem::create_directories(tandaLagi);
    const std::string lagi = runScript("hose-ride.txt", dir, {"--mark-shots", tandaLagi.string()}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    EXPECT_TRUE(ada(lagi, "\xE2\x9C\x85 [FitmentLoader] Motor 'CBR250RR' loaded: 7/7 part applied")) << lagi;
    const std::string bengkok = readText(tandaLagi / "samping-1280x720.png");
    std::filesystem::remove(dir / "data" / "fitment_CBR250RR.json");
    const std::string polos = runScript("hose-ride.txt", dir, {"--mark-shots", tandaLagi.string()}, &rc);
    ASSERT_EQ(rc, 0) << polos;
    // The log file holds every run in this folder: the last one starts at its splash.
    const std::string akhir = polos.substr(std::min(polos.rfind("[Scene] loaded Splash"), polos.size()));
    EXPECT_TRUE(ada(akhir, "[FitmentLoader] no placement file for CBR250RR")) << akhir;
    EXPECT_FALSE(bengkok.empty());
    EXPECT_NE(bengkok, readText(tandaLagi / "samping-1280x720.png")) << "the saved bend shows at spawn";
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

// In a room of the real server: the owner bends his sport bike's radiator hose and saves; the other
// player's copy of the bike receives all seven points, and its hose follows them. Real time: its own
// ctest entry, out of the sanitizer run.
TEST(HoseRun, DISABLED_TheOwnersBentHoseReachesTheOtherPlayersCopyInARoom) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-hose-room-a"), dirB = freshDir("zup-hose-room-b");
    {
        zup::PreferenceStore prefs(zup::AppFolders(dirA).folderPath(zup::AppFolder::Data) / "preferences.dat");
        prefs.setInt("MOTOR_OWNED_CBR250RR", 1);
        ASSERT_TRUE(prefs.save());
    }
    std::filesystem::create_directories(dirA / "tanda");
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir, std::vector<std::string> lagi) {
        std::vector<std::string> args{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                      "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                      dataFile(script), "--data-dir", dir.string()};
        args.insert(args.end(), lagi.begin(), lagi.end());
        return args;
    };
    GameProcess a(pemain("hose-room-a.txt", dirA, {"--mark-shots", (dirA / "tanda").string()}), dirA / "log.txt");
    GameProcess b(pemain("hose-room-b.txt", dirB, {}), dirB / "log.txt");
    EXPECT_EQ(a.wait(150000), 0) << a.log();
    EXPECT_EQ(b.wait(60000), 0) << b.log();
    const std::string logA = a.log(), logB = b.log();
    EXPECT_FALSE(ada(logA, "[InputScript]")) << "every scripted tap found its target\n" << logA;
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[Fitment] \xF0\x9F\x9B\xA1\xEF\xB8\x8F Freeze motor: ",
                         "\xF0\x9F\x92\xBE [FitmentManager] Saved 'CBR250RR' \xE2\x80\x94 7 part dimodif (path: "});
    EXPECT_TRUE(ada(logB, "[BikeInteraction] penempatan diterima: 7 dipasang, 0 menunggu, 0 dibuang")) << logB;
    EXPECT_FALSE(ada(logB, "[SelangLentur]")) << logB;
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
