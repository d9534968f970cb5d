#pragma once
// What the game and the cloud store say to each other (see docs/cloud.md):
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
class AccountProof {
public:
    static std::string make(std::string_view key, std::string_view accountId, std::int64_t expiresUnix);
    /// The account a proof names when it is signed under key and not expired at nowUnix; none otherwise.
    static std::optional<std::string> verify(std::string_view key, std::string_view proof, std::int64_t nowUnix);
};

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
