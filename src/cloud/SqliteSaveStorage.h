#pragma once
// Saved games in one SQLite file in WAL mode, synchronous writes, one
// transaction per commit: a committed game survives a killed server.
#include <memory>
#include <mutex>
#include <string>

#include "cloud/SaveStorage.h"

struct sqlite3;

namespace zup::cloud {

class SqliteSaveStorage : public SaveStorage {
public:
    /// Opens (or creates) the database; none with error set when the file is not a database of
    /// ours or cannot be opened. A file that does not read is never overwritten.
    static std::unique_ptr<SqliteSaveStorage> open(const std::string& path, std::string& error,
                                                   SaveLimits limits = {});
    ~SqliteSaveStorage() override;
    /// Its tables, each with the account in an "account" column: what goes when an account does.
    static constexpr const char* kAccountTables[] = {"saved_games", "save_names"};

    std::optional<StoredSave> open(const std::string& account, const std::string& name, Strategy strategy) override;
    std::optional<StoredSave> read(const std::string& account, const std::string& name, std::int64_t version) override;
    CommitResult commit(const std::string& account, const std::string& name, const Commit& c) override;

private:
    SqliteSaveStorage(sqlite3* db, SaveLimits limits) : db_(db), limits_(limits) {}
    bool exec(const char* sql);
    std::optional<std::vector<StoredSave>> versions(const std::string& account, const std::string& name);
    /// Which limit storing `added` bytes (in place of `replaced` ones) breaks; none on a storage failure.
    std::optional<SaveLimit> limitPassed(const std::string& account, bool newName, bool beside, std::int64_t versions,
                                         std::int64_t added, std::int64_t replaced);

    sqlite3* db_;
    SaveLimits limits_;
    std::mutex mutex_;
};

}  // namespace zup::cloud
