/*
 * Keeps saved games in SQLite as one row per stored version, plus one counter per account and name
 * that numbers the versions. A commit replaces the version its writer opened, or adds a row beside
 * the others when that one is gone; the next open picks one by the strategy and deletes the rest.
 * Both run under the object's mutex in a write transaction that is rolled back on failure or
 * refusal. StoredSave version 0 means nothing is stored, while an empty optional means the
 * database failed.
 */
#include "cloud/SqliteSaveStorage.h"

#include <sqlite3.h>

#include <algorithm>

#include "cloud/SqliteStatement.h"
#include "platform/log/Log.h"

namespace zup::cloud {

namespace {

// The last number is kept apart from the rows because an open may delete the highest one. With
// versions 3 and 4, Strategy::Original keeps 3; counting on from the rows would give 4 again, and
// a writer still holding the old 4 would replace a save it never saw. The counter gives 5.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS saved_games ("
    " account TEXT NOT NULL, name TEXT NOT NULL, version INTEGER NOT NULL,"
    " data BLOB NOT NULL, description TEXT NOT NULL, played_ms INTEGER, modified_ms INTEGER NOT NULL,"
    " PRIMARY KEY (account, name, version));"
    "CREATE TABLE IF NOT EXISTS save_names ("
    " account TEXT NOT NULL, name TEXT NOT NULL, last_version INTEGER NOT NULL,"
    " PRIMARY KEY (account, name));";

}  // namespace

// Needs at least one version, since front() of an empty vector is undefined. The result refers
// into the vector, so copy it before the vector changes or goes.
const StoredSave& chooseVersion(const std::vector<StoredSave>& versions, Strategy strategy) {
    // Versions come in commit order (ascending version numbers).
    const StoredSave* best = &versions.front();
    for (const StoredSave& v : versions) {
        switch (strategy) {
            case Strategy::LongestPlaytime: {
                // No recorded playtime counts as 0, and a tie goes to the later commit: of version
                // 2 with 60000, 3 with none and 4 with 60000, version 4 is kept.
                const std::int64_t a = v.playedMs.value_or(0), b = best->playedMs.value_or(0);
                if (a > b || (a == b && v.version > best->version)) best = &v;
                break;
            }
            case Strategy::MostRecent:
            case Strategy::Unmerged:
                // Unmerged resolves just as MostRecent does; equal times go to the higher version
                // number.
                if (v.modifiedMs > best->modifiedMs || (v.modifiedMs == best->modifiedMs && v.version > best->version))
                    best = &v;
                break;
            case Strategy::Original:
                if (v.version < best->version) best = &v;
                break;
        }
    }
    return *best;
}

std::unique_ptr<SqliteSaveStorage> SqliteSaveStorage::open(const std::string& path, std::string& error,
                                                           SaveLimits limits) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the message, so
        // that is copied before the handle is closed; closing a null handle does nothing.
        error = std::string("cannot open database '") + path + "': " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // From here the object owns the handle, so each early return below closes it.
    std::unique_ptr<SqliteSaveStorage> storage(new SqliteSaveStorage(db, limits));
    // Read before anything is written, so a file that is not ours stays as it is.
    {
        // SQLite opens a file without reading its contents, so a file that is no database first
        // shows itself at this query.
        Statement probe(db, "SELECT count(*) FROM sqlite_master");
        if (!probe.ok() || probe.step() != SQLITE_ROW) {
            error = std::string("database '") + path + "' is not readable: " + sqlite3_errmsg(db);
            return nullptr;
        }
    }
    // Waits up to 5 seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    if (!storage->exec("PRAGMA journal_mode=WAL") || !storage->exec("PRAGMA synchronous=FULL") ||
        !storage->exec(kSchema)) {
        error = std::string("database '") + path + "' cannot be prepared: " + sqlite3_errmsg(db);
        return nullptr;
    }
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so its columns are checked
    // here. Preparing alone fails on a missing column; neither statement is ever stepped. Both are
    // declared after storage and so finalised before it on a failed return, as sqlite3_close()
    // refuses a handle with live statements.
    Statement columns(db,
                      "SELECT account, name, version, data, description, played_ms, modified_ms FROM saved_games "
                      "LIMIT 0");
    Statement names(db, "SELECT account, name, last_version FROM save_names LIMIT 0");
    if (!columns.ok() || !names.ok()) {
        error = std::string("database '") + path + "' holds tables of another form: " + sqlite3_errmsg(db);
        return nullptr;
    }
    return storage;
}

