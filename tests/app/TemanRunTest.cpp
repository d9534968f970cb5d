// Friends between two games on the real room server over loopback, each on a data folder of its own:
// B sits in the room JALANAN, A adds B by code on the online-play screen, sees B's room on B's row and
// follows B there.
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

// Builds the command line for one player. The script is taken as a ready path, since callers pass
// either a data file or the copy made by denganKode. Both players get the same port, and each has
// its own data folder, screenshots and texts.
std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    // Also creates the player's folder itself if it is not there yet, as parent directories are
    // made along the way.
    std::filesystem::create_directories(dir / "shots");
    return {"--headless", "--fixed-dt", "0.02",  "--pace",       "--setting",    "mabar=127.0.0.1:" + std::to_string(port),
            "--script",   script,       "--data-dir", dir.string(), "--mark-shots", (dir / "shots").string(),
            "--check-ui", "--ui-texts", (dir / "teks.txt").string()};
}

// Opens a new store on every call, because the tests look into a folder while its game is still
// running and again after it has ended. A store held from the first look should not be relied on
// for what was saved later.
zup::PreferenceStore prefsOf(const std::filesystem::path& dir) {
    return zup::PreferenceStore(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
}

// Port 0 lets the system choose a free port, so runs do not collide on a fixed one. The tests then
// ask the server for the real number and pass it to both games.
std::vector<std::string> serverArgs() {
    return {"--port", "0", "--app-id", "zup-server-1", "--app-id", "zup-server-2", "--app-id", "zup-server-3",
            "--app-id", "zup-server-4", "--app-id", "zup-chat", "--region", "asia"};
}

/// The script with the friend's code put in for KODE_TEMAN, written into the player's folder.
std::string denganKode(const std::string& nama, const std::filesystem::path& dir, const std::string& kode) {
    std::string teks = readText(dataFile(nama));
    // The 10 is the length of "KODE_TEMAN". The search goes on from the place just replaced, which
    // is fine because callers check that the code has six characters, too few to contain the
    // placeholder again.
    for (size_t i = teks.find("KODE_TEMAN"); i != std::string::npos; i = teks.find("KODE_TEMAN", i))
        teks.replace(i, 10, kode);
    const auto jalur = dir / nama;
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before its path goes to a game.
    std::ofstream(jalur) << teks;
    return jalur.string();
}

}  // namespace

// Real time matters (players meet on a server): an entry of its own, left out of the sanitizer run.
TEST(TemanRun, DISABLED_AFriendAddedByCodeShowsItsRoomAndIsFollowedThere) {
    // Started first because both command lines need its port, and declared before the games so
    // that it is destroyed after them.
    ServerProcess server(serverArgs());
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-teman-a"), dirB = freshDir("zup-teman-b");
    // B has to run before A can be launched, as A's script must contain B's code and that code is
    // read from B's own folder.
    GameProcess b(pemain(dataFile("teman-nyusul-b.txt"), dirB, server.port()), dirB / "log.txt");
    // Waiting for the room scene does two jobs: B's code should be saved by then, and B is already
    // in the room when A looks for it.
    ASSERT_TRUE(b.waitForLog("[Scene] loaded InGameMabar", 120000)) << b.log();
    const std::string kodeB = prefsOf(dirB).getString("MY_PLAYER_CODE", "");
    // Stops here if the code is missing; otherwise A would run with an empty code in its script
    // and fail much later for an unclear reason.
    ASSERT_EQ(kodeB.size(), 6u);
    GameProcess a(pemain(denganKode("teman-nyusul.txt", dirA, kodeB), dirA, server.port()), dirA / "log.txt");

    // A is awaited first and B gets up to a minute more after that. Both logs are read after these
    // waits, so the checks below see the whole session.
    EXPECT_EQ(a.wait(150000), 0);
    EXPECT_EQ(b.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logB, {"[ChatBridge] ✅ Chat connect sebagai " , "[Scene] loaded InGameMabar"});
    expectInOrder(logA, {"[ChatBridge] ✅ Chat connect sebagai ", "[FriendListUI] panel teman dibuka",
                         "[FriendListUI] ✅ Berhasil tambah ", "room JALANAN",
                         "[FriendListUI] 🚪 Nyusul ke room JALANAN...", "[CreateAndJoin] ✅ Bergabung ke: JALANAN",
                         "[Scene] loaded InGameMabar"});
    // The ordered list just looks for "room JALANAN"; this line ties that room to B's code.
    EXPECT_NE(logA.find("[ChatBridge] status " + kodeB + ": 6 room JALANAN"), std::string::npos) << logA;
    EXPECT_EQ(logA.find("[Script] wait for"), std::string::npos) << logA;
    EXPECT_EQ(logA.find("[Script] tap"), std::string::npos) << logA;
    for (const char* mark : {"kosong", "teman"})
        EXPECT_NE(logA.find(std::string("[UiCheck] ") + mark + " 1280x720: 0 faults"), std::string::npos) << mark;
    // The saved list is searched for the key and the value together, so the code turning up in
    // some other field would not pass.
    const std::string teman = prefsOf(dirA).getString("FRIEND_LIST_DATA", "");
    EXPECT_NE(teman.find("\"photonUserId\":\"" + kodeB + "\""), std::string::npos) << teman;
    EXPECT_NE(logB.find("[NETWORK] Motor musuh ("), std::string::npos) << "A rode into B's room";
    for (const auto& shot : {dirA / "shots" / "kosong-1280x720.png", dirA / "shots" / "teman-1280x720.png",
                             dirA / "shots" / "room-1280x720.png"})
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
}

