#pragma once
// What the sync service keeps per account: the last report (with the device
// facts of the first report that carried them), the service's flags, and the
// balance commands queued for it, numbered from one sequence for the whole
// service. Kept in SQLite beside the saved games.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace zup::cloud {

struct SyncCommand {
    std::int64_t id = 0;
    std::string account;
    std::string tipe;
    std::int64_t amount = 0;
    bool done = false;
};

struct SyncAccount {
    bool banned = false;
    bool ekoSudah = false;
    std::int64_t reports = 0;
    std::string lastReport;
    std::string device;
};

class SqliteSyncStorage {
public:
    /// Opens (or creates) the sync tables in the database file; none with error set.
    static std::unique_ptr<SqliteSyncStorage> open(const std::string& path, std::string& error);
    ~SqliteSyncStorage();

    /// Records a report and marks done the acknowledged ids that are the account's own;
    /// answers the account's flags and the commands still open, in ascending order.
    /// None when the storage failed (nothing changed).
    struct Answer {
        SyncAccount account;
        std::vector<SyncCommand> open;
        /// Set (and nothing recorded) when the report's stamp was seen before.
        bool replayed = false;
    };
    /// A signed report's time and signature. A report is taken only when its time is later than
    /// the last one taken for the account, or the same second with a signature not taken yet.
    struct Stamp {
        std::int64_t seconds = 0;
        std::string signature;
    };
    std::optional<Answer> report(const std::string& account, const std::string& body, const std::string& device,
                                 const std::vector<std::int64_t>& acknowledged,
                                 const std::optional<Stamp>& stamp = std::nullopt);

    /// Queues a command; its id, or none on failure.
    std::optional<std::int64_t> queue(const std::string& account, const std::string& tipe, std::int64_t amount);
    bool setBanned(const std::string& account, bool banned);
    bool setEkoSudah(const std::string& account, bool sudah);
    /// The account's state and all its commands (done ones too), ascending.
    std::optional<Answer> state(const std::string& account);

private:
    explicit SqliteSyncStorage(sqlite3* db) : db_(db) {}
    bool exec(const char* sql);
    bool ensureAccount(const std::string& account);
    bool addStampColumns();
    /// True when the stamp is new for the account, and then recorded; none on failure.
    std::optional<bool> takeStamp(const std::string& account, const Stamp& stamp);
    std::optional<SyncAccount> readAccount(const std::string& account);
    std::optional<std::vector<SyncCommand>> commands(const std::string& account, bool openOnly);

    sqlite3* db_;
    std::mutex mutex_;
};

}  // namespace zup::cloud