SqliteSaveStorage::~SqliteSaveStorage() { sqlite3_close(db_); }

bool execSql(sqlite3* db, const char* sql, const char* tag) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::warning(std::string(tag) + " " + (message ? message : "statement failed"));
    // SQLite allocated the message, so SQLite must free it; null is allowed.
    sqlite3_free(message);
    return false;
}

bool SqliteSaveStorage::exec(const char* sql) { return execSql(db_, sql, "[CloudStore]"); }

// Lists the versions in ascending order with their data left empty, so a conflict check does not
// load whole saves. An empty list means no such game; none means the query failed. Both callers
// hold the mutex and an open transaction, so the list stays true until they commit.
std::optional<std::vector<StoredSave>> SqliteSaveStorage::versions(const std::string& account, const std::string& name) {
    Statement q(db_,
                "SELECT version, description, played_ms, modified_ms FROM saved_games WHERE account = ?1 AND name = ?2 "
                "ORDER BY version");
    q.text(1, account).text(2, name);
    std::vector<StoredSave> out;
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        StoredSave s;
        s.version = q.columnInt(0);
        s.description = q.columnText(1);
        if (!q.columnNull(2)) s.playedMs = q.columnInt(2);
        s.modifiedMs = q.columnInt(3);
        out.push_back(std::move(s));
    }
    // Any end but SQLITE_DONE is an error, and a partial list is dropped: acting on it could miss
    // the base version or a conflict.
    if (rc != SQLITE_DONE) return std::nullopt;
    return out;
}

std::optional<StoredSave> SqliteSaveStorage::open(const std::string& account, const std::string& name, Strategy strategy) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock before the versions are read, so no other connection can add
    // one between the choice and the delete.
    if (!exec("BEGIN IMMEDIATE")) return std::nullopt;
    auto all = versions(account, name);
    if (!all) {
        exec("ROLLBACK");
        return std::nullopt;
    }
    if (all->empty()) {
        exec("ROLLBACK");
        return StoredSave{};
    }
    StoredSave kept = chooseVersion(*all, strategy);
    if (all->size() > 1) {
        Statement drop(db_, "DELETE FROM saved_games WHERE account = ?1 AND name = ?2 AND version <> ?3");
        if (!drop.text(1, account).text(2, name).integer(3, kept.version).run()) {
            exec("ROLLBACK");
            return std::nullopt;
        }
    }
    // A COMMIT that fails, for instance as busy, can leave the transaction open; without the
    // rollback the next BEGIN on this connection would fail.
    if (!exec("COMMIT")) {
        exec("ROLLBACK");
        return std::nullopt;
    }
    return kept;
}

std::optional<StoredSave> SqliteSaveStorage::read(const std::string& account, const std::string& name,
                                                  std::int64_t version) {
    // One SELECT sees one consistent state, so no transaction is needed, and the primary key
    // allows at most one row.
    std::lock_guard lock(mutex_);
    Statement q(db_,
                "SELECT version, data, description, played_ms, modified_ms FROM saved_games "
                "WHERE account = ?1 AND name = ?2 AND version = ?3");
    q.text(1, account).text(2, name).integer(3, version);
    const int rc = q.step();
    if (rc == SQLITE_DONE) return StoredSave{};
    if (rc != SQLITE_ROW) return std::nullopt;
    StoredSave s;
    s.version = q.columnInt(0);
    s.data = q.columnText(1);
    s.description = q.columnText(2);
    if (!q.columnNull(3)) s.playedMs = q.columnInt(3);
    s.modifiedMs = q.columnInt(4);
    return s;
}

// Runs inside commit()'s transaction, before anything is written, so its counts describe the
// account without the new version.
std::optional<SaveLimit> SqliteSaveStorage::limitPassed(const std::string& account, bool newName, bool beside,
                                                        std::int64_t versions, std::int64_t added,
                                                        std::int64_t replaced) {
    // Only a version kept beside others adds to the count; a replacement leaves it unchanged. With
    // a limit of 8, a commit beside 7 versions passes and one beside 8 is refused.
    if (beside && versions >= limits_.versionsPerName) return SaveLimit::VersionsPerName;
    if (newName) {
        Statement q(db_, "SELECT count(DISTINCT name) FROM saved_games WHERE account = ?1");
        if (q.text(1, account).step() != SQLITE_ROW) return std::nullopt;
        if (q.columnInt(0) >= limits_.namesPerAccount) return SaveLimit::NamesPerAccount;
    }
    // A commit that does not grow the account passes, even where older data lies over the limit.
    if (added > replaced) {
        Statement q(db_, "SELECT coalesce(sum(length(data)), 0) FROM saved_games WHERE account = ?1");
        if (q.text(1, account).step() != SQLITE_ROW) return std::nullopt;
        // The replaced bytes are still in the sum, so they are taken off first. With a 64 MiB
        // limit and 60 MiB stored, replacing 10 MiB by 14 gives 64 and passes; by 15 gives 65 and
        // is refused.
        if (q.columnInt(0) - replaced + added > limits_.bytesPerAccount) return SaveLimit::BytesPerAccount;
    }
    return SaveLimit::None;
}

