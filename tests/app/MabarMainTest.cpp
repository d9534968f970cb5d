// The online-play screen between players on the real room server over loopback, each game on a data
// folder of its own: A makes a listed room behind three simulated adverts, B sees its row and joins,
// A opens a door that opens for B too, and C, joining later, finds it open. A private room made with a
// password is not listed and lets in only the right name and password. A joiner cannot close, hide,
// shrink or move the master's room, nor list a password room.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "HostilePeer.h"
#include "game/online/VersiMabar.h"
#include "game/online/ZupRoomPrivat.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    std::filesystem::create_directories(dir / "shots");
    return {"--headless", "--fixed-dt", "0.02",      "--pace",       "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script",   dataFile(script), "--data-dir", dir.string(), "--mark-shots", (dir / "shots").string()};
}

zup::PreferenceStore prefsOf(const std::filesystem::path& dir) {
    return zup::PreferenceStore(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
}

std::vector<std::string> serverArgs() {
    return {"--port", "0", "--app-id", "zup-server-1", "--app-id", "zup-server-2", "--app-id", "zup-server-3",
            "--app-id", "zup-server-4", "--region", "asia"};
}

/// The rest of the log line after the text, up to a space; empty when the log has none.
}  // namespace

// Real time matters (players meet on a server): an entry of its own, left out of the sanitizer run.
TEST(MabarMain, DISABLED_AListedRoomIsJoinedFromItsRowAndItsDoorIsSharedWithLaterJoiners) {
    ServerProcess server(serverArgs());
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-main-a"), dirB = freshDir("zup-main-b"), dirC = freshDir("zup-main-c");
    GameProcess a(pemain("mabar-bikin.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("mabar-gabung.txt", dirB, server.port()), dirB / "log.txt");
    ASSERT_TRUE(a.waitForLog("[ZupPintuSentuh] PT_Garasi buka", 120000)) << a.log();
    GameProcess c(pemain("mabar-susul.txt", dirC, server.port()), dirC / "log.txt");

    EXPECT_EQ(c.wait(90000), 0);
    EXPECT_EQ(b.wait(90000), 0);
    EXPECT_EQ(a.wait(90000), 0);
    const std::string logA = a.log(), logB = b.log(), logC = c.log();
    expectInOrder(logA, {"[CreateAndJoin] ✅ Nickname tersimpan: RIDERA", "[ZupMabarUI] layar Room",
                         "✅ Iklan 1/3 selesai. Tekan Create lagi (2x).", "✅ Iklan 2/3 selesai. Tekan Create lagi (1x).",
                         "✅ Semua iklan selesai! Membuat room...", "[CreateAndJoin] 🚀 Membuat room: JALANAN",
                         "[CreateAndJoin] ✅ Room berhasil dibuat!", "[Scene] loaded InGameMabar",
                         "[ZupPintuSentuh] PT_Garasi buka"});
    EXPECT_EQ(logA.find("[Script] wait for"), std::string::npos) << logA;
    zup::PreferenceStore pa = prefsOf(dirA);
    EXPECT_EQ(pa.getInt("AdsWatched", -1), 0);
    EXPECT_EQ(pa.getInt("AdsCycleDone", -1), 0);
    EXPECT_EQ(pa.getString("SelectedMap", ""), "InGameMabar");
    EXPECT_EQ(pa.getString("PlayerNickname", ""), "RIDERA");

    expectInOrder(logB, {"[ZupMabarUI] daftar room 1 di InGameMabar", "[CreateAndJoin] 🚪 Bergabung ke: JALANAN",
                         "[CreateAndJoin] ✅ Bergabung ke: JALANAN", "[Scene] loaded InGameMabar",
                         "[ZupPintuSentuh] PT_Garasi dari room: buka"});
    EXPECT_EQ(logB.find("PT_Garasi dari room: buka (langsung)"), std::string::npos) << "B saw it move";
    expectInOrder(logC, {"[CreateAndJoin] ✅ Bergabung ke: JALANAN", "[Scene] loaded InGameMabar",
                         "[ZupPintuSentuh] PT_Garasi dari room: buka (langsung)"});
    for (const auto& shot : {dirA / "shots" / "bikin-1280x720.png", dirA / "shots" / "pintu-1280x720.png",
                             dirB / "shots" / "daftar-1280x720.png", dirB / "shots" / "pintu-1280x720.png",
                             dirC / "shots" / "pintu-1280x720.png"})
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
}

TEST(MabarMain, DISABLED_APrivateRoomIsUnlistedAndLetsInOnlyTheRightPassword) {
    ServerProcess server(serverArgs());
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-privat-a"), dirB = freshDir("zup-privat-b");
    GameProcess a(pemain("mabar-privat-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("mabar-privat-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0);
    EXPECT_EQ(a.wait(90000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[ZupMabarUI] toast: Privat nyala. Password: ****.", "[CreateAndJoin] 🚀 Membuat room: RAHASIA",
                         "[CreateAndJoin] ✅ Bergabung ke: RAHASIA", "[Scene] loaded InGameMabar",
                         "[NETWORK] Motor musuh ("});
    expectInOrder(logB, {"[ZupMabarUI] daftar room 0 di InGameMabar", "[ZupMabarUI] gagal masuk room privat (32758)",
                         "[CreateAndJoin] ✅ Bergabung ke: RAHASIA", "[Scene] loaded InGameMabar"});
    // The password shows in no log line of either player.
    EXPECT_EQ(logA.find("1234"), std::string::npos);
    EXPECT_EQ(logB.find("1234"), std::string::npos);
    EXPECT_EQ(logB.find("4321"), std::string::npos);
    EXPECT_EQ(logB.find("daftar room 1 "), std::string::npos) << "A's private room was listed";
    for (const auto& shot : {dirA / "shots" / "password-1280x720.png", dirA / "shots" / "chip-1280x720.png",
                             dirB / "shots" / "daftar-1280x720.png", dirB / "shots" / "salah-1280x720.png"})
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
}

// A hostile joiner in A's listed room tries to close it, hide it, cut it to two seats (it is full
// with him in it), move it to another map's list and to another server's: the real server refuses
// each. B, starting afterwards, still finds the room in the list of A's map, joins it and rides A's map.
TEST(MabarMain, DISABLED_AJoinerCannotCloseHideShrinkOrMoveTheMastersRoom) {
    ServerProcess server(serverArgs());
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-tuan-a"), dirB = freshDir("zup-tuan-b");
    GameProcess a(pemain("mabar-tuan-a.txt", dirA, server.port()), dirA / "log.txt");
    ASSERT_TRUE(a.waitForLog("[Scene] loaded InGameMabar", 120000)) << a.log();

    const std::string version = wordAfter(a.log(), "[VersiMabar] GameVersion = ");
    ASSERT_FALSE(version.empty()) << a.log();
    HostilePeer h(server.port(), "zup-server-1", version + "_" + zup::game::VersiMabar::VERSI_KLIEN);
    ASSERT_TRUE(h.serviceUntil([&] { return h.welcomed(); }, 5000));
    h.send(zup::NetOp::JoinRoom, {std::string("JALANAN"), zup::NetTable{}, zup::NetTable{}});
    ASSERT_TRUE(h.serviceUntil([&] { return h.actor() > 0; }, 5000));
    const std::vector<std::pair<zup::NetTable, zup::NetTable>> forged = {
        {{}, {{"isOpen", false}}},
        {{}, {{"isVisible", false}}},
        {{}, {{"maxPlayers", int32_t(2)}}},
        {{{"Map", "InGameMabarSirkuit"}}, {}},
        {{{"AppID", "zup-server-2"}}, {}},
    };
    for (const auto& [props, flags] : forged) h.send(zup::NetOp::SetRoomProperties, {props, flags});
    ASSERT_TRUE(h.serviceUntil([&] { return h.failures(zup::NetOp::SetRoomProperties).size() == forged.size(); }, 5000));
    for (int code : h.failures(zup::NetOp::SetRoomProperties))
        EXPECT_EQ(code, int(zup::NetErrorCode::OperationNotAllowedInCurrentState));

    GameProcess b(pemain("mabar-tuan-b.txt", dirB, server.port()), dirB / "log.txt");
    // The hostile player stays in the room (his link up) while B comes in.
    ASSERT_TRUE(h.serviceUntil([&] { return !b.running(); }, 150000)) << b.log();
    EXPECT_EQ(b.wait(1000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string counters = server.stop();
    EXPECT_GE(std::atol(wordAfter(counters, "rejected=").c_str()), long(forged.size())) << counters;

    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logB, {"[ZupMabarUI] daftar room 1 di InGameMabar", "[CreateAndJoin] ✅ Bergabung ke: JALANAN",
                         "[Scene] loaded InGameMabar", "[NETWORK] Motor musuh ("});
    EXPECT_EQ(logB.find("InGameMabarSirkuit"), std::string::npos) << logB;
    // Nothing of it reached A's room: the server turned it away before anyone saw it.
    EXPECT_EQ(logA.find("dropped: only the master client"), std::string::npos) << logA;
    for (const auto& shot : {dirB / "shots" / "daftar-1280x720.png", dirB / "shots" / "peta-1280x720.png"})
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    if (!::testing::Test::HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& dir : {dirA, dirB}) std::filesystem::remove_all(dir);
}

// A joiner let into A's password room tries to list it for everyone: refused, and B, starting
// afterwards, finds no row for it and still gets in only by its name and password.
TEST(MabarMain, DISABLED_AJoinerCannotListAPasswordRoom) {
    ServerProcess server(serverArgs());
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-tuan-privat-a"), dirB = freshDir("zup-tuan-privat-b");
    GameProcess a(pemain("mabar-privat-a.txt", dirA, server.port()), dirA / "log.txt");
    ASSERT_TRUE(a.waitForLog("[Scene] loaded InGameMabar", 120000)) << a.log();

    const std::string version = wordAfter(a.log(), "[VersiMabar] GameVersion = ");
    ASSERT_FALSE(version.empty()) << a.log();
    HostilePeer h(server.port(), "zup-server-1", version + "_" + zup::game::VersiMabar::VERSI_KLIEN);
    ASSERT_TRUE(h.serviceUntil([&] { return h.welcomed(); }, 5000));
    h.send(zup::NetOp::JoinRoom, {zup::game::ZupRoomPrivat::NamaJaringan("RAHASIA", "1234"), zup::NetTable{}, zup::NetTable{}});
    ASSERT_TRUE(h.serviceUntil([&] { return h.actor() > 0; }, 5000));
    h.send(zup::NetOp::SetRoomProperties, {zup::NetTable{}, zup::NetTable{{"isVisible", true}}});
    ASSERT_TRUE(h.serviceUntil([&] { return !h.failures(zup::NetOp::SetRoomProperties).empty(); }, 5000));
    EXPECT_EQ(h.failures(zup::NetOp::SetRoomProperties)[0], int(zup::NetErrorCode::OperationNotAllowedInCurrentState));

    GameProcess b(pemain("mabar-privat-b.txt", dirB, server.port()), dirB / "log.txt");
    ASSERT_TRUE(h.serviceUntil([&] { return !b.running(); }, 150000)) << b.log();
    EXPECT_EQ(b.wait(1000), 0);
    EXPECT_EQ(a.wait(90000), 0);
    const std::string logB = b.log();
    expectInOrder(logB, {"[ZupMabarUI] daftar room 0 di InGameMabar", "[CreateAndJoin] ✅ Bergabung ke: RAHASIA",
                         "[Scene] loaded InGameMabar"});
    EXPECT_EQ(logB.find("daftar room 1 "), std::string::npos) << "A's password room was listed\n" << logB;
    EXPECT_TRUE(std::filesystem::exists(dirB / "shots" / "daftar-1280x720.png"));
    if (!::testing::Test::HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& dir : {dirA, dirB}) std::filesystem::remove_all(dir);
}
