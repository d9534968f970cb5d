// The custom seat in the running game: a saved seat shapes and skins the lobby bike, rides along
// to the free-ride map and is still there back in the lobby; in a room of the real room server the
// owner's seat reaches the other player's copy of the bike as the player property "JP".
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "HostilePeer.h"
#include "game/online/VersiMabar.h"
#include "game/seat/JokPapasSetelan.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"

using namespace zup::test;
using zup::NetOp;
using zup::NetTable;
using zup::NetValue;

namespace {

// The "Papas" shape in skin colour 4 ("Kilap"), saved for the bike's stock seat.
const char* kPapasMerah =
    R"({"versi":1,"daftar":[{"idJok":"JOKBEAT_STD","papasDepan":0.6,"papasBelakang":0.5,"warnaKulit":4,"bahan":1}]})";
const char* kBaris = "[JOK-PAPAS] jok BEAT diterapkan: papasDepan 0.6, papasBelakang 0.5, warnaKulit 4, bahan 1";

std::filesystem::path siapkan(const std::string& nama, const char* isi) {
    const auto dir = freshDir(nama);
    std::filesystem::create_directories(dir / "data");
    if (isi) {
        EXPECT_TRUE(zup::Files::writeAll(dir / "data" / "jokpapas_BEAT.json", isi));
    }
    return dir;
}

struct Hitung {
    int merah = 0, gelap = 0;
};

// Red and near-black pixels where the seat's tail shows behind the rider (percent of the picture).
Hitung hitung(const std::filesystem::path& png, int x0 = 40, int x1 = 47, int y0 = 41, int y1 = 47) {
    Hitung h;
    const auto img = zup::ImageCodec::decode(readText(png));
    if (!img) return {-1, -1};
    for (int y = img->height * y0 / 100; y < img->height * y1 / 100; ++y)
        for (int x = img->width * x0 / 100; x < img->width * x1 / 100; ++x) {
            const auto* p = img->at(x, y);
            if (p[0] > 90 && p[0] > 2 * p[1] && p[0] > 2 * p[2]) ++h.merah;
            if (std::max({p[0], p[1], p[2]}) < 45) ++h.gelap;
        }
    return h;
}

bool ada(const std::string& log, const std::string& baris, size_t dari = 0) {
    return log.find(baris, dari) != std::string::npos;
}

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string()};
}

}  // namespace

TEST(JokPapasRun, ASavedSeatIsShavedAndRedInTheLobbyAndStaysOnTheFreeRideMap) {
    const auto dir = siapkan("zup-jok-papas-", kPapasMerah);
    const auto polos = siapkan("zup-jok-polos-", nullptr);
    auto jalankan = [](const std::filesystem::path& d) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--script", dataFile("jok-papas.txt"),
                                        "--data-dir", d.string(), "--size", "960x540", "--screenshot",
                                        (d / "akhir.png").string()};
    };
    GameProcess custom(jalankan(dir), dir / "log.txt");
    GameProcess bawaan(jalankan(polos), polos / "log.txt");
    ASSERT_EQ(custom.wait(120000), 0);
    ASSERT_EQ(bawaan.wait(120000), 0);
    const std::string log = custom.log();
    const size_t lobi = log.find("[Scene] loaded SCENEBARU");
    const size_t jalan = log.find("[Scene] loaded SCENEGAMEPLAY");
    ASSERT_NE(lobi, std::string::npos) << log;
    ASSERT_NE(jalan, std::string::npos) << log;
    EXPECT_TRUE(ada(log, kBaris, lobi)) << log;
    EXPECT_TRUE(ada(log, kBaris, jalan)) << "the riding scene's bike keeps the seat\n" << log;
    EXPECT_FALSE(ada(bawaan.log(), "[JOK-PAPAS] jok BEAT diterapkan")) << "no seat file, no custom seat";
    EXPECT_EQ(readText(dir / "data" / "jokpapas_BEAT.json"), kPapasMerah) << "showing a seat never writes its file";

    // The stock seat is near black where the custom one is red.
    const Hitung c = hitung(dir / "akhir.png"), b = hitung(polos / "akhir.png");
    EXPECT_GT(c.merah, b.merah + 300) << c.merah << " red against " << b.merah;
    EXPECT_LT(c.gelap + 200, b.gelap) << c.gelap << " dark against " << b.gelap;
    if (!HasFailure())
        for (const auto& d : {dir, polos}) std::filesystem::remove_all(d);
}

