/*
 * Covers bikes that stay locked until a given time, and redeem codes that pay coins and diamonds.
 * The first part feeds lock lists to the manager and watches the buy card as the clock moves. The
 * redeem part checks the text, signing and parsing helpers alone, then runs whole claims against a
 * local HTTP server that plays both the code list and the redeem service. A claim spans several
 * frames, so tests drive frames until it ends, then read the popup, wallet, claim record and
 * request counters.
 */
#include <atomic>
#include <map>
#include <set>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "EconomyFixture.h"
#include "game/economy/LimitedMotorManager.h"
#include "game/economy/MotorLimitedUI.h"
#include "game/economy/RedeemCodeManager.h"
#include "game/economy/ZupKodeSamar.h"
#include "game/shell/ShellHttp.h"
#include "game/shell/ZupAlamat.h"
#include "platform/crypto/Hash.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/phone/MainQueue.h"
#include "platform/text/Base64.h"
#include "platform/ui/RectTransform.h"
#include "support/LoopbackServer.h"

namespace zup::game::test {
namespace {

using R = RedeemCodeManager;
using LimitedTest = EconomyTest;
using RedeemRulesTest = EconomyTest;

// ---------------------------------------------------------------- time-locked bikes

TEST_F(LimitedTest, CountdownTexts) {
    struct Case {
        int64_t detik;
        const char* teks;
    };
    // Zero or past time reads as unlocked. Once a full day remains, seconds are left out: 93,839
    // seconds is 1d 2h 3m and the odd 59 seconds are dropped. Zero parts are kept, as in 3d 0h 0m.
    for (const Case& k : {Case{0, "Unlocked!"}, Case{-5, "Unlocked!"}, Case{59, "Unlock in 59s"},
                          Case{60, "Unlock in 1m 0s"}, Case{2 * 3600 + 5 * 60 + 9, "Unlock in 2h 5m 9s"},
                          Case{86400 + 2 * 3600 + 3 * 60 + 59, "Unlock in 1d 2h 3m"}, Case{3 * 86400, "Unlock in 3d 0h 0m"}})
        EXPECT_EQ(MotorLimitedUI::FormatCountdown(TimeSpan::fromSeconds(double(k.detik))), k.teks) << k.detik;
}

TEST_F(LimitedTest, TheLockListReadsLaterEntriesOverEarlierOnesAndSkipsBadTimes) {
    auto* m = GameObject::create("LimitedMotorManager")->addComponent<LimitedMotorManager>();
    LogCapture log;
    // The fixture's clock stands at 2026-12-26 10:00 UTC, which puts the second CBR250RR entry
    // exactly 24 hours away.
    m->ParseJson(R"({"limitedMotors": [
        {"motorID": "CBR250RR", "lockUntil": "2026-12-30T10:00:00Z"},
        {"motorID": "BEAT", "lockUntil": "besok pagi"},
        {"motorID": "CBR250RR", "lockUntil": "2026-12-27T10:00:00Z"},
        {"motorID": "LAMA", "lockUntil": "2026-12-01T00:00:00Z"}, {"motorID": "", "lockUntil": "2027-01-01"}]})");
    EXPECT_TRUE(log.contains("[LimitedMotor] Format lockUntil invalid untuk BEAT: 'besok pagi'"));
    EXPECT_TRUE(log.contains("[LimitedMotor] CBR250RR locked until 2026-12-27 10:00 UTC"));
    // Two entries remain from five: the repeated id is stored once, and the unreadable time and
    // the empty id are dropped. LAMA is kept although its time has passed; it just does not count
    // as locked.
    EXPECT_TRUE(log.contains("[LimitedMotor] Loaded 2 entries"));
    EXPECT_TRUE(m->IsLocked("CBR250RR"));
    EXPECT_EQ(m->GetTimeRemaining("CBR250RR"), TimeSpan::fromHours(24));
    EXPECT_FALSE(m->IsLocked("LAMA"));
    EXPECT_EQ(m->GetTimeRemaining("LAMA"), TimeSpan());
    EXPECT_FALSE(m->IsLocked("BEAT"));
    EXPECT_FALSE(m->IsLocked(""));
    EXPECT_EQ(m->GetUnlockTime("BEAT"), DateTime());

    log.clear();
    // A list without the expected key empties the locks instead of keeping the previous ones, so
    // CBR250RR opens.
    m->ParseJson(R"({"motors": []})");
    EXPECT_TRUE(log.contains("[LimitedMotor] JSON parsed tapi data null/empty."));
    EXPECT_FALSE(m->IsLocked("CBR250RR"));
}

// Handles to one buy card. The struct owns nothing; its pointers are valid as long as the objects
// made by kartu exist.
struct Kartu {
    MotorLimitedUI* ui;
    GameObject* beli;
    GameObject* kunci;
    Button* tombol;
    Text* hitung;
};

// Builds a card with a buy panel and a locked panel side by side. With milik set, the buy panel is
// hidden in advance, the state of an owned bike before Refresh runs.
Kartu kartu(bool milik) {
    GameObject* akar = GameObject::create("Kartu");
    GameObject* beli = GameObject::create("Beli", &akar->transform());
    GameObject* kunci = GameObject::create("Kunci", &akar->transform());
    auto* tombol = RectTransform::create("BELI", &beli->transform())->gameObject().addComponent<Button>();
    auto* hitung = GameObject::create("Hitung", &kunci->transform())->addComponent<Text>();
    auto* label = GameObject::create("Label", &kunci->transform())->addComponent<Text>();
    GameObject* go = GameObject::create("MotorLimitedUI", &akar->transform());
    // Kept inactive until the panels and texts are assigned, so the component does not become
    // active with unset fields.
    go->setActive(false);
    auto* ui = go->addComponent<MotorLimitedUI>();
    ui->normalBuyPanel = beli;
    ui->lockedPanel = kunci;
    ui->buyButtonToDisable = tombol;
    ui->countdownText = hitung;
    ui->labelText = label;
    go->setActive(true);
    beli->setActive(!milik);
    return {ui, beli, kunci, tombol, hitung};
}

