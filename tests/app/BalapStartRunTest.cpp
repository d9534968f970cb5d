// The race start in the running game, from the splash with a fixed 3 s flag delay: a perfect
// start held into the green and a wheel-spin held to the top, each to the paid finish and
// each also cut 0.3 s after GO for its start text; the launch meter in the countdown and the
// progress bar 5 s into the race as screenshots. The runs go side by side.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BalapJalan.h"
#include "GameRun.h"
#include "app/AppSettings.h"
#include "game/race/BalapDirektur.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

using Jalan = BalapJalan;

// The needle at GO from "GO · jarum 0.73 (...".
float jarumGO(const std::string& log) {
    const size_t p = log.find("GO · jarum ");
    return p == std::string::npos ? -1 : std::stof(log.substr(p + std::string("GO · jarum ").size(), 4));
}

}  // namespace

TEST(BalapStartRun, APerfectStartAndAWheelSpinFromTheLobbyWithTheirTextsPrizesAndScreens) {
    const auto dir = freshDir("zup-balap-start-");
    const std::vector<std::string> aba = {"--setting", "balap.aba=3"};
    auto dengan = [&](std::vector<std::string> v) {
        v.insert(v.begin(), aba.begin(), aba.end());
        return v;
    };
    std::vector<Jalan> runs = {{"balap-start.txt", dengan({}), {}, -1},
                               {"balap-selip.txt", dengan({}), {}, -1},
                               {"balap-start-go.txt", dengan({"--ui-texts", (dir / "start-go.txt").string()}), {}, -1},
                               {"balap-selip-go.txt", dengan({"--ui-texts", (dir / "selip-go.txt").string()}), {}, -1},
                               {"balap-meter.txt", dengan({"--screenshot", (dir / "meter.png").string()}), {}, -1},
                               {"balap-progres.txt", dengan({"--screenshot", (dir / "progres.png").string()}), {}, -1},
                               {"balap-start-ulang.txt", dengan({"--ui-texts", (dir / "ulang.txt").string()}), {}, -1}};
    std::vector<std::thread> threads;
    for (Jalan& r : runs)
        threads.emplace_back([&r, &dir] {
            const auto data = dir / r.script;
            std::filesystem::create_directories(data);
            r.log = runScript(r.script, data, r.extra, &r.status);
        });
    for (auto& t : threads) t.join();
    for (const Jalan& r : runs) {
        EXPECT_EQ(r.status, 0) << r.script;
        EXPECT_TRUE(ada(r.log, "[BalapDirektur] aba-aba tetap 3 dtk (setting)")) << r.script;
        EXPECT_FALSE(ada(r.log, "timed out")) << r.script << r.log;
    }

    const Jalan& start = runs[0];
    expectInOrder(start.log, {"[BalapDirektur] 🛣 baris tengah jalan: jalan 10.3 m, 2 motor",
                              "[BalapDirektur] 🏁 garis finish GarisFinish di ", "[BalapDirektur] 🛣 lintasan ",
                              "node dipusatkan 15/15", "[BalapDirektur] 🏁 Tahap → HitungMundur", "bendera turun 3.0 dtk lagi",
                              "[BalapDirektur] GO · jarum ", "[BalapDirektur] 🏁 Tahap → Balap",
                              "PLAYER FINISH! Menampilkan UI...", "Start sempurna +10%"});
    const float jarum = jarumGO(start.log);
    EXPECT_GE(jarum, 0.62f);
    EXPECT_LE(jarum, 0.82f);
    EXPECT_NEAR(jarumGO(runs[1].log), 1.0f, 1e-3f);

    // Prizes against the cut runs of the same start, which paid nothing.
    const auto data = [&](const char* s) { return dir / s; };
    // One AI rider races too: each prize is the player's place's, a perfect start adds 10 %.
    const int tempatStart = tempatPemain(start.log), tempatSelip = tempatPemain(runs[1].log);
    ASSERT_GE(tempatStart, 1) << start.log;
    ASSERT_GE(tempatSelip, 1) << runs[1].log;
    EXPECT_EQ(koin(data("balap-start.txt")) - koin(data("balap-start-go.txt")), hadiahTempat(tempatStart) * 11 / 10);
    EXPECT_EQ(koin(data("balap-selip.txt")) - koin(data("balap-selip-go.txt")), hadiahTempat(tempatSelip));
    for (const auto& [s, tempat] : {std::pair{"balap-start.txt", tempatStart}, std::pair{"balap-selip.txt", tempatSelip}}) {
        EXPECT_GT(prefsOf(data(s)).getFloat("BALAP_REKOR_SCENEGAMEPLAY", 0), 0.0f) << s;
        const std::string menang = prefsOf(data(s)).getString("BALAP_MENANG_SCENEGAMEPLAY", "");
        if (tempat != 1) {
            EXPECT_EQ(menang, "") << s;
            continue;
        }
        ASSERT_EQ(menang.size(), 10u) << menang;
        EXPECT_EQ(menang.substr(8), "|1");
        for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(menang[i]))) << menang;
    }

    // The start texts are screen texts, not log lines.
    EXPECT_EQ(shownText(shownTexts(dir / "start-go.txt"), "TeksStart"), "START SEMPURNA!");
    EXPECT_EQ(shownText(shownTexts(dir / "selip-go.txt"), "TeksStart"), "BAN SELIP!");
    EXPECT_FALSE(ada(start.log, "START SEMPURNA!"));
    // Restarted as the verdict shows, the next start screen begins without it.
    const Jalan& ulang = runs[6];
    expectInOrder(ulang.log, {"[BalapDirektur] GO · jarum ", "[BalapDirektur] 🔁 ulang cepat", "[BalapDirektur] 🏁 Tahap → LayarStart"});
    EXPECT_GE(jarumGO(ulang.log), 0.62f) << "a perfect start, so a verdict was shown";
    EXPECT_LE(jarumGO(ulang.log), 0.82f);
    EXPECT_EQ(shownText(shownTexts(dir / "ulang.txt"), "TeksStart"), "");
    // The crowd keeps to the sides of the road the grid stands across, first start and restart alike.
    for (const Jalan& r : runs) {
        const std::string tepi = "dari tepi jalan";
        const size_t at = r.log.find(" m " + tepi);
        ASSERT_NE(at, std::string::npos) << r.script;
        const size_t awal = r.log.rfind("terdekat ", at);
        ASSERT_NE(awal, std::string::npos) << r.script;
        EXPECT_GE(std::stof(r.log.substr(awal + 9, at - awal - 9)), 0.0f) << r.script;
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "meter.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "progres.png"));
}

TEST(BalapStartRun, TheFlagDelaySettingTakesSecondsAboveZeroOnly) {
    std::string error;
    for (const char* v : {"0", "-1", "abc", "3s", "nan", "61"}) {
        EXPECT_FALSE(zup::applySetting("balap.aba", v, error)) << v;
        EXPECT_NE(error.find("balap.aba"), std::string::npos);
    }
    EXPECT_TRUE(zup::applySetting("balap.aba", "2.5", error)) << error;
    EXPECT_TRUE(zup::applySetting("balap.aba", "3", error)) << error;
    EXPECT_EQ(zup::game::BalapDirektur::AbaTetap, 3.0f);
    zup::game::BalapDirektur::AbaTetap = -1;
}