// A's seat reaches B's copy of A's bike through "JP"; a third player (played by the test) then sends
// 78 bytes, which give no custom seat, and a 65-byte version 7, which shapes without a position.
// Real time against the real server: its own ctest entry, out of the sanitizer run.
TEST(JokPapasRun, DISABLED_TheOwnersSeatReachesTheOtherPlayersCopyOfTheBike) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = siapkan("zup-jok-room-a", kPapasMerah), dirB = siapkan("zup-jok-room-b", nullptr);
    const auto shot = dirB / "b.png";
    GameProcess a(pemain("jok-papas-room-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("jok-papas-room-b.txt", dirB, server.port());
        args.insert(args.end(), {"--screenshot", shot.string(), "--size", "960x540"});
        return args;
    }(), dirB / "log.txt");
    ASSERT_TRUE(b.waitForLog("[JOK-PAPAS] jok BEAT milik JOKA diterapkan: papasDepan 0.6, papasBelakang 0.5, "
                             "warnaKulit 4, bahan 1", 120000))
        << b.log() << "\n" << a.log();

    const std::string version = lineAfter(a.log(), "[VersiMabar] GameVersion = ");
    const std::string room = lineAfter(a.log(), "[CreateAndJoin] 🚀 Membuat room: ");
    ASSERT_FALSE(version.empty()) << a.log();
    ASSERT_FALSE(room.empty()) << a.log();
    HostilePeer c(server.port(), "zup-server-1", version + "_" + zup::game::VersiMabar::VERSI_KLIEN);
    ASSERT_TRUE(c.serviceUntil([&] { return c.welcomed(); }, 5000));
    c.send(NetOp::JoinRoom, {room, NetTable{}, NetTable{}});
    ASSERT_TRUE(c.serviceUntil([&] { return c.actor() > 0; }, 5000));
    c.send(NetOp::Instantiate, {"MotorPrefabs/Beat", zup::Vector3{3, 0, 0}, zup::Quaternion::identity(),
                                zup::NetArray{int32_t(c.firstOwnView())}, zup::NetArray{}});
    ASSERT_TRUE(b.waitForLog("🛡️ [NETWORK] Motor musuh (Beat)", 20000, b.log().rfind("milik JOKA")));
    c.serviceFor(1500);
    const size_t sebelum = b.log().size();
    zup::game::JokPapasSetelan s;
    s.papasDepan = 0.5f;
    s.posMaju = 0.8f;
    std::vector<uint8_t> penuh = s.KeByte();
    auto kirim = [&](std::vector<uint8_t> bytes) {
        c.send(NetOp::SetPlayerProperties, {int32_t(c.actor()), NetTable{{"JP", NetValue(std::move(bytes))}}});
        c.serviceFor(2000);
    };
    kirim(std::vector<uint8_t>(penuh.begin(), penuh.end() - 1));  // 78 bytes
    EXPECT_FALSE(ada(b.log(), "milik Perusuh diterapkan", sebelum)) << "78 bytes are no seat record";
    std::vector<uint8_t> v7(penuh.begin(), penuh.begin() + 65);
    v7[0] = 7;
    kirim(v7);
    ASSERT_TRUE(b.waitForLog("[JOK-PAPAS] jok BEAT milik Perusuh diterapkan: papasDepan 0.5\n", 10000, sebelum))
        << "the shape without its position\n" << b.log();
    c.serviceUntil([&] { return !b.running(); }, 20000);

    EXPECT_EQ(b.wait(30000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log();
    EXPECT_TRUE(ada(logA, "[JOK-PAPAS] jok BEAT diterapkan: papasDepan 0.6, papasBelakang 0.5, warnaKulit 4, bahan 1",
                    logA.find("[Scene] loaded InGameMabar")))
        << logA;
    EXPECT_FALSE(ada(logA, "milik JOKB diterapkan")) << "B has no custom seat";
    EXPECT_TRUE(std::filesystem::exists(shot));
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
