#pragma once
// Key derivation and authenticated encryption over bytes: PBKDF2-HMAC-SHA256
// (deliberately slow; run it off the main thread) and AES-256-GCM, whose open
// refuses any altered text or wrong key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zup {

class Cipher {
public:
    /// PBKDF2-HMAC-SHA256 of the password and salt; `length` bytes.
    static std::string pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, int length);
    /// AES-256-GCM: nonce (12 bytes) + cipher text + tag (16 bytes); none for a key that is not 32 bytes.
    static std::optional<std::string> seal(std::string_view key, std::string_view plaintext);
    /// The plain text, or none when the key is wrong or the sealed text was altered or cut.
    static std::optional<std::string> open(std::string_view key, std::string_view sealed);
    /// Fresh random bytes.
    static std::string randomBytes(int count);
};

}  // namespace zup
