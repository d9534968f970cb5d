// The remote recipe file: parsing, installing over the built-in recipes,
// fingerprints, the cached copy and the fetch.

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "support/EndlessAnswer.h"
#include "support/LoopbackServer.h"
#include "game/engine/SidikHash.h"
#include "platform/http/HttpClient.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// The good list is written g2 before g1, while the reference fingerprint further down is computed
// from g1,g2, so this text also exercises the sorting. Changing a value here changes the expected
// hash 407fc88e and the expected version 3. The fetch test compares the cached copy with this
// string byte for byte.
const char* kOneSlot = R"({"version":3,"recipes":[{"motorID":"Ninja","slots":[
    {"slot":"Coil","best":"C1","good":["g2","g1"],"bad":["b1"]}]}]})";

}  // namespace

class Racikan : public EngineTest {};

TEST(SidikHashTest, FoldsUtf16UnitsWithASeparator) {
    // Reference: FNV-1a 32 over UTF-16LE units, then unit 0x1F (python3).
    EXPECT_EQ(SidikHash::fold("abc"), 0x7333ea7cu);
    EXPECT_EQ(SidikHash::fold(""), 0x1a0c7e2eu);
    EXPECT_EQ(SidikHash::fold("é€😀"), 0x8a313556u);  // a surrogate pair is two units
    // Both sides feed the letters a, b, c in that order. They differ in where the separator unit
    // falls, after "ab" or after "a", so without it the two hashes would be equal.
    EXPECT_NE(SidikHash::fold("c", SidikHash::fold("ab")), SidikHash::fold("bc", SidikHash::fold("a")));
    // The hex form is padded to eight lower-case digits, so leading zeros stay.
    EXPECT_EQ(SidikHash::hex(0x0000abcdu), "0000abcd");
}

// Beat is the control: it has the same C1 fitted in Coil, but the file does not name it, so C1
// earns it nothing. Ninja's Busi slot is the second control, since the file names its bike but not
// that slot.
TEST_F(Racikan, AnOverrideReplacesOnlyTheNamedSlotsLists) {
    auto* m = manager({recipe("Ninja"), recipe("Beat")});
    ASSERT_TRUE(m->ApplyRacikanJson(kOneSlot));
    EXPECT_EQ(m->versiOverride(), 3);
    PreferenceStore::shared().setString("ENGINE_Ninja_Coil", "C1");
    PreferenceStore::shared().setString("ENGINE_Ninja_Busi", "Busi_best");
    PreferenceStore::shared().setString("ENGINE_Beat_Coil", "C1");
    // The fitted parts were written straight into the preferences, so the change is marked by hand
    // before the speeds are read. Ninja then gets one share from Coil through the override and one
    // from Busi through the built-in list: 60 + 15.155 = 75.155.
    EngineTuningManager::TandaiRacikanBerubah();
    // Ninja's Coil now takes C1 as best, weight still 8: two best shares of 7.57764.
    EXPECT_NEAR(m->CalculateMaxSpeed("Ninja"), 60 + 2 * 7.57764f, 1e-3);
    EXPECT_FLOAT_EQ(m->CalculateMaxSpeed("Beat"), 60.0f);  // not named: built-in lists
    EXPECT_EQ(m->GetOverrideSlot("Ninja", EngineSlotType::Busi), nullptr);
    ASSERT_NE(m->GetOverrideSlot("Ninja", EngineSlotType::Coil), nullptr);
    EXPECT_EQ(m->GetOverrideSlot("Ninja", EngineSlotType::Coil)->best, "C1");
}

// Files are not merged. Once version 4 names Beat alone, Ninja loses its Coil override although
// the new file says nothing about Ninja.
TEST_F(Racikan, ALaterFileReplacesTheWholeOverride) {
    auto* m = manager({recipe("Ninja"), recipe("Beat")});
    ASSERT_TRUE(m->ApplyRacikanJson(kOneSlot));
    ASSERT_TRUE(m->ApplyRacikanJson(R"({"version":4,"recipes":[{"motorID":"Beat","slots":[{"slot":"Oli","best":"X"}]}]})"));
    EXPECT_EQ(m->GetOverrideSlot("Ninja", EngineSlotType::Coil), nullptr);
    ASSERT_NE(m->GetOverrideSlot("Beat", EngineSlotType::Oli), nullptr);
    // A slot entry without a good list is accepted and reads as an empty list.
    EXPECT_TRUE(m->GetOverrideSlot("Beat", EngineSlotType::Oli)->good.empty());
}

