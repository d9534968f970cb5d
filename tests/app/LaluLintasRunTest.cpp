#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "GameRun.h"

using zup::test::runScript;

// A fresh Bandung ride: the traffic starts once it has found the bike, its pool of six is
// made once, and vehicles keep entering while the bike rides up the boulevard.
TEST(LaluLintasRun, TrafficStartsAroundTheBikeOnTheBandungMap) {
    const auto dir = zup::test::freshDir("zup-lalu-lintas-");
    int rc = -1;
    const auto shots = dir / "tanda";
    const std::string log = runScript("lalu-lintas.txt", dir, {"--size", "960x540", "--mark-shots", shots.string(), "--setting", "lalulintas.log=1"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    zup::test::expectInOrder(log, {"[LiteTrafficManager] Init, tunggu 4 detik...",
                                   "[LiteTrafficManager] Player = ", "[LiteTrafficManager] Total waypoints aktif: ",
                                   "[LiteTrafficManager] READY — Pool: 6 | Player: "});
    EXPECT_EQ(log.find("[LiteTrafficManager] GAGAL"), std::string::npos) << log;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(Total waypoints aktif: (\d+) \| (\d+) connected)")));
    EXPECT_GT(std::stoi(m[1]), 100);
    EXPECT_EQ(std::stoi(m[1]) - std::stoi(m[2]), 2);  // the boulevard's two leave points
    // The pool is built once.
    EXPECT_EQ(log.find("READY", log.find("READY") + 1), std::string::npos);
    // One entry per 2 s cycle from the sixth second of the ride on, at most six on the road.
    const std::regex masuk(R"(\[LiteTrafficManager\] Spawn LiteTrafficNPC_0[0-5] di WP_\d+ \| Active: ([1-6])/6)");
    int entri = 0, palingBanyak = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), masuk); it != std::sregex_iterator(); ++it) {
        ++entri;
        palingBanyak = std::max(palingBanyak, std::stoi((*it)[1]));
    }
    EXPECT_GE(entri, 6) << log;
    EXPECT_GE(palingBanyak, 4) << log;
    // The street people: created one by one up to the tier's cap, without a warning.
    EXPECT_EQ(log.find("W: [NpcJalan]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[warning] [NpcJalan]"), std::string::npos) << log;
    const std::regex dibuat(R"(\[NpcJalan\] NPC_Penonton[A-O] dibuat \((\d+)/(6|12|20)\))");
    int pejalan = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), dibuat); it != std::sregex_iterator(); ++it)
        pejalan = std::max(pejalan, std::stoi((*it)[1]));
    EXPECT_GT(pejalan, 0) << log;
    for (const char* shot : {"diam", "lalulintas", "kota-2", "jalan"})
        EXPECT_TRUE(std::filesystem::exists(shots / (std::string(shot) + "-960x540.png"))) << shot;
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

// A Bandung race: the race setup switches the traffic off during its 4 s wait, so it never
// becomes ready and no vehicle enters through the countdown and the race.
TEST(LaluLintasRun, ARaceOnTheBandungMapHasNoTraffic) {
    const auto dir = zup::test::freshDir("zup-lalu-lintas-balap-");
    int rc = -1;
    const std::string log = runScript("lalu-lintas-balap.txt", dir, {"--setting", "lalulintas.log=1"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    zup::test::expectInOrder(log, {"[LiteTrafficManager] Init, tunggu 4 detik...", "[BalapDirektur] 🏁 Tahap → Balap"});
    EXPECT_EQ(log.find("[LiteTrafficManager] READY"), std::string::npos) << log;
    EXPECT_EQ(log.find("[LiteTrafficManager] Spawn"), std::string::npos) << log;
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

// A pedestrian placed on the boulevard ahead of the start; the autopilot rides through it far
// above 8.3 m/s: it is knocked down, the local rider is thrown off, and it gets up again.
TEST(LaluLintasRun, TheAutopilotThroughAPedestrianThrowsTheRiderAndThePedestrianGetsUp) {
    const auto dir = zup::test::freshDir("zup-pejalan-tabrak-");
    int rc = -1;
    const auto shots = dir / "tanda";
    const std::string log = runScript("pejalan-tabrak.txt", dir,
                                      {"--size", "960x540", "--mark-shots", shots.string(), "--setting", "pejalan.tabrak=1"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const std::regex kena(R"(\[NpcJalan\] (NPC_Penonton[A-O]) ditabrak \S+ ([\d.]+) m/s → Ambruk)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, kena)) << log;
    EXPECT_GE(std::stof(m[2]), 8.3f);
    const std::string nama = m[1];
    const std::string bangun = nama + " → Bangun (";
    zup::test::expectInOrder(log, {"ditabrak", "[RagdollActivator] crash: thrown off by force", bangun.c_str()});
    // The crash camera follows the thrown rider as in any other crash, the autopilot riding or not.
    zup::test::expectInOrder(log, {"[RagdollActivator] crash: thrown off by force", "[KameraJatuh] mulai"});
    // The daily panel opens only on some days' first start; every other tap must find its button.
    EXPECT_EQ(log.find("no UI object \"ZupLobbyUI"), std::string::npos) << log;
    for (const char* shot : {"tabrak", "bangun"})
        EXPECT_TRUE(std::filesystem::exists(shots / (std::string(shot) + "-960x540.png"))) << shot;
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
