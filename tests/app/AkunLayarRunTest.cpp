// The account screens and the backend sync in the running game against a real
// zup-cloud-server: the sync service's queued commands applied once and
// acknowledged, the menu's account row releasing and linking the account, a
// new account taking the phone's progress, a wrong API key, and a weak phone
// signing in from the lobby.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>

#include "GameRun.h"
#include "platform/json/JsonValue.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/CloudServerProcess.h"

namespace zup::test {
namespace {

bool ada(const std::string& log, const std::string& teks) { return log.find(teks) != std::string::npos; }

// Moves on by one character after a hit, so overlapping hits count too: "aa" occurs twice in
// "aaa".
size_t hitung(const std::string& log, const std::string& teks) {
    size_t n = 0;
    for (size_t i = log.find(teks); i != std::string::npos; i = log.find(teks, i + 1)) ++n;
    return n;
}

// Asks the server's own database whether the account has a saved game. It opens the file
// read-only, so the check cannot change what the running server stores. A database that won't
// open, a query that won't prepare and a count of zero all give false.
bool adaSimpanan(const std::filesystem::path& db, const std::string& akun) {
    sqlite3* h = nullptr;
    bool ketemu = false;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT count(*) FROM saved_games WHERE account=?", -1, &st, nullptr) == SQLITE_OK) {
        // Parameters are numbered from 1 but result columns from 0. SQLITE_TRANSIENT makes SQLite
        // take its own copy of the text.
        sqlite3_bind_text(st, 1, akun.c_str(), -1, SQLITE_TRANSIENT);
        ketemu = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
    }
    // The statement goes before the connection, since sqlite3_close refuses while one is still
    // open. After a failed prepare st is null, which sqlite3_finalize accepts.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return ketemu;
}

// Plays the server's administrator over HTTP: antre queues a command for an account and selesai
// reads back which ones are done. The key in its header must equal the one the server was started
// with.
class Operator {
public:
    explicit Operator(int port) : c_("127.0.0.1", port) {}
    // The body is joined from plain strings without escaping, so akun and tipe must hold no quotes
    // or backslashes. A failed ASSERT leaves only this helper; the calling test goes on.
    void antre(const std::string& akun, const std::string& tipe, int jumlah) {
        auto r = c_.Post("/zup/admin/command", {{"X-Admin-Key", "adm"}},
                         R"({"account":")" + akun + R"(","tipe":")" + tipe + R"(","amount":)" + std::to_string(jumlah) + "}",
                         "application/json");
        ASSERT_TRUE(r && r->status == 200);
    }
    // One value per command, in the order the server lists them: 1 once acknowledged, 0 while it
    // waits. A failed request or an unreadable body gives an empty list, which equals none of the
    // expected ones.
    std::vector<int64_t> selesai(const std::string& akun) {
        auto r = c_.Get("/zup/admin/account?account=" + akun, {{"X-Admin-Key", "adm"}});
        std::vector<int64_t> out;
        if (!r) return out;
        auto v = JsonValue::parse(r->body);
        if (const JsonValue* c = v ? v->find("commands") : nullptr)
            for (size_t i = 0; i < c->size(); ++i) out.push_back(c->at(i).find("done")->asInt64().value_or(-1));
        return out;
    }

private:
    httplib::Client c_;
};

// Options shared by the paced runs. Cloud saves and sync reports go to the same server, so both
// end in one database. akun is the account and its shown name, as in "A1:Rina"; lagi is added at
// the end for what a single run needs.
std::vector<std::string> pengaturan(const CloudServerProcess& s, const std::string& akun, std::vector<std::string> lagi = {}) {
    std::vector<std::string> a = {"--pace", "--size", "1280x720", "--setting", "cloud=" + s.url(), "--setting",
                                  "gamesvc.akun=" + akun, "--setting", "gamesvc.masuk=sukses", "--setting",
                                  "sync=" + s.url() + "/zup/api/sync.php", "--setting", "sync_hmac=1", "--setting",
                                  "sync_rahasia=rahasia"};
    a.insert(a.end(), lagi.begin(), lagi.end());
    return a;
}

// Paced runs of about a minute each (the second report waits out its 30 s): one ctest entry, labelled long.
TEST(AkunLayarRun, DISABLED_CommandsApplyOnceTheAccountRowReleasesAndLinksAndANewAccountTakesTheProgress) {
    // GoogleTest passes over a DISABLED_ test unless it is started with
    // --gtest_also_run_disabled_tests.
    const auto root = freshDir("zup-akun-layar-");
    const auto db = root / "cloud.db";
    // The sync secret must match sync_rahasia in pengaturan, or the signed reports would not agree
    // with the server.
    CloudServerProcess server({"--database", db.string(), "--admin-key", "adm", "--sync-secret", "rahasia"});
    ASSERT_GT(server.port(), 0);
    Operator op(server.port());
    // Both commands are queued before the game starts, so they are already waiting at its first
    // sync. The new database numbers them 1 and 2, the numbers the log is searched for.
    op.antre("A1", "ADD_COIN", 5000);
    op.antre("A1", "SET_DIAMOND", 10);
    // All three runs share this folder, so the second and third start with the progress the one
    // before left behind.
    const auto hp = root / "hp";
    std::filesystem::create_directories(hp);
    int rc = -1;

    const std::string satu = runScript("akun-layar.txt", hp,
                                       pengaturan(server, "A1:Rina", {"--mark-shots", (root / "shots").string()}), &rc);
    ASSERT_EQ(rc, 0) << satu;
    EXPECT_TRUE(ada(satu, "[ZUPBackend] sync OK")) << satu;
    EXPECT_TRUE(ada(satu, "[ZUPBackend] Command #1 ADD_COIN=5000 diterapkan")) << satu;
    EXPECT_TRUE(ada(satu, "[ZUPBackend] Command #2 SET_DIAMOND=10 diterapkan")) << satu;
    // The last command must be applied before the first successful upload, so that the save
    // already holds its result.
    EXPECT_LT(satu.find("[ZUPBackend] Command #2"), satu.find("🚀 [SAVE] Data BERHASIL disimpan ke cloud!"));
    EXPECT_FALSE(ada(satu, "[Script] wait for")) << satu;
    EXPECT_EQ(op.selesai("A1"), (std::vector<int64_t>{1, 1})) << "the second report acknowledged both";
    {
        // The inner scope ends the store before the next run opens the same preferences file.
        PreferenceStore store(hp / "data" / "preferences.dat");
        EXPECT_EQ(store.getInt("ZUP_CMD_HIWATER"), 2);
        // ADD_COIN adds to the balance, here 50000 + 5000, while SET_DIAMOND replaces it, so the
        // diamonds below are exactly 10.
        EXPECT_EQ(store.getString("PLAYER_MONEY"), "55000");
        EXPECT_EQ(store.getInt("GACHA_TOKEN_HOKI"), 10);
        EXPECT_EQ(store.getInt("AKUN_DILEPAS"), 0) << "linked again at the end";
    }
    // Released: one upload (the save before the release), none on play, one after linking again.
    const size_t lepas = satu.find("DILEPAS — progres tidak tersimpan ke cloud.");
    const size_t taut = satu.find("ditautkan lagi.");
    // Both positions are asserted first, because substr throws when it is given npos as its start.
    ASSERT_NE(lepas, std::string::npos) << satu;
    ASSERT_NE(taut, std::string::npos) << satu;
    const std::string selamaLepas = satu.substr(lepas, taut - lepas);
    EXPECT_LE(hitung(selamaLepas, "🚀 [SAVE]"), 1u) << selamaLepas;
    EXPECT_FALSE(ada(selamaLepas, "[ZUPBackend] sync OK")) << "a released account is not reported";
    EXPECT_TRUE(ada(satu.substr(taut), "🚀 [SAVE] Data BERHASIL disimpan ke cloud!")) << satu;
    EXPECT_TRUE(std::filesystem::exists(root / "shots" / "tertaut-1280x720.png"));

    // B3 has no saved game: the popup asks, and the phone's progress goes to B3.
    const std::string dua = runScript("akun-bawa.txt", hp, pengaturan(server, "B3:Sari", {"--mark-shots", (root / "shots").string()}), &rc);
    ASSERT_EQ(rc, 0) << dua;
    EXPECT_TRUE(ada(dua, "👤 [AKUN] Progres HP dibawa ke akun baru B3 → upload.")) << dua;
    // The log line tells only that the upload was begun; the row in the database shows that it
    // arrived.
    EXPECT_TRUE(adaSimpanan(db, "B3"));

    // A wrong API key: the report is refused and nothing applies.
    op.antre("B3", "ADD_COIN", 777);
    const std::string tiga = runScript("akun-tunda.txt", hp, pengaturan(server, "B3:Sari", {"--setting", "sync_kunci=SALAH"}), &rc);
    ASSERT_EQ(rc, 0) << tiga;
    EXPECT_TRUE(ada(tiga, "[ZUPBackend] sync GAGAL (401): ")) << tiga;
    EXPECT_FALSE(ada(tiga, "diterapkan")) << tiga;
    // The command is still waiting with 0, so the refused report neither applied nor acknowledged
    // it.
    EXPECT_EQ(op.selesai("B3"), (std::vector<int64_t>{0}));
    std::filesystem::remove_all(root);
}

TEST(AkunLayarRun, AWeakPhoneSignsInFromTheLobbyStepByStep) {
    const auto dir = freshDir("zup-akun-tunda-");
    const auto teks = dir / "ui.txt";
    int rc = -1;
    const std::string log = runScript("akun-tunda.txt", dir,
                                      {"--setting", "perangkat.memori_mb=3000", "--setting", "gamesvc.akun=A1:Rina",
                                       "--ui-texts", teks.string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    // The memory setting of 3000 makes the start put off sign-in and cloud loading. The log must
    // show this as well as the later success, or a normal early sign-in would pass too.
    EXPECT_TRUE(ada(log, "masuk akun dan muat cloud ditunda ke lobi")) << log;
    EXPECT_TRUE(ada(log, "[DEFERRED-AUTH] Auth success: Rina")) << log;
    EXPECT_TRUE(ada(readText(teks), "✅ Rina (synced)")) << readText(teks);
    PreferenceStore store(dir / "data" / "preferences.dat");
    // After the sign-in the marker must be gone altogether, not just set to 0.
    EXPECT_FALSE(store.hasKey("DEFERRED_AUTH_NEEDED"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zup::test