// A rejected file must leave no trace: the installed lists, their version, the recipe counter and
// the whole-file fingerprint stay as they were. The rows with a numeric version carry 9, so a file
// that slipped through would show up against the installed 3.
TEST_F(Racikan, BadFilesLeaveTheInstalledOverride) {
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"empty", ""},
        {"not JSON", "{\"recipes\": [ {\"motorID\": \"Ninja\" "},
        {"no recipes", R"({"version":9})"},
        {"empty recipes", R"({"version":9,"recipes":[]})"},
        {"only empty bikes", R"({"version":9,"recipes":[{"motorID":"","slots":[{"slot":"Coil"}]},{"motorID":"Beat"},
                                {"motorID":"Ninja","slots":[{"slot":""}]},null]})"},
        {"wrong type", R"({"version":9,"recipes":[{"motorID":"Ninja","slots":[{"slot":"Coil","good":"g"}]}]})"},
        {"version not a number", R"({"version":"x","recipes":[{"motorID":"Ninja","slots":[{"slot":"Coil"}]}]})"},
    };
    auto* m = manager({recipe("Ninja")});
    ASSERT_TRUE(m->ApplyRacikanJson(kOneSlot));
    uint32_t file = EngineTuningManager::SidikFileWeb();
    for (const auto& [name, text] : bad) {
        SCOPED_TRACE(name);
        // Taken right before the call, so a rejected file that still advances the counter is
        // caught in its own row.
        int version = EngineTuningManager::VersiRacikan();
        EXPECT_FALSE(m->ApplyRacikanJson(text));
        EXPECT_EQ(m->versiOverride(), 3);
        ASSERT_NE(m->GetOverrideSlot("Ninja", EngineSlotType::Coil), nullptr);
        EXPECT_EQ(EngineTuningManager::VersiRacikan(), version);
        EXPECT_EQ(EngineTuningManager::SidikFileWeb(), file);
    }
}

// HitungSidikResep stores its results in statics that SidikResepWeb and SidikFileWeb read back.
// The values for b are therefore copied out before c is computed over them.
TEST_F(Racikan, FingerprintsIgnoreTheOrderOfListsAndSlots) {
    manager({recipe("Ninja")});
    auto a = EngineTuningManager::parseRacikan(kOneSlot);
    ASSERT_TRUE(a);
    EngineTuningManager::HitungSidikResep(*a);
    // Reference (python3): lines "Coil=C1/g1,g2/b1" folded from the start value,
    // then "Ninja:" + that hex folded again.
    EXPECT_EQ(EngineTuningManager::SidikResepWeb("Ninja"), "407fc88e");
    EXPECT_EQ(EngineTuningManager::SidikFileWeb(), 217698823u);

    // The two texts hold the same recipes. The second swaps the bikes, Ninja's slots and the order
    // of g1 and g2, which are the three orders that must not count.
    auto b = EngineTuningManager::parseRacikan(R"({"recipes":[{"motorID":"Beat","slots":[]},
        {"motorID":"Ninja","slots":[{"slot":"Oli","best":"O"},{"slot":"Coil","best":"C1","good":["g1","g2"],"bad":["b1"]}]}]})");
    auto c = EngineTuningManager::parseRacikan(R"({"recipes":[
        {"motorID":"Ninja","slots":[{"slot":"Coil","best":"C1","good":["g2","g1"],"bad":["b1"]},{"slot":"Oli","best":"O"}]},
        {"motorID":"Beat","slots":[]}]})");
    ASSERT_TRUE(b && c);
    EngineTuningManager::HitungSidikResep(*b);
    std::string ninja = EngineTuningManager::SidikResepWeb("Ninja");
    uint32_t whole = EngineTuningManager::SidikFileWeb();
    EngineTuningManager::HitungSidikResep(*c);
    EXPECT_EQ(EngineTuningManager::SidikResepWeb("Ninja"), ninja);
    EXPECT_EQ(EngineTuningManager::SidikFileWeb(), whole);
    // The added Oli slot has to change Ninja's value. This shows that the equal results above were
    // not left over from the first file.
    EXPECT_NE(ninja, "407fc88e");
    EXPECT_EQ(EngineTuningManager::SidikResepWeb("Beat").size(), 8u);  // an empty slot list still counts
}

