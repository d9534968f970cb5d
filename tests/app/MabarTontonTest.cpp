// Three players in a room of the real server on loopback: each joiner's bike stands apart from the
// bikes already there, the status line counts the players as they come and go, each player's show
// camera watches each other player, the handlebar view works on a Jupiter Z in the room, and a
// player who gets off carries one name tag on the others' screens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    auto args = roomPlayer(script, dir, port, "1280x720");
    args.insert(args.end(), {"--ui-texts", (dir / "teks.txt").string()});
    return args;
}

// The riders the show camera's target button showed, by name.
std::set<std::string> ditonton(const std::string& log) {
    std::set<std::string> out;
    const std::regex baris(R"(\[CinematicCam\] nonton \d+/3: (\S+))");
    for (std::sregex_iterator it(log.begin(), log.end(), baris), end; it != end; ++it) out.insert((*it)[1]);
    return out;
}

}  // namespace

// Paced players on one server: its own ctest entry, out of the sanitizer run.
TEST(MabarTontonRun, DISABLED_ThreePlayersStandApartAreCountedWatchedAndTaggedOnce) {
    const auto dirA = freshDir("zup-tonton-a"), dirB = freshDir("zup-tonton-b"), dirC = freshDir("zup-tonton-c");
    {
        const auto dataB = zup::AppFolders(dirB).folderPath(zup::AppFolder::Data);
        std::filesystem::create_directories(dataB);
        zup::PreferenceStore prefs(dataB / "preferences.dat");
        prefs.setInt("MOTOR_OWNED_JUPITERZ", 1);
        prefs.setString("SELECTED_MOTOR_ID", "JUPITERZ");
        prefs.setInt("LAST_SELECTED_MOTOR_INDEX", 1);
        ASSERT_TRUE(prefs.save());
    }
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    // A's screens are checked for layout faults at each mark: the show camera's buttons in a room.
    auto argsA = pemain("mabar-tonton-a.txt", dirA, server.port());
    argsA.push_back("--check-text");
    GameProcess a(argsA, dirA / "log.txt");
    GameProcess b(pemain("mabar-tonton-b.txt", dirB, server.port()), dirB / "log.txt");
    GameProcess c(pemain("mabar-tonton-c.txt", dirC, server.port()), dirC / "log.txt");
    EXPECT_EQ(c.wait(150000), 0);
    EXPECT_EQ(b.wait(60000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log(), logC = c.log();

    // Three bikes, each at least a bike's length and a margin (2.5 m, centre to centre) from the others.
    const auto muncul = roomSpawnSpots({logA, logB, logC});
    ASSERT_EQ(muncul.size(), 3u) << logC;
    for (auto i = muncul.begin(); i != muncul.end(); ++i)
        for (auto j = std::next(i); j != muncul.end(); ++j)
            EXPECT_GE(std::hypot(i->second.x - j->second.x, i->second.z - j->second.z), 2.49f)
                << "actors " << i->first << " and " << j->first;

    // The status line follows the room: two, three, and down again as C and B go.
    expectInOrder(logA, {"[MabarStatus] 1/", "[MabarStatus] 2/", "[MabarStatus] 3/", "[MabarStatus] 2/", "[MabarStatus] 1/"});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[MabarStatus] 2/", "[MabarStatus] 3/"});
    expectInOrder(logC, {"[Scene] loaded InGameMabar", "[MabarStatus] 3/"});
    const std::string statusA = shownText(shownTexts(dirA / "teks.txt"), "MabarStatus");
    EXPECT_NE(statusA.find("  1/10 Player  "), std::string::npos) << statusA;

    // Watching another rider: CHAT, SETELAN, the rider's name and the rest stand apart and whole.
    ASSERT_NE(logA.find("[UiCheck] nonton 1280x720: "), std::string::npos) << logA;
    for (size_t at = 0; (at = logA.find("[UiCheck] nonton ", at)) != std::string::npos; ++at) {
        const std::string baris = logA.substr(at, logA.find('\n', at) - at);
        if (baris.find(" faults") == std::string::npos) ADD_FAILURE() << baris;
    }

    // Each show camera stepped through all three riders.
    const std::set<std::string> semua = {"TONTONA", "TONTONB", "TONTONC"};
    EXPECT_EQ(ditonton(logA), semua) << logA;
    EXPECT_EQ(ditonton(logB), semua) << logB;
    EXPECT_EQ(ditonton(logC), semua) << logC;
    // Each watched rider was framed from a side where neither the own bike beside him nor the
    // scenery covers him.
    for (const std::string* log : {&logA, &logB, &logC})
        for (size_t at = 0; (at = log->find("[CinematicCam] nonton ", at)) != std::string::npos; ++at) {
            const std::string baris = log->substr(at, log->find('\n', at) - at);
            if (baris.find("(terlihat jelas)") == std::string::npos) ADD_FAILURE() << baris;
        }

    // The handlebar view took the camera on B's Jupiter Z.
    EXPECT_NE(logA.find("Motor musuh (JupiterZ)"), std::string::npos);
    expectInOrder(logB, {"[CamDirector] mode FPV (kamera FreeOrbitCamera, motor JupiterZ)", "[CamDirector] mode FreeCam",
                         "[CamDirector] mode ThirdPerson"});

    // On foot, A's bike tag gives way to the walker's on both other screens.
    for (const std::string* log : {&logB, &logC})
        expectInOrder(*log, {"[PlayerNetworkSetup] karakter TONTONA tampil",
                             "[NameTag] tag motor TONTONA disembunyikan: pemiliknya jalan kaki"});
    for (const auto& shot : {dirA / "shots" / "nonton-1280x720.png", dirB / "shots" / "stang-1280x720.png",
                             dirB / "shots" / "tag-1280x720.png", dirC / "shots" / "tag-1280x720.png"})
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    // ZUP_KEEP in the environment keeps the logs and pictures for looking at.
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : {dirA, dirB, dirC}) std::filesystem::remove_all(d);
}
