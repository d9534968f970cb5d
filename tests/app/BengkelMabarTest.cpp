// Workshops in a room of the real room server: each player shows its saved
// design on its own plot, and each sees the other's, A's with its board picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "game/bengkel/ZupBengkel.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string(), "--ui-texts", (dir / "teks.txt").string()};
}

std::filesystem::path siapkan(const std::string& nama, const std::string& bengkel, bool gambar) {
    const auto dir = freshDir(nama);
    std::filesystem::create_directories(dir / "data");
    std::string slot = readText(dataFile("bengkel/bengkel_slot0.json"));
    const size_t p = slot.find("BENGKEL A");
    slot.replace(p, 9, bengkel);
    zup::Files::writeAll(dir / "data" / "bengkel_slot0.json", slot);
    if (gambar) {
        const auto png = zup::Files::readAll(dataFile("livery-uji.png"));
        auto img = zup::ImageCodec::decode(*png);
        auto jpg = zup::game::ZupBengkel::Kecilkan(*img);
        zup::Files::writeAll(dir / "data" / "bengkel_papan0.jpg", *jpg);
    }
    return dir;
}

}  // namespace

// Two paced players against the server: its own ctest entry, out of the sanitizer run.
TEST(BengkelMabarRun, DISABLED_EachPlayerSeesTheOthersWorkshopOnItsPlot) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = siapkan("zup-bengkel-mabar-a", "BENGKEL A", true);
    const auto dirB = siapkan("zup-bengkel-mabar-b", "BENGKEL B", false);
    GameProcess a(pemain("bengkel-mabar-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("bengkel-mabar-b.txt", dirB, server.port());
        args.insert(args.end(), {"--mark-shots", (dirB / "m").string(), "--size", "960x540"});
        return args;
    }(), dirB / "log.txt");
    EXPECT_EQ(b.wait(180000), 0);
    EXPECT_EQ(a.wait(180000), 0);
    const std::string logA = a.log(), logB = b.log();
    for (const std::string* log : {&logA, &logB}) {
        EXPECT_NE(log->find("[Bengkel] siap · map kota · 6 kavling · boleh True"), std::string::npos) << *log;
        // MOTOR KU belongs to offline free ride only.
        EXPECT_NE(log->find("[Motorku] bukan Freeride offline \u2192 nonaktif"), std::string::npos) << *log;
    }
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[Bengkel] bengkel BKLA di kavling 2 dengan gambar papan",
                         "[Bengkel] pesan: Bengkel muncul di Kavling 1."});
    expectInOrder(logA, {"[Bengkel] pesan: Bengkel muncul di Kavling 2.", "[Bengkel] bengkel BKLB di kavling 1"});
    EXPECT_EQ(logA.find("[Bengkel] bengkel BKLB di kavling 1 dengan gambar"), std::string::npos) << logA;
    // The panel opened again shows the other's plot in use. A leaves first, while B is still in the
    // room: its texts on screen at the end say it; B's are written after A left, its panel's line says it.
    const std::string teksA = readText(dirA / "teks.txt");
    EXPECT_NE(teksA.find("KAVLING 1 · dipake BKLB"), std::string::npos) << teksA;
    EXPECT_NE(teksA.find("KAVLING 2 · bengkel lo"), std::string::npos) << teksA;
    EXPECT_NE(logA.find("[Bengkel] panel: KAVLING 1 · dipake BKLB"), std::string::npos) << logA;
    const std::string dipakeA = "[Bengkel] panel: KAVLING 2 · dipake BKLA";
    const size_t pertama = logB.find(dipakeA);
    ASSERT_NE(pertama, std::string::npos) << logB;
    EXPECT_NE(logB.find(dipakeA, pertama + 1), std::string::npos) << "the panel opened again, A still there\n" << logB;
    const std::string teksB = readText(dirB / "teks.txt");
    for (const std::string* t : {&teksA, &teksB})
        EXPECT_EQ(t->find("ZupMotorku (otomatis)/ZupMotorku_UI/BtnMotorku"), std::string::npos) << *t;
    EXPECT_NE(teksB.find("KAVLING 1 · bengkel lo"), std::string::npos) << teksB;
    EXPECT_TRUE(std::filesystem::exists(dirB / "m" / "bengkel-b-960x540.png"));
    // From the start, A's workshop some 45 m off is drawn before B rides anywhere near it.
    EXPECT_TRUE(std::filesystem::exists(dirB / "m" / "bengkel-b-jauh-960x540.png"));
    if (!HasFailure() && !std::getenv("ZUP_SIMPAN"))
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// B's workshop of ready-made walls, as A's game builds it from the room, stops A's bike ridden
// into it: its own ctest entry, out of the sanitizer run.
TEST(BengkelMabarRun, DISABLED_AnotherPlayersReadyMadeWallsStopTheBike) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-bengkel-tabrak-a"), dirB = freshDir("zup-bengkel-tabrak-b");
    std::filesystem::create_directories(dirB / "data");
    std::filesystem::copy_file(dataFile("bengkel/templat-tembok.json"), dirB / "data" / "bengkel_slot0.json");
    GameProcess a(roomPlayer("bengkel-tabrak-mabar-a.txt", dirA, server.port(), "640x360"), dirA / "log.txt");
    GameProcess b(roomPlayer("bengkel-tabrak-mabar-b.txt", dirB, server.port(), "640x360"), dirB / "log.txt");
    EXPECT_EQ(a.wait(150000), 0);
    EXPECT_EQ(b.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    EXPECT_NE(logB.find("[Bengkel] pesan: Bengkel muncul di Kavling 2."), std::string::npos) << logB;
    expectInOrder(logA, {"[Bengkel] bengkel TBRKB di kavling 2", "[RagdollActivator] crash: speed change"});
    // Stopped at the row (its south face near z -36), not past it.
    const std::regex akhir(R"(\[Ride\] ridden [0-9.]+ m, bike at \((-?[0-9.]+), (-?[0-9.]+)\))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(logA, m, akhir)) << logA;
    EXPECT_LT(std::stod(m[2]), -33.0) << logA;
    for (const std::string* log : {&logA, &logB}) EXPECT_EQ(log->find("[InputScript]"), std::string::npos) << *log;
    if (!HasFailure() && !std::getenv("ZUP_SIMPAN"))
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
