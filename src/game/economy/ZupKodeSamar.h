#pragma once
// Our scrambler of the redeem list's "k3" entries: from a code, a slow key
// derivation (PBKDF2-HMAC-SHA256) gives a fingerprint ("i") and an opening
// key; an entry's "d" is the reward JSON sealed with AES-256-GCM under that
// key, so a wrong code or an altered "d" opens nothing. The list itself never
// holds a code in the clear.

#include <optional>
#include <string>
#include <string_view>

namespace zup::game {

class ZupKodeSamar {
public:
    static constexpr int PUTARAN = 60'000;

    struct Turunan {
        /// Hexadecimal fingerprint of the code (the entry's "i").
        std::string sidik;
        /// The 32-byte opening key.
        std::string kunci;
    };

    /// Slow: run it on a worker. The code as typed (trimmed and upper-cased first by the caller).
    static Turunan Turunkan(std::string_view kode);
    /// The reward JSON of an entry's "d", or none when the key is wrong or "d" was altered.
    static std::optional<std::string> Buka(std::string_view kunci, std::string_view d);
    /// The tool's side: one "k3" entry {"i":..,"d":..} for a code and its reward JSON.
    static std::string Tulis(std::string_view kode, std::string_view hadiahJson);

    /// The creator list's fingerprint of a player code, taken as given: lower-case hex of the
    /// first 16 bytes of SHA-256 over "ZUP-CREATOR|" + code (32 characters). Fast.
    static std::string SidikCreator(std::string_view kode);
};

}  // namespace zup::game
