// The launcher's server buttons against the real room server on loopback: two rooms held by clients of
// this test on app 1, app 2 at its user limit, app 3 unknown to the server, slot 4 empty. Connecting
// stops new measurements; with the server stopped every measuring button reads Offline at its next one.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "game/online/VersiMabar.h"
#include "platform/net/EnetConnector.h"
#include "platform/net/NetClient.h"

using namespace zup::test;

namespace {

// The connector is declared first because members are built in declaration order and the client is
// constructed from it; destruction runs in reverse, so the client goes before its connector.
struct Klien {
    zup::EnetConnector connector;
    zup::NetClient client{connector};
};

// Each search resumes one character past the previous hit, so overlapping matches count too: "aa"
// in "aaa" gives 2.
size_t hitung(const std::string& s, const std::string& teks, size_t dari = 0) {
    size_t n = 0;
    for (size_t at = s.find(teks, dari); at != std::string::npos; at = s.find(teks, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(MabarPopulasi, DISABLED_TheServerButtonsShowRoomsFullEmptyAndOffline) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--app-id", "zup-server-2", "--region", "asia",
                          "--max-peers-per-app", "3"});
    ASSERT_GT(server.port(), 0);
    const std::string alamat = "127.0.0.1:" + std::to_string(server.port());
    std::vector<std::unique_ptr<Klien>> klien;
    // The vector is captured by reference, so clients added later are serviced as well.
    auto pompa = [&klien] {
        for (auto& k : klien) k->client.service();
    };
    // Clients are serviced only while this loop runs, so longer waits in the test go through it.
    // The condition is evaluated once more at the end, which lets a result brought by the last
    // round count even when the time is up.
    auto sampai = [&](auto kondisi, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!kondisi() && std::chrono::steady_clock::now() < end) {
            pompa();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return kondisi();
    };
    // Clients 0 and 1 go to app 1; clients 2, 3 and 4 go to app 2 and reach its limit of 3.
    for (int i = 0; i < 5; ++i) {
        klien.push_back(std::make_unique<Klien>());
        zup::NetSettings s;
        s.serverAddress = alamat;
        s.appId = i < 2 ? "zup-server-1" : "zup-server-2";
        s.region = "asia";
        s.appVersion = zup::game::VersiMabar::AppVersionLengkap();
        klien.back()->client.connect(s);
    }
    ASSERT_TRUE(sampai([&] {
        for (auto& k : klien)
            if (k->client.state() != zup::ClientState::ConnectedToMaster) return false;
        return true;
    }, 10000));
    // Each creator sits in its own room, which gives the 2 rooms and 2 players expected in the log
    // line for Server 1.
    for (int i = 0; i < 2; ++i) klien[size_t(i)]->client.createRoom("ROOM" + std::to_string(i + 1), zup::RoomOptions{});
    ASSERT_TRUE(sampai([&] { return klien[0]->client.inRoom() && klien[1]->client.inRoom(); }, 10000));

    const auto dir = freshDir("zup-populasi");
    std::filesystem::create_directories(dir / "shots");
    GameProcess game({"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=" + alamat, "--setting",
                      "mabar_appid_4=", "--script", dataFile("mabar-populasi.txt"), "--data-dir", dir.string(),
                      "--mark-shots", (dir / "shots").string()},
                     dir / "log.txt");
    // The wait also ends when the game exits, so the log is searched again to tell the text's
    // arrival from an early exit.
    auto tunggu = [&](const std::string& teks, int ms) {
        return sampai([&] { return game.log().find(teks) != std::string::npos || !game.running(); }, ms) &&
               game.log().find(teks) != std::string::npos;
    };
    ASSERT_TRUE(tunggu("[ZupMabarUI] layar Room", 90000)) << game.log();
    // Connected: no measurement starts for longer than the 30 s between measurements.
    const size_t konek = game.log().find("[ZupMabarUI] layar Room");
    // A condition that never holds makes this run the full 33 s while still servicing the clients,
    // which a plain sleep would not do.
    sampai([] { return false; }, 33000);
    // The log is copied before the server stops, so the measurements made afterwards stay out of
    // the count.
    const std::string selamaKonek = game.log().substr(konek);
    EXPECT_EQ(hitung(selamaKonek, "[Populasi] ping "), 0u) << selamaKonek;
    server.stop();
    EXPECT_EQ(game.wait(120000), 0);

    const std::string log = game.log();
    EXPECT_NE(log.find("[Populasi] Server 1: Online 2 room, 2 pemain, daftar ada"), std::string::npos) << log;
    EXPECT_NE(log.find("[Populasi] Server 2: Full"), std::string::npos);
    EXPECT_NE(log.find("[Populasi] Server 3: Full"), std::string::npos);
    EXPECT_EQ(log.find("[Populasi] ping Server 4"), std::string::npos);
    EXPECT_EQ(log.find("[Script] wait for"), std::string::npos) << log;
    // After the stop, each measuring button's next measurement reads Offline.
    const size_t putus = log.find("[Populasi] ping ", konek);
    ASSERT_NE(putus, std::string::npos);
    const std::string sesudah = log.substr(putus);
    for (const char* s : {"Server 1", "Server 2", "Server 3"}) {
        EXPECT_NE(sesudah.find(std::string("[Populasi] ") + s + ": Offline"), std::string::npos) << s;
        EXPECT_EQ(sesudah.find(std::string("[Populasi] ") + s + ": Online"), std::string::npos) << s;
    }
    for (const char* shot : {"populasi-1280x720.png", "offline-1280x720.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / shot)) << shot;
}
