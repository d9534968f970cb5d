#pragma once
// The maker's sync service inside the cloud store: the game's periodic report
// at "/zup/api/sync.php" (API key, optional request signature, the signed-in
// account's proof) answered with the account's flags and its open balance
// commands, and an operator endpoint for loopback callers holding the admin
// key that queues commands and sets the flags.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "cloud/ProofCheck.h"

namespace zup::cloud {

class HttpServer;
class SqliteSyncStorage;
struct Response;

struct SyncServiceSettings {
    /// The key reports carry in "X-API-KEY"; the game's shipped default.
    std::string apiKey = "TRQZOLPUVWYEG48";
    /// Set: every report must be signed with it ("X-Timestamp", "X-Signature").
    std::string secret;
    /// Set: the operator endpoint answers loopback callers that send it in "X-Admin-Key".
    std::string adminKey;
    std::size_t maxBodyBytes = 64 * 1024;
    /// How far a signed report's time may lie from the server's clock (that far is still taken).
    std::int64_t clockSkewSeconds = 300;
};

/// Whether a signed report's time (Unix seconds) lies within skew of now, either way.
bool withinClockSkew(std::int64_t stamp, std::int64_t now, std::int64_t skew);

struct SyncCounters {
    std::atomic<std::uint64_t> reports{0}, refused{0}, badReports{0}, queued{0};
};

class SyncService {
public:
    /// proofs: the store's sign-in proof check, the one the saved games use too.
    SyncService(SyncServiceSettings settings, ProofCheck proofs, SqliteSyncStorage& storage);
    void install(HttpServer& server);
    const SyncCounters& counters() const { return counters_; }

private:
    Response answerReport(const Request& req);
    Response queueCommand(const Request& req);
    Response setFlags(const Request& req);
    Response showAccount(const Request& req);

    SyncServiceSettings settings_;
    ProofCheck proofs_;
    SqliteSyncStorage& storage_;
    SyncCounters counters_;
};

}  // namespace zup::cloud
