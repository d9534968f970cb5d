// The creator service: the list file and its cache, the answers for players,
// codes and nicknames, the download's two attempts, and the status reaching
// another client of the room.
#include <cstdio>
#include <thread>

#include "LiveFixture.h"
#include "game/economy/ZupKodeSamar.h"
#include "game/online/CreatorManager.h"
#include "game/online/PlayerCodeManager.h"
#include "platform/core/Time.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "server/LoopbackService.h"
#include "support/LoopbackServer.h"

namespace zup::game::test {
namespace {

// Expected values below are built with the game's own fingerprint function, so only the comparison
// with the Python script can catch a change in the function itself.
std::string sidik(const std::string& kode) { return ZupKodeSamar::SidikCreator(kode); }

// Counts OnCreatorStatusChanged in kabar and owns the clean-up of the service. Instance and the
// event are static and outlive a test, so SetUp and TearDown both clear the handle, and the
// subscription is taken back by its token.
class CreatorTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        CreatorManager::Instance.reset();
        // The lambda holds this fixture's address. It has to be removed before the fixture goes
        // away, or a later event would write to freed memory.
        token = CreatorManager::OnCreatorStatusChanged.add([this] { ++kabar; });
    }
    void TearDown() override {
        CreatorManager::OnCreatorStatusChanged.remove(token);
        // A test may have made no service or destroyed it already, so the handle is checked first.
        // The whole object is destroyed, not just the component.
        if (CreatorManager* m = CreatorManager::Instance.get()) destroyImmediate(&m->gameObject());
        CreatorManager::Instance.reset();
        LiveTest::TearDown();
    }
    // Creates the service with downloading off unless asked. The stored list is read during this
    // call, so a test that needs a cache or a stored code must write the preferences first.
    CreatorManager* Layanan(bool unduh = false, const std::string& url = "") {
        GameObject* go = GameObject::create(CreatorManager::NAMA_OBJEK);
        // The object stays inactive until both fields are set, so what runs on activation sees the
        // chosen URL and download flag instead of the defaults.
        go->setActive(false);
        auto* m = go->addComponent<CreatorManager>();
        m->unduhOtomatis = unduh;
        m->jsonUrl = url;
        go->setActive(true);
        return m;
    }
    // The fallback text tells a key that was not written from a list that was stored empty.
    std::string Cache() const { return PreferenceStore::shared().getString(CreatorManager::CACHE_KEY, "<none>"); }

    int kabar = 0;
    EventToken token{};
};

TEST_F(CreatorTest, TheFingerprintIsTheMakersScriptsOwn) {
    for (const std::string kode : {"AB12CD", "ab12cd ", "Z"}) {
        // The single quotes keep the trailing space of "ab12cd " inside the argument. The test
        // needs a POSIX popen and python3 on the path.
        const std::string cmd = std::string("python3 ") + ZUP_SOURCE_DIR + "/scripts/tools/creator_sidik.py '" + kode + "'";
        FILE* f = popen(cmd.c_str(), "r");
        ASSERT_TRUE(f);
        char buf[128] = {};
        // One read is enough: the expected output is 32 characters and a newline, well inside the
        // 127 bytes allowed.
        const size_t n = fread(buf, 1, sizeof buf - 1, f);
        pclose(f);
        // The script's print adds the newline. If the script cannot run, the output does not match
        // and the row fails instead of being skipped.
        EXPECT_EQ(std::string(buf, n), sidik(kode) + "\n") << kode;
        EXPECT_EQ(sidik(kode).size(), 32u);
    }
    EXPECT_NE(sidik("AB12CD"), sidik("ab12cd")) << "the code is taken as given";
}