TEST_F(LimitedTest, TheBuyButtonIsUnusableExactlyWhileTheCountdownShows) {
    auto* m = GameObject::create("LimitedMotorManager")->addComponent<LimitedMotorManager>();
    // Three seconds after the fixture's starting time, so the loop below crosses the unlock at
    // detik 3.
    m->ParseJson(R"({"limitedMotors": [{"motorID": "CBR250RR", "lockUntil": "2026-12-26T10:00:03Z"}]})");
    Kartu k = kartu(false);
    frames(1);
    k.ui->Refresh("CBR250RR");
    // Panel, button and countdown are compared with IsLocked at the same moment. For detik 0 to 2
    // the text reads 3s, 2s, 1s; from 3 on the bike is for sale, and the extra rounds show that it
    // does not lock again.
    for (int detik = 0; detik < 6; ++detik) {
        const bool tampil = k.kunci->activeSelf();
        EXPECT_EQ(tampil, m->IsLocked("CBR250RR")) << detik;
        EXPECT_EQ(k.tombol->interactable(), !tampil) << detik;
        EXPECT_EQ(k.beli->activeSelf(), !tampil) << detik;
        if (tampil) {
            EXPECT_EQ(k.hitung->text(), "Unlock in " + std::to_string(3 - detik) + "s");
        }
        // The clock and the frames are separate: moving the clock alone would not redraw the card.
        clock->advance(TimeSpan::fromSeconds(1));
        frames(55);  // a second of frames: one refresh
    }
    EXPECT_FALSE(k.kunci->activeSelf());
    EXPECT_TRUE(k.tombol->interactable());
}

TEST_F(LimitedTest, AnOwnedBikeNeverShowsTheLockedPanel) {
    auto* m = GameObject::create("LimitedMotorManager")->addComponent<LimitedMotorManager>();
    m->ParseJson(R"({"limitedMotors": [{"motorID": "CBR250RR", "lockUntil": "2027-06-01T00:00:00Z"}]})");
    Kartu k = kartu(true);
    frames(1);
    k.ui->Refresh("CBR250RR");
    frames(60);
    // The lock is still in force, so the hidden panel is due to ownership and not to an expired
    // time.
    EXPECT_TRUE(m->IsLocked("CBR250RR"));
    EXPECT_FALSE(k.kunci->activeSelf());
    EXPECT_FALSE(k.beli->activeSelf());
}

// ---------------------------------------------------------------- redeem rules