// B, in its room, adds A by code from the map's TEMAN button and invites A; A's invitation popup on the
// online-play screen brings A into the room. There B drops A and asks again from the player list, A
// takes the request from the drawer, and each ends in the other's friend list.
TEST(TemanRun, DISABLED_AFriendsInvitationBringsThePlayerIntoTheRoom) {
    // The roles are swapped from the test above: A starts first and waits, and B's script is the
    // one that needs the other player's code.
    ServerProcess server(serverArgs());
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-undang-a"), dirB = freshDir("zup-undang-b");
    auto argsA = pemain(dataFile("teman-undang.txt"), dirA, server.port());
    argsA.insert(argsA.end(), {"--screenshot", (dirA / "a.png").string()});
    GameProcess a(argsA, dirA / "log.txt");
    // A must have reached the room screen before B starts, since that is where the invitation is
    // to find it, and its code is read from its folder right after.
    ASSERT_TRUE(a.waitForLog("[ZupMabarUI] layar Room", 60000)) << a.log();
    const std::string kodeA = prefsOf(dirA).getString("MY_PLAYER_CODE", "");
    ASSERT_EQ(kodeA.size(), 6u);
    GameProcess b(pemain(denganKode("teman-undang-b.txt", dirB, kodeA), dirB, server.port()), dirB / "log.txt");

    EXPECT_EQ(a.wait(180000), 0);
    EXPECT_EQ(b.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[FriendListUI] panel teman dibuka",
                         "[FriendListUI] ✅ Berhasil tambah " , "[FriendListUI] 📨 Undangan terkirim ke ",
                         "[NETWORK] Motor musuh ("});
    // The ordered list stops before the recipient; the full line proves that the invitation went
    // to A's code and named the right room.
    EXPECT_NE(logB.find("[FriendListUI] 📨 Undangan terkirim ke " + kodeA + "! (room JALANAN)"), std::string::npos)
        << logB;
    expectInOrder(logA, {"[ZupMabarUI] layar Room", "[ChatBridge] 📨 undangan dari RIDERB (",
                         "[InvitePopupUI] undangan dari ", "[InvitePopupUI] undangan diterima: JALANAN",
                         "[CreateAndJoin] ✅ Bergabung ke: JALANAN", "[Scene] loaded InGameMabar"});
    EXPECT_EQ(logA.find("[Script] wait for"), std::string::npos) << logA;
    EXPECT_EQ(logB.find("[Script] wait for"), std::string::npos) << logB;
    EXPECT_EQ(logB.find("[Script] tap"), std::string::npos) << logB;
    // B's code was not needed to launch anything, so it is read after both games have ended, for
    // the log lines and friend lists below.
    const std::string kodeB = prefsOf(dirB).getString("MY_PLAYER_CODE", "");
    ASSERT_EQ(kodeB.size(), 6u);
    // The request and its acceptance inside the room.
    const std::string dikirim = "[FRIEND] permintaan teman dikirim ke RIDERA (" + kodeA + ")",
                      diterima = "[FRIEND] 🎉 RIDERA (" + kodeA + ") accepted your friend request!",
                      masuk = "[FRIEND] permintaan teman dari RIDERB (" + kodeB + ")",
                      terima = "[FRIEND] terima permintaan teman RIDERB (" + kodeB + ")";
    // B already has A as a friend from the code it typed, so the removal must come before the
    // request. Without it the final list could still hold the first entry and prove nothing about
    // the request. The strings are named variables so that their c_str() pointers stay valid
    // during the call.
    expectInOrder(logB, {"[NETWORK] Motor musuh (", "[FRIEND] hapus teman ", dikirim.c_str(),
                         "[PlayerListUI] toast: 📨 Friend request terkirim ke RIDERA", diterima.c_str()});
    expectInOrder(logA, {"[Scene] loaded InGameMabar", masuk.c_str(), terima.c_str(), "[FriendListUI] panel teman dibuka"});
    const std::string temanB = prefsOf(dirB).getString("FRIEND_LIST_DATA", "");
    // Read after the removal and the accepted request, so A's code here means the friendship was
    // restored.
    EXPECT_NE(temanB.find("\"photonUserId\":\"" + kodeA + "\""), std::string::npos) << temanB;
    const std::string temanA = prefsOf(dirA).getString("FRIEND_LIST_DATA", "");
    EXPECT_NE(temanA.find("\"photonUserId\":\"" + kodeB + "\""), std::string::npos) << temanA;
    // Searches the whole stored text for B's code. A key that was never written gives an empty
    // string and passes as well.
    EXPECT_EQ(prefsOf(dirA).getString("FRIEND_REQUEST_DATA", "").find(kodeB), std::string::npos) << "taken off the pending list";
    // These marks belong to B's script and the two in the next loop to A's, so each set is looked
    // up in its own player's log.
    for (const char* mark : {"teman", "undang", "pemain", "minta"})
        EXPECT_NE(logB.find(std::string("[UiCheck] ") + mark + " 1280x720: 0 faults"), std::string::npos) << mark;
    for (const char* mark : {"permintaan", "temanA"})
        EXPECT_NE(logA.find(std::string("[UiCheck] ") + mark + " 1280x720: 0 faults"), std::string::npos) << mark;
    for (const auto& shot : {dirA / "shots" / "undangan-1280x720.png", dirA / "shots" / "room-1280x720.png",
                             dirA / "shots" / "permintaan-1280x720.png", dirA / "shots" / "temanA-1280x720.png",
                             dirA / "a.png", dirB / "shots" / "teman-1280x720.png", dirB / "shots" / "undang-1280x720.png",
                             dirB / "shots" / "minta-1280x720.png"})
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
}