// Each row begins with a fresh service and a marker in the cache, so a refused text must leave the
// marker and an accepted one must replace it. An accepted list with no entries still counts as
// loaded and stores an empty text.
TEST_F(CreatorTest, ListTextsAreCleanedAppliedOrRefused) {
    const std::string a = sidik("AAAAAA"), b = sidik("BBBBBB");
    // teks goes in, diterima is the expected return value and cache the text expected in the
    // preferences afterwards. In the last row b plus "0" has 33 characters, while the next two
    // have 32 but end in "p" and "|", so only a is left.
    struct Kasus {
        const char* nama;
        std::string teks;
        bool diterima;
        std::string cache;
    } kasus[] = {
        {"leading and trailing junk", "\xEF\xBB\xBFjunk {\"creators\":[{\"id\":\"AAAAAA\"}]} trailer", true, a},
        {"trailing commas", "{\"creators\":[{\"id\":\"AAAAAA\"},{\"id\":\"BBBBBB\"},],\n \"h\":[],\n}", true, a + "|" + b},
        {"only h, trimmed and lowered", "{\"h\":[\"  " + StringUtil::toUpperInvariant(b) + " \",\"\"]}", true, b},
        {"neither list", "{\"nama\":\"x\"}", false, "<kept>"},
        {"not JSON", "<html>502</html>", false, "<kept>"},
        {"an empty list", "{\"creators\":[],\"h\":[]}", true, ""},
        {"fingerprints too long, not hex or carrying the cache's separator are dropped",
         "{\"h\":[\"" + b + "0\",\"" + b.substr(0, 31) + "p\",\"" + b.substr(0, 31) + "|\",\"" + a + "\"]}", true, a},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        PreferenceStore::shared().setString(CreatorManager::CACHE_KEY, "<kept>");
        CreatorManager* m = Layanan();
        // Creating the service may log as well. Clearing here leaves only the messages of
        // ParseAndApply to search.
        logs.clear();
        EXPECT_EQ(m->ParseAndApply(k.teks), k.diterima);
        EXPECT_EQ(Cache(), k.cache);
        if (k.diterima) {
            EXPECT_TRUE(m->WhitelistLoaded());
            EXPECT_TRUE(AdaLog("[CREATOR] ✅ Whitelist loaded: "));
        } else {
            EXPECT_TRUE(AdaLog("[CREATOR] JSON whitelist kosong / format salah — keep cache lama."));
        }
        // The next row needs its own service that reads the marker again, so this one goes now and
        // not in TearDown.
        destroyImmediate(&m->gameObject());
        CreatorManager::Instance.reset();
    }
}

TEST_F(CreatorTest, AnOlderCacheOfPlainCodesIsStillRead) {
    // Mixes the forms a cache can hold: an upper-case fingerprint, a plain code with a space
    // before it, an empty piece between two separators and a normal fingerprint. The empty piece
    // is dropped and the rest give the 3 ids expected below.
    PreferenceStore::shared().setString(CreatorManager::CACHE_KEY,
                                        StringUtil::toUpperInvariant(sidik("AAAAAA")) + "| BBBBBB ||" + sidik("CCCCCC"));
    PreferenceStore::shared().setString(PlayerCodeManager::PREFS_KEY, "BBBBBB");
    CreatorManager* m = Layanan();
    EXPECT_EQ(m->Jumlah(), 3);
    EXPECT_TRUE(m->WhitelistLoaded());
    EXPECT_TRUE(AdaLog("[CREATOR] Cache loaded: 3 id."));
    EXPECT_TRUE(CreatorManager::IsCreatorCode("AAAAAA"));
    EXPECT_TRUE(CreatorManager::IsCreatorCode("CCCCCC"));
    // The code is not upper-cased before it is fingerprinted, so the same letters in lower case do
    // not match.
    EXPECT_FALSE(CreatorManager::IsCreatorCode("cccccc"));
    // Without a code manager the stored code decides.
    EXPECT_FALSE(PlayerCodeManager::Instance.get());
    EXPECT_TRUE(m->IsLocalCreator());
    EXPECT_TRUE(CreatorManager::IsLocalCreatorStatic());
    EXPECT_EQ(kabar, 0) << "creation evaluates without the event";
    // The next list rewrites the cache as fingerprints only.
    m->ParseAndApply(R"({"creators":[{"id":"BBBBBB"}]})");
    EXPECT_EQ(Cache(), sidik("BBBBBB"));
    // The player's code is on the old list and on the new one, so this single event comes from
    // applying a list, not from a change of status.
    EXPECT_EQ(kabar, 1);
}

TEST_F(CreatorTest, AnEmptyCacheLeavesTheListNotLoaded) {
    PreferenceStore::shared().setString(CreatorManager::CACHE_KEY, "");
    // The stored code would be a candidate if a list were loaded, so the answers below turn on the
    // missing list and not on a missing code.
    PreferenceStore::shared().setString(PlayerCodeManager::PREFS_KEY, "AAAAAA");
    CreatorManager* m = Layanan();
    EXPECT_FALSE(m->WhitelistLoaded());
    EXPECT_FALSE(CreatorManager::IsCreatorCode("AAAAAA"));
    EXPECT_FALSE(m->IsLocalCreator());
}

