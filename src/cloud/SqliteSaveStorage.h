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
    static std::unique_ptr<SqliteSaveStorage> open(const std::string& path, std::string& error);
    ~SqliteSaveStorage() override;

    std::optional<StoredSave> open(const std::string& account, const std::string& name, Strategy strategy) override;
    std::optional<StoredSave> read(const std::string& account, const std::string& name, std::int64_t version) override;
    std::optional<StoredSave> commit(const std::string& account, const std::string& name, const Commit& c) override;

private:
    explicit SqliteSaveStorage(sqlite3* db) : db_(db) {}
    bool exec(const char* sql);
    std::optional<std::vector<StoredSave>> versions(const std::string& account, const std::string& name);

    sqlite3* db_;
    std::mutex mutex_;
};

}  // namespace zup::cloud
