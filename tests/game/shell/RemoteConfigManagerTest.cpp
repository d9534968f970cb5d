/*
 * Drives RemoteConfigManager against a real HTTP server on the loopback address and checks which
 * text it holds, what it stores in the preferences and which time it reports. A test first puts
 * cached values in the preferences and sets the server address, then calls create(), whose single
 * frame reads the cache and starts the fetch; runUntil then runs frames until the answer has been
 * handled. The test clock plays the device clock and the fixture's "now" plays the real seconds,
 * so server time can be checked against both. Replies are steered through status and body.
 */
#include <atomic>

#include "support/EndlessAnswer.h"
#include "support/LoopbackServer.h"
#include "ShellFixture.h"
#include "game/shell/RemoteConfigManager.h"
#include "game/shell/ZupAlamat.h"
#include "platform/text/Clock.h"
#include "platform/text/DateFormat.h"

namespace zup::game::test {
namespace {

// The parts must form a valid date, since the result is dereferenced without a test.
DateTime utc(int y, int mo, int d, int h, int mi, int s) { return DateTime::fromParts(y, mo, d, h, mi, s)->withKind(DateKind::Utc); }

class RemoteConfigTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Two hours behind the Date header the server sends, so a test can tell server time from
        // device time.
        clock = std::make_shared<TestClock>(utc(2026, 12, 26, 8, 0, 0));
        Clock::setCurrent(clock);
        // Handlers run on the server's threads, hence the atomic counters and status. The body is
        // a plain string, so it may be changed only while no fetch is running.
        server.routes().Get("/zup/motors.json", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = status.load();
            res.set_header("Date", "Sat, 26 Dec 2026 10:00:00 GMT");
            res.set_content(body, "application/json");
        });
        // Has a counter of its own, so a test can prove which of the two addresses was asked.
        server.routes().Get("/zup/LITE/motors.json", [this](const httplib::Request&, httplib::Response& res) {
            ++liteHits;
            res.set_content(R"({"lite": true})", "application/json");
        });
        zup::test::serveEndless(server.routes(), "/tanpa-akhir/motors.json", R"({"motors": [)");
        server.routes().set_keep_alive_max_count(1);  // no idle connection holds up stop()
        ASSERT_TRUE(server.start());
        playScene();
    }
    void TearDown() override {
        // The handlers use this fixture's members, so the server stops before anything else is
        // taken down.
        server.stop();
        ShellTest::TearDown();
        Clock::setCurrent(nullptr);
    }
    RemoteConfigManager* create() {
        GameObject* go = GameObject::create("RemoteConfigManager");
        auto* m = go->addComponent<RemoteConfigManager>();
        // Settings and preferences must be in place before this call, because the cache is read
        // and the address used during this frame.
        frames(1);  // start: cache, then the fetch
        return m;
    }
    void serveFrom(const std::string& folder) { ZupAlamat::Atur(ZupAlamat::BERKAS, server.url(folder)); }

    zup::test::LoopbackServer server;
    std::shared_ptr<TestClock> clock;
    std::string body = R"({"motors": ["Beat"]})";
    std::atomic<int> status{200};
    std::atomic<int> hits{0};
    std::atomic<int> liteHits{0};
};

TEST_F(RemoteConfigTest, WithoutAnAddressTheCachedTextIsKeptAndAnnounced) {
    PreferenceStore::shared().setString(RemoteConfigManager::KUNCI_JSON, R"({"cache": 1})");
    int loaded = 0;
    RemoteConfigManager::OnConfigLoaded.add([&] { ++loaded; });
    LogCapture log;
    RemoteConfigManager* m = create();
    EXPECT_TRUE(m->IsConfigReady);
    EXPECT_EQ(m->CurrentJson, R"({"cache": 1})");
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(m->SedangMengambil()) << "no address: fails at once";
    EXPECT_TRUE(log.contains("[RemoteConfig]"));
    EXPECT_EQ(hits, 0);
}

TEST_F(RemoteConfigTest, AnEndlessAnswerStopsAtTheLimitAndKeepsTheCachedText) {
    PreferenceStore::shared().setString(RemoteConfigManager::KUNCI_JSON, R"({"cache": 1})");
    serveFrom("/tanpa-akhir");
    LogCapture log;
    // Peak memory of a process never falls, so the difference after the fetch shows how far the
    // answer pushed it up. Reading an endless body whole would go past the allowed slack.
    const long sebelum = zup::test::peakResidentKiB();
    RemoteConfigManager* m = create();
    ASSERT_TRUE(runUntil([&] { return !m->SedangMengambil(); }));
    EXPECT_LT(zup::test::peakResidentKiB() - sebelum, zup::test::kPeakSlackKiB) << "KiB over the peak before the fetch";
    EXPECT_TRUE(log.contains("[RemoteConfig] gagal ambil " + server.url("/tanpa-akhir/motors.json") + ": too large"));
    EXPECT_EQ(m->CurrentJson, R"({"cache": 1})");
    // The stored copy is checked as well as the live one: a cut-off answer must not overwrite the
    // cache for the next start.
    EXPECT_EQ(PreferenceStore::shared().getString(RemoteConfigManager::KUNCI_JSON), R"({"cache": 1})");
}

