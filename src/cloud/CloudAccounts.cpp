/*
 * Keeps accounts, their phones, link codes and the signing key in SQLite, and answers account
 * requests with an HTTP status and JSON. open() works in steps: tables first, then the sign-in
 * column, then the key for proofs. Registering and joining both end in addDevice(), which makes a
 * secret; proof() trades that secret for a signed proof, which verify() checks with the key and
 * the clock alone. The request handlers and expireIdle() hold mutex_ while they use the
 * connection; the helpers they call rely on them for that lock and for the transaction around
 * writes that belong together.
 */
#include "cloud/CloudAccounts.h"

#include <sqlite3.h>

#include <chrono>

#include "cloud/SqliteStatement.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Hash.h"
#include "platform/gamesvc/CloudProtocol.h"
#include "platform/json/JsonRecord.h"
#include "platform/log/Log.h"

namespace zup::cloud {

namespace {

// Existing tables are left as they are, so a column added here does not reach an older file.
// addSignInColumn() does that for signed_in_ms and makes its index, which would fail here on a
// table without the column. Columns ending in _ms hold milliseconds, while expires holds seconds.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS cloud_accounts (account TEXT PRIMARY KEY, created_ms INTEGER NOT NULL,"
    " signed_in_ms INTEGER);"
    "CREATE TABLE IF NOT EXISTS cloud_devices (secret_hash TEXT PRIMARY KEY, account TEXT NOT NULL,"
    " created_ms INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS cloud_devices_account ON cloud_devices (account);"
    "CREATE TABLE IF NOT EXISTS cloud_link_codes (code_hash TEXT PRIMARY KEY, account TEXT NOT NULL,"
    " expires INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS cloud_keys (name TEXT PRIMARY KEY, value BLOB NOT NULL);";

// Letters and digits that cannot be read as each other (no 0/O, 1/I/L).
constexpr std::string_view kCodeLetters = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

std::int64_t systemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string hashed(std::string_view secret) { return Hash::toHex(Hash::sha256(secret)); }

std::string randomHex(int bytes) {
    const std::string raw = Cipher::randomBytes(bytes);
    return Hash::toHex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
}

// Eight letters shown as "ABCD-EFGH"; about 39 bits, good for the minutes a code lives.
std::string newLinkCode() {
    const std::string raw = Cipher::randomBytes(8);
    std::string code;
    // Each byte picks one of the 31 letters by its remainder: 33 % 31 is 2, which gives 'C'.
    for (unsigned char c : raw) code.push_back(kCodeLetters[c % kCodeLetters.size()]);
    return code.substr(0, 4) + "-" + code.substr(4);
}

// What a player may type: case and dashes or spaces do not matter.
std::string normalisedCode(std::string_view typed) {
    // linkCode() and join() both hash this form, so "abcd efgh" finds the code shown as
    // "ABCD-EFGH". A character outside the code letters is kept, so the text then matches no
    // stored code.
    std::string out;
    for (char c : typed) {
        if (c == '-' || c == ' ') continue;
        out.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    }
    return out;
}

AccountReply error(int status, std::string_view why) {
    JsonWriter w;
    w.beginObject();
    w.key("error");
    w.writeString(why);
    w.endObject();
    return {status, w.take()};
}

struct RegisterBody {
    std::string account;
    static constexpr auto jsonFields() { return std::tuple{jsonField("account", &RegisterBody::account)}; }
};

}  // namespace

std::unique_ptr<CloudAccounts> CloudAccounts::open(const std::string& path, CloudAccountsSettings settings,
                                                   std::string& error) {
    sqlite3* db = nullptr;
    // SQLite usually gives a handle even when opening fails: the message is read from it, and it
    // must still be closed. It is null only when memory ran out, and closing null does nothing.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = std::string("cannot open database '") + path + "': " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // From here the object owns the connection, so each early return below closes it through the
    // destructor. The messages are copied into error before that happens.
    std::unique_ptr<CloudAccounts> accounts(new CloudAccounts(db, std::move(settings)));
    sqlite3_busy_timeout(db, 5000);
    if (!execSql(db, "PRAGMA synchronous=FULL", "[CloudAccounts]") || !execSql(db, kSchema, "[CloudAccounts]")) {
        error = std::string("database '") + path + "' cannot hold the account tables: " + sqlite3_errmsg(db);
        return nullptr;
    }
    if (!accounts->addSignInColumn(error) || !accounts->loadKey(error)) return nullptr;
    return accounts;
}

// Accounts made before sign-ins were noted count as signed in when the column is added, so an
// upgrade expires none of them at once.
bool CloudAccounts::addSignInColumn(std::string& error) {
    // Preparing a query that names a missing column fails, so this tests for the column without
    // reading a row.
    if (!Statement(db_, "SELECT signed_in_ms FROM cloud_accounts LIMIT 0").ok()) {
        if (!execSql(db_, "ALTER TABLE cloud_accounts ADD COLUMN signed_in_ms INTEGER", "[CloudAccounts]")) {
            error = std::string("cannot add the sign-in times: ") + sqlite3_errmsg(db_);
            return false;
        }
    }
    // A comparison with NULL is never true in SQL, so a row left without a time would never match
    // the expiry queries. registerAccount() writes the time with the row, so new accounts need no
    // filling.
    Statement fill(db_, "UPDATE cloud_accounts SET signed_in_ms = ?1 WHERE signed_in_ms IS NULL");
    if (!fill.integer(1, now() * 1000).run() ||
        !execSql(db_, "CREATE INDEX IF NOT EXISTS cloud_accounts_signed_in ON cloud_accounts (signed_in_ms)",
                 "[CloudAccounts]")) {
        error = std::string("cannot note the sign-in times: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

std::int64_t CloudAccounts::now() const { return settings_.clock ? settings_.clock() : systemSeconds(); }

bool CloudAccounts::signedIn(const std::string& account) {
    Statement q(db_, "UPDATE cloud_accounts SET signed_in_ms = ?1 WHERE account = ?2");
    return q.integer(1, now() * 1000).text(2, account).run();
}

// Stops at the first delete that fails and leaves the earlier ones done, so the caller must roll
// back on false.
bool CloudAccounts::remove(const std::string& account) {
    for (const char* sql : {"DELETE FROM cloud_devices WHERE account = ?1", "DELETE FROM cloud_link_codes WHERE account = ?1",
                            "DELETE FROM cloud_accounts WHERE account = ?1"}) {
        Statement q(db_, sql);
        if (!q.text(1, account).run()) return false;
    }
    // The table names are the store's own, never a sender's.
    for (const std::string& table : settings_.ownedTables) {
        const std::string sql = "DELETE FROM " + table + " WHERE account = ?1";
        Statement q(db_, sql.c_str());
        if (!q.text(1, account).run()) return false;
    }
    return true;
}

bool CloudAccounts::removeIfExpired(const std::string& account) {
    int rc;
    {
        // With the default expiry of 31536000 seconds and a clock at 40000000, the bound is
        // 8464000 seconds, or 8464000000 ms. A sign-in at exactly that time is not yet expired.
        // The block ends the query before remove() deletes the row it found.
        Statement q(db_, "SELECT 1 FROM cloud_accounts WHERE account = ?1 AND signed_in_ms < ?2");
        rc = q.text(1, account).integer(2, (now() - settings_.expirySeconds) * 1000).step();
    }
    // No row means that the account is unknown or still in use; the caller can go on either way.
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) return false;
    Log::info("[CloudAccounts] an account unused past its expiry is removed before its id is registered again");
    return remove(account);
}

int CloudAccounts::expireIdle() {
    std::lock_guard lock(mutex_);
    // Taking the write lock up front keeps other connections from noting a sign-in between the
    // listing of expired accounts and their removal.
    if (!execSql(db_, "BEGIN IMMEDIATE", "[CloudAccounts]")) return -1;
    std::vector<std::string> expired;
    {
        Statement q(db_, "SELECT account FROM cloud_accounts WHERE signed_in_ms < ?1");
        q.integer(1, (now() - settings_.expirySeconds) * 1000);
        int rc;
        while ((rc = q.step()) == SQLITE_ROW) expired.push_back(q.columnText(0));
        // The loop also ends on an error, and a list cut short is not acted on.
        if (rc != SQLITE_DONE) {
            execSql(db_, "ROLLBACK", "[CloudAccounts]");
            return -1;
        }
    }
    for (const std::string& account : expired) {
        if (!remove(account)) {
            execSql(db_, "ROLLBACK", "[CloudAccounts]");
            return -1;
        }
    }
    // A COMMIT that fails can leave the transaction open, and the next BEGIN would then fail; the
    // ROLLBACK closes it.
    if (!execSql(db_, "COMMIT", "[CloudAccounts]")) {
        execSql(db_, "ROLLBACK", "[CloudAccounts]");
        return -1;
    }
    if (!expired.empty())
        Log::info("[CloudAccounts] removed " + std::to_string(expired.size()) +
                  " account(s) that did not sign in for " + std::to_string(settings_.expirySeconds / 86400) + " days");
    return int(expired.size());
}

CloudAccounts::~CloudAccounts() { sqlite3_close(db_); }

bool CloudAccounts::loadKey(std::string& error) {
    if (!settings_.proofKey.empty()) {
        key_ = settings_.proofKey;
        return true;
    }
    // Made once, so proofs stay good across restarts of the store.
    Statement add(db_, "INSERT OR IGNORE INTO cloud_keys (name, value) VALUES ('proof', ?1)");
    // Fresh bytes are offered at each such open but ignored once a row exists. Reading the row
    // back, rather than keeping the bytes just made, gives the key that is really stored, even
    // when another process put it there first.
    if (!add.blob(1, Cipher::randomBytes(32)).run()) {
        error = std::string("cannot keep the proof key: ") + sqlite3_errmsg(db_);
        return false;
    }
    Statement get(db_, "SELECT value FROM cloud_keys WHERE name = 'proof'");
    if (get.step() != SQLITE_ROW || get.columnText(0).size() < 16) {
        error = "the database's proof key does not read";
        return false;
    }
    key_ = get.columnText(0);
    return true;
}

// Takes no lock: key_ and settings_ do not change after open(), and the database is not asked.
std::optional<std::string> CloudAccounts::verify(std::string_view proof) const {
    return AccountProof::verify(key_, proof, now());
}

std::string CloudAccounts::makeProof(const std::string& account) const {
    return AccountProof::make(key_, account, now() + AccountProof::kLifetimeSeconds);
}

// A new phone of the account: its secret, or none when the store failed or the account is full.
std::optional<std::string> CloudAccounts::addDevice(const std::string& account) {
    {
        // The count and the insert below must act as one step, which the caller's lock and
        // transaction ensure. With 16 phones allowed, a count of 15 lets one more in and 16 does
        // not.
        Statement count(db_, "SELECT COUNT(*) FROM cloud_devices WHERE account = ?1");
        if (count.text(1, account).step() != SQLITE_ROW || count.columnInt(0) >= settings_.maxDevices)
            return std::nullopt;
    }
    const std::string secret = randomHex(32);
    Statement add(db_, "INSERT INTO cloud_devices (secret_hash, account, created_ms) VALUES (?1, ?2, ?3)");
    if (!add.text(1, hashed(secret)).text(2, account).integer(3, now() * 1000).run()) return std::nullopt;
    return secret;
}

AccountReply CloudAccounts::registerAccount(std::string_view body) {
    auto wanted = parseJson<RegisterBody>(body);
    if (!wanted || !validAccountId(wanted->account)) return error(400, "bad account id");
    std::lock_guard lock(mutex_);
    if (!execSql(db_, "BEGIN IMMEDIATE", "[CloudAccounts]")) return error(500, "storage failed");
    Statement add(db_, "INSERT OR IGNORE INTO cloud_accounts (account, created_ms, signed_in_ms) VALUES (?1, ?2, ?2)");
    // An expired holder of the id goes first, so that the insert finds it free. The insert was
    // prepared earlier but runs only here.
    if (!removeIfExpired(wanted->account) || !add.text(1, wanted->account).integer(2, now() * 1000).run()) {
        execSql(db_, "ROLLBACK", "[CloudAccounts]");
        return error(500, "storage failed");
    }
    // Counts the rows of the last write only, the insert, so 0 means that the id is taken. Another
    // write put in between would spoil the test.
    if (sqlite3_changes(db_) == 0) {
        execSql(db_, "ROLLBACK", "[CloudAccounts]");
        return error(409, "account already has a phone: join it with a link code from that phone");
    }
    auto secret = addDevice(wanted->account);
    if (!secret || !execSql(db_, "COMMIT", "[CloudAccounts]")) {
        execSql(db_, "ROLLBACK", "[CloudAccounts]");
        return error(500, "storage failed");
    }
    return {200, toJson(AccountCredential{wanted->account, *secret})};
}

AccountReply CloudAccounts::proof(std::string_view body) {
    auto credential = parseJson<AccountCredential>(body);
    if (!credential || !validAccountId(credential->account) || credential->secret.empty())
        return error(400, "account and secret");
    std::lock_guard lock(mutex_);
    Statement q(db_, "SELECT account FROM cloud_devices WHERE secret_hash = ?1");
    const int rc = q.text(1, hashed(credential->secret)).step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return error(500, "storage failed");
    if (rc == SQLITE_DONE || q.columnText(0) != credential->account)
        return error(401, "this phone's secret is not of that account");
    // Not noted, the proof is still good; the account only comes nearer its expiry.
    if (!signedIn(credential->account)) Log::warning("[CloudAccounts] a sign-in could not be noted");
    AccountTicket t;
    // The time is read once and used for both, so the expires in the reply is the one signed into
    // the proof; makeProof() would read the clock again.
    t.expires = now() + AccountProof::kLifetimeSeconds;
    t.proof = AccountProof::make(key_, credential->account, t.expires);
    return {200, toJson(t)};
}

AccountReply CloudAccounts::linkCode(const std::string& account) {
    std::lock_guard lock(mutex_);
    AccountTicket t;
    t.code = newLinkCode();
    // With the default 600 seconds, a code made at 1000 expires at 1600: join() takes it up to
    // 1599, and the delete below drops it from 1600 on.
    t.expires = now() + settings_.linkCodeSeconds;
    // One live code an account: a new one ends the one before, and spent codes go too.
    Statement old(db_, "DELETE FROM cloud_link_codes WHERE account = ?1 OR expires <= ?2");
    Statement add(db_, "INSERT OR REPLACE INTO cloud_link_codes (code_hash, account, expires) VALUES (?1, ?2, ?3)");
    if (!old.text(1, account).integer(2, now()).run() ||
        !add.text(1, hashed(normalisedCode(t.code))).text(2, account).integer(3, t.expires).run())
        return error(500, "storage failed");
    return {200, toJson(t)};
}

// Spending the code, adding the phone and noting the sign-in are one transaction, so when a later
// step fails, as with an account that is full, the code can still be used.
AccountReply CloudAccounts::join(std::string_view body) {
    auto typed = parseJson<AccountJoin>(body);
    if (!typed || typed->code.empty() || typed->code.size() > 32) return error(400, "code");
    std::lock_guard lock(mutex_);
    if (!execSql(db_, "BEGIN IMMEDIATE", "[CloudAccounts]")) return error(500, "storage failed");
    auto fail = [&](int status, std::string_view why) {
        execSql(db_, "ROLLBACK", "[CloudAccounts]");
        return error(status, why);
    };
    const std::string codeHash = hashed(normalisedCode(typed->code));
    std::string account;
    {
        Statement q(db_, "SELECT account, expires FROM cloud_link_codes WHERE code_hash = ?1");
        const int rc = q.text(1, codeHash).step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(500, "storage failed");
        // CloudServer gives the sender's try back on any status but 401, so codes that do not work
        // must keep this one.
        if (rc == SQLITE_DONE || q.columnInt(1) <= now())
            return fail(401, "link code unknown, used or expired");
        account = q.columnText(0);
    }
    Statement used(db_, "DELETE FROM cloud_link_codes WHERE code_hash = ?1");
    if (!used.text(1, codeHash).run()) return fail(500, "storage failed");
    auto secret = addDevice(account);
    if (!secret) return fail(409, "the account has as many phones as it may");
    // Unlike in proof(), a sign-in that cannot be noted undoes the whole join.
    if (!signedIn(account)) return fail(500, "storage failed");
    if (!execSql(db_, "COMMIT", "[CloudAccounts]")) return fail(500, "storage failed");
    return {200, toJson(AccountCredential{account, *secret})};
}

}  // namespace zup::cloud
