// The cloud save in the running game against a real zup-cloud-server: one
// upload when the player presses play, the restore on another phone, the
// switch to another account's copy with a local backup, a store that is gone,
// and uploads that did not reach the store being sent later.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <regex>
#include <thread>

#include "GameRun.h"
#include "game/account/SaveData.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/CloudServerProcess.h"

namespace zup::test {
namespace {

bool ada(const std::string& log, const std::string& teks) { return log.find(teks) != std::string::npos; }

// The latest committed bytes of an account's saved game, read from the store's database.
std::string simpananServer(const std::filesystem::path& db, const std::string& akun) {
    sqlite3* h = nullptr;
    std::string out;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT data FROM saved_games WHERE account=? AND name='Mavun_Sultan_Backup' "
                              "ORDER BY version DESC LIMIT 1",
                           -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, akun.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            out.assign(static_cast<const char*>(sqlite3_column_blob(st, 0)), size_t(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

std::vector<std::string> pengaturan(const std::string& url, const std::string& akun, std::vector<std::string> lagi = {}) {
    std::vector<std::string> a = {"--pace", "--setting", "cloud=" + url, "--setting", "gamesvc.akun=" + akun,
                                  "--setting", "gamesvc.masuk=sukses"};
    a.insert(a.end(), lagi.begin(), lagi.end());
    return a;
}

// The link code the account popup shows on a phone already on the account ("HP LAIN").
std::string kodeTautan(const std::string& url, const std::filesystem::path& hp, const std::string& akun) {
    const auto teks = hp / "teks-kode.txt";
    int rc = -1;
    runScript("akun-kode.txt", hp, pengaturan(url, akun, {"--ui-texts", teks.string()}), &rc);
    std::smatch m;
    const std::string layar = readText(teks);
    if (rc != 0 || !std::regex_search(layar, m, std::regex("[A-Z2-9]{4}-[A-Z2-9]{4}"))) return {};
    return m.str();
}

std::string uang(const std::filesystem::path& dir) {
    PreferenceStore store(dir / "data" / "preferences.dat");
    return store.getString("PLAYER_MONEY");
}

bool punyaPipa(const std::string& simpanan) {
    auto rekam = game::SaveData::FromJson(simpanan);
    return rekam && std::find(rekam->ownedIDs.begin(), rekam->ownedIDs.end(), "OWNED_BEAT_EXHAUSTPIPE_RACING") !=
                        rekam->ownedIDs.end();
}

// The account's first copy, made on a fresh phone by one free ride.
void salinanPertama(CloudServerProcess& server, const std::filesystem::path& db, const std::filesystem::path& hp) {
    int rc = -1;
    const std::string log = runScript("cloud-main.txt", hp, pengaturan(server.url(), "A1:Rina"), &rc);
    ASSERT_EQ(rc, 0) << log;
    ASSERT_TRUE(ada(log, "🚀 [SAVE] Data BERHASIL disimpan ke cloud!")) << log;
    ASSERT_FALSE(punyaPipa(simpananServer(db, "A1")));
}

// The same account signing in on a fresh phone, with the link code the first phone shows: the
// lobby shows what the cloud restored.
void ponselKeduaDapatPipa(CloudServerProcess& server, const std::filesystem::path& db, const std::filesystem::path& hp,
                          const std::filesystem::path& hpLain) {
    std::filesystem::create_directories(hpLain);
    const std::string kode = kodeTautan(server.url(), hp, "A1:Rina");
    ASSERT_FALSE(kode.empty());
    int rc = -1;
    const std::string log = runScript("cloud-muat.txt", hpLain,
                                      pengaturan(server.url(), "A1:Rina",
                                                 {"--screenshot", (hpLain / "lobi.png").string(), "--setting",
                                                  "gamesvc.tautan=" + kode}),
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(ada(log, "💎 [APPLY] Progres Sultan Berhasil Dipulihkan! Money: ")) << log;
    EXPECT_TRUE(ada(log, "[Lobby] BEAT di lobi, part modif: ExhaustPipe=EXHAUSTPIPE_RACING")) << log;
    EXPECT_EQ(uang(hpLain), uang(hp));
    EXPECT_TRUE(punyaPipa(simpananServer(db, "A1")));
}

// Five paced runs in a row (each waits out the pause window): its own ctest entry, out of the sanitizer run.
TEST(CloudSaveRun, DISABLED_PlayUploadsAnotherPhoneRestoresAndAnotherAccountSwitchesWithABackup) {
    const auto root = freshDir("zup-cloud-save-");
    const auto db = root / "cloud.db";
    CloudServerProcess server({"--database", db.string()});
    ASSERT_GT(server.port(), 0);
    const auto hp1 = root / "hp1", hp2 = root / "hp2", hp3 = root / "hp3";
    for (const auto& d : {hp1, hp2, hp3}) std::filesystem::create_directories(d);
    int rc = -1;

    // A1 on a fresh phone: the empty saved game read at the splash, the pipe bought, one upload on play.
    const std::string satu = runScript("cloud-simpan.txt", hp1,
                                       pengaturan(server.url(), "A1:Rina", {"--screenshot", (hp1 / "main.png").string()}), &rc);
    ASSERT_EQ(rc, 0) << satu;
    EXPECT_TRUE(ada(satu, "[Splash] masuk sebagai Rina")) << satu;
    EXPECT_TRUE(ada(satu, "📭 [LOAD] File saved game kosong (first time setup).")) << satu;
    EXPECT_TRUE(ada(satu, "🚀 [SAVE] Data BERHASIL disimpan ke cloud!")) << satu;
    const std::string koinA1 = uang(hp1);
    const std::string awanA1 = simpananServer(db, "A1");
    EXPECT_TRUE(ada(awanA1, "BEAT_ExhaustPipe")) << awanA1;
    EXPECT_TRUE(ada(awanA1, "OWNED_BEAT_EXHAUSTPIPE_RACING")) << awanA1;
    auto rekamA1 = game::SaveData::FromJson(awanA1);
    ASSERT_TRUE(rekamA1.has_value());
    EXPECT_EQ(std::to_string(rekamA1->playerMoney), koinA1);

    // Naming the account is not enough: a phone without A1's link code gets nothing of it.
    const auto hp4 = root / "hp4";
    std::filesystem::create_directories(hp4);
    const std::string asing = runScript("cloud-muat.txt", hp4, pengaturan(server.url(), "A1:Rina"), &rc);
    ASSERT_EQ(rc, 0) << asing;
    EXPECT_TRUE(ada(asing, "account A1 is already on another phone")) << asing;
    EXPECT_FALSE(ada(asing, "[APPLY] Progres Sultan Berhasil Dipulihkan")) << asing;
    EXPECT_NE(uang(hp4), koinA1);

    // The same account on another fresh phone, with the code A1's phone shows: restored, BEAT
    // with the racing pipe in the lobby.
    const std::string kodeA1 = kodeTautan(server.url(), hp1, "A1:Rina");
    ASSERT_FALSE(kodeA1.empty());
    const std::string dua = runScript("cloud-muat.txt", hp2,
                                      pengaturan(server.url(), "A1:Rina",
                                                 {"--screenshot", (hp2 / "lobi.png").string(), "--setting",
                                                  "gamesvc.tautan=" + kodeA1}),
                                      &rc);
    ASSERT_EQ(rc, 0) << dua;
    EXPECT_TRUE(ada(dua, "💎 [APPLY] Progres Sultan Berhasil Dipulihkan! Money: ")) << dua;
    EXPECT_EQ(uang(hp2), koinA1);
    EXPECT_TRUE(ada(dua, "[Lobby] BEAT di lobi, part modif: ExhaustPipe=EXHAUSTPIPE_RACING")) << dua;

    // B2 makes its saved game on a phone of its own.
    const std::string tiga = runScript("cloud-main.txt", hp3, pengaturan(server.url(), "B2:Sari"), &rc);
    ASSERT_EQ(rc, 0) << tiga;
    EXPECT_TRUE(ada(tiga, "🚀 [SAVE] Data BERHASIL disimpan ke cloud!")) << tiga;
    auto rekamB2 = game::SaveData::FromJson(simpananServer(db, "B2"));
    ASSERT_TRUE(rekamB2.has_value());

    // B2 on A1's phone (joined with the code B2's phone shows): A1's data is backed up and
    // replaced by B2's copy.
    const std::string kodeB2 = kodeTautan(server.url(), hp3, "B2:Sari");
    ASSERT_FALSE(kodeB2.empty());
    const std::string empat =
        runScript("cloud-muat.txt", hp1, pengaturan(server.url(), "B2:Sari", {"--setting", "gamesvc.tautan=" + kodeB2}), &rc);
    ASSERT_EQ(rc, 0) << empat;
    EXPECT_TRUE(ada(empat, "👤 [AKUN] Pindah akun: data HP milik A1 → akun B2 punya save → save akun baru dipakai."))
        << empat;
    std::optional<game::SaveData> cadangan;
    for (const auto& e : std::filesystem::directory_iterator(hp1 / "data")) {
        const std::string nama = e.path().filename().string();
        if (nama.starts_with("cadangan_akun_A1_") && nama.ends_with(".json"))
            cadangan = game::SaveData::FromJson(readText(e.path()));
    }
    ASSERT_TRUE(cadangan.has_value());
    EXPECT_EQ(std::to_string(cadangan->playerMoney), koinA1);
    EXPECT_NE(std::find(cadangan->ownedIDs.begin(), cadangan->ownedIDs.end(), "OWNED_BEAT_EXHAUSTPIPE_RACING"),
              cadangan->ownedIDs.end());
    EXPECT_EQ(uang(hp1), std::to_string(rekamB2->playerMoney));
    {
        PreferenceStore store(hp1 / "data" / "preferences.dat");
        EXPECT_EQ(store.getString("AKUN_PEMILIK_DATA"), "B2");
        EXPECT_FALSE(store.hasKey("OWNED_BEAT_EXHAUSTPIPE_RACING"));
        EXPECT_FALSE(store.hasKey("CLOUD_APPLY_JALAN"));
    }

    // The store gone: play logs the failed open and the phone keeps what it had.
    server.kill9();
    const std::string lima = runScript("cloud-main.txt", hp1, pengaturan(server.url(), "B2:Sari"), &rc);
    ASSERT_EQ(rc, 0) << lima;
    EXPECT_TRUE(ada(lima, "❌ [SAVE] Gagal membuka file saved game. Status: ")) << lima;
    EXPECT_FALSE(ada(lima, "🚀 [SAVE]")) << lima;
    EXPECT_EQ(uang(hp1), std::to_string(rekamB2->playerMoney));
    PreferenceStore store(hp1 / "data" / "preferences.dat");
    EXPECT_EQ(store.getString("AKUN_PEMILIK_DATA"), "B2");
    std::filesystem::remove_all(root);
}

// Paced runs of about two minutes: its own ctest entry.
TEST(CloudSaveRun, DISABLED_AFailedCommitIsSentByTheNextPlayAndReachesAnotherPhone) {
    const auto root = freshDir("zup-cloud-ulang-");
    const auto db = root / "cloud.db";
    CloudServerProcess server({"--database", db.string()});
    ASSERT_GT(server.port(), 0);
    const auto hp1 = root / "hp1";
    std::filesystem::create_directories(hp1);
    salinanPertama(server, db, hp1);
    if (HasFatalFailure()) return;

    // The pipe bought, the first free ride's commit refused; the next free ride uploads it.
    int rc = -1;
    const std::string log = runScript("cloud-main-lagi.txt", hp1,
                                      pengaturan(server.url(), "A1:Rina", {"--setting", "cloud.gagal=commit"}), &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[GarageUI] BEAT ExhaustPipe: EXHAUSTPIPE_RACING dibeli", "❌ [SAVE] Gagal commit data. Status: InternalError",
                        "[Scene] loaded SCENEBARU", "🚀 [SAVE] Data BERHASIL disimpan ke cloud!"});
    EXPECT_FALSE(ada(log, "[Script] wait for")) << log;

    ponselKeduaDapatPipa(server, db, hp1, root / "hp2");
    std::filesystem::remove_all(root);
}

// Paced runs of about two minutes: its own ctest entry.
TEST(CloudSaveRun, DISABLED_AStoreKilledDuringAnUploadAndRestartedGetsTheNextPlaysUpload) {
    const auto root = freshDir("zup-cloud-mati-");
    const auto db = root / "cloud.db";
    auto server = std::make_unique<CloudServerProcess>(std::vector<std::string>{"--database", db.string()});
    const int port = server->port();
    ASSERT_GT(port, 0);
    const auto hp1 = root / "hp1";
    std::filesystem::create_directories(hp1);
    salinanPertama(*server, db, hp1);
    if (HasFatalFailure()) return;

    std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--script", dataFile("cloud-main-lagi.txt"),
                                     "--data-dir", hp1.string(), "--screenshot", (hp1 / "naik.png").string()};
    for (const auto& a : pengaturan(server->url(), "A1:Rina")) args.push_back(a);
    GameProcess game(args, hp1 / "log-mati.txt");
    // The cloud copy read at the splash: from here on only the upload talks to the store.
    ASSERT_TRUE(game.waitForLog("[Lobby] BEAT di lobi", 60000)) << game.log();
    // Frozen, the store holds the upload's request unanswered; killed, it never answers it.
    kill(server->pid(), SIGSTOP);
    const size_t dari = game.log().size();
    ASSERT_TRUE(game.waitForLog("🔄 [SAVE] Membuka saved game untuk menyimpan...", 60000, dari)) << game.log();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    server->kill9();
    server = std::make_unique<CloudServerProcess>(
        std::vector<std::string>{"--port", std::to_string(port), "--database", db.string()});
    ASSERT_EQ(server->port(), port);
    EXPECT_EQ(game.wait(180000), 0);
    const std::string log = game.log();
    expectInOrder(log, {"[GarageUI] BEAT ExhaustPipe: EXHAUSTPIPE_RACING dibeli", "❌ [SAVE] Gagal",
                        "[Scene] loaded SCENEBARU", "🚀 [SAVE] Data BERHASIL disimpan ke cloud!"});
    EXPECT_FALSE(ada(log, "[Script] wait for")) << log;

    ponselKeduaDapatPipa(*server, db, hp1, root / "hp2");
    std::filesystem::remove_all(root);
}

// Paced runs of about a minute and a half: its own ctest entry.
TEST(CloudSaveRun, DISABLED_APhoneNewerThanItsCloudCopyUploadsAtSignInWithoutAPlay) {
    const auto root = freshDir("zup-cloud-baru-");
    const auto db = root / "cloud.db";
    CloudServerProcess server({"--database", db.string()});
    ASSERT_GT(server.port(), 0);
    const auto hp1 = root / "hp1";
    std::filesystem::create_directories(hp1);
    salinanPertama(server, db, hp1);
    if (HasFatalFailure()) return;

    // The pipe bought and ridden, the commit refused, the game closed.
    int rc = -1;
    const std::string gagal = runScript("cloud-simpan.txt", hp1,
                                        pengaturan(server.url(), "A1:Rina", {"--setting", "cloud.gagal=commit"}), &rc);
    ASSERT_EQ(rc, 0) << gagal;
    ASSERT_TRUE(ada(gagal, "❌ [SAVE] Gagal commit data. Status: InternalError")) << gagal;
    ASSERT_FALSE(punyaPipa(simpananServer(db, "A1")));

    // Next start: the phone's data is newer than the copy and goes up while the player waits in the lobby.
    const std::string log = runScript("cloud-tunggu.txt", hp1, pengaturan(server.url(), "A1:Rina"), &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[SMART SYNC] Data HP lebih BARU dari Cloud! Tolak cloud, upload HP.",
                        "🚀 [SAVE] Data BERHASIL disimpan ke cloud!"});
    EXPECT_FALSE(ada(log, "[Scene] loaded SCENEGAMEPLAY")) << log;
    const std::string awan = simpananServer(db, "A1");
    EXPECT_TRUE(punyaPipa(awan));
    auto rekam = game::SaveData::FromJson(awan);
    ASSERT_TRUE(rekam.has_value());
    EXPECT_EQ(std::to_string(rekam->playerMoney), uang(hp1));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zup::test
