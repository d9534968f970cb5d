/*
 * Runs the whole game headless on a script that enters redeem codes, with an in-process HTTP
 * server playing both the code list and the redeem service. Each test registers its routes, starts
 * the server, passes the two addresses through --setting, and blocks in runGame until the game
 * ends. The outcome is then read from three places that must agree: the order of the log lines,
 * the request counters raised by the handlers, and the preferences left in the data folder.
 * Routes, counters and any stored preferences have to be ready before runGame, because the game
 * reads them while it runs.
 */
#include <gtest/gtest.h>

#include "GameRun.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"
#include "support/LoopbackServer.h"

using namespace zup::test;

// Three claims are made in one run: ZUPTES is paid from the list, ZUPTES again is turned down as
// already claimed, and a code missing from the list goes on to the service.
TEST(RedeemApp, ALockedLobbyBikeAndCodesFromTheListAndTheService) {
    zup::test::LoopbackServer server;
    // Atomic because the handlers run on the server's threads, not on the test's.
    std::atomic<int> layanan{0};
    server.routes().Get("/berkas/motors.json", [](const httplib::Request&, httplib::Response& res) {
        // The answer carries its own clock, a week before lockUntil, so by the server's time the
        // bike is still locked.
        res.set_header("Date", "Sun, 03 Jan 2027 08:00:00 GMT");
        res.set_content(R"({"limitedMotors": [{"motorID": "CBR250RR", "lockUntil": "2027-01-10T10:00:00Z"}]})",
                        "application/json");
    });
    std::atomic<int> daftarHits{0};
    server.routes().Get("/berkas/CLAIMCODEZUP", [&](const httplib::Request&, httplib::Response& res) {
        ++daftarHits;
        // Deliberately not strict JSON: a word stands before the opening brace and a comma trails
        // the only entry. The claim is still expected to pay 25,000 coins and 5 tokens.
        res.set_content("daftar: {\"codes\": [{\"code\": \"ZUPTES\", \"reward\": 25000, \"token\": 5},]}", "text/plain");
    });
    server.routes().Post("/api/redeem", [&](const httplib::Request&, httplib::Response& res) {
        ++layanan;
        // Here ok is the text "ya" rather than a boolean, and the game must report the answer as
        // invalid and leave the 99,999 coins unpaid.
        res.set_content(R"({"ok": "ya", "reward_coin": 99999})", "application/json");
    });
    // One request per connection: the server closes it after the answer instead of holding it open
    // for a next one.
    server.routes().set_keep_alive_max_count(1);
    ASSERT_TRUE(server.start());

    const auto dir = freshDir("zup-redeem-");
    {
        // Points the shared store at the folder the game later gets as --data-dir, so the bike
        // choice saved here is what the game loads.
        zup::AppFolders::setSharedRoot(dir);
        zup::PreferenceStore& prefs = zup::PreferenceStore::shared();
        prefs.setString("SELECTED_MOTOR_ID", "CBR250RR");
        prefs.setInt("LAST_SELECTED_MOTOR_INDEX", 2);  // the garage opens at the CBR250RR
        ASSERT_TRUE(prefs.save());
    }
    // Without a render device no screenshot is requested and the pixel checks are skipped; the log
    // and preference checks still run.
    const bool gambar = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    const std::string log = (dir / "log.txt").string();
    const std::string shot = (dir / "redeem.png").string();
    std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--data-dir", dir.string(), "--log", log,
                                     "--setting", "berkas=" + server.url("/berkas/"), "--setting",
                                     "redeem=" + server.url("/api/redeem"), "--script",
                                     dataFile("redeem.txt")};
    if (gambar) args.insert(args.end(), {"--screenshot", shot});
    ASSERT_EQ(runGame(args), 0);
    const std::string teks = readText(log);

    // Each search starts at the previous hit, so finding all five also proves their order. One
    // missing line yields npos, and every later search from npos fails too. The total of 75,000 is
    // the starting 50,000 plus the 25,000 reward.
    const size_t kunci = teks.find("[LimitedMotor] CBR250RR locked until 2027-01-10 10:00 UTC");
    const size_t bayar = teks.find("[EconomyManager] +25,000 | Total: 75,000", kunci);
    const size_t berhasil = teks.find("[REDEEM] BERHASIL! Selamat! +25,000 coin  +5 diamond 🎉", bayar);
    const size_t lagi = teks.find("[REDEEM] GAGAL! Kode ini sudah kamu klaim!", berhasil);
    const size_t rusak = teks.find("[REDEEM] GAGAL! Respon server tidak valid.", lagi);
    for (size_t at : {kunci, bayar, berhasil, lagi, rusak}) EXPECT_NE(at, std::string::npos) << teks;
    // Starting one past the payment skips that line itself, so any further credit in the log fails
    // the test.
    EXPECT_EQ(teks.find("[EconomyManager] +", bayar + 1), std::string::npos) << "paid once only:\n" << teks;
    EXPECT_EQ(daftarHits.load(), 3);  // each claim reads the list
    EXPECT_EQ(layanan.load(), 1) << "only the code the list does not know reaches the service";

    // A new store on the same path reads what the game wrote to disk, not the values this process
    // holds in memory.
    zup::PreferenceStore sesudah(dir / "data" / "preferences.dat");
    EXPECT_EQ(sesudah.getString("PLAYER_MONEY"), "75000");
    EXPECT_EQ(sesudah.getInt("GACHA_TOKEN_HOKI"), 5);
    EXPECT_EQ(sesudah.getString("REDEEMED_CODES_LIST"), "ZUPTES");
    if (gambar) {
        std::string bytes = readText(shot);
        auto img = zup::ImageCodec::decode(bytes);
        ASSERT_TRUE(img);
        // The lobby's banner of the time-locked bike (purple), above the bike list button.
        const uint8_t* p = img->at(img->width * 10 / 100, img->height * 76 / 100);
        // Bytes are red, green, blue: strong blue and red with little green is the purple looked
        // for.
        EXPECT_GT(p[2], 150) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
        EXPECT_GT(p[0], 100);
        EXPECT_LT(p[1], 120);
    }
    std::filesystem::remove_all(dir);
}

