// Offline races in the running game, from the splash: the city race from the lobby row through
// the start screen, the flag start and GO to the finish with its prize paid into the wallet, the
// pause panel, leaving a paused race for the garage and free ride after it, and the start screen
// as it looks. The runs go side by side to keep the test short.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "BalapJalan.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

TEST(BalapRun, TheCityRaceRunsFromTheLobbyToThePaidFinishPausesAndLeavesForTheGarage) {
    const auto dir = freshDir("zup-balap-");
    std::vector<BalapJalan> runs = {{"balap-kota.txt", {}, {}, -1},
                             {"balap-jeda.txt", {"--ui-texts", (dir / "jeda-teks.txt").string()}, {}, -1},
                             {"balap-garasi.txt", {}, {}, -1},
                             {"balap-layar.txt", {"--screenshot", (dir / "layar.png").string()}, {}, -1}};
    std::vector<std::thread> threads;
    for (BalapJalan& r : runs)
        threads.emplace_back([&r, &dir] {
            const auto data = dir / r.script;
            std::filesystem::create_directories(data);
            r.log = runScript(r.script, data, r.extra, &r.status);
        });
    for (auto& t : threads) t.join();
    for (const BalapJalan& r : runs) EXPECT_EQ(r.status, 0) << r.script;

    const BalapJalan& kota = runs[0];
    expectInOrder(kota.log, {"🏁 SETUP MODE: Race1v1", "[BalapDirektur] 🏁 Tahap → Persiapan",
                             "[BalapDirektur] 🏁 Tahap → LayarStart", "[BalapDirektur] 🏁 Tahap → HitungMundur",
                             "[BalapDirektur] 🏁 aba-aba: bendera turun", "[BalapDirektur] 🏁 Tahap → Balap",
                             ">>> VALID: PLAYER FINISH! <<< (", "[RACE] Player Finish di Posisi ", "PLAYER FINISH! Menampilkan UI...",
                             "💰 [RACE] Duit ditambahkan lewat EconomyManager", "[BalapDirektur] 🏁 Tahap → Finish",
                             "[BalapDirektur] 🏁 Tahap → Hasil"});
    // One AI rider races too: the prize is the player's place's.
    const int tempat = tempatPemain(kota.log);
    ASSERT_GE(tempat, 1) << kota.log;
    ASSERT_LE(tempat, 2);
    const auto dataKota = dir / "balap-kota.txt";
    EXPECT_EQ(prefsOf(dataKota).getInt("BALAP_TIP_N", 0), 1);
    // The garage run crossed the lobby as the race did and paid nothing: a fresh wallet.
    const auto dataGarasi = dir / "balap-garasi.txt";
    EXPECT_EQ(koin(dataKota) - koin(dataGarasi), hadiahTempat(tempat));
    EXPECT_EQ(prefsOf(dataKota).getString("BALAP_MENANG_SCENEGAMEPLAY", "").empty(), tempat != 1);

    // Pause panel up, pause button gone.
    const auto teks = shownTexts(dir / "jeda-teks.txt");
    for (const char* t : {"JEDA", "LANJUT", "ULANG", "GARASI"}) {
        bool dilihat = false;
        for (const ShownText& s : teks) dilihat = dilihat || s.text == t;
        EXPECT_TRUE(dilihat) << t;
    }
    for (const ShownText& s : teks) EXPECT_NE(s.text, "II") << s.path;

    const BalapJalan& garasi = runs[2];
    expectInOrder(garasi.log, {"[BalapDirektur] 🏁 Tahap → Balap", "[Scene] loaded SCENEBARU", "[Scene] loaded SCENEGAMEPLAY"});
    EXPECT_FALSE(ada(garasi.log, "timed out")) << garasi.log;

    const BalapJalan& layar = runs[3];
    EXPECT_TRUE(ada(layar.log, "[BalapDirektur] 🏁 Tahap → LayarStart"));
    EXPECT_TRUE(std::filesystem::exists(dir / "layar.png"));

    // A second race on the same phone shows the launch tip once more.
    int rc = -1;
    const std::string lagi = runScript("balap-kota.txt", dataKota, {}, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(ada(lagi, "PLAYER FINISH! Menampilkan UI...")) << lagi;
    EXPECT_EQ(prefsOf(dataKota).getInt("BALAP_TIP_N", 0), 2);
}
