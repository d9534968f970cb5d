// The dyno room as a player meets it: the DYNO door under the studio's in the
// lobby's column, the room round the bike, a drag and the wheel, and Escape
// back to a lobby that shows exactly what it showed before.

#include <gtest/gtest.h>

#include "GameRun.h"

#include <cstdlib>
#include <filesystem>

#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

zup::PreferenceStore toko(const std::filesystem::path& data) {
    return zup::PreferenceStore(zup::AppFolders(data.string()).folderPath(zup::AppFolder::Data) / "preferences.dat");
}

// Coins to buy an engine part with.
void modal(const std::filesystem::path& data) {
    zup::PreferenceStore store(zup::AppFolders(data.string()).folderPath(zup::AppFolder::Data) / "preferences.dat");
    store.setString("PLAYER_MONEY", "1000000");
    ASSERT_TRUE(store.save());
}

// The run's log, every tap having found its object.
std::string jalankan(const std::string& script, const std::filesystem::path& dir, std::vector<std::string> lagi = {}) {
    const std::string log = (dir / (script + ".log")).string();
    std::vector<std::string> args{"--headless", "--fixed-dt", "0.02", "--script", dataFile(script), "--log", log,
                                  "--data-dir", (dir / (script + "-data")).string()};
    args.insert(args.end(), lagi.begin(), lagi.end());
    EXPECT_EQ(runGame(args), 0) << script;
    const std::string text = readText(log);
    EXPECT_EQ(text.find("[InputScript]"), std::string::npos) << script << ": every tap found its object\n" << text;
    return text;
}

}  // namespace

TEST(DynoRun, TheDoorOpensTheRoomAndEscapeBringsTheLobbyBack) {
    const auto dir = freshDir("zup-dyno-");
    const std::string text = jalankan("dyno-masuk.txt", dir, {"--ui-texts", (dir / "sesudah.txt").string()});
    size_t at = 0;
    for (const char* line : {"[StudioLobi] pintu STUDIO dipasang di bawah BtnBukaMobil (jarak ",
                             "[Dyno] pintu DYNO dipasang di bawah STUDIO (jarak ", "[Dyno] masuk: motor BEAT, rpm idle",
                             ", grafik HD lobi (tingkat ", "[Dyno] keluar dimulai", "[Dyno] keluar: garasi dipulihkan"}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find(" ⚠️ tepi bawah"), std::string::npos) << "the door fits above the screen's edge";
    EXPECT_EQ(text.find("masuk gagal"), std::string::npos);
    // Nothing plays the game's music in the lobby, so nothing is paused.
    EXPECT_EQ(text.find("[Dyno] musik game"), std::string::npos);

    // The lobby's texts after the visit are those before it.
    jalankan("dyno-lobi.txt", dir, {"--ui-texts", (dir / "sebelum.txt").string()});
    EXPECT_EQ(readText(dir / "sesudah.txt"), readText(dir / "sebelum.txt"));

    // Inside the room: its buttons and hint, and a picture of the bike on the rollers.
    const auto shot = dir / "ruang.png";
    jalankan("dyno-masuk-ruang.txt", dir, {"--ui-texts", (dir / "ruang.txt").string(), "--screenshot", shot.string()});
    const std::string ruang = readText(dir / "ruang.txt");
    // The computer's panel waits behind its signboard; the room's own buttons and both boards show.
    for (const char* t : {"UIDyno/Geber/Label\tGEBER", "UIDyno/Keluar/Label\tKELUAR",
                          "UIDyno/TulisanRuang/Papan_Racik/Kotak/Teks\tRACIK",
                          "UIDyno/TulisanRuang/Papan_SetelDyno/Kotak/Teks\tKAMU BELUM RACIK"})
        EXPECT_NE(ruang.find(t), std::string::npos) << t << "\n" << ruang;
    EXPECT_EQ(ruang.find("LobiBar/BtnBukaModif"), std::string::npos) << "the lobby's menus are hidden\n" << ruang;
    if (std::filesystem::exists(shot)) EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

TEST(DynoRun, GeberHoldsTheLimiterAndTheAutomaticThrottleBlowsTheEngine) {
    const auto dir = freshDir("zup-dyno-geber-");
    const std::string text = jalankan("dyno-geber.txt", dir);
    size_t at = 0;
    for (const char* line : {"genggaman cadangan", "[Dyno] 🧍 karakter jalan ke motor (sisi kiri", "[Dyno] tarikan: mesin Sehat",
                             "[Dyno] gas ditahan di limiter 2.", "[Dyno] tarikan: mesin Sehat",
                             "[ENGINE] Motor BEAT overheat = ", "[Dyno] 🔥 BEAT JEBOL di dyno", "(otomatis)"}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("[Dyno] karakter kelamaan jalan"), std::string::npos) << "the rider reached the bike";
    EXPECT_EQ(text.find("[Script] wait for"), std::string::npos) << "the engine blew in time";
    // The blown engine is kept: saved, and back in the room GEBER starts no pull.
    const std::string data = (dir / "dyno-geber.txt-data").string();
    {
        zup::PreferenceStore store(zup::AppFolders(data).folderPath(zup::AppFolder::Data) / "preferences.dat");
        EXPECT_EQ(store.getInt("ENGINE_OVERHEAT_BEAT", 0), 1);
    }
    const std::string log = (dir / "lagi.log").string();
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script", dataFile("dyno-geber-lagi.txt"), "--log", log,
                       "--data-dir", data, "--ui-texts", (dir / "lagi.txt").string()}),
              0);
    // The computer's message sits in its hidden panel; the engine warning still reports the blown engine.
    EXPECT_EQ(readText(log).find("[Dyno] tarikan"), std::string::npos) << "no pull on a blown engine";
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