// The same codes from a list and a service on a plain address that is not loopback ("0.0.0.0"
// reaches this machine, so nothing leaves it): neither is asked and nothing is paid.
TEST(RedeemApp, APlainAddressOutsideLoopbackIsNeverAskedAndPaysNothing) {
    zup::test::LoopbackServer server;
    std::atomic<int> daftarHits{0}, layanan{0};
    server.routes().Get("/berkas/CLAIMCODEZUP", [&](const httplib::Request&, httplib::Response& res) {
        ++daftarHits;
        // The reward is the largest signed 64-bit number, so adding it to the 50,000 balance could
        // not fit. Any use of this list would show in the stored money.
        res.set_content(R"({"codes": [{"code": "ZUPTES", "reward": 9223372036854775807, "token": 5}]})", "text/plain");
    });
    server.routes().Post("/api/redeem", [&](const httplib::Request&, httplib::Response& res) {
        ++layanan;
        res.set_content(R"({"ok": true, "reward_coin": 99999})", "application/json");
    });
    server.routes().set_keep_alive_max_count(1);
    ASSERT_TRUE(server.start());
    // Takes the port after the last colon, so the plain address leads to this same server and its
    // handlers. A request that did go out would be counted, which gives the zero counts below
    // their meaning.
    const std::string polos = "http://0.0.0.0:" + server.url("").substr(server.url("").rfind(':') + 1);
    const auto dir = freshDir("zup-redeem-polos-");
    const std::string log = (dir / "log.txt").string();
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--data-dir", dir.string(), "--log", log, "--setting",
                       "berkas=" + polos + "/berkas/", "--setting", "redeem=" + polos + "/api/redeem", "--script",
                       dataFile("redeem.txt")}),
              0);
    const std::string teks = readText(log);
    EXPECT_NE(teks.find("[REDEEM] daftar kode ditolak: " + polos + "/berkas/CLAIMCODEZUP bukan HTTPS atau mesin ini"),
              std::string::npos)
        << teks;
    EXPECT_NE(teks.find("[REDEEM] GAGAL! Kode ditolak! Server kode bukan alamat aman."), std::string::npos) << teks;
    EXPECT_EQ(teks.find("[REDEEM] BERHASIL!"), std::string::npos) << teks;
    EXPECT_EQ(daftarHits.load(), 0);
    EXPECT_EQ(layanan.load(), 0);
    zup::PreferenceStore sesudah(dir / "data" / "preferences.dat");
    EXPECT_EQ(sesudah.getString("REDEEMED_CODES_LIST"), "");
    // The untouched starting balance, the same 50,000 that the first test's total builds on.
    EXPECT_EQ(sesudah.getString("PLAYER_MONEY"), "50000");
    std::filesystem::remove_all(dir);
}

