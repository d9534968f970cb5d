// The independence-day event in the running game: its remote file switches it on,
// the autopilot rides free ride's bike portal and finish, and the day's diamonds are paid.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "support/LoopbackServer.h"

using namespace zup::test;

// The server runs inside the test process and the game talks to it over loopback, so the test
// decides what the remote file says and needs no outside network.
TEST(AgustusanRun, ThePortalAndFinishOfTheBikeGamePayTheDaysDiamonds) {
    auto server = std::make_unique<LoopbackServer>();
    // A request without the t parameter gets status 400 and no body, so the active flag reaches
    // the game only through a request that carries it.
    server->routes().Get("/berkas/AGUSTUSAN", [](const httplib::Request& req, httplib::Response& res) {
        if (!req.has_param("t")) {
            res.status = 400;
            return;
        }
        res.set_content(R"({"active": true})", "application/json");
    });
    // The server has to listen before the launch, because its address goes into the berkas setting
    // below.
    ASSERT_TRUE(server->start());
    const auto dir = freshDir("zup-agustusan-");
    const auto teks = dir / "teks.txt";
    int rc = -1;
    const std::string log = runScript("agustusan.txt", dir,
                                      {"--setting", "berkas=" + server->url("/berkas/"), "--size", "640x360",
                                       "--ui-texts", teks.string(), "--screenshot", (dir / "akhir.png").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"🇮🇩 [Agustusan] Event active = True", "🇮🇩 [Agustusan] Award MOTOR: +500 (total 500/5000)"});
    // The claim is stored as the local day, a bar and the day's total, so one award of 500 ends in
    // "|500".
    const std::string hari = zup::DateFormat::format(zup::Clock::current()->localNow(), "yyyy-MM-dd", zup::Culture::invariant());
    zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    EXPECT_EQ(prefs.getString("AGUSTUSAN_MOTOR_CLAIM", ""), hari + "|500");
    EXPECT_EQ(prefs.getInt("AGUSTUSAN_EVENT_ACTIVE", 0), 1);
    EXPECT_EQ(prefs.getInt("GACHA_TOKEN_HOKI", 0), 500);
    EXPECT_NE(readText(teks).find("SELAMAT! +500 DIAMOND!"), std::string::npos) << readText(teks);
    // Setting ZUP_KEEP_TEST_FILES to any value, even an empty one, keeps the folder for
    // inspection.
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