// Held at the limiter: the rider stands at the bars and the exhaust smokes (the picture is the
// frame GEBER is let go, with the flame's flash).
TEST(DynoRun, TheRiderHoldsTheBarsWhileTheExhaustSmokes) {
    const auto dir = freshDir("zup-dyno-foto-");
    const auto shot = dir / "geber.png";
    const std::string text = jalankan("dyno-geber-foto.txt", dir, {"--screenshot", shot.string()});
    size_t at = 0;
    for (const char* line : {"[Dyno] masuk: motor BEAT", "[Dyno] 🧍 karakter jalan ke motor (sisi kiri", "[Dyno] 🤲 jangkau tangan: ",
                             "[Dyno] tarikan: mesin Sehat", "[Dyno] gas ditahan di limiter 1."}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("efek partikel mati"), std::string::npos);
    if (std::filesystem::exists(shot)) EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

TEST(DynoRun, TheComputerPullsComparesAndSavesTheTuneForRaces) {
    const auto dir = freshDir("zup-dyno-setel-");
    const auto data = dir / "dyno-setel.txt-data";
    modal(data);
    const auto shot = dir / "setel.png";
    const std::string text =
        jalankan("dyno-setel.txt", dir, {"--ui-texts", (dir / "setel.txt").string(), "--screenshot", shot.string()});
    size_t at = 0;
    for (const char* line : {"[DynoSetelan] tarik #1 BEAT: P40 J3 M112 30° pabrik=False",
                             "[DynoSetelan] tarik #2 BEAT: P40 J3 M116 30°", "[DynoSetelan] simpan BEAT: P40 J3 M116 30° → nilai "}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }
    const std::string ui = readText(dir / "setel.txt");
    for (const char* t : {"TARIKAN SESI INI", "2/5 · nilai setelan", "Mekanik:", "PEMBANDING", "DISETEL · "})
        EXPECT_NE(ui.find(t), std::string::npos) << t << "\n" << ui;
    {
        zup::PreferenceStore store = toko(data);
        EXPECT_TRUE(store.hasKey("DYNO_BEAT"));
        EXPECT_EQ(store.getInt("DYNO_PANDUAN_DILIHAT", 0), 1);
        EXPECT_TRUE(store.hasKey("ZUP_DYNOGAGAL_BEAT"));
    }
    if (std::filesystem::exists(shot)) EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

namespace {

// The top speed the last bike spawned with, from "[ENGINE] Motor BEAT: maxSpeed a → b, ..."; -1 without one.
int topSpeedTerakhir(const std::string& log) {
    const std::string awal = "[ENGINE] Motor BEAT: maxSpeed ";
    const size_t at = log.rfind(awal);
    if (at == std::string::npos) return -1;
    const size_t panah = log.find("\xE2\x86\x92 ", at);
    if (panah == std::string::npos) return -1;
    return std::atoi(log.c_str() + panah + 4);
}

}  // namespace

// Three best parts fitted: the race's top speed before the dyno (the parts' bonus only partly out,
// the recipe never tuned), then SETEL DYNO, the knobs set to the mixture and timing the first pull
// asked for, SIMPAN, and the same race again starts the bike faster.
TEST(DynoRun, ASavedTuneRaisesTheRacesTopSpeed) {
    const auto dir = freshDir("zup-dyno-balap-");
    const auto data = dir / "data";
    {
        zup::PreferenceStore store = toko(data);
        store.setString("PLAYER_MONEY", "2000000");
        ASSERT_TRUE(store.save());
    }
    auto jalan = [&](const std::string& script) {
        const std::string log = (dir / (script + ".log")).string();
        EXPECT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script", dataFile(script), "--log", log, "--data-dir",
                           data.string()}),
                  0)
            << script;
        const std::string text = readText(log);
        EXPECT_EQ(text.find("[InputScript]"), std::string::npos) << script << ": every tap found its object\n" << text;
        EXPECT_EQ(text.find("[Script] wait for"), std::string::npos) << script << "\n" << text;
        return text;
    };
    const std::string awal = jalan("dyno-balap-awal.txt");
    EXPECT_NE(awal.find("[BalapDirektur] \xF0\x9F\x8F\x81 Tahap \xE2\x86\x92 LayarStart"), std::string::npos) << awal;
    const int sebelum = topSpeedTerakhir(awal);
    // The data folder as it was before SIMPAN.
    const auto salinan = dir / "sebelum";
    std::filesystem::copy(data, salinan, std::filesystem::copy_options::recursive);

    const std::string setel = jalan("dyno-balap-setel.txt");
    size_t at = 0;
    for (const char* line :
         {"[DynoSetelan] tarik #1 BEAT: P40 J3 M112 30\xC2\xB0 pabrik=False", "[DynoSetelan] tarik #2 BEAT: P48 J3 M128 35\xC2\xB0",
          "[DynoSetelan] simpan BEAT: P48 J3 M128 35\xC2\xB0 \xE2\x86\x92 nilai 100", "[Dyno] keluar: garasi dipulihkan",
          "[BalapDirektur] \xF0\x9F\x8F\x81 Tahap \xE2\x86\x92 LayarStart"}) {
        const size_t found = setel.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << setel;
        at = found;
    }
    // The race after the room: the bike it spawned.
    const int sesudah = topSpeedTerakhir(setel.substr(setel.find("[Dyno] keluar: garasi dipulihkan")));
    EXPECT_GT(sebelum, 80) << "good parts start the bike above the standard 80 km/h\n" << awal;
    EXPECT_GT(sesudah, sebelum) << "the saved tune raises the race's top speed\n" << setel;
    // The stored tune is no longer the untouched record the first purchase left.
    EXPECT_NE(toko(data).getString("DYNO_BEAT"), toko(salinan).getString("DYNO_BEAT"));
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

