#pragma once
// Digests and keyed hashes over bytes. Text is hashed as its UTF-8 bytes;
// the UTF-16 unit hashes some stored keys need live with the string helpers.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zup {

using Sha1Digest = std::array<std::uint8_t, 20>;
using Sha256Digest = std::array<std::uint8_t, 32>;

class Hash {
public:
    /// SHA-1 of the bytes.
    static Sha1Digest sha1(std::string_view bytes);
    /// SHA-256 of the bytes.
    static Sha256Digest sha256(std::string_view bytes);
    /// HMAC-SHA256 of the message under the key (any key length).
    static Sha256Digest hmacSha256(std::string_view key, std::string_view message);
    /// FNV-1a, 32 bits, over the bytes.
    static std::uint32_t fnv1a32(std::string_view bytes);

    /// Lower-case hexadecimal, two digits a byte.
    static std::string toHex(std::span<const std::uint8_t> bytes);
    /// Lower-case hexadecimal of a digest.
    template <std::size_t N>
    static std::string toHex(const std::array<std::uint8_t, N>& digest) {
        return toHex(std::span<const std::uint8_t>(digest.data(), N));
    }
};

}  // namespace zup