TEST_F(RemoteConfigTest, ASuccessfulFetchReplacesCachesAndGivesServerTime) {
    serveFrom("/zup");
    int loaded = 0;
    RemoteConfigManager::OnConfigLoaded.add([&] { ++loaded; });
    RemoteConfigManager* m = create();
    EXPECT_FALSE(m->IsConfigReady) << "nothing cached yet";
    ASSERT_TRUE(runUntil([&] { return loaded == 1; }));
    EXPECT_EQ(m->CurrentJson, body);
    EXPECT_EQ(PreferenceStore::shared().getString(RemoteConfigManager::KUNCI_JSON), body);

    // Taken from the Date header of the reply, not from the device clock, which stands at 08:00.
    EXPECT_EQ(RemoteConfigManager::GetServerTimeUtc(), utc(2026, 12, 26, 10, 0, 0));
    now += 90.5;  // real seconds go on, the device clock does not matter
    clock->advance(TimeSpan::fromHours(5));
    // Only the real seconds count: 10:00:00 plus 90.5 s gives 10:01:30.5, although the device
    // clock jumped five hours.
    EXPECT_EQ(RemoteConfigManager::GetServerTimeUtc(), utc(2026, 12, 26, 10, 0, 0) + TimeSpan::fromSeconds(90.5));
}

TEST_F(RemoteConfigTest, FailedOrBadRepliesKeepTheCachedText) {
    serveFrom("/zup");
    // The last reply has a good status but is not JSON, as a Wi-Fi login page would answer, and
    // has to be refused like an error.
    const std::pair<int, std::string> replies[] = {{404, "{}"}, {500, "{}"}, {200, "<html>portal</html>"}};
    for (const auto& [code, text] : replies) {
        SCOPED_TRACE(code);
        PreferenceStore::shared().setString(RemoteConfigManager::KUNCI_JSON, R"({"cache": 1})");
        status = code;
        body = text;
        // Waiting for the count to rise proves that the server was really asked. Looking at
        // SedangMengambil alone would also accept a fetch that gave up before sending anything.
        const int before = hits;
        RemoteConfigManager* m = create();
        ASSERT_TRUE(runUntil([&] { return hits > before && !m->SedangMengambil(); }));
        EXPECT_EQ(m->CurrentJson, R"({"cache": 1})");
        EXPECT_EQ(PreferenceStore::shared().getString(RemoteConfigManager::KUNCI_JSON), R"({"cache": 1})");
        // These replies carry a Date header too, but a refused reply must not set the server time.
        EXPECT_FALSE(RemoteConfigManager::AdaWaktuServer());
        // The manager outlives scenes and allows only one of itself, so the next round's manager
        // would be dropped as a duplicate if this one stayed.
        destroyImmediate(&m->gameObject());
    }
}

TEST_F(RemoteConfigTest, AnUnreachableHostKeepsTheCachedText) {
    // Port 1 on the loopback address is expected to have no listener, so the connection fails
    // quickly and needs no network.
    ZupAlamat::Atur(ZupAlamat::BERKAS, "http://127.0.0.1:1/zup");
    PreferenceStore::shared().setString(RemoteConfigManager::KUNCI_JSON, "{}");
    RemoteConfigManager* m = create();
    ASSERT_TRUE(runUntil([&] { return !m->SedangMengambil(); }));
    EXPECT_EQ(m->CurrentJson, "{}");
    EXPECT_EQ(RemoteConfigManager::GetServerTimeUtc(), clock->utcNow()) << "device clock without a server time";
}

TEST_F(RemoteConfigTest, CachedServerTimeMovesOnWithTheDeviceClockButNeverBack) {
    PreferenceStore& prefs = PreferenceStore::shared();
    // Server time and device time of the last fetch are stored as a pair. The device clock reads
    // 08:00, one hour after the stored 07:00, so 12:00 becomes 13:00.
    prefs.setString(RemoteConfigManager::KUNCI_WAKTU_SERVER, DateFormat::roundTrip(utc(2026, 12, 20, 12, 0, 0)));
    prefs.setString(RemoteConfigManager::KUNCI_AMBIL_LOKAL, DateFormat::roundTrip(utc(2026, 12, 26, 7, 0, 0)));
    EXPECT_EQ(RemoteConfigManager::GetServerTimeUtc(), utc(2026, 12, 20, 13, 0, 0)) << "an hour of device time since the fetch";

    // Makes the next call work from the changed preferences again.
    RemoteConfigManager::resetWaktu();
    // This fetch time lies 16 hours ahead of the device clock. The negative span counts as zero,
    // so the stored 12:00 is returned unchanged.
    prefs.setString(RemoteConfigManager::KUNCI_AMBIL_LOKAL, DateFormat::roundTrip(utc(2026, 12, 27, 0, 0, 0)));
    EXPECT_EQ(RemoteConfigManager::GetServerTimeUtc(), utc(2026, 12, 20, 12, 0, 0)) << "device clock set back";
}

TEST_F(RemoteConfigTest, TheLightBuildFetchesItsOwnCopy) {
    // The content folder decides whether the light build is running. The configured address stays
    // the same, and the manager itself adds LITE to the path.
    Resources::setContentRoot(testContent("content_lite"));
    serveFrom("/zup");
    RemoteConfigManager* m = create();
    ASSERT_TRUE(runUntil([&] { return m->IsConfigReady; }));
    EXPECT_EQ(m->CurrentJson, R"({"lite": true})");
    EXPECT_EQ(liteHits, 1);
    EXPECT_EQ(hits, 0);
}

TEST_F(RemoteConfigTest, OneManagerSurvivesSceneLoads) {
    RemoteConfigManager* first = create();
    GameObject::create("Kedua")->addComponent<RemoteConfigManager>();
    // One frame is enough for the second manager to go, and Instance must still point at the
    // first.
    frames(1);
    EXPECT_EQ(RemoteConfigManager::Instance.get(), first);
    EXPECT_EQ(findObjectsOfType<RemoteConfigManager>().size(), 1u);
    playScene("Lain");
    EXPECT_EQ(RemoteConfigManager::Instance.get(), first);
}

}  // namespace
}  // namespace zup::game::test
