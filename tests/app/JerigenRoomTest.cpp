// The jerry-can lettering in a room of the real room server: the other player's copy of a bike
// shows its owner's lettering and cargo settings, never what this phone stores for its own bike of
// that id.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string()};
}

// A phone whose BEAT carries the jerry can with this lettering.
std::filesystem::path siapkan(const std::string& nama, const std::string& tulisan) {
    const auto dir = freshDir(nama);
    std::filesystem::create_directories(dir / "data");
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    store.setString("BEAT_BoncengBarang", "JERIGEN");
    store.setString("JERIGEN_BEAT", tulisan);
    store.save();
    return dir;
}

}  // namespace

// Two paced players against the server: its own ctest entry, out of the sanitizer run.
TEST(JerigenRoomRun, DISABLED_TheOtherPlayersCopyShowsTheOwnersLettering) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = siapkan("zup-jerigen-a", "2;1|D01C1C|0|0|0.35|15|WlVQ;1|D01C1C|0|-0.042|0.35|0|SkFZQQ==");
    const auto dirB = siapkan("zup-jerigen-b", "2;0|141414|0|0|0.35|0|TUlMSUtC");  // "MILIKB"
    {
        // A carries the can as its main item, seat-riding mode off: B's copy is told so.
        zup::PreferenceStore store(dirA / "data" / "preferences.dat");
        store.setString("BEAT_BoncengUtama", "BoncengBarang");
        store.setString("BEAT_BoncengTidur", "0");
        store.save();
    }
    const auto shot = dirB / "b.png";
    GameProcess a(pemain("jok-papas-room-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("jerigen-room-b.txt", dirB, server.port());
        args.insert(args.end(), {"--screenshot", shot.string(), "--size", "960x540"});
        return args;
    }(), dirB / "log.txt");
    EXPECT_EQ(b.wait(150000), 0);
    EXPECT_EQ(a.wait(90000), 0);
    const std::string logB = b.log();
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[JerigenTeks] BEAT dari room: 2 potong: ZUP / JAYA"});
    EXPECT_EQ(logB.find("MILIKB"), std::string::npos) << "B's own lettering never reaches the room line";
    EXPECT_NE(logB.find("[GanjelJok] BEAT setelan dari pemilik: m=1|t=0|u=130|j="), std::string::npos) << logB;
    EXPECT_EQ(a.log().find("[GanjelJok] BEAT setelan dari pemilik: m=1|t=0"), std::string::npos);
    EXPECT_EQ(a.log().find("[JerigenTeks] BEAT dari room: 2 potong: ZUP"), std::string::npos);
    EXPECT_NE(a.log().find("[JerigenTeks] BEAT dari room: 1 potong: MILIKB"), std::string::npos) << a.log();
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
