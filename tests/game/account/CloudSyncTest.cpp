// The merge of a cloud copy with the phone's data, the staged restore, the
// data owner, and the upload pipeline against a real zup-cloud-server.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "AccountFixture.h"
#include "game/account/ZupAkun.h"
#include "game/account/ZupDeteksiInstall.h"
#include "platform/android/AndroidBridge.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupWallet.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/phone/MainQueue.h"
#include "platform/text/Utf16.h"
#include "platform/worker/WorkerPool.h"
#include "support/CloudServerProcess.h"

namespace zup::game::test {
namespace {

// Each test drives the cloud save manager against seeded preferences, wallet balances and, where
// it signs in, a server process of its own. hp() seeds the phone's side and salinan() builds the
// cloud's side. ApplyCloudData merges the two, while masuk() sets up the server and a signed-in
// manager for the upload tests. Answers arrive through queues that nothing else pumps here, so a
// test calls settle() before it looks at a result that depends on one. The account flags, the
// wallet and the games service are process-wide, which is why set-up and tear-down both put them
// into a known state.
class CloudSyncTest : public AccountTest {
protected:
    // The base set-up runs first, then the statics are cleared, because they outlive a test and
    // would carry a balance or an account state into this one. EkonomiRebase stays off for the
    // whole test, so the expected balances come from the merge alone.
    void SetUp() override {
        AccountTest::SetUp();
        ZupWallet::ResetStatic();
        ZupAkun::Reset();
        ZupAkun::FITUR_AKTIF = true;
        EkonomiRebase::FITUR_AKTIF = false;
        GamesServices& gs = GamesServices::shared();
        gs.signOut();
        gs.settings() = GamesServicesSettings{};
    }
    // Undoes SetUp before the base tears down. Both feature flags go back to true whatever the
    // test left in them. The server process is a fixture member and so still exists here; it goes
    // away with the fixture object.
    void TearDown() override {
        GamesServices::shared().signOut();
        EkonomiRebase::FITUR_AKTIF = true;
        ZupAkun::FITUR_AKTIF = true;
        ZupAkun::Reset();
        AccountTest::TearDown();
    }

    /// A copy as another phone would have uploaded it.
    static std::string salinan(int64_t koin, const std::string& waktu, int32_t diamond = 0,
                               std::vector<std::string> owned = {"OWNED_BEAT_EXHAUSTPIPE_RACING"}) {
        // The default owned key and the bike VARIO act as tracers: tests look for them in the
        // preferences to learn whether a copy was applied. Fields not set here keep the defaults
        // of SaveData.
        SaveData d;
        d.playerMoney = koin;
        d.lastSync = waktu;
        d.tokenHokiBalance = diamond;
        d.ownedIDs = std::move(owned);
        d.selectedMotorID = "VARIO";
        d.playerCode = "KODE77";
        return d.ToJson();
    }
    // The sync time is written after the balances, so the stored time is the one passed in
    // whatever the wallet setters do. With pertama true the restored mark is merely not written,
    // never removed, so a caller that wants a first restore must start from preferences without
    // it.
    static void hp(int64_t koin, const std::string& waktu, int32_t diamond, bool pertama) {
        ZupWallet::SetKoin(koin, false);
        ZupWallet::SetDiamond(diamond, false);
        prefs().setString("LOCAL_LAST_SYNC", waktu);
        if (!pertama) prefs().setInt("CLOUD_RESTORED_ONCE", 1);
    }

