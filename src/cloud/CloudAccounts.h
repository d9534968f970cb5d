#pragma once
// The store's accounts: the store, not the game, vouches for who a phone is.
// A phone registers an account and gets a secret of the store's making that
// only it keeps; it trades the secret for short-lived proofs signed with a key
// that never leaves the store. Another phone joins an account only with a
// one-time link code that a phone already on the account asked for.
// Secrets and codes are kept as their SHA-256, never in the clear. An
// account that stops signing in expires, with all it stored.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    /// An account none of whose phones signed in (registered, joined or traded its secret for a
    /// proof) for this long is removed, and its id is free again.
    std::int64_t expirySeconds = std::int64_t(365) * 86400;
    /// Tables of the same file that keep rows of an account in an "account" column (its saved
    /// games), removed with it.
    std::vector<std::string> ownedTables;
    /// Unix seconds now; none: the system clock.
    std::function<std::int64_t()> clock;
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

    /// Removes every account past its expiry with all it stored; how many went, -1 when the
    /// store failed.
    int expireIdle();

private:
    CloudAccounts(sqlite3* db, CloudAccountsSettings settings) : db_(db), settings_(std::move(settings)) {}
    bool loadKey(std::string& error);
    bool addSignInColumn(std::string& error);
    std::int64_t now() const;
    std::optional<std::string> addDevice(const std::string& account);
    /// Notes a sign-in of the account now.
    bool signedIn(const std::string& account);
    /// Removes the account and all it stored, inside the caller's transaction.
    bool remove(const std::string& account);
    /// Removes the account when it is past its expiry (false only when the store failed).
    bool removeIfExpired(const std::string& account);

    sqlite3* db_;
    CloudAccountsSettings settings_;
    std::string key_;
    mutable std::mutex mutex_;
};

/// The key every build shipped before accounts were the store's; never to serve the world with.
inline constexpr std::string_view kDevelopmentAccountKey = "zup-cloud-dev-key";

}  // namespace zup::cloud
