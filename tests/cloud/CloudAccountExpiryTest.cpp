// Accounts that stop signing in expire: their phones, link codes and saved
// games go and the id is free again, while an account in use keeps all.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "../platform/fs/TempFolder.h"
#include "cloud/CloudAccounts.h"
#include "cloud/SqliteSaveStorage.h"
#include "platform/json/JsonValue.h"

using namespace zup;
using namespace zup::cloud;

namespace {

// In seconds, the unit of the fake clock; save() multiplies by 1000 where milliseconds are wanted.
constexpr std::int64_t kDay = 86400;

// Both stores work on one database file and take their time from now, so moving now forward ages
// accounts without waiting. The clock captures this, so the object has to stay where it was built.
// tmp is declared before the stores and so destroyed after them, once they have let go of the
// file.
struct Accounts {
    test::TempFolder tmp;
    std::int64_t now = 1'800'000'000;
    std::unique_ptr<SqliteSaveStorage> saves;
    std::unique_ptr<CloudAccounts> accounts;

    Accounts() { reopen(); }
    std::string database() const { return (tmp.path() / "cloud.db").string(); }
    // Closes both stores before either opens again, so what is read afterwards comes from the
    // file. now carries over, and no account gets younger by it.
    void reopen() {
        accounts.reset();
        saves.reset();
        std::string error;
        saves = SqliteSaveStorage::open(database(), error);
        CloudAccountsSettings s;
        s.clock = [this] { return now; };
        // Tells the accounts which tables of the save store hold rows per account; the saves have
        // to go with an expired account.
        s.ownedTables.assign(std::begin(SqliteSaveStorage::kAccountTables), std::end(SqliteSaveStorage::kAccountTables));
        accounts = CloudAccounts::open(database(), s, error);
        ASSERT_TRUE(saves && accounts) << error;
    }
    /// The credential body a phone keeps, or empty when refused.
    std::string registerId(const std::string& id) {
        // The id is pasted into the JSON unescaped, so use only ids without quotes or backslashes.
        const AccountReply r = accounts->registerAccount(R"({"account":")" + id + R"("})");
        return r.status == 200 ? r.body : std::string();
    }
    int signIn(const std::string& credential) { return accounts->proof(credential).status; }
    void save(const std::string& id, const std::string& data) {
        SaveStorage::Commit c;
        c.data = data;
        c.nowMs = now * 1000;
        ASSERT_TRUE(saves->commit(id, "zup_save", c).stored);
    }
    std::int64_t savedVersion(const std::string& id) {
        auto kept = saves->open(id, "zup_save", Strategy::MostRecent);
        // -1 means the open itself failed; 0 is an open that found nothing saved, which the tests
        // expect of a removed account.
        return kept ? kept->version : -1;
    }
};

}  // namespace

TEST(CloudAccountExpiry, AnAccountNotSignedInForAYearGoesWithItsSavesAndItsIdIsFreeAgain) {
    Accounts a;
    const std::string old = a.registerId("g-old"), live = a.registerId("g-live"), squat = a.registerId("g-squat");
    ASSERT_FALSE(old.empty());
    a.save("g-old", "lama");
    a.save("g-squat", "punya penyerobot");
    a.save("g-live", "aktif");
    // Leaves a link code behind for g-old, so the row count at the end has something to miss.
    ASSERT_EQ(a.accounts->linkCode("g-old").status, 200);

    // Only g-live signs in on day 200. At day 200 + 166 = 366 the other two are past a year, while
    // g-live is idle for 166 days.
    a.now += 200 * kDay;
    EXPECT_EQ(a.signIn(live), 200);
    a.now += 166 * kDay;
    // A year and a day after the old ones last signed in; the live one signed in 166 days ago.
    EXPECT_EQ(a.accounts->registerAccount(R"({"account":"g-live"})").status, 409);
    // Registering an expired id frees it there and then, before any sweep.
    const std::string taken = a.registerId("g-squat");
    EXPECT_FALSE(taken.empty());
    EXPECT_EQ(a.savedVersion("g-squat"), 0) << "the squatter's saves went with the account";
    // The id exists again, but the credential of its earlier registration does not open the new
    // account.
    EXPECT_EQ(a.signIn(squat), 401);

    // One, not two: g-squat was registered anew just now and counts as fresh, which leaves g-old.
    EXPECT_EQ(a.accounts->expireIdle(), 1);
    EXPECT_EQ(a.signIn(old), 401);
    EXPECT_EQ(a.savedVersion("g-old"), 0);
    EXPECT_EQ(a.signIn(live), 200);
    EXPECT_EQ(a.savedVersion("g-live"), 1);
    EXPECT_EQ(a.accounts->expireIdle(), 0);
    EXPECT_FALSE(a.registerId("g-old").empty());

    // What goes is gone for good, and no row of it is left behind.
    a.reopen();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(a.database().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM cloud_link_codes), (SELECT count(*) FROM save_names)",
                                 -1, &q, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 0);
    // The one name is g-live's. Asking for the saves of g-squat and g-old above added no row.
    EXPECT_EQ(sqlite3_column_int(q, 1), 1);
    sqlite3_finalize(q);
    sqlite3_close(db);
}

TEST(CloudAccountExpiry, ADatabaseFromBeforeSignInsWereNotedExpiresNoneOfItsAccountsAtOnce) {
    Accounts a;
    // Both stores let go of the file before its table is replaced from outside.
    a.accounts.reset();
    a.saves.reset();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(a.database().c_str(), &db), SQLITE_OK);
        // This table has no column for the last sign-in, and 1000 ms is one second after 1970:
        // taken as the last sign-in, it would expire the account at once.
        ASSERT_EQ(sqlite3_exec(db,
                               "DROP TABLE cloud_accounts;"
                               "CREATE TABLE cloud_accounts (account TEXT PRIMARY KEY, created_ms INTEGER NOT NULL);"
                               "INSERT INTO cloud_accounts VALUES ('g-lama', 1000);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    a.reopen();
    EXPECT_EQ(a.accounts->expireIdle(), 0);
    // 409 shows the account was kept; an expired id would have been free to register.
    EXPECT_EQ(a.accounts->registerAccount(R"({"account":"g-lama"})").status, 409);
    // The year runs from the reopening, so 366 days later the account goes like any other.
    a.now += 366 * kDay;
    EXPECT_EQ(a.accounts->expireIdle(), 1);
}
