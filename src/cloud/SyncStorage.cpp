/*
 * Keeps the sync service's accounts and commands in two SQLite tables over one connection, which
 * open() sets up and the destructor closes. After that the public methods take the one mutex and
 * call the private helpers, which expect it held and do not lock themselves. A report runs as a
 * single transaction: make the account's row, check the stamp, store the report, close the
 * acknowledged commands, read back what is still open. A command queued by the operator therefore
 * reaches the game in the answer to a later report.
 */
#include "cloud/SyncStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "cloud/SqliteStatement.h"

namespace zup::cloud {

namespace {

// AUTOINCREMENT keeps SQLite from giving out an id again even after its row is deleted, so an
// acknowledged id stays unambiguous. The index order lets one account's open commands be read
// already sorted by id.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS sync_accounts ("
    " account TEXT PRIMARY KEY, banned INTEGER NOT NULL DEFAULT 0, eko_sudah INTEGER NOT NULL DEFAULT 0,"
    " reports INTEGER NOT NULL DEFAULT 0, last_report TEXT NOT NULL DEFAULT '', device TEXT NOT NULL DEFAULT '',"
    " last_stamp INTEGER NOT NULL DEFAULT 0, stamp_signatures TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS sync_commands ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, tipe TEXT NOT NULL,"
    " amount INTEGER NOT NULL, done INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS sync_commands_open ON sync_commands (account, done, id);";

}  // namespace

std::unique_ptr<SqliteSyncStorage> SqliteSyncStorage::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = std::string("cannot open database '") + path + "': " + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands back a connection even when opening fails, so its message is read
        // first and it is closed afterwards; closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteSyncStorage> storage(new SqliteSyncStorage(db));
    sqlite3_busy_timeout(db, 5000);
    // The order matters: IF NOT EXISTS leaves an older table as it is, so the stamp columns are
    // checked once the tables are sure to exist.
    if (!storage->exec("PRAGMA synchronous=FULL") || !storage->exec(kSchema) || !storage->addStampColumns()) {
        error = std::string("database '") + path + "' cannot hold the sync tables: " + sqlite3_errmsg(db);
        return nullptr;
    }
    return storage;
}

SqliteSyncStorage::~SqliteSyncStorage() { sqlite3_close(db_); }

bool SqliteSyncStorage::exec(const char* sql) { return execSql(db_, sql, "[CloudSync]"); }

// Databases made before reports were stamped lack the stamp columns.
bool SqliteSyncStorage::addStampColumns() {
    // Preparing is the whole test: SQLite will not compile a query naming a missing column. The
    // added columns are NOT NULL, so they need defaults for the rows already there.
    if (Statement(db_, "SELECT last_stamp, stamp_signatures FROM sync_accounts LIMIT 0").ok()) return true;
    return exec("ALTER TABLE sync_accounts ADD COLUMN last_stamp INTEGER NOT NULL DEFAULT 0;"
                "ALTER TABLE sync_accounts ADD COLUMN stamp_signatures TEXT NOT NULL DEFAULT ''");
}

// Needs the account's row to exist and runs inside the caller's transaction. With last_stamp 100
// and signatures "aa bb", a stamp of 99 is refused, 100 with "bb" is refused, 100 with "cc" stores
// "aa bb cc", and 101 replaces the list with its own signature.
std::optional<bool> SqliteSyncStorage::takeStamp(const std::string& account, const Stamp& stamp) {
    // Reports of one second are told apart by their signatures; a handful a second is plenty.
    constexpr std::size_t kSignaturesPerSecond = 16;
    std::int64_t last = 0;
    std::string seen;
    {
        Statement q(db_, "SELECT last_stamp, stamp_signatures FROM sync_accounts WHERE account = ?1");
        if (q.text(1, account).step() != SQLITE_ROW) return std::nullopt;
        last = q.columnInt(0);
        seen = q.columnText(1);
    }
    if (stamp.seconds < last) return false;
    if (stamp.seconds == last) {
        // The signatures taken this second, space separated (they are hex, checked before).
        std::size_t taken = 0;
        for (std::size_t at = 0; at < seen.size(); ++taken) {
            const std::size_t end = std::min(seen.find(' ', at), seen.size());
            if (std::string_view(seen).substr(at, end - at) == stamp.signature) return false;
            at = end + 1;
        }
        // A full second is answered like a replay: the 17th distinct signature is refused, not
        // reported as a storage failure.
        if (taken >= kSignaturesPerSecond) return false;
        seen += (seen.empty() ? "" : " ") + stamp.signature;
    } else {
        seen = stamp.signature;
    }
    Statement q(db_, "UPDATE sync_accounts SET last_stamp = ?2, stamp_signatures = ?3 WHERE account = ?1");
    if (!q.text(1, account).integer(2, stamp.seconds).text(3, seen).run()) return std::nullopt;
    return true;
}

bool SqliteSyncStorage::ensureAccount(const std::string& account) {
    Statement q(db_, "INSERT OR IGNORE INTO sync_accounts (account) VALUES (?1)");
    return q.text(1, account).run();
}