// Until a list is loaded the property alone decides, and only a 32-bit integer other than zero
// counts. After that the property must be backed by a user id on the list.
TEST_F(CreatorTest, RoomPlayersAreJudgedByTheirPropertyThenTheList) {
    NetPlayer p;
    p.userId = " ab12cd ";
    struct Kasus {
        const char* nama;
        // With nullopt the key is left out of the properties entirely, which is a different case
        // from a stored 0.
        std::optional<NetValue> tier;
        bool tanpaDaftar, denganDaftar;
    } kasus[] = {
        {"32-bit 1", NetValue(int32_t(1)), true, true},
        {"32-bit 7", NetValue(int32_t(7)), true, true},
        {"\"1\" as text", NetValue(std::string("1")), false, false},
        {"64-bit 1", NetValue(int64_t(1)), false, false},
        {"0", NetValue(int32_t(0)), false, false},
        {"missing", std::nullopt, false, false},
    };
    EXPECT_FALSE(CreatorManager::IsCreatorPlayer(nullptr));
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        // The same player serves each row, so the previous row's value has to go, above all before
        // the row that sets none.
        p.customProperties.clear();
        if (k.tier) p.customProperties[CreatorManager::PROP_CREATOR] = *k.tier;
        EXPECT_EQ(CreatorManager::IsCreatorPlayer(&p), k.tanpaDaftar) << "no service";
    }
    CreatorManager* m = Layanan();
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        p.customProperties.clear();
        if (k.tier) p.customProperties[CreatorManager::PROP_CREATOR] = *k.tier;
        EXPECT_EQ(CreatorManager::IsCreatorPlayer(&p), k.tanpaDaftar) << "list not loaded";
    }
    // Loaded: the trimmed, upper-cased user id must be on it.
    m->ParseAndApply(R"({"creators":[{"id":"AB12CD"}]})");
    p.customProperties = {{CreatorManager::PROP_CREATOR, NetValue(int32_t(1))}};
    EXPECT_TRUE(CreatorManager::IsCreatorPlayer(&p));
    p.userId = "ZZ99ZZ";
    EXPECT_FALSE(CreatorManager::IsCreatorPlayer(&p)) << "a self-set property is not enough once the list is in";
    // The property is still 1 here. A user id of spaces has nothing left after trimming and
    // matches no entry.
    p.userId = "  ";
    EXPECT_FALSE(CreatorManager::IsCreatorPlayer(&p));
    // The local player is answered by the local status, whatever he carries.
    p.isLocal = true;
    EXPECT_FALSE(CreatorManager::IsCreatorPlayer(&p));
}