TEST(DynoRun, FiveFailedPullsStartTheCooldownAndAWatchedAdvertEndsIt) {
    const auto dir = freshDir("zup-dyno-jeda-");
    const auto data = dir / "dyno-jeda.txt-data";
    modal(data);
    const std::string text = jalankan("dyno-jeda.txt", dir, {"--ui-texts", (dir / "jeda.txt").string()});
    EXPECT_NE(text.find("[DynoSetelan] tarik #5 BEAT: P40 J3 M112 30°"), std::string::npos) << text;
    EXPECT_NE(text.find("[DynoSetelan] ⏳ BEAT 5x gagal → jeda 120 dtk"), std::string::npos) << text;
    EXPECT_NE(readText(dir / "jeda.txt").find("NONTON IKLAN"), std::string::npos) << readText(dir / "jeda.txt");
    {
        zup::PreferenceStore store = toko(data);
        EXPECT_TRUE(store.hasKey("ZUP_DYNOJEDA_BEAT"));
    }
    // Back in the room after the run: the cooldown survived. An advert closed early, or one whose
    // answer never comes, leaves it running.
    struct Gagal {
        const char* hasil;
        const char* teks;
    };
    for (const Gagal& g : {Gagal{"skipped", "Iklan belum selesai ditonton."}, Gagal{"lost", "NONTON IKLAN"}}) {
        const std::string nama = std::string("iklan-") + g.hasil;
        ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script", dataFile("dyno-jeda-iklan.txt"), "--log",
                           (dir / (nama + ".log")).string(), "--data-dir", data.string(), "--setting",
                           std::string("iklan.rewarded=") + g.hasil, "--ui-texts", (dir / (nama + ".txt")).string()}),
                  0);
        EXPECT_NE(readText(dir / (nama + ".txt")).find(g.teks), std::string::npos) << g.hasil;
        zup::PreferenceStore store = toko(data);
        EXPECT_TRUE(store.hasKey("ZUP_DYNOJEDA_BEAT")) << g.hasil;
    }
    // Watched to the end, it ends the rest.
    const std::string log = (dir / "iklan.log").string();
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script", dataFile("dyno-jeda-iklan.txt"), "--log", log,
                       "--data-dir", data.string(), "--setting", "iklan.rewarded=watched", "--ui-texts",
                       (dir / "iklan.txt").string()}),
              0);
    EXPECT_EQ(readText(log).find("[InputScript]"), std::string::npos) << readText(log);
    EXPECT_EQ(readText(log).find("[DynoSetelan] tarik"), std::string::npos) << "the tap offers the advert, no pull";
    EXPECT_NE(readText(dir / "iklan.txt").find("Iklan selesai, boleh TARIK lagi."), std::string::npos)
        << readText(dir / "iklan.txt");
    {
        zup::PreferenceStore store = toko(data);
        EXPECT_FALSE(store.hasKey("ZUP_DYNOJEDA_BEAT"));
        EXPECT_EQ(store.getInt("ZUP_DYNOGAGAL_BEAT", -1), 0);
    }
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

