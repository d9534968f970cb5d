// The four-rider city race in the running game, from the splash: four AI clones on the grid,
// matched at GO, riding the circuit to the finish under roster or list names; and the grid on
// the start screen as a screenshot. The runs go side by side.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BalapJalan.h"
#include "GameRun.h"
#include "app/AppSettings.h"
#include "game/race/BalapDirektur.h"

using namespace zup::test;

namespace {

// The line of the log that holds s, or empty.
std::string baris(const std::string& log, const std::string& s) {
    const size_t p = log.find(s);
    if (p == std::string::npos) return "";
    const size_t a = log.rfind('\n', p), b = log.find('\n', p);
    return log.substr(a == std::string::npos ? 0 : a + 1,
                      (b == std::string::npos ? log.size() : b) - (a == std::string::npos ? 0 : a + 1));
}

// Every racer name of "[RACE] {name} Finish di Posisi {n}" lines, in order.
std::vector<std::string> finisher(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string l; std::getline(in, l);) {
        const size_t a = l.find("[RACE] "), b = l.find(" Finish di Posisi ");
        if (a == std::string::npos || b == std::string::npos || b < a + 7) continue;
        out.push_back(l.substr(a + 7, b - a - 7));
    }
    return out;
}

// The profile names of the "🧬 AI {i}: {template} · {profile} · ..." lines.
std::set<std::string> namaProfil(const std::string& log) {
    std::set<std::string> out;
    std::istringstream in(log);
    const std::string titik = " · ";
    for (std::string l; std::getline(in, l);) {
        if (l.find("🧬 AI ") == std::string::npos) continue;
        const size_t a = l.find(titik);
        const size_t b = a == std::string::npos ? a : l.find(titik, a + titik.size());
        if (b != std::string::npos) out.insert(l.substr(a + titik.size(), b - a - titik.size()));
    }
    return out;
}

}  // namespace

TEST(Balap4LawanRun, FourClonedRidersRaceTheCityCircuitToTheFinishUnderTheirNames) {
    const auto dir = freshDir("zup-balap-4-");
    std::vector<BalapJalan> runs = {{"balap-4-lawan.txt", {}, {}, -1},
                                    {"balap-4-lawan-grid.txt", {"--screenshot", (dir / "grid.png").string()}, {}, -1}};
    std::vector<std::thread> threads;
    for (BalapJalan& r : runs)
        threads.emplace_back([&r, &dir] {
            const auto data = dir / r.script;
            std::filesystem::create_directories(data);
            r.log = runScript(r.script, data, r.extra, &r.status);
        });
    for (auto& t : threads) t.join();
    for (const BalapJalan& r : runs) {
        EXPECT_EQ(r.status, 0) << r.script;
        EXPECT_FALSE(ada(r.log, "timed out")) << r.script << r.log;
        EXPECT_FALSE(ada(r.log, "[KlonAman] ⚠")) << r.script;
    }

    const std::string& log = runs[0].log;
    expectInOrder(log, {"🏁 SETUP MODE: Race1v4", "[BalapDirektur] 🧬 AI 1: ", "[BalapDirektur] 🧬 AI 2: ",
                        "[BalapDirektur] 🧬 AI 3: ", "[BalapDirektur] 🧬 AI 4: ", "[BalapDirektur] 🛣 lintasan ",
                        "[BalapDirektur] 🏁 Tahap → LayarStart", "[BalapDirektur] 🤖 AI jalan · puncak pemain ",
                        "[BalapDirektur] 🏁 Tahap → Balap", "PLAYER FINISH! Menampilkan UI..."});
    EXPECT_FALSE(ada(log, "tidak ada prefab motor untuk AI"));

    // Five lanes on the path: the player's and four AI's.
    const std::string lajur = baris(log, "[BalapDirektur] 🛣 lintasan ");
    const std::string daftar = lajur.substr(lajur.find("lajur:") + 6);
    int p = 0, ai = 0;
    std::istringstream in(daftar);
    for (std::string w; in >> w;) {
        p += w == "P";
        ai += w == "AI";
    }
    EXPECT_EQ(p, 1) << lajur;
    EXPECT_EQ(ai, 4) << lajur;

    // Everyone finished: the player once, four AI under a roster name or one of the list.
    const std::vector<std::string> semua = finisher(log);
    std::set<std::string> boleh = namaProfil(log);
    boleh.erase("-");
    EXPECT_FALSE(boleh.empty()) << "the roster gave no profile";
    for (const char* n : zup::game::BalapDirektur::NAMA) boleh.insert(n);
    int pemain = 0, lawan = 0;
    std::set<std::string> beda;
    for (const std::string& n : semua) {
        if (n == "Player") {
            ++pemain;
            continue;
        }
        ++lawan;
        beda.insert(n);
        EXPECT_TRUE(boleh.count(n)) << n;
    }
    EXPECT_EQ(pemain, 1) << log;
    EXPECT_EQ(lawan, 4) << log;
    EXPECT_EQ(beda.size(), 4u);
    const int tempat = tempatPemain(log);
    EXPECT_GE(tempat, 1);
    EXPECT_LE(tempat, 5);

    EXPECT_TRUE(ada(runs[1].log, "[BalapDirektur] 🧬 AI 4: "));
    EXPECT_TRUE(std::filesystem::exists(dir / "grid.png"));
}

TEST(Balap4LawanRun, TheAILogSettingTakesZeroOrOneOnly) {
    std::string error;
    for (const char* v : {"", "2", "yes", "01", "-1"}) {
        EXPECT_FALSE(zup::applySetting("balap.logai", v, error)) << v;
        EXPECT_NE(error.find("balap.logai"), std::string::npos);
    }
    EXPECT_TRUE(zup::applySetting("balap.logai", "1", error)) << error;
    EXPECT_TRUE(zup::game::BalapDirektur::logAI);
    EXPECT_TRUE(zup::applySetting("balap.logai", "0", error)) << error;
    EXPECT_FALSE(zup::game::BalapDirektur::logAI);
}