TEST_F(CreatorTest, TwoFailedDownloadsFifteenSecondsApartKeepTheCache) {
    zup::test::LoopbackServer host;
    host.routes().Get("/CREATORLIST", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    ASSERT_TRUE(host.start());
    PreferenceStore::shared().setString(CreatorManager::CACHE_KEY, sidik("AAAAAA"));
    // Game times at which the failed attempts were logged. The sink below writes here by
    // reference, so it must be removed before this goes out of scope.
    std::vector<float> kapan;
    const auto s = Log::addSink([&](const LogLine& l) {
        if (l.text.find("[CREATOR] Download whitelist gagal (attempt") != std::string::npos) kapan.push_back(Time::time());
    });
    CreatorManager* m = Layanan(true, host.url("/CREATORLIST"));
    // Game time runs much faster than real time here: 15 s pass in 300 frames of 0.05 s. The 1 ms
    // sleep gives the server's thread time to answer, and the limit of 4000 frames ends the loop
    // if the final message does not come.
    for (int i = 0; i < 4000 && !AdaLog("[CREATOR] Whitelist offline"); ++i) {
        FrameLoop::runFrames(1, 0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Log::removeSink(s);
    ASSERT_EQ(kapan.size(), 2u);
    // The second try waits 15 s of game time; its reply may come some frames later on a busy machine.
    EXPECT_GE(kapan[1] - kapan[0], 14.5f);
    EXPECT_LT(kapan[1] - kapan[0], 20.0f);
    EXPECT_TRUE(AdaLog("[CREATOR] Download whitelist gagal (attempt 1): HTTP/1.1 503"));
    EXPECT_TRUE(AdaLog("[CREATOR] Download whitelist gagal (attempt 2): HTTP/1.1 503"));
    EXPECT_TRUE(AdaLog("[CREATOR] Whitelist offline — pakai cache terakhir (1 id)."));
    // Failure of both attempts leaves the list read from the cache in force, in memory as well as
    // in the preferences.
    EXPECT_TRUE(m->WhitelistLoaded());
    EXPECT_EQ(Cache(), sidik("AAAAAA"));
    host.stop();
}

TEST_F(CreatorTest, ADownloadedListAsksForTheLatestAndApplies) {
    zup::test::LoopbackServer host;
    // Filled in by the server's handler and read only after the loop, when the reply has been
    // applied.
    std::string query;
    host.routes().Get("/CREATORLIST", [&](const httplib::Request& req, httplib::Response& res) {
        query = req.get_param_value("t");
        // The body carries trailing commas, so the download has to pass through the same tolerant
        // reading as a text given to ParseAndApply.
        res.set_content("{\"creators\":[{\"id\":\"AAAAAA\"},],}", "text/plain");
    });
    ASSERT_TRUE(host.start());
    PreferenceStore::shared().setString(PlayerCodeManager::PREFS_KEY, "AAAAAA");
    CreatorManager* m = Layanan(true, host.url("/CREATORLIST"));
    // The test stores no cache, so the list can only become loaded through the download. The loop
    // gives it up to 40 s of game time.
    for (int i = 0; i < 2000 && !m->WhitelistLoaded(); ++i) {
        FrameLoop::runFrames(1, 0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(m->IsLocalCreator());
    EXPECT_TRUE(AdaLog("[CREATOR] 🎬 Status Creator AKTIF untuk code AAAAAA!"));
    // The request carries the local time in ticks, so its address changes as time passes. The
    // equality holds only while the clock stands still between the request and this line.
    EXPECT_EQ(query, std::to_string(Clock::current()->localNow().ticks()));
    EXPECT_EQ(kabar, 1);
    host.stop();
}

// ---------------------------------------------------------------- the room

class CreatorRoom : public CreatorTest {
protected:
    // Puts two clients on one in-process network with a clock moved by hand. Nothing travels
    // between them until putar runs. The service is attached to a by the tests, while b reports
    // through its own listener diB, which gives one event for each client when a property changes.
    void SetUp() override {
        CreatorTest::SetUp();
        layanan = std::make_unique<LoopbackService>(jam);
        a = std::make_unique<NetClient>(layanan->network(), jam);
        b = std::make_unique<NetClient>(layanan->network(), jam);
        b->addListener(&diB);
    }
    void TearDown() override {
        // The service is destroyed later, in the base TearDown, so it must let go of a before a is
        // deleted.
        if (CreatorManager* m = CreatorManager::Instance.get()) m->PakaiKlien(nullptr);
        b->removeListener(&diB);
        // Both clients were built on the service's network, so they go before it.
        a.reset();
        b.reset();
        layanan.reset();
        CreatorTest::TearDown();
    }
    // Connecting takes several rounds, so the helper waits for the master state. A failed ASSERT
    // inside a helper returns from the helper only; the test itself goes on.
    void sambung(NetClient& c, const std::string& user, const std::string& nick) {
        NetSettings s = zup::test::testSettings("loopback", user);
        s.nickname = nick;
        c.connect(s);
        ASSERT_TRUE(tunggu([&] { return c.state() == ClientState::ConnectedToMaster; }));
    }
    void masuk(NetClient& c) {
        RoomOptions o;
        // Other clients need the user id, because IsCreatorPlayer compares it with the list.
        o.publishUserId = true;
        // The first client to call this creates the room and the second joins it, so the order of
        // calls decides who has the lower actor number.
        c.joinOrCreateRoom("jalan", o);
        ASSERT_TRUE(tunggu([&] { return c.inRoom(); }));
    }
    // One round is 20 ms of network time. The default of five rounds, 0.1 s, lets a change go from
    // one client through the service to the other.
    void putar(int n = 5) {
        for (int i = 0; i < n; ++i) {
            jam.advance(0.02);
            a->service();
            b->service();
            layanan->network().pump();
        }
    }
    // Tries up to 300 rounds, 6 s of network time. The condition is asked once more at the end, so
    // a success in the last round still counts.
    template <class P>
    bool tunggu(P p) {
        for (int i = 0; i < 300 && !p(); ++i) putar(1);
        return p();
    }
    int jumlahPush() const {
        int n = 0;
        // The comparison adds 1 for each log line holding the text.
        for (const auto& l : logs) n += l.find("[CREATOR] Push prop creatorTier=1") != std::string::npos;
        return n;
    }
    // Declared before the service and the clients, which are built with it. Members are destroyed
    // in reverse order, so the clock outlives them.
    ManualNetClock jam;
    std::unique_ptr<LoopbackService> layanan;
    std::unique_ptr<NetClient> a, b;
    PengamatKreator diB;
};

TEST_F(CreatorRoom, TheStatusIsCarriedByTheJoinReachesTheOtherClientAndIsRemoved) {
    PreferenceStore::shared().setString(PlayerCodeManager::PREFS_KEY, "AAAAAA");
    sambung(*a, "AAAAAA", "Kang");
    sambung(*b, "BBBBBB", "Tamu");
    // B has to enter first: the nickname checks further down rely on its lower actor number.
    masuk(*b);
    CreatorManager* m = Layanan();
    m->PakaiKlien(a.get());
    // Outside a room the property is kept for the join.
    m->ParseAndApply(R"({"creators":[{"id":"AAAAAA"}]})");
    EXPECT_EQ(jumlahPush(), 1);
    EXPECT_TRUE(AdaLog("[CREATOR] Push prop creatorTier=1 (inRoom=False — di luar room = ke-cache, kebawa pas join)."));
    masuk(*a);
    putar();
    EXPECT_EQ(jumlahPush(), 1) << "published once, the join's check changes nothing";
    // Looks at A through B's own copy of the room, so the property must really have crossed the
    // network.
    const NetPlayer* diLihatB = b->player(a->localActor());
    ASSERT_TRUE(diLihatB);
    EXPECT_EQ(diLihatB->customProperties.at(CreatorManager::PROP_CREATOR).asInt(), 1);
    EXPECT_TRUE(CreatorManager::IsCreatorPlayer(diLihatB));
    // The same nickname twice: the first player in the room's list decides. B made the
    // room, so on A's list B (no property) comes first.
    ASSERT_LT(b->localActor(), a->localActor());
    EXPECT_TRUE(CreatorManager::IsNicknameCreator("Kang", a.get()));
    EXPECT_FALSE(CreatorManager::IsNicknameCreator("Tamu", a.get()));
    EXPECT_FALSE(CreatorManager::IsNicknameCreator("", a.get()));
    b->setNickname("Kang");
    // Lets the new nickname reach A, whose player list is the one searched.
    putar();
    EXPECT_FALSE(CreatorManager::IsNicknameCreator("Kang", a.get()));

    // Losing the status removes the property; B hears it.
    kabar = 0;
    m->ParseAndApply(R"({"creators":[{"id":"CCCCCC"}]})");
    EXPECT_TRUE(AdaLog("[CREATOR] Clear prop creatorTier (bukan creator)."));
    EXPECT_TRUE(AdaLog("[CREATOR] Status Creator DICABUT (id ga ada di whitelist terbaru)."));
    // ParseAndApply may raise the event itself when the status is lost. Taking the count here
    // leaves only what the next rounds deliver, one event at each client.
    const int sebelum = kabar;
    putar();
    EXPECT_EQ(b->player(a->localActor())->customProperties.count(CreatorManager::PROP_CREATOR), 0u);
    EXPECT_EQ(kabar - sebelum, 2) << "both clients raised the event on the removal";
    // A second clear is not sent while the key is gone.
    logs.clear();
    m->RefreshLocalStatus();
    EXPECT_FALSE(AdaLog("[CREATOR] Clear prop"));
}

// Here both clients are in the room before the service exists, so the property goes out as a
// change inside the room and not with a join.
TEST_F(CreatorRoom, InARoomThePropertyIsSentAtOnce) {
    PreferenceStore::shared().setString(PlayerCodeManager::PREFS_KEY, "AAAAAA");
    sambung(*a, "AAAAAA", "Kang");
    sambung(*b, "BBBBBB", "Tamu");
    masuk(*a);
    masuk(*b);
    CreatorManager* m = Layanan();
    m->PakaiKlien(a.get());
    kabar = 0;
    m->ParseAndApply(R"({"creators":[{"id":"AAAAAA"}]})");
    EXPECT_TRUE(AdaLog("[CREATOR] Push prop creatorTier=1 (inRoom=True"));
    // Separates the events of the local change from those caused by the property arriving over the
    // network.
    const int sebelum = kabar;
    putar();
    EXPECT_EQ(kabar - sebelum, 2) << "the property's arrival at both clients raised the event";
    EXPECT_TRUE(CreatorManager::IsCreatorPlayer(b->player(a->localActor())));
}

}  // namespace
}  // namespace zup::game::test