TEST_F(RedeemRulesTest, RewardTextsListAddressesAndCleaning) {
    EXPECT_EQ(R::BuildRewardDesc(0, 0), "Reward berhasil diklaim!");
    EXPECT_EQ(R::BuildRewardDesc(1'500'000, 5), "Selamat! +1,500,000 coin  +5 diamond 🎉");
    EXPECT_EQ(R::BuildRewardDesc(0, 2), "Selamat! +2 diamond 🎉");
    // Negative amounts add nothing to the text. In the next check a description that comes with
    // the code wins over the built one.
    EXPECT_EQ(R::HitungHadiahKoin(-5, -1, "").deskripsi, "Reward berhasil diklaim!");
    EXPECT_EQ(R::HitungHadiahKoin(1000, 0, "Mantap").deskripsi, "Mantap");
    EXPECT_EQ(R::HitungHadiahKoin(1000, 0, "").deskripsi, "Selamat! +1,000 coin 🎉");

    // The attempt number is written straight after the seconds, so 1700000000 and attempt 2 become
    // t=17000000002 and a retry has a different address from the try before it. The separator
    // depends on whether the address already has a query.
    EXPECT_EQ(R::AlamatDaftar("http://h/CLAIMCODEZUP?v=1", 1'700'000'000, 2), "http://h/CLAIMCODEZUP?v=1&t=17000000002");
    EXPECT_EQ(R::AlamatDaftar("http://h/CLAIMCODEZUP", 1'700'000'000, 1), "http://h/CLAIMCODEZUP?t=17000000001");

    // The list is made parseable by cutting what stands outside the outer braces and dropping
    // commas before a closing bracket. Without braces nothing is cut, but the comma rule still
    // applies.
    EXPECT_EQ(R::SanitizeJson("x {\"codes\": [{\"a\": 1,}, ],\n}  y"), "{\"codes\": [{\"a\": 1} ]\n}");
    EXPECT_EQ(R::SanitizeJson("tanpa kurung, ]"), "tanpa kurung ]");

    EXPECT_EQ(R::JStr("a\"b\\c\x01\t\n\r"), "\"a\\\"b\\\\c\\u0001\\t\\n\\r\"");
    // Key order and spacing are part of the contract, because the signature covers the exact bytes
    // of this body.
    EXPECT_EQ(R::BuatBody("g\"1", "KO\\DE", 1), "{\"google_id\":\"g\\\"1\",\"kode\":\"KO\\\\DE\",\"seen_local\":1}");
    // python3: hmac.new(b'rahasia_uji_zup', b'1798279200.{...}', hashlib.sha256).hexdigest()
    EXPECT_EQ(R::Hmac("1798279200.{\"google_id\":\"player-local\",\"kode\":\"ABC\",\"seen_local\":0}", "rahasia_uji_zup"),
              "4ffaaf97b8dcda57ec87378fab38995ff55bf6a2d667fe64fe1e25c8f0a31491");
}

TEST_F(RedeemRulesTest, RepliesAreReadStrictly) {
    struct Case {
        const char* body;
        bool sah;
        bool ok;
        int64_t koin;
    };
    // A wrong type or range voids the whole reply instead of being converted: 1.5 and 1e30 are not
    // coin counts, and 3000000000 diamonds do not fit in a signed 32-bit number. An empty object
    // is valid and means ok is false with nothing to pay.
    for (const Case& k : {Case{R"({"ok": true, "reward_coin": 1000})", true, true, 1000},
                          Case{R"({})", true, false, 0},
                          Case{R"({"ok": "yes", "reward_coin": 5})", false, false, 0},
                          Case{R"({"ok": 1})", false, false, 0},
                          Case{R"({"ok": true, "reward_coin": 1.5})", false, false, 0},
                          Case{R"({"ok": true, "reward_coin": 1e30})", false, false, 0},
                          Case{R"({"ok": true, "reward_diamond": 3000000000})", false, false, 0},
                          Case{R"({"ok": true, "prank": "no"})", false, false, 0},
                          Case{R"([{"ok": true}])", false, false, 0},
                          Case{R"(<html>)", false, false, 0}}) {
        // An empty result stands for an unusable reply, which a claim reports with a different
        // message from a refusal by the service.
        auto r = R::BacaRespon(k.body);
        EXPECT_EQ(r.has_value(), k.sah) << k.body;
        if (r) {
            EXPECT_EQ(r->ok, k.ok) << k.body;
            EXPECT_EQ(r->reward_coin, k.koin) << k.body;
        }
    }
}

TEST_F(RedeemRulesTest, ClaimedCodesAreRecordedOnceInBothKeys) {
    R::TandaiSudahKlaim("A");
    R::TandaiSudahKlaim("B");
    R::TandaiSudahKlaim("A");
    // An empty code is ignored; recording it would leave a stray bar in the joined list.
    R::TandaiSudahKlaim("");
    EXPECT_EQ(prefs().getString("REDEEMED_CODES_LIST"), "A|B");
    EXPECT_EQ(prefs().getInt("REDEEMED_A"), 1);
    // A second store reads the file itself, which shows that the marks were saved without a
    // separate save call.
    PreferenceStore dariBerkas(AppFolders::shared().folderPath(AppFolder::Data) / "preferences.dat");
    EXPECT_EQ(dariBerkas.getString("REDEEMED_CODES_LIST"), "A|B");
}

TEST_F(RedeemRulesTest, ASealedEntryOpensOnlyWithItsCodeAndUnaltered) {
    const std::string entri = ZupKodeSamar::Tulis("RAHASIA9", R"({"r":7000,"t":2,"p":0})");
    auto v = JsonValue::parse(entri);
    ASSERT_TRUE(v);
    const std::string i(*v->find("i")->asString()), d(*v->find("d")->asString());
    // One derivation from the code gives both the fingerprint that finds the entry and the key
    // that opens it, so the list can be searched without holding the code in clear text.
    const auto benar = ZupKodeSamar::Turunkan("RAHASIA9");
    EXPECT_EQ(benar.sidik, i);
    EXPECT_EQ(ZupKodeSamar::Buka(benar.kunci, d), R"({"r":7000,"t":2,"p":0})");
    // A code one character off gives another fingerprint and a key that does not fit: Buka reports
    // failure instead of returning garbage.
    const auto salah = ZupKodeSamar::Turunkan("RAHASIA8");
    EXPECT_NE(salah.sidik, i);
    EXPECT_FALSE(ZupKodeSamar::Buka(salah.kunci, d));
    auto bytes = *Base64::decode(d);
    // One flipped bit in the middle must make opening fail, so that a damaged entry is not read as
    // some other reward.
    bytes[bytes.size() / 2] ^= 1;
    EXPECT_FALSE(ZupKodeSamar::Buka(benar.kunci, Base64::encode(bytes)));
    EXPECT_FALSE(ZupKodeSamar::Buka(benar.kunci, "bukan base64!"));
    EXPECT_EQ(entri.find("RAHASIA9"), std::string::npos);
}

// ---------------------------------------------------------------- the claim against a loopback host

class RedeemTest : public EconomyTest {
protected:
    // Order matters: the server must run before its addresses are handed out, and the player must
    // be signed in before a test starts a claim.
    void SetUp() override {
        EconomyTest::SetUp();
        converted();
        server.routes().set_keep_alive_max_count(1);
        server.routes().Get("/berkas/CLAIMCODEZUP", [this](const httplib::Request& q, httplib::Response& res) {
            // Handlers run on the server's own threads while the test runs frames, so they take
            // the lock for the counters and replies they share.
            std::lock_guard lock(mutex);
            ++daftarHits;
            daftarQuery.push_back(q.get_param_value("t"));
            res.set_content(daftar, "text/plain");
        });
        server.routes().Post("/api/redeem", [this](const httplib::Request& q, httplib::Response& res) {
            // A unique_lock, because it has to be released before the handler sleeps.
            std::unique_lock lock(mutex);
            ++layananHits;
            bodies.push_back(q.body);
            stamps.push_back(q.get_header_value("X-Timestamp"));
            signatures.push_back(q.get_header_value("X-Signature"));
            keys.push_back(q.get_header_value("X-API-KEY"));
            const std::string id = q.get_header_value("X-Request-Id");
            ids.push_back(id);
            // 600 ms exceeds the 0.3 s limit set in buat, so the client gives up on the first
            // request although it has been received and counted.
            const int tunda = tundaPertama && layananHits == 1 ? 600 : 0;
            // A repeated request id gets the first answer again, as the real service does.
            auto [jawab, baru] = jawabanPerId.try_emplace(id.empty() ? "#" + std::to_string(layananHits) : id,
                                                          status, balasan);
            // A code is used up by a request id not seen before; a repeated id keeps the answer
            // stored for it. Requests without an id get a key from their number and so count as
            // separate.
            if (baru && sekaliPakai) {
                const std::string kodeDiminta(JsonValue::parse(q.body)->find("kode")->asString().value_or(""));
                // insert reports false when an earlier request already took the code, and the
                // stored answer is then replaced by the refusal.
                if (!dipakai.insert(kodeDiminta).second)
                    jawab->second = {200, R"({"ok": false, "error": "Kode sudah dipakai"})"};
            }
            // The answer is copied and the lock dropped before the wait, so the retry can be
            // served while the first request still sleeps.
            const std::string isi = jawab->second.second;
            const int kode = jawab->second.first;
            lock.unlock();
            if (tunda) std::this_thread::sleep_for(std::chrono::milliseconds(tunda));
            res.status = kode;
            res.set_content(isi, "application/json");
        });
        // The list and the service moved elsewhere (307 keeps the POST and its body).
        server.routes().Get(R"(/pindah/(.*))", [this](const httplib::Request& q, httplib::Response& res) {
            ++pindahHits;
            std::lock_guard lock(mutex);
            res.set_redirect(pindahKe + "/berkas/" + q.matches[1].str(), 307);
        });
        server.routes().Post("/pindah/api", [this](const httplib::Request&, httplib::Response& res) {
            ++pindahHits;
            std::lock_guard lock(mutex);
            res.set_redirect(pindahKe + "/api/redeem", 307);
        });
        ASSERT_TRUE(server.start());
        ZupAlamat::Atur("berkas", server.url("/berkas/"));
        ZupAlamat::Atur("redeem", server.url("/api/redeem"));
        GamesServices::shared().signInSilently({});
        // Sign-in completes through the main queue, which has to be pumped here. Five rounds bound
        // the wait, and the assertion after it stops a test whose account is still missing.
        for (int i = 0; i < 5 && GamesServices::shared().userId().empty(); ++i) MainQueue::shared().pump(0.2);
        ASSERT_EQ(GamesServices::shared().userId(), "player-local");
    }
    void TearDown() override {
        // Stopped first, because the handlers refer to members of this object.
        server.stop();
        EconomyTest::TearDown();
    }

    // The fields are set while the object is inactive, so the manager becomes active with its
    // popup, input and time limit in place. With pakaiDaftar false a claim skips the code list and
    // goes straight to the service.
    RedeemCodeManager* buat(bool pakaiDaftar = true) {
        GameObject* go = GameObject::create("RedeemCodeManager");
        go->setActive(false);
        auto* m = go->addComponent<RedeemCodeManager>();
        m->inputCode = GameObject::create("Input")->addComponent<InputField>();
        m->popupTitleText = GameObject::create("Judul")->addComponent<Text>();
        m->popupDescText = GameObject::create("Isi")->addComponent<Text>();
        m->popupPanel = GameObject::create("Popup");
        m->useRemoteRedeem = pakaiDaftar;
        m->batasDetik = 0.3f;
        go->setActive(true);
        frames(1);
        return m;
    }
    /// Types and claims a code, then runs frames (the clock moving a second each) until it ends.
    std::string klaim(RedeemCodeManager* m, const std::string& kode) {
        m->inputCode->setText(kode);
        m->OnBtnRedeem();
        tunggu(m);
        return m->popupTitleText->text() + " | " + m->popupDescText->text();
    }
    // Runs until no claim is in progress. The eight-second limit uses real time, so a stuck claim
    // turns into a failed expectation instead of a hang.
    void tunggu(RedeemCodeManager* m) {
        const auto batas = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!m->DalamProses().empty() && std::chrono::steady_clock::now() < batas) {
            // The wall clock moves a second per pass, so a retry gets a new timestamp, while
            // realNow and the frame time move by 0.1. The short sleep leaves real time for the
            // network threads.
            clock->advance(TimeSpan::fromSeconds(1));
            realNow += 0.1;
            frames(1, 0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    zup::test::LoopbackServer server;
    std::mutex mutex;
    // The trailing commas and the padded, mixed-case code mean that claims against this list also
    // exercise the JSON clean-up and the normalising of codes.
    std::string daftar = R"({"codes": [{"code": "ZUPTES", "reward": 25000, "token": 5},
                                       {"code": " Lucu ", "prank": 1}, {"code": "NOL", "reward": 0, "token": 0},],})";
    std::string balasan = R"({"ok": false})";
    int status = 200;
    bool tundaPertama = false;
    /// Each code is granted once, to whichever request asks first.
    bool sekaliPakai = false;
    int daftarHits = 0, layananHits = 0;
    std::atomic<int> pindahHits{0};
    /// Where "/pindah/" sends its asker.
    std::string pindahKe;
    void arahkan(const std::string& ke) {
        std::lock_guard lock(mutex);
        pindahKe = ke;
    }
    // bodies, stamps, signatures, keys and ids grow together in the service handler, so one index
    // means the same request in all five. daftarQuery belongs to the list and is counted
    // separately.
    std::vector<std::string> daftarQuery, bodies, stamps, signatures, keys, ids;
    // Request id to the status and body first chosen for it; changing balasan later does not alter
    // an answer already stored.
    std::map<std::string, std::pair<int, std::string>> jawabanPerId;
    std::set<std::string> dipakai;
};

TEST_F(RedeemTest, AListCodeIsPaidOnceTrimmedAndInCapitals) {
    RedeemCodeManager* m = buat();
    EconomyManager* em = manager(50'000, true);
    frames(1);
    EXPECT_EQ(klaim(m, "  zuptes "), "BERHASIL! | Selamat! +25,000 coin  +5 diamond 🎉");
    EXPECT_EQ(em->GetMoney(), 75'000);
    EXPECT_EQ(ZupWallet::GetDiamond(), 5);
    EXPECT_EQ(em->moneyText->text(), "Rp 75,000");
    EXPECT_EQ(m->inputCode->text(), "");
    // The list is fetched again for this second try; the refusal comes from the mark kept on the
    // phone.
    EXPECT_EQ(klaim(m, "ZUPTES"), "GAGAL! | Kode ini sudah kamu klaim!");
    EXPECT_EQ(em->GetMoney(), 75'000);
    EXPECT_EQ(klaim(m, ""), "GAGAL! | Kode tidak boleh kosong!");
    // A joke pays nothing, claimed or not; a code of zero amounts still records.
    R::TandaiSudahKlaim("LUCU");
    EXPECT_EQ(klaim(m, "lucu"), "WKWKWK 🤣 | Yah, kode KW! Ketipu kamu wkwk 😂");
    EXPECT_EQ(klaim(m, "nol"), "BERHASIL! | Reward berhasil diklaim!");
    EXPECT_EQ(prefs().getString("REDEEMED_CODES_LIST"), "ZUPTES|LUCU|NOL");
    EXPECT_EQ(layananHits, 0);
    // Five claims ran, but the empty code is refused before the network, which leaves four list
    // requests.
    ASSERT_EQ(daftarQuery.size(), 4u);
    // The clock moved on while the claims ran, so digits nine and ten are taken from the query
    // itself and only the first eight are compared with the present time. The last digit is the
    // attempt number.
    EXPECT_EQ(daftarQuery[0].substr(0, 10), std::to_string(clock->unixSeconds()).substr(0, 8) + daftarQuery[0].substr(8, 2));
    EXPECT_EQ(daftarQuery[0].back(), '1');
}

TEST_F(RedeemTest, WithoutAMoneyManagerTheWalletIsPaidAndTheRecordAndRewardShareOneSave) {
    RedeemCodeManager* m = buat();
    const auto berkas = AppFolders::shared().folderPath(AppFolder::Data) / "preferences.dat";
    // Puts a file on disk to compare with, so a later difference comes from the claim.
    prefs().save();
    const std::string sebelum = *Files::readAll(berkas);
    int simpanan = 0;
    std::string kedua;
    // The cloud sync comes after the one save: the file then already holds reward and record.
    EkonomiKait::kait().cloudAda = [] { return true; };
    EkonomiKait::kait().cloudLogin = [] { return true; };
    // Reads the file at the moment the cloud write is requested, which is how the test sees that
    // the disk save came earlier.
    EkonomiKait::kait().cloudSimpanSekarang = [&] {
        ++simpanan;
        kedua = *Files::readAll(berkas);
    };
    EXPECT_EQ(klaim(m, "zuptes"), "BERHASIL! | Selamat! +25,000 coin  +5 diamond 🎉");
    EXPECT_EQ(simpanan, 1);
    EXPECT_NE(kedua, sebelum);
    EXPECT_EQ(PreferenceStore(berkas).getString("PLAYER_MONEY", "none"), "25000");
    PreferenceStore dariBerkas(berkas);
    EXPECT_EQ(dariBerkas.getString("PLAYER_MONEY"), "25000");  // a new player's empty wallet
    EXPECT_EQ(dariBerkas.getInt("GACHA_TOKEN_HOKI"), 5);
    EXPECT_EQ(dariBerkas.getInt("REDEEMED_ZUPTES"), 1);
    EXPECT_EQ(dariBerkas.getString("REDEEMED_CODES_LIST"), "ZUPTES");
}

TEST_F(RedeemTest, ASealedListEntryIsFoundByItsFingerprint) {
    // An entry for another code stands first, so the claim has to pass over one that does not fit.
    daftar = std::string(R"({"k3": [)") + ZupKodeSamar::Tulis("LAIN", R"({"r":1,"t":0,"p":0})") + "," +
             ZupKodeSamar::Tulis("SAMAR7", R"({"r":3000,"t":1,"p":0})") + "]}";
    RedeemCodeManager* m = buat();
    EXPECT_EQ(klaim(m, "samar7"), "BERHASIL! | Selamat! +3,000 coin  +1 diamond 🎉");
    EXPECT_EQ(ZupWallet::GetKoin(), 3'000);
    // A sealed reward that opens to a malformed record is no match: the service decides.
    daftar = std::string(R"({"k3": [)") + ZupKodeSamar::Tulis("RUSAK1", R"({"r":"banyak"})") + "]}";
    EXPECT_EQ(klaim(m, "rusak1"), "GAGAL! | Kode salah / tidak berlaku!");
    EXPECT_EQ(layananHits, 1);
}

TEST_F(RedeemTest, TheServiceRequestIsExactSignedAndRetried) {
    RedeemCodeManager* m = buat(false);
    m->useHmac = true;
    m->hmacSecret = "rahasia_uji_zup";
    tundaPertama = true;  // the first attempt times out
    balasan = R"({"ok": true, "reward_coin": 1000})";
    // The quote, backslash and control character test the escaping. The code is put in capitals
    // before it is sent, so the body holds A and B.
    EXPECT_EQ(klaim(m, "a\"b\\c\x01"), "BERHASIL! | Selamat! +1,000 coin 🎉");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], "{\"google_id\":\"player-local\",\"kode\":\"A\\\"B\\\\C\\u0001\",\"seen_local\":0}");
    EXPECT_EQ(bodies[1], bodies[0]);
    // A retry sends the same body with a new timestamp, so its signature has to be computed again
    // and not reused.
    EXPECT_NE(stamps[0], stamps[1]);
    for (size_t i = 0; i < 2; ++i) {
        // Computed from what the server received, which ties the signature to the exact timestamp
        // and body bytes.
        EXPECT_EQ(signatures[i], Hash::toHex(Hash::hmacSha256("rahasia_uji_zup", stamps[i] + "." + bodies[i])));
        EXPECT_EQ(keys[i], "TRQZOLPUVWYEG48");
    }
    // Claimed on this phone: the service is told.
    balasan = R"({"ok": false, "error": "Sudah dipakai akun ini"})";
    tundaPertama = false;
    EXPECT_EQ(klaim(m, "a\"b\\c\x01"), "GAGAL! | Sudah dipakai akun ini");
    // The first claim left its mark on the phone, so seen_local has gone from 0 to 1.
    EXPECT_NE(bodies.back().find("\"seen_local\":1}"), std::string::npos);
}

TEST_F(RedeemTest, ServiceReplies) {
    RedeemCodeManager* m = buat(false);
    struct Case {
        const char* balasan;
        int status;
        const char* popup;
        int64_t koin;
    };
    // The first and last rows pay. Status 500 is refused even with ok true and a reward, and its
    // error text is what the player sees. Diamonds without coins are enough to count as a grant.
    const Case kasus[] = {
        {R"({"ok": true, "reward_coin": 1000, "pesan": "Hadiah event"})", 200, "BERHASIL! | Hadiah event", 1000},
        {R"({"ok": false})", 200, "GAGAL! | Kode salah / tidak berlaku!", 0},
        {R"({"ok": false, "error": "Kuota habis"})", 200, "GAGAL! | Kuota habis", 0},
        {R"({"ok": true, "prank": true, "reward_coin": 5})", 200, "WKWKWK 🤣 | Yah, kode KW! Ketipu kamu wkwk 😂", 0},
        {R"(<html>bukan</html>)", 200, "GAGAL! | Respon server tidak valid.", 0},
        {R"({"ok": "yes", "reward_coin": 9999})", 200, "GAGAL! | Respon server tidak valid.", 0},
        {R"({"ok": true, "reward_coin": 12.5})", 200, "GAGAL! | Respon server tidak valid.", 0},
        {R"({"ok": true, "reward_coin": 500, "error": "server rusak"})", 500, "GAGAL! | server rusak", 0},
        // A grant in a shape we do not know: nothing is paid and the code stays unclaimed.
        {R"({"ok": true, "data": {"coin": 500}})", 200, "GAGAL! | Respon server tidak valid.", 0},
        {R"({"ok": true})", 201, "GAGAL! | Respon server tidak valid.", 0},
        {R"({"ok": true, "reward_diamond": 2})", 200, "BERHASIL! | Selamat! +2 diamond 🎉", 0},
    };
    int n = 0;
    for (const Case& k : kasus) {
        balasan = k.balasan;
        status = k.status;
        const int64_t awal = ZupWallet::GetKoin();
        // A new code for each row, so a mark left by an earlier grant cannot decide a later one.
        EXPECT_EQ(klaim(m, "KODE" + std::to_string(++n)), k.popup) << k.balasan;
        EXPECT_EQ(ZupWallet::GetKoin() - awal, k.koin) << k.balasan;
    }
    EXPECT_EQ(prefs().getString("REDEEMED_CODES_LIST"), "KODE1|KODE11") << "only the grants are recorded";
    EXPECT_EQ(ZupWallet::GetDiamond(), 2);
    server.stop();
    EXPECT_EQ(klaim(m, "MATI"), "GAGAL! | Koneksi ke server terputus!\nCek internet & coba lagi.");
}

TEST_F(RedeemTest, AHostileListOrServiceIsRefusedWithoutPayingOrRecording) {
    RedeemCodeManager* m = buat();
    EconomyManager* em = manager(50'000, true);
    frames(1);
    // Built from the constants so that the PAS entry sits exactly on both limits, which are
    // inclusive.
    const std::string maks = std::to_string(RedeemCodeManager::MAKS_KOIN_KODE);
    const std::string maksD = std::to_string(RedeemCodeManager::MAKS_DIAMOND_KODE);
    // INTAN asks for one coin and too many diamonds: one amount out of range refuses the whole
    // code, without paying the other part. TANPA names no reward, which is refused too, unlike an
    // explicit zero.
    daftar = R"({"codes": [{"code": "BESAR", "reward": 9223372036854775807, "token": 5},
                          {"code": "INTAN", "reward": 1, "token": 2147483647},
                          {"code": "MINUS", "reward": -1},
                          {"code": "TANPA"},
                          {"code": "PAS", "reward": )" + maks + R"(, "token": )" + maksD + "}]}";
    LogCapture log;
    for (const char* kode : {"besar", "intan", "minus", "tanpa"})
        EXPECT_EQ(klaim(m, kode), "GAGAL! | Data kode belum siap.\nCoba lagi sebentar lagi.") << kode;
    EXPECT_TRUE(log.contains("[REDEEM] 'BESAR' dari daftar ditolak: hadiah lewat batas satu kode"));
    EXPECT_TRUE(log.contains("[REDEEM] 'MINUS' dari daftar ditolak: hadiah negatif"));
    EXPECT_TRUE(log.contains("[REDEEM] 'TANPA' dari daftar ditolak: hadiah tidak disebut"));
    EXPECT_EQ(em->GetMoney(), 50'000);
    EXPECT_EQ(ZupWallet::GetDiamond(), 0);
    EXPECT_EQ(prefs().getString("REDEEMED_CODES_LIST"), "");
    EXPECT_EQ(klaim(m, "pas"), "BERHASIL! | Selamat! +1,000,000,000 coin  +10000 diamond 🎉") << "the ceiling itself pays";

    m->useRemoteRedeem = false;
    // The same limits hold for the service. The last reply pairs 5 coins with -3 diamonds and is
    // refused as a whole. One code can be reused here because a refused reply leaves no mark.
    for (const char* jawab : {R"({"ok": true, "reward_coin": 9223372036854775807})",
                              R"({"ok": true, "reward_diamond": 2147483647})", R"({"ok": true, "reward_coin": -1})",
                              R"({"ok": true, "reward_coin": 5, "reward_diamond": -3})"}) {
        balasan = jawab;
        EXPECT_EQ(klaim(m, "LAYANAN"), "GAGAL! | Respon server tidak valid.") << jawab;
    }
    EXPECT_EQ(em->GetMoney(), 50'000 + RedeemCodeManager::MAKS_KOIN_KODE);
    EXPECT_EQ(prefs().getString("REDEEMED_CODES_LIST"), "PAS");

    // Plain HTTP from another host: neither the list nor the service is asked, whatever it would say.
    const int daftarSebelum = daftarHits, layananSebelum = layananHits;
    balasan = R"({"ok": true, "reward_coin": 700})";
    // The loopback addresses in the other tests may use plain HTTP; for this outside host the
    // claim is refused.
    m->apiUrl = "http://redeem.example/zup/api/redeem.php";
    EXPECT_EQ(klaim(m, "polos"), "GAGAL! | Kode ditolak!\nServer kode bukan alamat aman.");
    EXPECT_TRUE(log.contains("[REDEEM] layanan kode ditolak: http://redeem.example/zup/api/redeem.php bukan HTTPS"));
    m->useRemoteRedeem = true;
    m->remoteCodesUrl = "http://berkas.example/CLAIMCODEZUP";
    EXPECT_EQ(klaim(m, "zuptes"), "GAGAL! | Kode ditolak!\nServer kode bukan alamat aman.");
    EXPECT_TRUE(log.contains("[REDEEM] daftar kode ditolak: http://berkas.example/CLAIMCODEZUP bukan HTTPS"));
    EXPECT_EQ(daftarHits, daftarSebelum);
    EXPECT_EQ(layananHits, layananSebelum);
    EXPECT_EQ(em->GetMoney(), 50'000 + RedeemCodeManager::MAKS_KOIN_KODE);
    EXPECT_EQ(prefs().getString("REDEEMED_CODES_LIST"), "PAS");
}

TEST_F(RedeemTest, ATrustedAddressRedirectingToAPlainOutsideOneIsRefusedWithoutPaying) {
    RedeemCodeManager* m = buat();
    EconomyManager* em = manager(50'000, true);
    frames(1);
    daftar = R"({"codes": [{"code": "PINDAH", "reward": 555555}]})";
    balasan = R"({"ok": true, "reward_coin": 777777})";
    const std::string asal = server.url("");
    // The port of the running server is kept and the host swapped, so a followed redirect could
    // really arrive and be counted.
    arahkan("http://0.0.0.0" + asal.substr(asal.rfind(':')));  // plain, not loopback, yet this machine
    const std::string ditolak = "GAGAL! | Kode ditolak!\nServer kode bukan alamat aman.";
    LogCapture log;
    m->remoteCodesUrl = server.url("/pindah/CLAIMCODEZUP");
    EXPECT_EQ(klaim(m, "pindah"), ditolak);
    EXPECT_TRUE(log.contains("[REDEEM] daftar kode ditolak: " + server.url("/pindah/CLAIMCODEZUP?t=")));
    // The service is tested by itself, since a claim refused at the list stops there.
    m->useRemoteRedeem = false;
    m->apiUrl = server.url("/pindah/api");
    EXPECT_EQ(klaim(m, "layanan"), ditolak);
    EXPECT_TRUE(log.contains("[REDEEM] 'LAYANAN' layanan kode ditolak: " + server.url("/pindah/api") +
                             " mengalihkan ke alamat bukan HTTPS atau mesin ini"));
    EXPECT_EQ(pindahHits.load(), 2) << "a refusal is not retried like a lost connection";
    EXPECT_EQ(daftarHits + layananHits, 0) << "the plain address is never asked";
    EXPECT_EQ(em->GetMoney(), 50'000);
    EXPECT_EQ(prefs().getString("REDEEMED_CODES_LIST"), "");

    // A move that stays on this machine is followed as before.
    arahkan(asal);
    m->useRemoteRedeem = true;
    // The refusal recorded nothing, so the same code can still be paid once the redirect is
    // acceptable.
    EXPECT_EQ(klaim(m, "pindah"), "BERHASIL! | Selamat! +555,555 coin 🎉");
    EXPECT_EQ(em->GetMoney(), 50'000 + 555'555);
}

TEST_F(RedeemTest, ACodeClaimedOnThisPhoneIsNeverPaidAgainWhateverTheServiceSays) {
    RedeemCodeManager* m = buat(false);
    balasan = R"({"ok": true, "reward_coin": 700})";  // a faulty service that grants every time
    EXPECT_EQ(klaim(m, "ganda"), "BERHASIL! | Selamat! +700 coin 🎉");
    LogCapture log;
    // Lower and upper case are the same code. The service is still asked, which gives the second
    // hit, but its grant is dropped because the phone already holds the mark.
    EXPECT_EQ(klaim(m, "GANDA"), "GAGAL! | Kode ini sudah kamu klaim!");
    EXPECT_EQ(ZupWallet::GetKoin(), 700);
    EXPECT_EQ(layananHits, 2);
    EXPECT_TRUE(log.contains("[REDEEM] 'GANDA' sudah diklaim di perangkat ini; jawaban layanan tidak dibayar: "
                             R"({"ok": true, "reward_coin": 700})"));
    // The list path holds the same line.
    RedeemCodeManager::TandaiSudahKlaim("ZUPTES");
    m->useRemoteRedeem = true;
    EXPECT_EQ(klaim(m, "zuptes"), "GAGAL! | Kode ini sudah kamu klaim!");
    EXPECT_EQ(ZupWallet::GetKoin(), 700);
}

TEST_F(RedeemTest, ARetryCarriesTheClaimsRequestIdSoACountedSlowAttemptStillPays) {
    RedeemCodeManager* m = buat(false);
    sekaliPakai = true;
    tundaPertama = true;  // the service counts the first attempt, but its answer comes too late
    balasan = R"({"ok": true, "reward_coin": 1000})";
    EXPECT_EQ(klaim(m, "lambat"), "BERHASIL! | Selamat! +1,000 coin 🎉");
    EXPECT_EQ(ZupWallet::GetKoin(), 1000);
    // The second request got the stored answer of the first because it carried the same id. With a
    // new id it would have been told that the code is used, although nothing had been paid.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(ids[0].size(), 32u);
    // A new claim is a new request: the service's own "already used" comes back.
    tundaPertama = false;
    // Clears the phone's own mark for the code, so that the refusal that follows is the service's
    // decision.
    prefs().deleteKey("REDEEMED_LAMBAT");
    EXPECT_EQ(klaim(m, "lambat"), "GAGAL! | Kode sudah dipakai");
    EXPECT_NE(ids.back(), ids[0]);
}

TEST_F(RedeemTest, AnOversizedListIsRefusedBeforeItIsHeld) {
    // One byte above the limit. The player sees the connection message, while the log names the
    // size as the cause.
    daftar = std::string(RedeemCodeManager::BATAS_DAFTAR + 1, ' ');
    RedeemCodeManager* m = buat();
    LogCapture log;
    EXPECT_EQ(klaim(m, "zuptes"), "GAGAL! | Koneksi internet bermasalah.\nCek internet & coba lagi.");
    EXPECT_TRUE(log.contains("[Http] too large error"));
    EXPECT_EQ(ZupWallet::GetKoin(), 0);
}

TEST_F(RedeemTest, AnUnreachableListStopsTheClaimAndAMissingAccountIsRefused) {
    RedeemCodeManager* m = buat();
    daftar = "";
    EXPECT_EQ(klaim(m, "zuptes"), "GAGAL! | Koneksi internet bermasalah.\nCek internet & coba lagi.");
    // An empty answer counts as a failed fetch and is tried three times. A readable object without
    // codes, tested next, gives a different message.
    EXPECT_EQ(daftarHits, 3);
    daftar = R"({"lain": 1})";
    EXPECT_EQ(klaim(m, "zuptes"), "GAGAL! | Data kode belum siap.\nCoba lagi sebentar lagi.");
    // A code missing from the empty list would go on to the service, which needs an account id.
    // Signed out, the claim stops before a request is made.
    GamesServices::shared().signOut();
    daftar = R"({"codes": []})";
    EXPECT_EQ(klaim(m, "baru"), "GAGAL! | Belum login Google.\nKlik KLAIM lagi & pilih akun.");
    EXPECT_EQ(layananHits, 0);
}

TEST_F(RedeemTest, TwoClaimsOfOneCodeDuringTheSignInWaitPayOnce) {
    RedeemCodeManager* m = buat();
    bool masuk = false;
    int diminta = 0;
    EkonomiKait::kait().cloudAda = [] { return true; };
    // Captured by reference, so setting masuk later ends the sign-in wait.
    EkonomiKait::kait().cloudLogin = [&] { return masuk; };
    EkonomiKait::kait().cloudMasuk = [&] { ++diminta; };
    balasan = R"({"ok": true, "reward_coin": 700})";
    // Driven by hand instead of through klaim, which would wait for a claim that cannot end before
    // the sign-in.
    m->inputCode->setText("dobel");
    m->OnBtnRedeem();
    frames(3);
    EXPECT_EQ(m->popupTitleText->text(), "LOGIN DULU");
    EXPECT_FALSE(m->isLoading) << "the button stays usable while the player signs in";
    // The same code in other letters, pressed while the first claim is still waiting. It must not
    // start a second claim, so the comparison has to use the normalised code.
    m->inputCode->setText("DOBEL");
    m->OnBtnRedeem();
    frames(3);
    masuk = true;
    tunggu(m);
    // Two presses lead to one sign-in prompt, one request and one payment of 700. The service
    // would grant again if asked, so it is the phone that holds the second press back.
    EXPECT_EQ(diminta, 1);
    EXPECT_EQ(layananHits, 1);
    EXPECT_EQ(ZupWallet::GetKoin(), 700);
}

}  // namespace
}  // namespace zup::game::test