std::optional<SyncAccount> SqliteSyncStorage::readAccount(const std::string& account) {
    Statement q(db_, "SELECT banned, eko_sudah, reports, last_report, device FROM sync_accounts WHERE account = ?1");
    q.text(1, account);
    SyncAccount a;
    const int rc = q.step();
    // No row is not an error: such an account reads as the defaults, not banned and with zero
    // reports.
    if (rc == SQLITE_DONE) return a;
    if (rc != SQLITE_ROW) return std::nullopt;
    a.banned = q.columnInt(0) != 0;
    a.ekoSudah = q.columnInt(1) != 0;
    a.reports = q.columnInt(2);
    a.lastReport = q.columnText(3);
    a.device = q.columnText(4);
    return a;
}

std::optional<std::vector<SyncCommand>> SqliteSyncStorage::commands(const std::string& account, bool openOnly) {
    Statement q(db_, openOnly ? "SELECT id, tipe, amount, done FROM sync_commands WHERE account = ?1 AND done = 0 "
                                "ORDER BY id"
                              : "SELECT id, tipe, amount, done FROM sync_commands WHERE account = ?1 ORDER BY id");
    q.text(1, account);
    std::vector<SyncCommand> out;
    int rc;
    while ((rc = q.step()) == SQLITE_ROW)
        out.push_back({q.columnInt(0), account, q.columnText(1), q.columnInt(2), q.columnInt(3) != 0});
    if (rc != SQLITE_DONE) return std::nullopt;
    return out;
}

std::optional<SqliteSyncStorage::Answer> SqliteSyncStorage::report(const std::string& account,
                                                                   const std::string& body, const std::string& device,
                                                                   const std::vector<std::int64_t>& acknowledged,
                                                                   const std::optional<Stamp>& stamp) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway, and no other connection can write between reading the stamp and storing it.
    if (!exec("BEGIN IMMEDIATE")) return std::nullopt;
    bool ok = ensureAccount(account);
    if (ok && stamp) {
        const std::optional<bool> fresh = takeStamp(account, *stamp);
        ok = fresh.has_value();
        // An empty optional does not equal false, so a storage failure passes by with ok false and
        // ends at the last rollback.
        if (fresh == false) {
            exec("ROLLBACK");
            Answer replayed;
            replayed.replayed = true;
            return replayed;
        }
    }
    if (ok) {
        // Device facts are kept from the first report that carried them.
        Statement q(db_,
                    "UPDATE sync_accounts SET reports = reports + 1, last_report = ?2,"
                    " device = CASE WHEN device = '' THEN ?3 ELSE device END WHERE account = ?1");
        ok = q.text(1, account).text(2, body).text(3, device).run();
    }
    // Only the account's own ids count: another account's commands stay open.
    for (std::int64_t id : acknowledged) {
        if (!ok) break;
        Statement q(db_, "UPDATE sync_commands SET done = 1 WHERE id = ?1 AND account = ?2");
        ok = q.integer(1, id).text(2, account).run();
    }
    // Read after the updates in the same transaction, so the count includes this report and the
    // commands just acknowledged are no longer listed.
    std::optional<SyncAccount> a = ok ? readAccount(account) : std::nullopt;
    auto open = a ? commands(account, true) : std::nullopt;
    if (!open || !exec("COMMIT")) {
        // Also covers a failed COMMIT, which can leave the transaction open; the next BEGIN would
        // then be refused.
        exec("ROLLBACK");
        return std::nullopt;
    }
    return Answer{*a, std::move(*open)};
}

std::optional<std::int64_t> SqliteSyncStorage::queue(const std::string& account, const std::string& tipe,
                                                     std::int64_t amount) {
    std::lock_guard lock(mutex_);
    Statement q(db_, "INSERT INTO sync_commands (account, tipe, amount) VALUES (?1, ?2, ?3)");
    if (!q.text(1, account).text(2, tipe).integer(3, amount).run()) return std::nullopt;
    // The last row id belongs to the connection, so it is read while the mutex still keeps other
    // inserts out.
    return sqlite3_last_insert_rowid(db_);
}

bool SqliteSyncStorage::setBanned(const std::string& account, bool banned) {
    std::lock_guard lock(mutex_);
    Statement q(db_, "UPDATE sync_accounts SET banned = ?2 WHERE account = ?1");
    // The row is made first, since an UPDATE that matches none changes nothing; so an account can
    // be flagged before its first report.
    return ensureAccount(account) && q.text(1, account).integer(2, banned ? 1 : 0).run();
}

bool SqliteSyncStorage::setEkoSudah(const std::string& account, bool sudah) {
    std::lock_guard lock(mutex_);
    Statement q(db_, "UPDATE sync_accounts SET eko_sudah = ?2 WHERE account = ?1");
    return ensureAccount(account) && q.text(1, account).integer(2, sudah ? 1 : 0).run();
}

// An account without a row comes back with default flags and any commands queued for it, since
// queue() makes no account row.
std::optional<SqliteSyncStorage::Answer> SqliteSyncStorage::state(const std::string& account) {
    std::lock_guard lock(mutex_);
    auto a = readAccount(account);
    auto all = a ? commands(account, false) : std::nullopt;
    if (!all) return std::nullopt;
    return Answer{*a, std::move(*all)};
}

}  // namespace zup::cloud