// The fingerprints can be asked for before a manager exists; the first question then reads the
// cached text from the preferences.
TEST_F(Racikan, FingerprintIsPreparedFromTheCacheWithoutAManager) {
    PreferenceStore::shared().setString(EngineTuningManager::kOverrideKey, kOneSlot);
    EXPECT_EQ(EngineTuningManager::SidikResepWeb("Ninja"), "407fc88e");
    // Drops what was worked out from the first text, so the next question reads the broken one. A
    // cached text that does not parse gives the fingerprint 0.
    EngineTuningManager::resetStatics();
    PreferenceStore::shared().setString(EngineTuningManager::kOverrideKey, "{broken");
    EXPECT_EQ(EngineTuningManager::SidikFileWeb(), 0u);
}

// The cut runs from the first opening brace to the last closing one, so the nested pair survives
// while the byte order mark, the junk and the trailer go. If the last closing brace comes before
// the first opening one there is no object, and the text comes back unchanged.
TEST_F(Racikan, TextAroundTheObjectIsCutAway) {
    EXPECT_EQ(EngineTuningManager::potongJson("\xEF\xBB\xBFjunk\n{\"a\":{}}\ntrailer"), "{\"a\":{}}");
    EXPECT_EQ(EngineTuningManager::potongJson("} nothing {"), "} nothing {");
}

TEST_F(Racikan, TheCachedFileAppliesAtStart) {
    PreferenceStore::shared().setString(EngineTuningManager::kOverrideKey, kOneSlot);
    auto* m = manager({recipe("Ninja")});
    frames(1);
    EXPECT_EQ(m->versiOverride(), 3);
    EXPECT_NE(m->GetOverrideSlot("Ninja", EngineSlotType::Coil), nullptr);
}

