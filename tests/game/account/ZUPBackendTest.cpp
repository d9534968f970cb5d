// The backend sync client: the sample split, the request body, the high-water
// rule for balance commands, and the whole exchange against the sync service
// of a real zup-cloud-server (keys, signature, sign-in proof, operator queue).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AccountFixture.h"
#include "game/account/ZUPBackend.h"
#include "game/account/ZupAkun.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupWallet.h"
#include "game/online/MabarKait.h"
#include "game/shell/ZupAlamat.h"
#include "platform/device/Device.h"
#include "platform/gamesvc/CloudProtocol.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/http/HttpClient.h"
#include "platform/json/JsonValue.h"
#include "platform/phone/MainQueue.h"
#include "support/CloudServerProcess.h"
#include "support/EndlessAnswer.h"
#include "support/LoopbackServer.h"
#include "support/KreatorUji.h"

namespace zup::game::test {
namespace {

// Fixture for the tests that drive the sync client. Wallet, account, device settings and the ban
// flag are process-wide statics, so SetUp puts each back to a known state and signs out; otherwise
// the balance or account of one test would leak into the next. Tests then sign in with masuk and
// either call the client's methods directly or let its loop run under settle.
class ZUPBackendTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        ZupWallet::ResetStatic();
        ZupAkun::Reset();
        // Off by default here, so the body comparison sees no ekonomi fields. The body test
        // switches it on itself when it wants them, and TearDown puts it back to true.
        EkonomiRebase::FITUR_AKTIF = false;
        ZUPBackend::IsBanned = false;
        GamesServices::shared().signOut();
        GamesServices::shared().settings() = GamesServicesSettings{};
        // Fixed values, because they are written into the report and the body test compares that
        // text character by character.
        DeviceSettings d;
        d.processorName = "Uji CPU";
        d.gpuName = "Uji GPU";
        d.systemMemoryMB = 3000;
        d.modelName = "Uji HP";
        Device::setSettings(d);
    }
    void TearDown() override {
        GamesServices::shared().signOut();
        Device::setSettings(DeviceSettings{});
        EkonomiRebase::FITUR_AKTIF = true;
        ZupAkun::Reset();
        AccountTest::TearDown();
    }

