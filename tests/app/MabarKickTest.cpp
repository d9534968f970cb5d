// The host's kick tool against the real room server on loopback: A (the host) kicks B from the
// room's panel; B is told, lands in the garage blocked from that room for ten minutes and finds it
// closed when he tries it again; C, in the same room, sees B come and go, lists the others and
// opens the scoreboard, and stays.
#include <gtest/gtest.h>

#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--size", "1280x720", "--setting",
            "mabar=127.0.0.1:" + std::to_string(port), "--check-ui", "--mark-shots", (dir / "tanda").string(),
            "--script", dataFile(script), "--data-dir", dir.string()};
}

int64_t sekarang() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void tanpaCacat(const std::string& log, const std::vector<std::string>& tanda) {
    for (const std::string& m : tanda)
        for (const char* ukuran : {"960x540", "1280x720", "1920x1080"})
            EXPECT_NE(log.find("[UiCheck] " + m + " " + ukuran + ": 0 faults"), std::string::npos) << m << " " << ukuran;
}

}  // namespace

// Paced players on one server: its own ctest entry, out of the sanitizer run.
TEST(MabarKickRun, DISABLED_TheHostKicksBWhoIsSentToTheGarageAndBlockedWhileCStays) {
    const auto dirA = freshDir("zup-kick-a"), dirB = freshDir("zup-kick-b"), dirC = freshDir("zup-kick-c");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const int64_t mulai = sekarang();
    GameProcess a(pemain("mabar-kick-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("mabar-kick-b.txt", dirB, server.port());
        args.insert(args.end(), {"--screenshot", (dirB / "b.png").string()});
        return args;
    }(), dirB / "log.txt");
    GameProcess c(pemain("mabar-kick-c.txt", dirC, server.port()), dirC / "log.txt");
    EXPECT_EQ(b.wait(200000), 0);
    EXPECT_EQ(c.wait(60000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const int64_t akhir = sekarang();
    const std::string logA = a.log(), logB = b.log(), logC = c.log();

    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[Kick] KICKB dikeluarin dari room."});
    EXPECT_EQ(logA.find("ga keluar-keluar"), std::string::npos) << logA;
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[Kick] Di-kick host → keluar room.", "[Scene] loaded SCENEBARU",
                         "[ZupMabarUI] toast: Kamu baru di-kick dari room ini. Coba lagi nanti ya."});
    // Blocked, he never got back into the map.
    const size_t keluar = logB.find("[Kick] Di-kick host");
    ASSERT_NE(keluar, std::string::npos);
    EXPECT_EQ(logB.find("[Scene] loaded InGameMabar", keluar), std::string::npos) << logB;
    // C saw B come, listed both others, ranked three, saw B go.
    expectInOrder(logC, {"[Scene] loaded InGameMabar", "[PlayerListUI] toast: ✅ KICKB joined",
                         "[PlayerListUI] 🏷️ W/L badge: KICKA → '0W/0L' (tracker=OK)",
                         "[PlayerListUI] 🏷️ W/L badge: KICKB → '0W/0L' (tracker=OK)",
                         "[Scoreboard] 3 baris, Room: KICK  |  3 pemain", "[PlayerListUI] toast: ❌ KICKB left"});
    EXPECT_EQ(logC.find("W/L badge: KICKC"), std::string::npos) << logC;
    // C accepted nothing of his own and stayed in the map.
    EXPECT_EQ(logC.find("[Kick] Di-kick"), std::string::npos) << logC;
    EXPECT_EQ(logC.find("DITOLAK"), std::string::npos) << logC;
    const size_t masukC = logC.find("[Scene] loaded InGameMabar");
    ASSERT_NE(masukC, std::string::npos) << logC;
    EXPECT_EQ(logC.find("[Scene] loaded SCENEBARU", masukC), std::string::npos) << logC;

    // B's phone keeps the block: the room's name and an expiry ten minutes on.
    zup::PreferenceStore prefs(zup::AppFolders(dirB).folderPath(zup::AppFolder::Data) / "preferences.dat");
    const std::string blokir = prefs.getString("ZUP_KICK_BLOKIR", "");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(blokir, m, std::regex(R"(([^\t\n]*KICK[^\t\n]*)\t([0-9]+))"))) << blokir;
    const int64_t sampai = std::stoll(m[2].str());
    EXPECT_GE(sampai, mulai + 600);
    EXPECT_LE(sampai, akhir + 600);

    tanpaCacat(logA, {"panel", "tanya"});
    tanpaCacat(logB, {"notis"});
    tanpaCacat(logC, {"daftar", "skor"});
    EXPECT_TRUE(std::filesystem::exists(dirB / "tanda" / "notis-1280x720.png"));
    if (!HasFailure())
        for (const auto& d : {dirA, dirB, dirC}) std::filesystem::remove_all(d);
}