// Runs the real HTTP client against a local server. A test sets status and body first and then
// calls fetch, because the handler reads them when the request arrives.
class RacikanFetch : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.routes().Get("/RACIKANZUP", [this](const httplib::Request& req, httplib::Response& res) {
            query = req.get_param_value("t");
            res.status = status;
            res.set_header("Connection", "close");  // lets the server stop at once
            res.set_content(body, "text/plain");
        });
        zup::test::serveEndless(server.routes(), "/RACIKANZUP-TANPA-AKHIR", R"({"version":9,"recipes":[)");
        ASSERT_TRUE(server.start());
        // The client is pumped from the frame loop, so fetch() makes progress by running frames.
        hook = FrameLoop::addHook(FrameHook::FrameStart, [] { HttpClient::shared().pump(); });
    }
    // The handler captures this fixture, so the server is stopped before the fixture's members go
    // away.
    void TearDown() override {
        FrameLoop::removeHook(hook);
        server.stop();
        EngineTest::TearDown();
    }
    /// Starts a manager that fetches, and runs frames until the fetch ended.
    EngineTuningManager* fetch(const std::string& url) {
        // The second argument turns fetching on. The address is set before the first frame runs,
        // so the request goes to the test server.
        auto* m = manager({recipe("Ninja")}, true);
        m->racikanUrl = url;
        // Nothing is pending until the request has started, so two frames run before an empty
        // queue counts as the end. The limit of 400 rounds keeps a stuck request from hanging the
        // test.
        for (int i = 0; i < 400 && (i < 2 || HttpClient::shared().pendingCount() > 0); ++i) {
            frames(1, 0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Two more frames give the manager time to act on the finished answer.
        frames(2, 0.01f);
        return m;
    }
    zup::test::LoopbackServer server;
    int hook = 0;
    int status = 200;
    std::string body;
    std::string query;
};

// The body has a byte order mark in front and a newline behind. The cached copy equals kOneSlot
// exactly, so the trimmed text is stored and not the raw answer.
TEST_F(RacikanFetch, AGoodFileIsInstalledAndCached) {
    body = std::string("\xEF\xBB\xBF") + kOneSlot + "\n";
    auto* m = fetch(server.url("/RACIKANZUP"));
    EXPECT_EQ(m->versiOverride(), 3);
    EXPECT_EQ(PreferenceStore::shared().getString(EngineTuningManager::kOverrideKey), kOneSlot);
    EXPECT_FALSE(query.empty());
    EXPECT_EQ(query.find_first_not_of("0123456789"), std::string::npos);  // ticks, so caches never answer
}

// The 404 row carries a perfectly good recipe, so the status alone must reject it. The other rows
// answer 200 and fail on their content. The cached file is version 2 with an Oli slot, which no
// answer contains.
TEST_F(RacikanFetch, FailuresAndCorruptFilesKeepTheCachedOverride) {
    const std::vector<std::pair<int, std::string>> answers = {
        {404, kOneSlot},
        {200, "<html>not today</html>"},
        {200, R"({"version":7,"recipes":[{"motorID":"Ninja","slots":"Coil"}]})"},
        {200, R"({"version":7,"recipes":[{"motorID":"","slots":[]}]})"},
    };
    const std::string cached = R"({"version":2,"recipes":[{"motorID":"Ninja","slots":[{"slot":"Oli","best":"O"}]}]})";
    for (const auto& [code, text] : answers) {
        SCOPED_TRACE(text);
        FrameLoop::reset();
        // The reset empties the frame loop, hooks included, so the pump has to be added again for
        // each round.
        hook = FrameLoop::addHook(FrameHook::FrameStart, [] { HttpClient::shared().pump(); });
        PreferenceStore::shared().setString(EngineTuningManager::kOverrideKey, cached);
        status = code;
        body = text;
        auto* m = fetch(server.url("/RACIKANZUP"));
        EXPECT_EQ(m->versiOverride(), 2);
        EXPECT_NE(m->GetOverrideSlot("Ninja", EngineSlotType::Oli), nullptr);
        EXPECT_EQ(PreferenceStore::shared().getString(EngineTuningManager::kOverrideKey), cached);
    }
}

TEST_F(RacikanFetch, AnEndlessAnswerStopsAtTheLimitAndKeepsTheCachedOverride) {
    const std::string cached = R"({"version":2,"recipes":[{"motorID":"Ninja","slots":[{"slot":"Oli","best":"O"}]}]})";
    PreferenceStore::shared().setString(EngineTuningManager::kOverrideKey, cached);
    LogCapture log;
    // The peak is a high-water mark of the process, so the difference counts only memory the fetch
    // needed beyond what earlier work had already used.
    const long sebelum = zup::test::peakResidentKiB();
    auto* m = fetch(server.url("/RACIKANZUP-TANPA-AKHIR"));
    EXPECT_LT(zup::test::peakResidentKiB() - sebelum, zup::test::kPeakSlackKiB) << "KiB over the peak before the fetch";
    // An empty queue tells a fetch that gave up by itself from a loop in fetch() that merely ran
    // out of rounds.
    EXPECT_EQ(HttpClient::shared().pendingCount(), 0) << "the fetch ended by itself";
    EXPECT_TRUE(log.contains("[Racikan] Fetch gagal (200): the body is larger than"));
    EXPECT_EQ(m->versiOverride(), 2);
    EXPECT_EQ(PreferenceStore::shared().getString(EngineTuningManager::kOverrideKey), cached);
}

// The handler fills query on a request, so an empty query shows that none arrived. With nothing
// cached either, there is no override.
TEST_F(RacikanFetch, NoAddressMeansNoRequest) {
    auto* m = fetch("");
    EXPECT_TRUE(query.empty());
    EXPECT_FALSE(m->adaOverride());
}