    template <class Done>
    static void settle(Done done, double detik = 20) {
        // The limit is wall time on the steady clock, so a test clock cannot stretch it. Running
        // out of time is not a failure here; the caller has to assert on the state it waited for.
        // Each pass advances game time by 0.02 s but sleeps 2 ms, so game time may run ahead of
        // real time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(detik);
        while (!done() && std::chrono::steady_clock::now() < end) {
            FrameLoop::runFrames(1, 0.02f);
            MainQueue::shared().pump(0.02);
            HttpClient::shared().pump();
            WorkerPool::shared().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    /// Signs in as the account against a server of the test's own; the manager is live.
    CloudSaveManager& masuk(const std::string& id) {
        // The database lies in the test's data directory, so a process started later on the same
        // file finds the games already stored.
        server_ = std::make_unique<zup::test::CloudServerProcess>(
            std::vector<std::string>{"--database", (data_ / "cloud.db").string()});
        GamesServices& gs = GamesServices::shared();
        // The address, account and delay are set before activate and the sign-in, which work from
        // these settings.
        gs.settings().cloudUrl = server_->url();
        gs.settings().account = GamesAccount{id, "Rina"};
        gs.settings().answerDelaySeconds = 0.0;
        gs.activate(false);
        std::optional<SignInStatus> s;
        gs.signInSilently([&](SignInStatus st) { s = st; });
        settle([&] { return s.has_value(); });
        // The manager is created after the sign-in has been answered, and a frame runs before the
        // caller gets it. Tests can therefore start from a signed-in manager.
        GameObject* go = GameObject::create("CloudSaveManager");
        auto* m = go->addComponent<CloudSaveManager>();
        FrameLoop::runFrames(1, 0.02f);
        return *m;
    }
    /// The saved game's bytes as the store now holds them.
    std::optional<std::string> diCloud() {
        GamesServices& gs = GamesServices::shared();
        std::optional<SavedGame> game;
        // An open without a game is turned into an empty SavedGame, so the wait ends on any answer
        // and not just on success. ReadNetworkOnly asks the server, so a locally cached copy
        // cannot pass for an upload.
        gs.openSavedGame(CloudSaveManager::FILE_NAME, DataSource::ReadNetworkOnly, ConflictStrategy::UseLongestPlaytime,
                         [&](SavedGameStatus, std::optional<SavedGame> g) { game = g.value_or(SavedGame{}); });
        settle([&] { return game.has_value(); });
        if (!game) return std::nullopt;
        std::optional<std::string> isi;
        gs.readSavedGame(*game, [&](SavedGameStatus, std::string d) { isi = d; });
        settle([&] { return isi.has_value(); });
        return isi;
    }
    // Null until masuk() runs. One test kills the process and puts a new one in its place.
    std::unique_ptr<zup::test::CloudServerProcess> server_;
};

// One row of the merge table: the phone's state, the copy's state, and what must hold after
// ApplyCloudData.
struct KasusGabung {
    const char* nama;
    // True leaves CLOUD_RESTORED_ONCE unset, so the merge treats the phone as never restored.
    bool pertama;
    const char* waktuHp;
    int64_t koinHp;
    int32_t diamondHp;
    const char* waktuCloud;
    int64_t koinCloud;
    int32_t diamondCloud;
    int64_t koinHasil;
    int32_t diamondHasil;
    bool diterapkan;  // the copy's owned key and selected bike reached the phone
    bool tertunda;    // the refusal marked an upload of the phone's data
};

// Every row gets a fresh manager and runs without a frame after ApplyCloudData, so with this
// manager the whole apply must finish inside that call.
TEST_F(CloudSyncTest, TheMergeDecidesCoinsDiamondsAndWhetherTheCopyIsAppliedAtAll) {
    // A first restore takes the copy's 5,000 coins and 3 diamonds although the phone is newer and
    // richer. Later, a newer phone refuses the copy and marks an upload. At equal times the copy
    // is refused too, and an upload is marked if the phone has more coins (9,000 against 7,000)
    // but not if they match. A newer copy is applied with the larger coin balance, and its
    // diamonds win unless they are 0: 9 against 0 stays 9. A copy with -5 coins ends at
    // 200,000,000.
    const KasusGabung kasus[] = {
        {"pemulihan pertama", true, "2026-12-29 10:00:00", 1'000'000, 9, "2026-01-01 10:00:00", 5'000, 3, 5'000, 3, true,
         false},
        {"HP basi", false, "2026-12-29 10:00:00", 1'500'000, 9, "2026-12-28 10:00:00", 20'000'000, 40, 20'000'000, 40,
         true, false},
        {"HP sedetik lebih baru", false, "2026-12-29 10:00:01", 7'000, 9, "2026-12-29 10:00:00", 7'000, 40, 7'000, 9,
         false, true},
        {"kembar", false, "2026-12-29 10:00:00", 7'000, 9, "2026-12-29 10:00:00", 7'000, 40, 7'000, 9, false, false},
        {"waktu sama, HP lebih kaya", false, "2026-12-29 10:00:00", 9'000, 9, "2026-12-29 10:00:00", 7'000, 40, 9'000,
         9, false, true},
        {"cloud baru, koin lebih sedikit", false, "2026-12-29 10:00:00", 9'000, 9, "2026-12-29 11:00:00", 7'000, 40,
         9'000, 40, true, false},
        {"cloud baru tanpa diamond", false, "2026-12-29 10:00:00", 9'000, 9, "2026-12-29 11:00:00", 12'000, 0, 12'000,
         9, true, false},
        {"minus di pemulihan pertama", true, "2026-12-29 10:00:00", 9'000, 0, "2026-12-29 11:00:00", -5, 0,
         200'000'000, 0, true, false},
        // The phone's time as a culture with "." between hours, minutes and seconds writes it.
        {"waktu HP bertitik", false, "2026-12-29 10.00.01", 7'000, 9, "2026-12-29 10:00:00", 7'000, 40, 7'000, 9,
         false, true},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        // The preferences are emptied before the wallet is reset and hp() seeds it, so neither a
        // stored nor a remembered balance from the last row reaches this one. It also removes the
        // restored mark for rows with pertama true.
        prefs().deleteAll();
        ZupWallet::ResetStatic();
        hp(k.koinHp, k.waktuHp, k.diamondHp, k.pertama);
        CloudSaveManager& m = manager();
        m.ApplyCloudData(salinan(k.koinCloud, k.waktuCloud, k.diamondCloud));
        EXPECT_EQ(ZupWallet::GetKoin(), k.koinHasil);
        EXPECT_EQ(ZupWallet::GetDiamond(), k.diamondHasil);
        // Comparing two booleans checks both directions: an applied copy must leave its key, and a
        // refused one must not.
        EXPECT_EQ(prefs().getInt("OWNED_BEAT_EXHAUSTPIPE_RACING", 0) == 1, k.diterapkan);
        EXPECT_EQ(prefs().getString("SELECTED_MOTOR_ID", "") == "VARIO", k.diterapkan);
        EXPECT_EQ(m.AdaSimpanTertunda(), k.tertunda);
        // The identity comes first, whatever the coins decide; the guard opens either way.
        EXPECT_EQ(prefs().getString("MY_PLAYER_CODE", ""), "KODE77");
        EXPECT_TRUE(m._cloudCheckedThisSession);
        EXPECT_FALSE(prefs().hasKey("CLOUD_APPLY_JALAN"));
        // Checked for applied copies alone: the phone takes over the copy's time, so the same copy
        // no longer counts as newer. In refused rows hp() has already set the restored mark, which
        // would prove nothing.
        if (k.diterapkan) {
            EXPECT_EQ(prefs().getInt("CLOUD_RESTORED_ONCE", 0), 1);
            EXPECT_EQ(prefs().getString("LOCAL_LAST_SYNC", ""), k.waktuCloud);
        }
        // The frame after destroy lets the removal finish before the next row makes its own
        // manager.
        destroy(&m.gameObject());
        FrameLoop::runFrames(1, 0.02f);
    }
}

TEST_F(CloudSyncTest, ACopyWithoutCoinsLeavesTheBalanceAndAFailedApplyKeepsUploadsBlocked) {
    hp(4'321, "2026-12-29 10:00:00", 0, true);
    CloudSaveManager& m = manager();
    // Written by hand because the coin field must be absent; salinan() always sets it. An absent
    // field must not be read as a balance of 0.
    m.ApplyCloudData(R"({"lastSync":"2026-12-29 11:00:00","ownedIDs":["OWNED_X"]})");
    EXPECT_EQ(ZupWallet::GetKoin(), 4'321);
    EXPECT_EQ(prefs().getInt("OWNED_X", 0), 1);

    // A stored time that does not read: nothing applied, and the upload guard stays shut.
    prefs().deleteAll();
    ZupWallet::ResetStatic();
    // This is a first restore, which does not care whose time is newer, yet the phone's time must
    // still be readable for the apply to go through.
    hp(4'321, "29/12/2026 kemarin", 0, true);
    CloudSaveManager& m2 = manager();
    LogCapture log;
    // The copy holds 5 coins against the phone's 4,321, so a partly applied copy would show in the
    // balance.
    m2.ApplyCloudData(salinan(5, "2026-12-29 11:00:00"));
    EXPECT_TRUE(log.contains("❌ [APPLY] Error: ")) << "expected the apply error";
    EXPECT_FALSE(m2._cloudCheckedThisSession);
    EXPECT_FALSE(m2.CloudSudahDicek());
    EXPECT_EQ(ZupWallet::GetKoin(), 4'321);
}

TEST_F(CloudSyncTest, TheRestoreRunsOverFramesAndAnInterruptionBeforeTheCoreLeavesItMarked) {
    // Unlike the merge table, the manager here is attached to a live object and has run a frame,
    // so the restore is spread over later frames and can be caught halfway.
    GameObject* go = GameObject::create("CloudSaveManager");
    auto* m = go->addComponent<CloudSaveManager>();
    FrameLoop::runFrames(1, 0.02f);
    hp(1'000, "2026-12-29 10:00:00", 0, false);
    m->ApplyCloudData(salinan(2'000, "2026-12-29 11:00:00"));
    EXPECT_TRUE(m->LagiRestore());
    EXPECT_EQ(prefs().getInt("CLOUD_APPLY_JALAN", 0), 1);
    // A coin change while it runs stamps a newer local time, which the close keeps.
    prefs().setString("LOCAL_LAST_SYNC", "2026-12-29 12:00:00");
    // Ten frames are the ceiling, so a restore that never ends fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 10 && m->LagiRestore(); ++i) FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(m->LagiRestore());
    EXPECT_FALSE(prefs().hasKey("CLOUD_APPLY_JALAN"));
    // The local 12:00 is later than the copy's 11:00. Closing with the copy's time would make the
    // coin change made during the restore look already synced.
    EXPECT_EQ(prefs().getString("LOCAL_LAST_SYNC", ""), "2026-12-29 12:00:00");

    // Killed before the core stage: the mark stays and holds every upload.
    prefs().setString("LOCAL_LAST_SYNC", "2026-12-29 10:00:00");
    // The copy's 13:00 beats the phone's 10:00, so the restore starts and sets its mark. The
    // object is destroyed before another frame can advance it.
    m->ApplyCloudData(salinan(3'000, "2026-12-29 13:00:00"));
    destroy(go);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(prefs().getInt("CLOUD_APPLY_JALAN", 0), 1);
    // The next apply skips the time comparison and redoes the copy.
    hp(9'000, "2026-12-30 10:00:00", 0, false);
    CloudSaveManager& lagi = manager();
    // By time alone this copy would be refused, since the phone says 30 December and the copy 29
    // December. The leftover mark makes it apply anyway, because an interrupted restore may have
    // left the phone with part of the copy.
    lagi.ApplyCloudData(salinan(3'000, "2026-12-29 13:00:00"));
    EXPECT_FALSE(prefs().hasKey("CLOUD_APPLY_JALAN"));
    EXPECT_EQ(ZupWallet::GetKoin(), 9'000);  // never below the phone's
    EXPECT_EQ(prefs().getString("SELECTED_MOTOR_ID", ""), "VARIO");
}

// Keys of free parts are left out of the restore while paid ones are written. The copy has (200 +
// 1,550) parts for two bikes, which gives 3,500 keys.
TEST_F(CloudSyncTest, ABigCopySkipsTheFreePerBikeKeys) {
    std::vector<std::shared_ptr<ModPartData>> gratis, bayar;
    for (int i = 0; i < 200; ++i) gratis.push_back(part("GRATIS" + std::to_string(i), CaraBayar::Gratis, 0));
    for (int i = 0; i < 1550; ++i) bayar.push_back(part("BAYAR" + std::to_string(i)));
    katalog({db(MotorPartType::Silencer, gratis), db(MotorPartType::Helm, bayar)});
    std::vector<std::string> owned;
    for (int i = 0; i < 200; ++i)
        for (const char* motor : {"BEAT", "VARIO"}) owned.push_back(std::string("OWNED_") + motor + "_GRATIS" + std::to_string(i));
    for (int i = 0; i < 1550; ++i)
        for (const char* motor : {"BEAT", "VARIO"}) owned.push_back(std::string("OWNED_") + motor + "_BAYAR" + std::to_string(i));
    ASSERT_EQ(owned.size(), 3'500u);
    hp(1'000, "2026-12-29 10:00:00", 0, true);
    CloudSaveManager& m = manager();
    LogCapture log;
    m.ApplyCloudData(salinan(2'000, "2026-12-29 11:00:00", 0, owned));
    // 200 free parts on two bikes make the 400 skipped rows.
    EXPECT_TRUE(log.contains("🧹 [APPLY] 400 baris item gratis per motor dilewati"));
    EXPECT_FALSE(prefs().hasKey("OWNED_BEAT_GRATIS3"));
    // The last paid key of the list shows that skipping did not cut the restore short.
    EXPECT_EQ(prefs().getInt("OWNED_VARIO_BAYAR1549", 0), 1);
}

TEST_F(CloudSyncTest, ARelinkedAccountKeepsThePhonesDataOverAnOlderCopy) {
    hp(8'000, "2026-12-29 10:00:00", 0, false);
    // Detaching with nobody signed in must not set the phone-wins mark, so the test sets it by
    // hand before linking again.
    ZupAkun::Lepas(false);
    EXPECT_TRUE(ZupAkun::Dilepas());
    EXPECT_EQ(prefs().getInt("AKUN_LOKAL_MENANG", 0), 0);  // nobody signed in: no phone-wins mark
    prefs().setInt("AKUN_LOKAL_MENANG", 1);
    ZupAkun::SetDilepas(false);
    CloudSaveManager& m = manager();
    LogCapture log;
    m.ApplyCloudData(salinan(90'000, "2026-12-29 09:00:00", 5));
    // The copy is an hour older and would lose on time as well. The log line is what proves that
    // the relink rule made the decision.
    EXPECT_TRUE(log.contains("👤 [SMART SYNC] Akun ditautkan lagi setelah dilepas"));
    EXPECT_EQ(ZupWallet::GetKoin(), 8'000);
    EXPECT_FALSE(prefs().hasKey("OWNED_BEAT_EXHAUSTPIPE_RACING"));
    // Refusing the copy still counts as having checked the cloud, so uploads are not held back.
    EXPECT_TRUE(m.CloudSudahDicek());
}

// A stored install id decides by itself: 111 against an install time of 222 means the preferences
// came from another install. Without an id, equal install and update times (222 and 222) count as
// a new install, so a restored mark found there must come from a backup. An update at 999 means
// the app was already in use, and the mark stays.
TEST_F(CloudSyncTest, TheInstallCheckDropsTheRestoredMarkOnlyForPreferencesFromThePhonesBackup) {
    struct Kasus {
        const char* nama;
        const char* idTersimpan;  // "" none
        int64_t pasang, update;
        bool tandaHilang;
    } kasus[] = {
        {"install ulang dengan id lain", "111", 222, 222, true},
        {"install sama", "222", 222, 999, false},
        {"tanpa id, belum pernah update", "", 222, 222, true},
        {"tanpa id, sudah update", "", 222, 999, false},
    };
    auto& a = AndroidBridge::shared().settings();
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        prefs().deleteAll();
        prefs().setInt("CLOUD_RESTORED_ONCE", 1);
        // An empty id writes no key at all, which is the state of a phone that never stored one.
        if (*k.idTersimpan) prefs().setString("ZUP_INSTALL_ID", k.idTersimpan);
        a.firstInstallTimeMs = k.pasang;
        a.lastUpdateTimeMs = k.update;
        ZupDeteksiInstall::Cek();
        EXPECT_EQ(!prefs().hasKey("CLOUD_RESTORED_ONCE"), k.tandaHilang);
        EXPECT_EQ(ZupDeteksiInstall::DariBackupAndroid, k.tandaHilang);
        // The current id is stored in every case, so the next check on this install finds a match.
        EXPECT_EQ(prefs().getString("ZUP_INSTALL_ID", ""), std::to_string(k.pasang));
    }
    // These settings belong to the shared bridge and would otherwise reach later tests.
    a.firstInstallTimeMs = a.lastUpdateTimeMs = 0;
    // The mark gone, uploads wait for the cloud copy.
    CloudSaveManager& m = manager();
    // The last row keeps its restored mark, so it has to be removed here for the guard to close.
    prefs().deleteKey("CLOUD_RESTORED_ONCE");
    EXPECT_FALSE(m.CloudSudahDicek());
}

// With the feature off, the stored keys are ignored and every question gets its neutral answer.
// Turning it on again and calling Reset brings the same keys back into force, which shows they
// were not erased.
TEST_F(CloudSyncTest, TheOwnerRulesAndTheBackupNames) {
    ZupAkun::FITUR_AKTIF = false;
    prefs().setString("AKUN_PEMILIK_DATA", "A1");
    prefs().setInt("AKUN_DILEPAS", 1);
    prefs().setInt("AKUN_LOKAL_MENANG", 1);
    EXPECT_TRUE(ZupAkun::CocokPemilik());
    EXPECT_FALSE(ZupAkun::AkunBeda());
    EXPECT_FALSE(ZupAkun::Dilepas());
    EXPECT_FALSE(ZupAkun::LokalMenang());
    EXPECT_FALSE(ZupAkun::PerluPerhatian());
    ZupAkun::FITUR_AKTIF = true;
    ZupAkun::Reset();
    EXPECT_TRUE(ZupAkun::Dilepas());
    EXPECT_TRUE(ZupAkun::LokalMenang());

    // The slash and the colon of the id become underscores, since they cannot stand in a file name
    // everywhere. An empty id gets the fixed text tanpa_id.
    EXPECT_EQ(CloudSaveManager::NamaCadangan("g/12:3", "20261229_101500"), "cadangan_akun_g_12_3_20261229_101500.json");
    EXPECT_EQ(CloudSaveManager::NamaCadangan("", "20261229_101500"), "cadangan_akun_tanpa_id_20261229_101500.json");
}

TEST_F(CloudSyncTest, AnOwnerDifferingOnlyInLetterCaseIsAnotherAccount) {
    CloudSaveManager& m = masuk("a1");
    ASSERT_TRUE(m.IsAuthenticated());
    // Written after the sign-in, so it replaces any owner recorded on the way there.
    prefs().setString("AKUN_PEMILIK_DATA", "A1");
    EXPECT_TRUE(ZupAkun::AkunBeda());
    EXPECT_FALSE(ZupAkun::CocokPemilik());
    ZupAkun::FITUR_AKTIF = false;
    // The signed-in account is a1, so an owner written despite the disabled feature would show as
    // a1 instead of A1.
    m.CatatPemilikAkun();
    EXPECT_EQ(prefs().getString("AKUN_PEMILIK_DATA", ""), "A1");
}

// Follows the start and delivery counters through the whole upload path. SaveToCloud just marks,
// SimpanSaatMain writes what is marked, and SimpanTransaksi writes at once or queues behind the
// write in flight.
TEST_F(CloudSyncTest, ChangesOnlyMarkAnUploadAndPlayWritesOnceAfterTheCopyWasRead) {
    CloudSaveManager& m = masuk("A1");
    ZupWallet::SetKoin(50'000, true);
    // A fresh install that has not read the cloud uploads nothing.
    m.SimpanSaatMain();
    EXPECT_EQ(m.jumlahMulaiSimpan(), 0);
    // The server's database is new and holds no game. Finding nothing must also open the guard, or
    // a new player could never upload.
    m.LoadFromCloud();
    settle([&] { return m.CloudSudahDicek(); });
    ASSERT_TRUE(m.CloudSudahDicek());
    EXPECT_EQ(prefs().getString("AKUN_PEMILIK_DATA", ""), "A1");

    // 1,500 letters push the snapshot past the log preview's limit, which both the shortened log
    // line and the size check below rely on.
    const std::string teman(1'500, 'x');
    prefs().setString("FRIEND_LIST_DATA", teman);
    for (int i = 0; i < 50; ++i) m.SaveToCloud();
    EXPECT_EQ(m.jumlahMulaiSimpan(), 0);
    EXPECT_TRUE(m.AdaSimpanTertunda());
    LogCapture log;
    m.SimpanSaatMain();
    // The second call comes while the first write is still in flight and must not start another.
    m.SimpanSaatMain();
    settle([&] { return m.jumlahTerkirim() == 1 && !m._lagiSimpan; });
    EXPECT_TRUE(log.contains(" …(dipotong)"));
    EXPECT_EQ(m.jumlahMulaiSimpan(), 1);
    EXPECT_EQ(m.jumlahTerkirim(), 1);
    // Nothing pending and a write made this run: play writes nothing more.
    m.SimpanSaatMain();
    EXPECT_EQ(m.jumlahMulaiSimpan(), 1);

    // Two requests while a write is in flight give one more write after it.
    m.SimpanTransaksi();
    m.SimpanTransaksi();
    m.SimpanTransaksi();
    // One write was done before. The first request starts the second, and the other two share a
    // single queued third.
    settle([&] { return m.jumlahTerkirim() == 3 && !m._lagiSimpan; });
    EXPECT_EQ(m.jumlahMulaiSimpan(), 3);

    // Held while a restore is unfinished.
    prefs().setInt("CLOUD_APPLY_JALAN", 1);
    m.SimpanTransaksi();
    EXPECT_EQ(m.jumlahMulaiSimpan(), 3);
    prefs().deleteKey("CLOUD_APPLY_JALAN");

    // The saved game holds the whole snapshot, longer than the log's preview.
    GamesServices& gs = GamesServices::shared();
    std::optional<SavedGame> game;
    gs.openSavedGame(CloudSaveManager::FILE_NAME, DataSource::ReadNetworkOnly, ConflictStrategy::UseLongestPlaytime,
                     [&](SavedGameStatus, std::optional<SavedGame> g) { game = g.value_or(SavedGame{}); });
    settle([&] { return game.has_value(); });
    ASSERT_TRUE(game.has_value());
    EXPECT_TRUE(game->description.starts_with("Sync: "));
    EXPECT_EQ(game->playedSeconds, 0.0);  // never set
    std::optional<std::string> isi;
    gs.readSavedGame(*game, [&](SavedGameStatus, std::string d) { isi = d; });
    settle([&] { return isi.has_value(); });
    ASSERT_TRUE(isi.has_value());
    EXPECT_GT(isi->size(), CloudSaveManager::POTONG_SIMPAN);
    // Parsing the stored text proves that the shortening applied to the log line alone and not to
    // the upload.
    auto rekam = SaveData::FromJson(*isi);
    ASSERT_TRUE(rekam.has_value());
    EXPECT_EQ(rekam->playerMoney, 50'000);
    EXPECT_EQ(rekam->friendListJson, teman);
}

TEST_F(CloudSyncTest, ALateAnswerOfAStaleWriteNeverReleasesTheWriteThatReplacedIt) {
    CloudSaveManager& m = masuk("A1");
    ZupWallet::SetKoin(50'000, true);
    // With the restored mark set, the guard is open and no download is needed first.
    prefs().setInt("CLOUD_RESTORED_ONCE", 1);
    m.SimpanTransaksi();
    ASSERT_EQ(m.jumlahMulaiSimpan(), 1);
    // The first write counts as hung: a request 91 s later starts a new one at once.
    m._simpanMulai -= 91.0;
    m.SimpanTransaksi();
    EXPECT_EQ(m.jumlahMulaiSimpan(), 2);
    // A third request while the second is fresh waits for it.
    m.SimpanTransaksi();
    EXPECT_EQ(m.jumlahMulaiSimpan(), 2);
    LogCapture log;
    settle([&] { return m.jumlahTerkirim() >= 2 && !m._lagiSimpan; });
    // The condition is never true, so this pumps for a full half second and gives late answers
    // time to do harm before the counters are read.
    settle([] { return false; }, 0.5);
    EXPECT_TRUE(log.contains("⏳ [SAVE] Jawaban simpan lama"));
    // The stale write's answer started nothing: the second write and the queued third only.
    EXPECT_EQ(m.jumlahMulaiSimpan(), 3);
    // Three writes started but two are counted as delivered: the answer to the abandoned first one
    // is left out.
    EXPECT_EQ(m.jumlahTerkirim(), 2);
}

// Each row breaks a different step, checks that the change stays marked, repairs the step and
// expects exactly one more delivery. The rows share one manager, so a lock left behind by one
// failure would stop the next.
TEST_F(CloudSyncTest, AnUploadTheStoreDidNotTakeStaysPendingAndTheNextPlaySendsIt) {
    CloudSaveManager& m = masuk("A1");
    prefs().setInt("CLOUD_RESTORED_ONCE", 1);
    const auto db = data_ / "cloud.db";
    // Kept because the restarted server must listen on the same port: the games service still
    // holds the old address.
    const int port = server_->port();
    struct Kasus {
        const char* nama;
        const char* galat;  // the failure's log line
        std::function<void()> rusak, pulih;
    };
    const Kasus kasus[] = {
        {"buka gagal", "❌ [SAVE] Gagal membuka file saved game. Status: InternalError",
         [] { GamesServices::shared().settings().failNextOpen = SavedGameStatus::InternalError; }, [] {}},
        {"commit gagal", "❌ [SAVE] Gagal commit data. Status: InternalError",
         [] { GamesServices::shared().settings().failNextCommit = SavedGameStatus::InternalError; }, [] {}},
        {"server mati", "❌ [SAVE] Gagal membuka file saved game. Status: ",
         [this] { server_->kill9(); },
         [&] {
             // The new process starts before the assignment releases the old holder, so the port
             // must already be free. The kill in the row's first step sees to that.
             server_ = std::make_unique<zup::test::CloudServerProcess>(
                 std::vector<std::string>{"--port", std::to_string(port), "--database", db.string()});
         }},
        {"susun data gagal", "❌ [SAVE] Gagal menyusun data: ",
         [] { AkunKait::idBannerGacha = []() -> std::vector<std::string> { throw std::runtime_error("katalog rusak"); }; },
         [] { AkunKait::idBannerGacha = nullptr; }},
    };
    int64_t koin = 10'000;
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        // Every row uploads its own balance (11,111, then 12,222 and so on), so an older upload
        // cannot satisfy the check of the stored copy.
        koin += 1'111;
        ZupWallet::SetKoin(koin, true);
        m.SaveToCloud();
        // Counted before the step is broken, because the counters run on across the rows.
        const int mulai = m.jumlahMulaiSimpan(), terkirim = m.jumlahTerkirim();
        k.rusak();
        LogCapture log;
        m.SimpanSaatMain();
        // Waiting for the lock alone could end before a write has begun, since the lock is open
        // then too.
        settle([&] { return m.jumlahMulaiSimpan() > mulai && !m._lagiSimpan; });
        EXPECT_TRUE(log.contains(k.galat)) << "expected: " << k.galat;
        EXPECT_EQ(m.jumlahTerkirim(), terkirim);
        EXPECT_FALSE(m._lagiSimpan);
        EXPECT_TRUE(m.AdaSimpanTertunda());

        k.pulih();
        ASSERT_GT(server_->port(), 0);
        m.SimpanSaatMain();
        settle([&] { return m.jumlahTerkirim() > terkirim && !m._lagiSimpan; });
        EXPECT_EQ(m.jumlahTerkirim(), terkirim + 1);
        EXPECT_FALSE(m.AdaSimpanTertunda());
        const auto isi = diCloud();
        ASSERT_TRUE(isi.has_value());
        auto rekam = SaveData::FromJson(*isi);
        ASSERT_TRUE(rekam.has_value());
        EXPECT_EQ(rekam->playerMoney, koin);
    }
}

TEST_F(CloudSyncTest, APhoneNewerThanTheCopyUploadsAtOnce) {
    CloudSaveManager& m = masuk("A1");
    hp(7'000, "2026-12-29 10:00:01", 9, false);
    // The owner is the signed-in account, so the account rules do not step in and time decides.
    prefs().setString("AKUN_PEMILIK_DATA", "A1");
    LogCapture log;
    m.ApplyCloudData(salinan(5'000, "2026-12-29 10:00:00"));
    EXPECT_TRUE(log.contains("[SMART SYNC] Data HP lebih BARU dari Cloud! Tolak cloud, upload HP."));
    // The upload starts inside ApplyCloudData, with no call to SimpanSaatMain.
    EXPECT_EQ(m.jumlahMulaiSimpan(), 1);
    settle([&] { return m.jumlahTerkirim() == 1 && !m._lagiSimpan; });
    EXPECT_FALSE(m.AdaSimpanTertunda());
    const auto isi = diCloud();
    ASSERT_TRUE(isi.has_value());
    auto rekam = SaveData::FromJson(*isi);
    ASSERT_TRUE(rekam.has_value());
    EXPECT_EQ(rekam->playerMoney, 7'000);
}

TEST_F(CloudSyncTest, LogPreviewsCutBetweenWholeCharacters) {
    const std::string e = "\xC3\xA9";              // é, two bytes
    const std::string motor = "\xF0\x9F\x8F\x8D";  // one character of two units
    struct Kasus {
        std::string teks;
        size_t batas;
        std::string hasil;
    };
    // The limit counts UTF-16 units, not bytes. 999 letters and é are 1,001 bytes but 1,000 units,
    // so they fit; one more letter forces a cut after the é. The last row has 1,001 units and the
    // limit falls inside the two-unit character, so that character is dropped whole and 999
    // letters remain.
    const Kasus kasus[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc …(dipotong)"},
        {std::string(999, 'a') + e, 1000, std::string(999, 'a') + e},
        {std::string(999, 'a') + e + "b", 1000, std::string(999, 'a') + e + " …(dipotong)"},
        {std::string(999, 'a') + motor, 1000, std::string(999, 'a') + " …(dipotong)"},
    };
    for (const Kasus& k : kasus) {
        EXPECT_EQ(CloudSaveManager::Pratinjau(k.teks, k.batas), k.hasil) << k.teks.size() << " bytes";
    }
    // A download of letters that each take two bytes: the line counts and cuts in characters.
    CloudSaveManager& m = masuk("A1");
    prefs().setInt("CLOUD_RESTORED_ONCE", 1);
    ZupWallet::SetKoin(1'000, true);
    std::string nama;
    // 5,000 letters of two bytes make 10,000 bytes, so a cut made by bytes could land inside a
    // letter.
    for (int i = 0; i < 5'000; ++i) nama += e;
    prefs().setString("FRIEND_LIST_DATA", nama);
    LogCapture log;
    m.SimpanTransaksi();
    settle([&] { return m.jumlahTerkirim() == 1 && !m._lagiSimpan; });
    m.LoadFromCloud();
    settle([&] { return log.contains("📥 [LOAD] Data downloaded ("); });
    int dilihat = 0;
    for (const LogLine& l : log.lines()) {
        const std::string& baris = l.text;
        if (baris.find("[SAVE] Data yang akan disimpan") == std::string::npos &&
            baris.find("[LOAD] Data downloaded") == std::string::npos)
            continue;
        ++dilihat;
        EXPECT_TRUE(Utf16::isValidUtf8(baris)) << baris.substr(0, 80);
        EXPECT_NE(baris.find(" …(dipotong)"), std::string::npos);
    }
    // One save line and one load line are expected. Without this count the loop would pass even if
    // no line matched.
    EXPECT_EQ(dilihat, 2);
}

}  // namespace
}  // namespace zup::game::test
