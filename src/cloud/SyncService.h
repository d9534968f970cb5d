#pragma once
// The maker's sync service inside the cloud store: the game's periodic report
// at "/zup/api/sync.php" (API key, optional request signature, the signed-in
// account's proof) answered with the account's flags and its open balance
// commands, and an operator endpoint for loopback callers holding the admin
// key that queues commands and sets the flags.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace zup::cloud {

class SqliteSyncStorage;

struct SyncServiceSettings {
    /// The key reports carry in "X-API-KEY"; the game's shipped default.
    std::string apiKey = "TRQZOLPUVWYEG48";
    /// Set: every report must be signed with it ("X-Timestamp", "X-Signature").
    std::string secret;
    /// Set: the operator endpoint answers loopback callers that send it in "X-Admin-Key".
    std::string adminKey;
    std::size_t maxBodyBytes = 64 * 1024;
    /// How far a signed report's time may lie from the server's clock.
    std::int64_t clockSkewSeconds = 300;
};

struct SyncCounters {
    std::atomic<std::uint64_t> reports{0}, refused{0}, badReports{0}, queued{0};
};

class SyncService {
public:
    /// The account a sign-in proof names, when the store vouches for it.
    using ProofCheck = std::function<std::optional<std::string>(std::string_view proof)>;
    SyncService(SyncServiceSettings settings, ProofCheck checkProof, SqliteSyncStorage& storage);
    void install(httplib::Server& server);
    const SyncCounters& counters() const { return counters_; }

private:
    SyncServiceSettings settings_;
    ProofCheck checkProof_;
    SqliteSyncStorage& storage_;
    SyncCounters counters_;
};

}  // namespace zup::cloud