// The list and the service on this machine send the game on (307) to a plain address that is
// not loopback: the list's first answer, and the service's after a list that does not know the
// code, are refused; the plain address is never asked, nothing is paid, the popup says so.
TEST(RedeemApp, ATrustedAddressRedirectingToAPlainOneIsRefusedAndPaysNothing) {
    zup::test::LoopbackServer server;
    std::atomic<int> daftarHits{0}, luarHits{0};
    // The handlers capture this by reference because the port is known only after start(); a copy
    // taken at registration would still be empty.
    std::string polos;  // set before the game starts
    server.routes().Get("/berkas/CLAIMCODEZUP", [&](const httplib::Request&, httplib::Response& res) {
        // Only the first list request is redirected. The second gets an empty list, which moves
        // that claim on to the service and its own redirect.
        if (++daftarHits == 1) return res.set_redirect(polos + "/luar/CLAIMCODEZUP", 307);
        res.set_content(R"({"codes": []})", "text/plain");  // the code is not listed: the service is asked
    });
    server.routes().Post("/api/redeem", [&](const httplib::Request&, httplib::Response& res) {
        // A 307 keeps the method, so a followed redirect would arrive as a POST, matching the
        // route registered for it below.
        res.set_redirect(polos + "/luar/redeem", 307);
    });
    server.routes().Get("/luar/CLAIMCODEZUP", [&](const httplib::Request&, httplib::Response& res) {
        ++luarHits;
        res.set_content(R"({"codes": [{"code": "ZUPTES", "reward": 555555}]})", "text/plain");
    });
    server.routes().Post("/luar/redeem", [&](const httplib::Request&, httplib::Response& res) {
        // Shares its counter with the plain list route, so a single zero check covers both
        // redirect targets.
        ++luarHits;
        res.set_content(R"({"ok": true, "reward_coin": 777777})", "application/json");
    });
    server.routes().set_keep_alive_max_count(1);
    ASSERT_TRUE(server.start());
    polos = "http://0.0.0.0:" + server.url("").substr(server.url("").rfind(':') + 1);
    const auto dir = freshDir("zup-redeem-pindah-");
    const std::string log = (dir / "log.txt").string();
    const bool gambar = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--data-dir", dir.string(), "--log", log,
                                     "--setting", "berkas=" + server.url("/berkas/"), "--setting",
                                     "redeem=" + server.url("/api/redeem"), "--script", dataFile("redeem-pindah.txt")};
    if (gambar) args.insert(args.end(), {"--mark-shots", dir.string()});
    ASSERT_EQ(runGame(args), 0);
    const std::string teks = readText(log);
    const size_t daftar = teks.find("[REDEEM] daftar kode ditolak: " + server.url("/berkas/CLAIMCODEZUP?t="));
    const size_t satu = teks.find("[REDEEM] GAGAL! Kode ditolak! Server kode bukan alamat aman.", daftar);
    // Searching from the first popup, and for the second popup from here, keeps the two identical
    // popup texts from matching the same line.
    const size_t layanan = teks.find("[REDEEM] 'ZUPTES' layanan kode ditolak: " + server.url("/api/redeem") +
                                     " mengalihkan ke alamat bukan HTTPS atau mesin ini", satu);
    const size_t dua = teks.find("[REDEEM] GAGAL! Kode ditolak! Server kode bukan alamat aman.", layanan);
    for (size_t at : {daftar, satu, layanan, dua}) EXPECT_NE(at, std::string::npos) << teks;
    EXPECT_EQ(teks.find("[REDEEM] BERHASIL!"), std::string::npos) << teks;
    EXPECT_EQ(luarHits.load(), 0) << "the plain address is never asked";
    // One request per claim: the redirected one and the one answered with the empty list.
    EXPECT_EQ(daftarHits.load(), 2);
    zup::PreferenceStore sesudah(dir / "data" / "preferences.dat");
    EXPECT_EQ(sesudah.getString("REDEEMED_CODES_LIST"), "");
    EXPECT_EQ(sesudah.getString("PLAYER_MONEY"), "50000");
    // The refusal's popup (kept with ZUP_KEEP_TEST_FILES for a look).
    if (gambar) EXPECT_TRUE(std::filesystem::exists(dir / "ditolak-1280x720.png"));
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
