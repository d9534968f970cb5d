/*
 * Wraps OpenSSL's EVP calls to derive keys, draw random bytes, and encrypt and authenticate byte
 * strings. A sealed string carries its nonce in front and its tag behind, so opening it needs
 * nothing besides the key. Key derivation reports failure as an empty string, seal and open as
 * nullopt.
 */
#include "platform/crypto/Cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace zup {
namespace {

// This is GCM's default nonce length in OpenSSL, so neither direction sets one. Sealed text
// depends on both sizes.
constexpr int kNonce = 12;
constexpr int kTag = 16;

const unsigned char* u(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

}  // namespace

std::string Cipher::pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, int length) {
    // Clamped first, since a negative length cast to size_t would ask for a huge string.
    std::string out(size_t(std::max(length, 0)), '\0');
    if (length <= 0 || iterations < 1) return {};
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), u(salt), int(salt.size()), iterations, EVP_sha256(),
                          length, reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}

std::string Cipher::randomBytes(int count) {
    std::string out(size_t(std::max(count, 0)), '\0');
    if (count > 0) RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count);
    return out;
}

std::optional<std::string> Cipher::seal(std::string_view key, std::string_view plaintext) {
    if (key.size() != 32) return std::nullopt;
    Ctx ctx(EVP_CIPHER_CTX_new());
    const std::string nonce = randomBytes(kNonce);
    std::string out = nonce;
    // Five bytes of plaintext give 12 + 5 + 16 = 33.
    out.resize(size_t(kNonce) + plaintext.size() + kTag);
    auto* body = reinterpret_cast<unsigned char*>(out.data()) + kNonce;
    int n = 0, m = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(key), u(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), body, &n, u(plaintext), int(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), body + n, &m) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, body + plaintext.size()) != 1)
        return std::nullopt;
    return out;
}

std::optional<std::string> Cipher::open(std::string_view key, std::string_view sealed) {
    if (key.size() != 32 || sealed.size() < size_t(kNonce + kTag)) return std::nullopt;
    // The size check above keeps this from wrapping; exactly 28 bytes yield an empty plaintext.
    const size_t len = sealed.size() - kNonce - kTag;
    Ctx ctx(EVP_CIPHER_CTX_new());
    std::string out(len, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    std::string tag(sealed.substr(kNonce + len));
    int n = 0, m = 0;
    // The tag must be set before the final call, which checks it. Until that succeeds, the
    // decrypted bytes are unverified and must not be returned.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(key), u(sealed.substr(0, kNonce))) != 1 ||
        EVP_DecryptUpdate(ctx.get(), o, &n, u(sealed.substr(kNonce, len)), int(len)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), o + n, &m) != 1)
        return std::nullopt;
    return out;
}

}  // namespace zup
