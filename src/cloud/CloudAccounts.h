#pragma once
// The store's accounts: the store, not the game, vouches for who a phone is.
// A phone registers an account and gets a secret of the store's making that
// only it keeps; it trades the secret for short-lived proofs signed with a key
// that never leaves the store. Another phone joins an account only with a
// one-time link code that a phone already on the account asked for.
// Secrets and codes are kept as their SHA-256, never in the clear.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace zup::cloud {

struct CloudAccountsSettings {
    /// Set: proofs are signed with it (an operator's key); empty: with the store's own
    /// random key, made once and kept in the database.
    std::string proofKey;
    /// How long a link code stays usable.
    std::int64_t linkCodeSeconds = 600;
    /// Phones one account may have.
    int maxDevices = 16;
};

/// An answer to one account call: an HTTP status and its JSON body.
struct AccountReply {
    int status = 200;
    std::string body;
};

class CloudAccounts {
public:
    /// Opens (or creates) the account tables in the database file; none with error set.
    static std::unique_ptr<CloudAccounts> open(const std::string& path, CloudAccountsSettings settings,
                                               std::string& error);
    ~CloudAccounts();

    /// The account a request's proof names, when the store signed it and it is still good.
    std::optional<std::string> verify(std::string_view proof) const;

    /// "/v1/account/register": {"account"} → {"account","secret"}; 409 when the id is taken.
    AccountReply registerAccount(std::string_view body);
    /// "/v1/account/proof": {"account","secret"} → {"proof","expires"}; 401 for a wrong secret.
    AccountReply proof(std::string_view body);
    /// "/v1/account/link" for the account of a valid proof → {"code","expires"}.
    AccountReply linkCode(const std::string& account);
    /// "/v1/account/join": {"code"} → {"account","secret"}; the code is used up.
    AccountReply join(std::string_view body);

    /// The proof the store would hand out now (for its own tests and tools).
    std::string makeProof(const std::string& account) const;

private:
    CloudAccounts(sqlite3* db, CloudAccountsSettings settings) : db_(db), settings_(std::move(settings)) {}
    bool loadKey(std::string& error);
    std::optional<std::string> addDevice(const std::string& account);

    sqlite3* db_;
    CloudAccountsSettings settings_;
    std::string key_;
    mutable std::mutex mutex_;
};

/// The key every build shipped before accounts were the store's; never to serve the world with.
inline constexpr std::string_view kDevelopmentAccountKey = "zup-cloud-dev-key";

}  // namespace zup::cloud
