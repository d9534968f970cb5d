/*
 * Prepares a statement on construction, binds values through chained calls, steps it, reads
 * columns of the current row and finalises it at the end of its scope. A failed prepare leaves the
 * statement null: binds then do nothing and step() answers SQLITE_ERROR, so a caller may chain
 * everything and test just the last step.
 */
#pragma once
// A prepared SQLite statement that finalises itself; values are always bound,
// never spliced into SQL.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

namespace zup::cloud {

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the bytes, so v
    // may go away before the step.
    Statement& text(int i, const std::string& v) {
        if (stmt_) sqlite3_bind_text(stmt_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& blob(int i, const std::string& v) {
        if (stmt_) sqlite3_bind_blob64(stmt_, i, v.data(), sqlite3_uint64(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& integer(int i, std::int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& optionalInteger(int i, const std::optional<std::int64_t>& v) {
        if (stmt_) v ? sqlite3_bind_int64(stmt_, i, *v) : sqlite3_bind_null(stmt_, i);
        return *this;
    }
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    // For statements that return no rows; a row counts as failure here.
    bool run() { return step() == SQLITE_DONE; }
    // The column readers need a current row, that is, a step() that just answered SQLITE_ROW.
    std::int64_t columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
    bool columnNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    // Takes the length from SQLite, so zero bytes inside the value survive. NULL and an empty blob
    // both come as a null pointer and give an empty string.
    std::string columnText(int i) const {
        const void* p = sqlite3_column_blob(stmt_, i);
        const int n = sqlite3_column_bytes(stmt_, i);
        return p ? std::string(static_cast<const char*>(p), size_t(n)) : std::string();
    }
    const char* error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

/// Runs SQL without results; false, with a warning under the tag, when it fails.
bool execSql(sqlite3* db, const char* sql, const char* tag);

}  // namespace zup::cloud
