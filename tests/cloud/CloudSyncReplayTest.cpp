// Signed sync reports on a real zup-cloud-server: the clock window's edges,
// and a report sent again (or an older one) refused once a later one was
// taken, with a database made before reports were stamped still opening.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "../platform/fs/TempFolder.h"
#include "CloudClient.h"
#include "cloud/SyncService.h"
#include "cloud/SyncStorage.h"
#include "platform/crypto/Hash.h"

using namespace zup;
using namespace zup::test;

namespace {

struct SignedService {
    TempFolder tmp;
    CloudServerProcess process{{"--database", (tmp.path() / "cloud.db").string(), "--sync-secret", "rahasia",
                                "--admin-key", "adm", "--account-key", kOperatorKey}};
    HonestClient client;

    HttpResponse report(const std::string& body, std::int64_t time, const std::string& account = "A1") {
        const std::string stamp = std::to_string(time);
        return client.post(process.url() + "/zup/api/sync.php", body,
                           {{"X-API-KEY", "TRQZOLPUVWYEG48"},
                            {"X-Timestamp", stamp},
                            {"X-Signature", Hash::toHex(Hash::hmacSha256("rahasia", stamp + "." + body))},
                            {"Authorization", "Bearer " + devProof(account)}});
    }
    std::int64_t reports(const std::string& account) {
        HttpClient http;
        HttpTask t = http.get(process.url() + "/zup/admin/account?account=" + account, {{"X-Admin-Key", "adm"}});
        while (!t.isDone()) {
            http.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        auto v = JsonValue::parse(t.response().body);
        return v && v->find("reports") ? v->find("reports")->asInt64().value_or(-1) : -1;
    }
};

std::string errorOf(const HttpResponse& r) {
    auto v = JsonValue::parse(r.body);
    return v ? v->stringOr("error") : std::string();
}

}  // namespace

TEST(CloudSyncReplay, TheClockWindowTakesExactly300SecondsEitherWay) {
    struct Case {
        std::int64_t offset;
        bool taken;
    };
    const Case cases[] = {{-300, true}, {300, true}, {-301, false}, {301, false}, {0, true}};
    const std::int64_t now = 1'800'000'000;
    for (const Case& c : cases)
        EXPECT_EQ(cloud::withinClockSkew(now + c.offset, now, 300), c.taken) << c.offset;
}

TEST(CloudSyncReplay, ASignedReportIsTakenOnceAndNeverBeforeALaterOne) {
    SignedService s;
    const std::string body = R"({"google_id":"A1","coin":5})";
    const std::int64_t now = unixNow();
    struct Step {
        const char* what;
        std::string body;
        std::int64_t time;
        int status;
        const char* error;
    };
    const Step steps[] = {
        {"a report at the far edge of the window", body, now + 300, 200, ""},
        {"the same report again", body, now + 300, 401, "replayed"},
        {"another report of that second", R"({"google_id":"A1","coin":6})", now + 300, 200, ""},
        {"an older one, though within the window", body, now + 10, 401, "replayed"},
        {"one past the window", body, now - 301, 401, "signature"},
    };
    for (const Step& step : steps) {
        const HttpResponse r = s.report(step.body, step.time);
        EXPECT_EQ(r.status, step.status) << step.what;
        EXPECT_EQ(errorOf(r), step.error) << step.what;
    }
    EXPECT_EQ(s.reports("A1"), 2) << "only the taken reports were recorded";
    // Each account has its own last time.
    EXPECT_EQ(s.report(R"({"google_id":"B2"})", now, "B2").status, 200);
}

TEST(CloudSyncReplay, ADatabaseFromBeforeStampsOpensAndKeepsItsAccounts) {
    TempFolder tmp;
    const std::string path = (tmp.path() / "cloud.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE sync_accounts (account TEXT PRIMARY KEY, banned INTEGER NOT NULL DEFAULT 0,"
                           " eko_sudah INTEGER NOT NULL DEFAULT 0, reports INTEGER NOT NULL DEFAULT 0,"
                           " last_report TEXT NOT NULL DEFAULT '', device TEXT NOT NULL DEFAULT '');"
                           "INSERT INTO sync_accounts (account, banned, reports) VALUES ('A1', 1, 7);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::string error;
    auto storage = cloud::SqliteSyncStorage::open(path, error);
    ASSERT_TRUE(storage) << error;
    auto state = storage->state("A1");
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->account.banned);
    EXPECT_EQ(state->account.reports, 7);
    auto taken = storage->report("A1", "{}", "", {}, cloud::SqliteSyncStorage::Stamp{100, "ab"});
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->replayed);
    auto again = storage->report("A1", "{}", "", {}, cloud::SqliteSyncStorage::Stamp{100, "ab"});
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->replayed);
}
