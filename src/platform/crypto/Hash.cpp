/*
 * Computes SHA and HMAC digests through OpenSSL's one-shot functions, and FNV-1a and hexadecimal
 * text by hand. The functions share no changing state, and the digests are raw bytes until toHex
 * turns them into text.
 */
#include "platform/crypto/Hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <cstring>

namespace zup {

namespace {

const unsigned char* bytesOf(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

Sha1Digest Hash::sha1(std::string_view bytes) {
    Sha1Digest out{};
    SHA1(bytesOf(bytes), bytes.size(), out.data());
    return out;
}

Sha256Digest Hash::sha256(std::string_view bytes) {
    Sha256Digest out{};
    SHA256(bytesOf(bytes), bytes.size(), out.data());
    return out;
}

Sha256Digest Hash::hmacSha256(std::string_view key, std::string_view message) {
    Sha256Digest out{};
    unsigned int length = 0;
    // HMAC() takes a null key pointer as "no key"; an empty key must still hash.
    static const unsigned char emptyKey = 0;
    const unsigned char* keyBytes = key.empty() ? &emptyKey : bytesOf(key);
    HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), bytesOf(message), message.size(), out.data(), &length);
    return out;
}

std::uint32_t Hash::fnv1a32(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (char c : bytes) {
        // The cast stops a signed char from sign-extending: byte 0x80 would otherwise flip the
        // upper 24 bits too. The XOR comes before the multiply, which is what separates FNV-1a
        // from FNV-1.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string Hash::toHex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // High nibble first, so 0xAF becomes "af".
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return out;
}

}  // namespace zup
