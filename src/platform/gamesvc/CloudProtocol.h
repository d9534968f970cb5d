#pragma once
// What the game and the cloud store say to each other (see docs/cloud.md):
// the account calls that hand a phone its secret and its short-lived proofs,
// the sign-in proof every request carries, and the metadata of a saved game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/json/JsonRecord.h"

namespace zup {

/// "hex(account id).expiry.hex(HMAC-SHA256(key, hex(account id) + "." + expiry))", expiry in
/// Unix seconds; sent as "Authorization: Bearer <proof>".
/// Only the store holds the key: it signs a proof for a phone that shows its account's secret.
class AccountProof {
public:
    /// How long a proof the store hands out stays good.
    static constexpr std::int64_t kLifetimeSeconds = 900;
    /// Clock difference allowed between the store's instances; proofs expiring later are refused.
    static constexpr std::int64_t kSkewSeconds = 60;

    static std::string make(std::string_view key, std::string_view accountId, std::int64_t expiresUnix);
    /// The account a proof names when it is signed under key, not expired at nowUnix and not
    /// expiring later than a proof made now could; none otherwise.
    static std::optional<std::string> verify(std::string_view key, std::string_view proof, std::int64_t nowUnix);
};

/// "/v1/account/register" asks for a new account under the id the phone's platform names;
/// "/v1/account/join" brings one more phone to an account by a link code. Both answer it.
struct AccountCredential {
    std::string account;
    std::string secret;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("account", &AccountCredential::account),
                          jsonField("secret", &AccountCredential::secret)};
    }
};

/// "/v1/account/proof" answers a proof for a phone's credential; "/v1/account/link" a link code.
struct AccountTicket {
    std::string proof;
    std::string code;
    std::int64_t expires = 0;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("proof", &AccountTicket::proof), jsonField("code", &AccountTicket::code),
                          jsonField("expires", &AccountTicket::expires)};
    }
};

/// The body of "/v1/account/join".
struct AccountJoin {
    std::string code;
    static constexpr auto jsonFields() { return std::tuple{jsonField("code", &AccountJoin::code)}; }
};

/// Account ids: 1 to 128 bytes of printable ASCII.
bool validAccountId(std::string_view id);

/// A saved game's metadata as the store answers it.
struct CloudSavedGameMeta {
    std::string name;
    std::int64_t version = 0;  ///< 0: nothing committed yet
    std::string description;
    std::int64_t playedMs = -1;  ///< -1: never set
    std::int64_t modifiedMs = 0;
    static constexpr auto jsonFields() {
        using M = CloudSavedGameMeta;
        return std::tuple{jsonField("name", &M::name), jsonField("version", &M::version),
                          jsonField("description", &M::description), jsonField("playedMs", &M::playedMs),
                          jsonField("modifiedMs", &M::modifiedMs)};
    }
};

/// Letters, digits and "-._~", 1 to 100 characters, not "." or "..".
bool validSavedGameName(std::string_view name);

}  // namespace zup