TEST(DynoRun, LihatMotorLeavesTheHeaderTheStripAndTheKnobs) {
    const auto dir = freshDir("zup-dyno-lihat-");
    modal(dir / "dyno-lihat.txt-data");
    const auto shot = dir / "lihat.png";
    jalankan("dyno-lihat.txt", dir, {"--ui-texts", (dir / "lihat.txt").string(), "--screenshot", shot.string()});
    const std::string ui = readText(dir / "lihat.txt");
    for (const char* t : {"KomputerDyno/Kepala/LihatMotor/Teks\tLAYAR PENUH", "KomputerDyno/Ringkas/Hasil/Teks\tBelum ada tarikan",
                          "KomputerDyno/Tarik/Utama/Teks\tTARIK"})
        EXPECT_NE(ui.find(t), std::string::npos) << t << "\n" << ui;
    EXPECT_EQ(ui.find("KomputerDyno/Grafik/"), std::string::npos) << "the graph is hidden\n" << ui;
    if (std::filesystem::exists(shot)) EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

TEST(DynoRun, TappingTheMonitorFliesTheCameraToItAndEscapeStepsBack) {
    const auto dir = freshDir("zup-dyno-layar-");
    const std::string text = jalankan("dyno-layar.txt", dir);
    size_t at = 0;
    for (const char* line : {"[Dyno] layar 0 diketuk \xE2\x86\x92 kamera mendekat", "[Dyno] kembali dari layar 0",
                             "[Dyno] keluar: garasi dipulihkan"}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }
    const auto shot = dir / "layar.png";
    jalankan("dyno-layar-fokus.txt", dir, {"--ui-texts", (dir / "layar.txt").string(), "--screenshot", shot.string()});
    const std::string ui = readText(dir / "layar.txt");
    EXPECT_NE(ui.find("UIDyno/Kembali/Label\tKEMBALI"), std::string::npos) << ui;
    // Focused on a screen, the boards keep out of the way.
    EXPECT_EQ(ui.find("TulisanRuang/Papan_Racik"), std::string::npos) << ui;
    if (std::filesystem::exists(shot)) EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

namespace {

// A good engine part owned and fitted on BEAT, through the engine model's own keys.
void coilDual(const std::filesystem::path& data) {
    zup::PreferenceStore store = toko(data);
    store.setString("ENGINE_BEAT_Coil", "COIL_DUAL");
    store.setInt("OWNED_BEAT_COIL_DUAL", 1);
    ASSERT_TRUE(store.save());
}

}  // namespace

TEST(DynoRun, TheSpeedTestTimesARunOnTheCityStraightAndReturnsToTheComputer) {
    const auto dir = freshDir("zup-dyno-tesspeed-");
    const auto data = dir / "dyno-tes-speed.txt-data";
    coilDual(data);
    const std::string text = jalankan("dyno-tes-speed.txt", dir,
                                      {"--ui-texts", (dir / "akhir.txt").string(), "--check-ui", "--mark-shots",
                                       (dir / "tanda").string()});
    // The strip over the riding HUD, mid-run and after it: labels whole, controls apart, at three sizes.
    for (const char* tanda : {"tahan", "sesudah"})
        for (const char* ukuran : {"960x540", "1280x720", "1920x1080"})
            EXPECT_NE(text.find(std::string("[UiCheck] ") + tanda + " " + ukuran + ": 0 faults"), std::string::npos)
                << tanda << " " << ukuran;
    size_t at = 0;
    for (const char* line : {"[Dyno] tulisan ruangan diketuk: SETEL DYNO", "[TesSpeed] mulai \xE2\x86\x92 SceneGameplayBandung",
                             "[Scene] loaded SceneGameplayBandung", "[Scene] loaded SCENEBARU", "[Dyno] masuk: motor BEAT"}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("[ENGINE] Motor BEAT overheat"), std::string::npos) << "no healthy engine blows on the test";
    // The map's light traffic is switched off before it starts: no vehicle on the straight.
    EXPECT_EQ(text.find("[LiteTrafficManager] READY"), std::string::npos) << text;
    EXPECT_EQ(text.find("[LiteTrafficManager] Spawn"), std::string::npos) << text;
    // The bike was set down on the straight's start, and ULANG put it back there.
    EXPECT_NE(text.find("bike at (-830.0, -60.0)"), std::string::npos) << text;
    EXPECT_EQ(text.find("[Script] wait for"), std::string::npos) << text;
    // Back in the lobby, the dyno opened straight at the computer (compact, as the room forces it).
    const std::string akhir = readText(dir / "akhir.txt");
    for (const char* t : {"UIDyno/KomputerDyno/Kepala/Keluar/Teks\tTUTUP", "UIDyno/KomputerDyno/Kepala/TesSpeed/Teks\tTES SPEED"})
        EXPECT_NE(akhir.find(t), std::string::npos) << t << "\n" << akhir;
    EXPECT_EQ(akhir.find("UITesSpeed"), std::string::npos) << "the strip is gone with the map";

    // Halfway through a run: the strip's raw texts.
    const auto dir2 = dir / "tahan";
    std::filesystem::create_directories(dir2);
    coilDual(dir2 / "dyno-tes-speed-tahan.txt-data");
    const auto shot = dir2 / "tahan.png";
    jalankan("dyno-tes-speed-tahan.txt", dir2, {"--ui-texts", (dir2 / "tahan.txt").string(), "--screenshot", shot.string()});
    const std::string ui = readText(dir2 / "tahan.txt");
    for (const char* t : {"<color=#FFB80D>TES SPEED</color> \xC2\xB7 BEAT", "<size=60%> dtk</size>", " km/j\n",
                          "sisa lintasan"})
        EXPECT_NE(ui.find(t), std::string::npos) << t << "\n" << ui;
    if (std::filesystem::exists(shot)) EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