    // Runs frames, the main queue and the HTTP client until done() holds or detik seconds of real
    // time pass. It reports nothing on a timeout, so the caller has to check the result
    // afterwards. Each turn advances game time by 20 ms but sleeps only 2 ms, so game timers can
    // run up to about ten times faster than the wall clock.
    static void settle(const std::function<bool()>& done, double detik = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(detik);
        while (!done() && std::chrono::steady_clock::now() < end) {
            FrameLoop::runFrames(1, 0.02f);
            MainQueue::shared().pump(0.02);
            HttpClient::shared().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Signs the given account in and waits for the answer. Account, cloud address and delay are
    // set before activate. The ASSERT at the end returns only from this helper, so a failed
    // sign-in is recorded while the calling test carries on.
    static void masuk(const std::string& id, const std::string& cloudUrl = "") {
        GamesServices& gs = GamesServices::shared();
        gs.settings().cloudUrl = cloudUrl;
        gs.settings().account = GamesAccount{id, "Rina"};
        gs.settings().answerDelaySeconds = 0.0;
        gs.activate(false);
        std::optional<SignInStatus> s;
        // The callback writes to the local s by reference, so the wait has to follow before the
        // function returns.
        gs.signInSilently([&](SignInStatus st) { s = st; });
        settle([&] { return s.has_value(); });
        ASSERT_TRUE(gs.isAuthenticated());
    }
    /// A component that does not start its loop: the test drives it.
    static ZUPBackend& backend() {
        GameObject* go = GameObject::create("ZUPBackend");
        // Deactivated before the component is added; in the other order the reporting loop could
        // start and send reports of its own between the test's calls.
        go->setActive(false);
        auto* b = go->addComponent<ZUPBackend>();
        return *b;
    }
};

// The hash starts at 17 and takes h * 31 + unit in wrapping 32-bit arithmetic. For "abc": 17 * 31
// + 97 = 624, then 624 * 31 + 98 = 19442, then 19442 * 31 + 99 = 602801, bucket 1. "abcdefg" wraps
// below zero, and its remainder of -33 is lifted by 100 to bucket 67. An empty text keeps the 17.
TEST_F(ZUPBackendTest, TheStableHashAndItsBucketFollowTheTextsUtf16Units) {
    struct Kasus {
        const char* teks;
        int32_t hash;
        int bucket;
    } kasus[] = {
        {"", 17, 17},
        {"abc", 602801, 1},
        {"abcdefg", -1643286733, 67},
        // One unit above 127 and a pair of surrogates: hashed as UTF-16, not as bytes.
        {"é", 17 * 31 + 0xE9, (17 * 31 + 0xE9) % 100},
        {"😀", (17 * 31 + 0xD83D) * 31 + 0xDE00, ((17 * 31 + 0xD83D) * 31 + 0xDE00) % 100},
    };
    for (const Kasus& k : kasus) {
        EXPECT_EQ(ZUPBackend::StableHash(k.teks), k.hash) << k.teks;
        EXPECT_EQ(ZUPBackend::Mod100(ZUPBackend::StableHash(k.teks)), k.bucket) << k.teks;
    }
    // A multiple of 100 has to give 0 and not 100, so 100 may be added only to a negative
    // remainder: -100 leaves 0 and stays, -1 leaves -1 and becomes 99.
    EXPECT_EQ(ZUPBackend::Mod100(-100), 0);
    EXPECT_EQ(ZUPBackend::Mod100(-1), 99);
}

// At rate 0.1 bucket 1 ("abc") is inside the sample and bucket 67 ("abcdefg") outside. Outside,
// the interval is heartbeat times multiplier, 30 * 20 = 600 seconds. A multiplier of 0 or 1 keeps
// the 30 seconds, yet the account still counts as outside, so interval and mark have to be checked
// separately.
TEST_F(ZUPBackendTest, TheSampleSplitSetsTheIntervalAndTheSampledMark) {
    struct Kasus {
        const char* nama;
        const char* akun;  // "" signs nobody in
        float rate, heartbeat;
        int32_t multiplier;
        float interval;
        bool out;
    } kasus[] = {
        {"bucket 1 in the sample", "abc", 0.1f, 30, 20, 30, false},
        {"bucket 67 outside", "abcdefg", 0.1f, 30, 20, 600, true},
        {"rate 0 puts everyone outside", "abc", 0.0f, 30, 20, 600, true},
        {"rate 1 puts everyone inside", "abcdefg", 1.0f, 30, 20, 30, false},
        {"rate above 1 clamps", "abcdefg", 7.0f, 30, 20, 30, false},
        {"heartbeat below 10 is 10", "abc", 0.1f, 5, 20, 10, false},
        {"multiplier 1 leaves the base", "abcdefg", 0.1f, 30, 1, 30, true},
        {"multiplier 0 leaves the base", "abcdefg", 0.1f, 30, 0, 30, true},
        {"no account is inside", "", 0.0f, 30, 20, 30, false},
    };
    for (const Kasus& k : kasus) {
        // Signs out before each row, since the row without an account would otherwise still run
        // with the account of the row before it.
        GamesServices::shared().signOut();
        if (*k.akun) masuk(k.akun);
        ZUPBackend& b = backend();
        b.reportSampleRate = k.rate;
        b.heartbeatSeconds = k.heartbeat;
        b.outOfSampleMultiplier = k.multiplier;
        b.ComputeInterval();
        EXPECT_FLOAT_EQ(b.IntervalSec(), k.interval) << k.nama;
        EXPECT_EQ(b.OutOfSample(), k.out) << k.nama;
        // The "sampled":1 field marks a report from outside the sample, the reverse of what its
        // name suggests; inside the sample the field is absent. The row without an account skips
        // this check.
        if (*k.akun) {
            EXPECT_EQ(b.BuatBody().find("\"sampled\":1") != std::string::npos, k.out) << k.nama;
        }
    }
    // The account is the one from bucket 67 that falls outside at rate 0.1 above. The creator
    // state is needed only while ComputeInterval runs: it is removed before the check, which reads
    // the result already worked out.
    pasangKreator(true);
    masuk("abcdefg");
    ZUPBackend& b = backend();
    b.ComputeInterval();
    lepasKreator();
    EXPECT_FALSE(b.OutOfSample()) << "creators always report in the sample";
}

TEST_F(ZUPBackendTest, JsonStringsEscapeOnlyControlUnitsQuotesAndBackslashes) {
    EXPECT_EQ(ZUPBackend::JStr(""), "\"\"");
    EXPECT_EQ(ZUPBackend::JStr("a\tb\nc\rd\"e\\f\x01g"), "\"a\\tb\\nc\\rd\\\"e\\\\f\\u0001g\"");
    EXPECT_EQ(ZUPBackend::JStr("Rüdiger 😀"), "\"Rüdiger 😀\"");
    // The same digest Python's hmac.new(b"key", msg, "sha256").hexdigest() gives.
    EXPECT_EQ(ZUPBackend::Hmac("The quick brown fox jumps over the lazy dog", "key"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

TEST_F(ZUPBackendTest, TheBodyKeepsTheFieldOrderAndWritesOnlyWhatIsPresent) {
    masuk("A1");
    ZUPBackend::kodeTeman = [] { return std::string("KODE77"); };
    ZUPBackend::mabarNickname = [] { return std::string("Ri\"na"); };
    // An empty mabarUserId does not drop photon_id: the field is still written, with the value
    // that mabarAuthUserId returns.
    ZUPBackend::mabarUserId = [] { return std::string(); };
    ZUPBackend::mabarAuthUserId = [] { return std::string("KODE77"); };
    ZUPBackend& b = backend();
    EXPECT_EQ(b.BuatBody(),
              "{\"google_id\":\"A1\",\"nama\":\"Rina\",\"player_code\":\"KODE77\",\"photon_nickname\":\"Ri\\\"na\","
              "\"photon_id\":\"KODE77\",\"device_cpu\":\"Uji CPU\",\"device_gpu\":\"Uji GPU\",\"device_ram_mb\":3000,"
              "\"device_model\":\"Uji HP\"}");
    // With the feature on and a stored result, the two ekonomi fields appear between the identity
    // fields and the device fields. A change in field order breaks these checks even where the
    // JSON would mean the same.
    EkonomiRebase::FITUR_AKTIF = true;
    prefs().setString(EkonomiRebase::KUNCI_HASIL, "100|1|5");
    // Clears the static hooks so they do not reach later tests. It also shows that an unset hook
    // removes its field: "nama" is now followed directly by "ekonomi_versi".
    ZUPBackend::kodeTeman = nullptr;
    ZUPBackend::mabarNickname = nullptr;
    ZUPBackend::mabarUserId = nullptr;
    ZUPBackend::mabarAuthUserId = nullptr;
    // An unknown command type changes no balance but is acknowledged all the same, so id 4 shows
    // up in the ack list at the end of the body.
    b.ApplyCommands({{4, "NGGAK_ADA", 1}});
    const std::string body = b.BuatBody();
    EXPECT_NE(body.find("\"nama\":\"Rina\",\"ekonomi_versi\":"), std::string::npos) << body;
    EXPECT_NE(body.find(",\"ekonomi_hasil\":\"100|1|5\",\"device_cpu\""), std::string::npos) << body;
    EXPECT_TRUE(body.ends_with(",\"ack\":[4]}")) << body;
}

// The stored mark is the highest id handled so far, and a command applies only when its id is
// above it. Ids therefore have to arrive in ascending order to take effect: in the batch 5, 3 the
// first moves the mark to 5 and the second is passed over, giving 1500 and not 1507.
TEST_F(ZUPBackendTest, CommandsApplyOnceAboveTheMarkAndAreAllAcknowledged) {
    masuk("A1");
    ZUPBackend& b = backend();
    ZupWallet::SetKoin(1000, false);
    ZupWallet::SetDiamond(25, false);

    // Mark 0, commands 5 then 3: 5 applies, 3 is skipped, both are acknowledged in order.
    b.ApplyCommands({{5, "ADD_COIN", 500}, {3, "ADD_COIN", 7}});
    EXPECT_EQ(ZupWallet::GetKoin(), 1500);
    EXPECT_EQ(prefs().getInt(ZUPBackend::HIWATER_KEY), 5);
    EXPECT_EQ(b.PendingAck(), (std::vector<int32_t>{5, 3}));

    // Carried again (a lost acknowledgement): nothing applies, nothing is queued twice.
    b.ApplyCommands({{5, "ADD_COIN", 500}, {3, "ADD_COIN", 7}});
    EXPECT_EQ(ZupWallet::GetKoin(), 1500);
    EXPECT_EQ(b.PendingAck(), (std::vector<int32_t>{5, 3}));

    // Diamonds are set, not added; the same amount changes nothing.
    b.ApplyCommands({{6, "SET_DIAMOND", 10}});
    EXPECT_EQ(ZupWallet::GetDiamond(), 10);
    // Ids 7, 8 and 9 are each above the mark left by the one before, so the whole batch applies:
    // diamonds stay 10, then 10 - 4 = 6, coins become 42 and the mark ends at 9.
    b.ApplyCommands({{7, "SET_DIAMOND", 10}, {8, "ADD_DIAMOND", -4}, {9, "SET_COIN", 42}});
    EXPECT_EQ(ZupWallet::GetDiamond(), 6);
    EXPECT_EQ(ZupWallet::GetKoin(), 42);
    EXPECT_EQ(prefs().getInt(ZUPBackend::HIWATER_KEY), 9);
}

TEST_F(ZUPBackendTest, BalanceCommandsSaturateAtTheWalletsLimits) {
    masuk("A1");
    ZUPBackend& b = backend();
    constexpr int64_t maks = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    constexpr int32_t maksDiamond = std::numeric_limits<int32_t>::max();
    // Each row sets saldo, applies one command and expects sesudah. Sums have to stop at the limit
    // before they can overflow, and results below zero become 0. An amount of 2^32 + 5 would
    // shrink to 5 if it were cut to 32 bits, so the row expects the diamond maximum instead.
    struct Kasus {
        const char* tipe;
        int64_t saldo;
        int64_t amount;
        int64_t sesudah;
    } kasus[] = {
        {"ADD_COIN", maks - 5, 10, maks},
        {"ADD_COIN", maks, maks, maks},
        {"ADD_COIN", 5, min, 0},
        {"SET_DIAMOND", 7, (int64_t(1) << 32) + 5, maksDiamond},
        {"SET_DIAMOND", 7, min, 0},
        {"ADD_DIAMOND", 10, maksDiamond, maksDiamond},
        {"ADD_DIAMOND", 10, maks, maksDiamond},
        {"ADD_DIAMOND", 10, min, 0},
    };
    int32_t id = 0;
    for (const Kasus& k : kasus) {
        const bool koin = std::string(k.tipe).ends_with("COIN");
        if (koin) ZupWallet::SetKoin(k.saldo, false);
        else ZupWallet::SetDiamond(int32_t(k.saldo), false);
        // The id rises with each row because the stored mark outlives the row; a repeated id would
        // be skipped and the balance would stay at saldo.
        b.ApplyCommands({{++id, k.tipe, k.amount}});
        EXPECT_EQ(koin ? ZupWallet::GetKoin() : int64_t(ZupWallet::GetDiamond()), k.sesudah)
            << k.tipe << " " << k.amount << " on " << k.saldo;
    }
    // Through the money manager: a set to the lowest value lands at 0, an add at its ceiling.
    auto* e = GameObject::create("Ekonomi")->addComponent<EconomyManager>();
    // Starts from 1 so that landing on 0 is a visible change. From here the manager exists, and
    // the limit for coins is its MAX_MONEY instead of the 64-bit maximum used in the rows above.
    ZupWallet::SetKoin(1, false);
    b.ApplyCommands({{++id, "SET_COIN", min}});
    EXPECT_EQ(e->GetMoney(), 0);
    // Leaves room for a single coin, so the huge add has to be cut down to exactly that room.
    ZupWallet::SetKoin(EconomyManager::MAX_MONEY - 1, false);
    b.ApplyCommands({{++id, "ADD_COIN", maks}});
    EXPECT_EQ(e->GetMoney(), EconomyManager::MAX_MONEY);
}

// With nothing stored the mark counts as 0, and 0 is not above 0, so the command is skipped. The
// key stays absent because the mark is written only when it moves. The id is acknowledged like any
// other.
TEST_F(ZUPBackendTest, AnIdOfZeroNeverAppliesAndDoesNotSave) {
    masuk("A1");
    ZUPBackend& b = backend();
    ZupWallet::SetKoin(1000, false);
    b.ApplyCommands({{0, "ADD_COIN", 500}});
    EXPECT_EQ(ZupWallet::GetKoin(), 1000);
    EXPECT_FALSE(prefs().hasKey(ZUPBackend::HIWATER_KEY));
    EXPECT_EQ(b.PendingAck(), (std::vector<int32_t>{0}));
}

TEST_F(ZUPBackendTest, RepliesAreTrustedOnlyOverHttpsOrFromThisMachine) {
    // The scheme is compared without regard to case, and plain HTTP passes only when the whole
    // host is a loopback name or address. A host that merely starts with a loopback address fails,
    // as does one where that text stands before an @ and so is user information. The unspecified
    // address does not count as loopback.
    struct Kasus {
        const char* url;
        bool dipercaya;
    } kasus[] = {
        {"https://sync.example/zup/api/sync.php", true},
        {"HTTPS://sync.example/zup/api/sync.php", true},
        {"http://127.0.0.1:8080/zup/api/sync.php", true},
        {"http://localhost/zup/api/sync.php", true},
        {"http://[::1]:80/zup/api/sync.php", true},
        {"http://sync.example/zup/api/sync.php", false},
        {"http://127.0.0.1.evil.example/zup/api/sync.php", false},
        {"http://127.0.0.1@evil.example/", false},
        {"http://0.0.0.0:8080/zup/api/sync.php", false},
        {"ftp://127.0.0.1/sync", false},
        {"", false},
    };
    for (const Kasus& k : kasus) EXPECT_EQ(ZUPBackend::BalasanDipercaya(k.url), k.dipercaya) << k.url;
    // A reply without "banned" clears the flag.
    auto r = ZUPBackend::SafeParse(R"({"commands":[{"id":2,"tipe":"ADD_COIN","amount":5000}]})");
    // A fatal check, because the next lines dereference r. Text that is not JSON yields an empty
    // result, which differs from a valid reply that carries no commands and a banned value of 0.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->banned, 0);
    ASSERT_EQ(r->commands.size(), 1u);
    EXPECT_EQ(r->commands[0].amount, 5000);
    EXPECT_FALSE(ZUPBackend::SafeParse("<html>"));
}

// The answer opens with a ban and a coin command and then sends blanks without end. The client has
// to give up at its size limit and use nothing of what it has read, although the status was 200
// and the start looks like a useful reply.
TEST_F(ZUPBackendTest, AnEndlessSyncAnswerStopsAtTheLimitAndAppliesNothing) {
    zup::test::LoopbackServer server;
    zup::test::serveEndless(server.routes(), "/zup/api/sync.php",
                            R"({"banned":1,"commands":[{"id":1,"tipe":"ADD_COIN","amount":5000})", ' ', nullptr, true);
    ASSERT_TRUE(server.start());
    masuk("A1");
    ZupWallet::SetKoin(1000, false);
    // Set before the component exists, because its loop reads the address for the first report
    // straight away.
    ZupAlamat::Atur("sync", server.url("/zup/api/sync.php"));
    LogCapture log;
    // The peak only ever grows, so it is read just before the report; the difference afterwards is
    // what the answer added.
    const long sebelum = zup::test::peakResidentKiB();
    // The loop reports at once once signed in.
    ZUPBackend& b = *GameObject::create("ZUPBackend")->addComponent<ZUPBackend>();
    settle([&] { return log.contains("[ZUPBackend] sync GAGAL"); });
    EXPECT_LT(zup::test::peakResidentKiB() - sebelum, zup::test::kPeakSlackKiB) << "KiB over the peak before the report";
    EXPECT_FALSE(b.LastSendOk());
    EXPECT_TRUE(log.contains("[ZUPBackend] sync GAGAL (200): the body is larger than"));
    EXPECT_EQ(ZupWallet::GetKoin(), 1000);
    EXPECT_FALSE(ZUPBackend::IsBanned);
    ZupAlamat::reset();
    server.stop();
}

TEST_F(ZUPBackendTest, ASyncAnswerRedirectedToAPlainOutsideAddressIsRefusedAndAppliesNothing) {
    zup::test::LoopbackServer server;
    // Atomic because the handler counts on the server's thread while the test reads on its own.
    std::atomic<int> polosHits{0};
    std::string polos;  // set before the server answers anyone
    server.routes().Post("/zup/api/sync.php", [&](const httplib::Request&, httplib::Response& res) {
        // Status 307 keeps the method and body, so a client that followed it would post the whole
        // report again to the second address.
        res.set_redirect(polos + "/polos/sync.php", 307);
    });
    server.routes().Post("/polos/sync.php", [&](const httplib::Request&, httplib::Response& res) {
        ++polosHits;
        res.set_content(R"({"banned":1,"commands":[{"id":7,"tipe":"ADD_COIN","amount":777777}]})", "application/json");
    });
    ASSERT_TRUE(server.start());
    const std::string asal = server.url("");
    // Takes ":port" from the server's own address. The new host is not loopback by the client's
    // rule but still reaches this server, so a followed redirect would really raise polosHits
    // instead of failing to connect.
    polos = "http://0.0.0.0" + asal.substr(asal.rfind(':'));  // plain, not loopback, yet this machine
    masuk("A1");
    ZupWallet::SetKoin(1000, false);
    ZupAlamat::Atur("sync", server.url("/zup/api/sync.php"));
    LogCapture log;
    ZUPBackend& b = *GameObject::create("ZUPBackend")->addComponent<ZUPBackend>();
    // Waits for either outcome, so a client that follows the redirect fails the checks below at
    // once instead of running into the time limit.
    settle([&] { return log.contains("[ZUPBackend] sync ditolak") || log.contains("[ZUPBackend] sync OK"); });
    EXPECT_TRUE(log.contains("[ZUPBackend] sync ditolak: " + server.url("/zup/api/sync.php") +
                             " mengalihkan ke alamat bukan HTTPS atau mesin ini"));
    EXPECT_FALSE(b.LastSendOk());
    EXPECT_EQ(polosHits.load(), 0) << "the report and its keys never reach the plain address";
    EXPECT_EQ(ZupWallet::GetKoin(), 1000);
    EXPECT_FALSE(ZUPBackend::IsBanned);
    EXPECT_FALSE(prefs().hasKey(ZUPBackend::HIWATER_KEY));
    // Ends the component's loop before its address is reset and the server stops, so no further
    // report starts in between.
    destroyImmediate(&b.gameObject());
    ZupAlamat::reset();
    server.stop();
}

class ZUPBackendServerTest : public ZUPBackendTest {
protected:
    void SetUp() override {
        ZUPBackendTest::SetUp();
        // Starts a real server process with a database in the test's own data folder, so ids begin
        // at 1 in each test. The operator key and the signing secret given here have to match the
        // ones used by antre, selesai and bertanda.
        server_ = std::make_unique<zup::test::CloudServerProcess>(std::vector<std::string>{
            "--database", (data_ / "cloud.db").string(), "--admin-key", "adm", "--sync-secret", "rahasia"});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_GT(server_->port(), 0);
        syncUrl_ = server_->url() + "/zup/api/sync.php";
    }
    void TearDown() override {
        ZupAlamat::reset();
        ZUPBackendTest::TearDown();
    }
    // Sends one request and waits for it through settle. That wait also runs frames, so a live
    // ZUPBackend component keeps going during the call.
    HttpResponse kirim(const std::string& path, const std::string& body, std::vector<HttpHeader> headers,
                       bool get = false) {
        HttpTask t = get ? HttpClient::shared().get(server_->url() + path, std::move(headers))
                         : HttpClient::shared().post(server_->url() + path, body, std::move(headers));
        settle([&] { return t.isDone(); });
        return t.response();
    }
    // Queues an operator command and returns its id, or -1 when the reply is not JSON or has no
    // id. Ids come from one counter across accounts. The arguments go into the JSON without
    // escaping, so pass plain text.
    int64_t antre(const std::string& akun, const std::string& tipe, int64_t jumlah) {
        const auto r = kirim("/zup/admin/command",
                             R"({"account":")" + akun + R"(","tipe":")" + tipe + R"(","amount":)" +
                                 std::to_string(jumlah) + "}",
                             {{"X-Admin-Key", "adm"}});
        auto v = JsonValue::parse(r.body);
        return v && v->find("id") ? v->find("id")->asInt64().value_or(-1) : -1;
    }
    /// The done flag of each of the account's commands, ascending.
    std::vector<int64_t> selesai(const std::string& akun) {
        const auto r = kirim("/zup/admin/account?account=" + akun, "", {{"X-Admin-Key", "adm"}}, true);
        std::vector<int64_t> out;
        auto v = JsonValue::parse(r.body);
        if (const JsonValue* c = v ? v->find("commands") : nullptr)
            for (size_t i = 0; i < c->size(); ++i) out.push_back(c->at(i).find("done")->asInt64().value_or(-1));
        return out;
    }
    std::vector<HttpHeader> bertanda(const std::string& body, const std::string& bukti) {
        // Read once, because the header and the signature have to carry the same time. The
        // signature covers time, a dot and the body, so the body passed in must be exactly the
        // text that is sent.
        const std::string waktu = ZUPBackend::UnixNow();
        return {{"Content-Type", "application/json"},
                {"X-API-KEY", "TRQZOLPUVWYEG48"},
                {"X-Timestamp", waktu},
                {"X-Signature", ZUPBackend::Hmac(waktu + "." + body, "rahasia")},
                {"Authorization", "Bearer " + bukti}};
    }
    std::unique_ptr<zup::test::CloudServerProcess> server_;
    std::string syncUrl_;
};

TEST_F(ZUPBackendServerTest, ASignedReportAppliesTheQueuedCommandsOnceAndTheNextAcknowledgesThem) {
    masuk("A1", server_->url());
    ASSERT_EQ(antre("A1", "ADD_COIN", 5000), 1);
    ASSERT_EQ(antre("A1", "SET_DIAMOND", 10), 2);
    ASSERT_EQ(antre("B3", "ADD_COIN", 99), 3);
    ZupWallet::SetKoin(1000, false);
    ZupWallet::SetDiamond(25, false);
    ZupAlamat::Atur("sync", syncUrl_);
    ZupAlamat::Atur("sync_hmac", "1");
    ZupAlamat::Atur("sync_rahasia", "rahasia");

    // The loop reports at once once signed in.
    ZUPBackend& b = *GameObject::create("ZUPBackend")->addComponent<ZUPBackend>();
    // The first report fetches both commands: 1000 + 5000 = 6000 coins, and diamonds set from 25
    // to 10. The acknowledgements can only travel with the next report, so the server still lists
    // both as open at this point.
    settle([&] { return b.LastSendOk(); });
    ASSERT_TRUE(b.LastSendOk());
    EXPECT_EQ(ZupWallet::GetKoin(), 6000);
    EXPECT_EQ(ZupWallet::GetDiamond(), 10);
    EXPECT_EQ(prefs().getInt(ZUPBackend::HIWATER_KEY), 2);
    EXPECT_EQ(b.PendingAck(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(b.DeviceSent());
    EXPECT_EQ(selesai("A1"), (std::vector<int64_t>{0, 0}));

    // Stops the component's own loop so that the reports from here on are the ones the test
    // starts. LastSendOk is still true from the first report, so the wait below relies on SendSync
    // clearing it as it begins.
    b.stopAllRoutines();
    b.startRoutine(b.SendSync());
    settle([&] { return b.LastSendOk(); });
    EXPECT_TRUE(b.PendingAck().empty());
    EXPECT_EQ(selesai("A1"), (std::vector<int64_t>{1, 1}));
    EXPECT_EQ(ZupWallet::GetKoin(), 6000) << "nothing applies twice";
    EXPECT_EQ(selesai("B3"), (std::vector<int64_t>{0})) << "another account's command stays open";

    // A flag set by the operator reaches the next report.
    kirim("/zup/admin/flag", R"({"account":"A1","banned":1})", {{"X-Admin-Key", "adm"}});
    b.startRoutine(b.SendSync());
    settle([&] { return b.LastSendOk(); });
    EXPECT_TRUE(ZUPBackend::IsBanned);
}

TEST_F(ZUPBackendServerTest, TheServiceRefusesWrongKeysSignaturesProofsAndBodies) {
    masuk("A1", server_->url());
    ASSERT_EQ(antre("B3", "ADD_COIN", 99), 1);
    const std::string buktiA1 = GamesServices::shared().proof();
    const std::string body = R"({"google_id":"A1","nama":"Rina","coin":5,"ack":[1]})";
    // The baseline: this request passes, so the variations below are refused because of what they
    // change. Its ack names command 1, which belongs to B3, and it still gets 200; the check after
    // the table shows that command stays open.
    EXPECT_EQ(kirim("/zup/api/sync.php", body, bertanda(body, buktiA1)).status, 200);

    struct Kasus {
        const char* nama;
        std::string body;
        std::vector<HttpHeader> headers;
        int status;
    };
    auto tanpa = [&](std::string nama) {
        auto h = bertanda(body, buktiA1);
        std::erase_if(h, [&](const HttpHeader& x) { return x.name == nama; });
        return h;
    };
    // Replaces one header value and leaves the rest alone, including the signature made for the
    // earlier values.
    auto ganti = [&](std::string nama, std::string nilai) {
        auto h = bertanda(body, buktiA1);
        for (auto& x : h)
            if (x.name == nama) x.value = nilai;
        return h;
    };
    // Correctly signed, but google_id names B3 while the proof belongs to A1, so the service must
    // compare the two.
    const std::string b3 = R"({"google_id":"B3","ack":[1]})";
    // 70 * 1024 = 71680 letters, above the limit of 65536 bytes. The request is otherwise valid
    // and signed, so size is the only reason for the 400.
    const std::string besar = R"({"google_id":"A1","nama":")" + std::string(70 * 1024, 'x') + "\"}";
    const std::string salahTipe = R"({"google_id":"A1","coin":"5"})";
    const std::string ackSalah = R"({"google_id":"A1","ack":[1,"2"]})";
    const Kasus kasus[] = {
        {"no key", body, tanpa("X-API-KEY"), 401},
        {"wrong key", body, ganti("X-API-KEY", "SALAH"), 401},
        {"unsigned", body, tanpa("X-Signature"), 401},
        {"old time", body, ganti("X-Timestamp", std::to_string(std::stoll(ZUPBackend::UnixNow()) - 400)), 401},
        {"no proof", body, tanpa("Authorization"), 401},
        {"another account's proof", b3, bertanda(b3, buktiA1), 401},
        {"over 64 KB", besar, bertanda(besar, buktiA1), 400},
        {"not JSON", "nope", bertanda("nope", buktiA1), 400},
        {"coin as text", salahTipe, bertanda(salahTipe, buktiA1), 400},
        {"ack with a text", ackSalah, bertanda(ackSalah, buktiA1), 400},
    };
    for (const Kasus& k : kasus) EXPECT_EQ(kirim("/zup/api/sync.php", k.body, k.headers).status, k.status) << k.nama;
    EXPECT_EQ(selesai("B3"), (std::vector<int64_t>{0})) << "an acknowledgement counts only for the account's own ids";

    // The operator endpoint wants its key.
    EXPECT_EQ(kirim("/zup/admin/command", R"({"account":"A1","tipe":"ADD_COIN","amount":1})", {}).status, 403);
    EXPECT_EQ(kirim("/zup/admin/command", R"({"account":"A1","tipe":"ADD_COIN","amount":1})",
                    {{"X-Admin-Key", "nope"}})
                  .status,
              403);
    // A command type the service does not know gets no id, so antre returns -1.
    EXPECT_EQ(antre("A1", "DROP_TABLE", 1), -1);
}

}  // namespace
}  // namespace zup::game::test