CommitResult SqliteSaveStorage::commit(const std::string& account, const std::string& name, const Commit& c) {
    std::lock_guard lock(mutex_);
    if (!exec("BEGIN IMMEDIATE")) return {};
    // Each way out between BEGIN and a successful COMMIT has to go through here, or the connection
    // stays inside the transaction and later calls cannot begin theirs.
    auto fail = [&](SaveLimit refused = SaveLimit::None) {
        exec("ROLLBACK");
        return CommitResult{std::nullopt, refused};
    };
    auto all = versions(account, name);
    if (!all) return fail();
    // Numbers start at 1, so a base of -1 or 0 matches nothing.
    const auto base = std::find_if(all->begin(), all->end(), [&](const StoredSave& s) { return s.version == c.baseVersion; });

    // A name without a counter row keeps 0 here, so its first version is 1 and 0 stays free to
    // mean nothing stored.
    std::int64_t last = 0;
    {
        Statement q(db_, "SELECT last_version FROM save_names WHERE account = ?1 AND name = ?2");
        q.text(1, account).text(2, name);
        const int rc = q.step();
        if (rc == SQLITE_ROW)
            last = q.columnInt(0);
        else if (rc != SQLITE_DONE)
            return fail();
    }
    std::int64_t replacedBytes = 0;
    if (base != all->end()) {
        // The data is bound as a BLOB, for which length() counts bytes, the same unit as
        // c.data.size().
        Statement q(db_, "SELECT length(data) FROM saved_games WHERE account = ?1 AND name = ?2 AND version = ?3");
        if (q.text(1, account).text(2, name).integer(3, base->version).step() != SQLITE_ROW) return fail();
        replacedBytes = q.columnInt(0);
    }
    // Two writers open version 3. The first commits and 4 replaces 3; the second still names 3,
    // finds only 4, and its save is stored as 5 beside it until the next open chooses.
    const bool beside = base == all->end() && !all->empty();
    const auto passed = limitPassed(account, all->empty(), beside, std::int64_t(all->size()),
                                    std::int64_t(c.data.size()), replacedBytes);
    if (!passed) return fail();
    if (*passed != SaveLimit::None) return fail(*passed);

    StoredSave next;
    next.version = last + 1;
    next.data = c.data;
    // Metadata not changed by the commit carries over from what the writer opened (else the newest).
    const StoredSave* from = base != all->end() ? &*base : (all->empty() ? nullptr : &all->back());
    next.description = c.description ? *c.description : (from ? from->description : std::string());
    next.playedMs = c.playedMs ? c.playedMs : (from ? from->playedMs : std::nullopt);
    next.modifiedMs = c.nowMs;
    next.besideOthers = beside;

    // Only the base goes; other versions of an unresolved conflict stay for the next open.
    if (base != all->end()) {
        Statement drop(db_, "DELETE FROM saved_games WHERE account = ?1 AND name = ?2 AND version = ?3");
        if (!drop.text(1, account).text(2, name).integer(3, base->version).run()) return fail();
    }
    Statement insert(db_,
                     "INSERT INTO saved_games (account, name, version, data, description, played_ms, modified_ms) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.text(1, account).text(2, name).integer(3, next.version).blob(4, next.data).text(5, next.description);
    insert.optionalInteger(6, next.playedMs).integer(7, next.modifiedMs);
    if (!insert.run()) return fail();
    // Creates or moves the counter in the same transaction as the row, so a number is never taken
    // without its save or the other way round.
    Statement counter(db_,
                      "INSERT INTO save_names (account, name, last_version) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (account, name) DO UPDATE SET last_version = excluded.last_version");
    if (!counter.text(1, account).text(2, name).integer(3, next.version).run()) return fail();
    if (!exec("COMMIT")) return fail();
    // The answer carries the version and its metadata only, as open() does.
    next.data.clear();
    return {std::move(next), SaveLimit::None};
}

}  // namespace zup::cloud
