#pragma once
// Where the cloud store keeps saved games: per account and name, one or more
// versions (more than one while a conflict waits for the next open). One
// interface, so another database can take SQLite's place.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zup::cloud {

struct StoredSave {
    std::int64_t version = 0;  ///< 0: nothing stored
    std::string data;
    std::string description;
    std::optional<std::int64_t> playedMs;
    std::int64_t modifiedMs = 0;
    /// Set by a commit kept beside other versions (its base was replaced meanwhile).
    bool besideOthers = false;
};

/// How an open resolves versions left by commits made on a replaced version.
enum class Strategy { LongestPlaytime, MostRecent, Original, Unmerged };

/// What one account may keep. A commit that would pass a limit stores nothing.
struct SaveLimits {
    /// Versions of one name kept side by side until the next open resolves them.
    std::int64_t versionsPerName = 8;
    std::int64_t namesPerAccount = 64;
    /// The saved games' bytes over all the account's names and versions.
    std::int64_t bytesPerAccount = std::int64_t(64) << 20;
};

enum class SaveLimit { None, VersionsPerName, NamesPerAccount, BytesPerAccount };

/// A commit's outcome: the new version, or none when the storage failed or a limit refused it.
struct CommitResult {
    std::optional<StoredSave> stored;
    SaveLimit refused = SaveLimit::None;
};

class SaveStorage {
public:
    virtual ~SaveStorage() = default;
    /// Resolves any conflict by the strategy (the losers are removed) and answers the
    /// version kept without its data: version 0 when the account has no such game.
    /// None when the storage failed.
    virtual std::optional<StoredSave> open(const std::string& account, const std::string& name, Strategy strategy) = 0;
    /// That version with its data; a version 0 record when it is not stored (any more). None on failure.
    virtual std::optional<StoredSave> read(const std::string& account, const std::string& name, std::int64_t version) = 0;
    struct Commit {
        std::int64_t baseVersion = 0;  ///< the version the writer opened; -1: none it knows of
        std::string data;
        std::optional<std::string> description;
        std::optional<std::int64_t> playedMs;
        std::int64_t nowMs = 0;
    };
    /// Stores a new version in one transaction. It replaces the base version when that is still
    /// stored; otherwise it is kept beside the others. The limits are checked in the same
    /// transaction, so commits racing each other cannot pass them together. Nothing changes
    /// on a failure or a refusal.
    virtual CommitResult commit(const std::string& account, const std::string& name, const Commit& c) = 0;
};

/// Which of several versions an open keeps.
const StoredSave& chooseVersion(const std::vector<StoredSave>& versions, Strategy strategy);

}  // namespace zup::cloud
