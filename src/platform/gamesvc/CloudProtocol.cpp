/*
 * Builds and checks the signed proofs that name an account, and rules on which account ids and
 * saved game names are acceptable. Making and verifying share one text layout, so a change to the
 * order or encoding of its parts has to be made on both sides. Verification checks the signature
 * over the raw text first and only then parses the expiry and the id.
 */
#include "platform/gamesvc/CloudProtocol.h"

#include <charconv>

#include "platform/crypto/Hash.h"

namespace zup {

namespace {

std::string hexOf(std::string_view text) {
    return Hash::toHex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Odd lengths are refused up front, since the last two-character read would otherwise run past the
// end. from_chars takes no sign or "0x" for an unsigned value, and the end check turns down a
// half-read pair such as "4g".
std::optional<std::string> unhex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
        if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        out.push_back(static_cast<char>(v));
    }
    return out;
}

// Goes through every byte whatever differs, so the time taken does not depend on where the first
// difference lies.
bool sameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

std::string AccountProof::make(std::string_view key, std::string_view accountId, std::int64_t expiresUnix) {
    // Hex keeps the separator out of the id part: an id "a.b" becomes six hex digits, so the first
    // dot always ends the id.
    const std::string body = hexOf(accountId) + "." + std::to_string(expiresUnix);
    return body + "." + Hash::toHex(Hash::hmacSha256(key, body));
}

std::optional<std::string> AccountProof::verify(std::string_view key, std::string_view proof, std::int64_t nowUnix) {
    const size_t lastDot = proof.rfind('.');
    if (lastDot == std::string_view::npos) return std::nullopt;
    const std::string_view body = proof.substr(0, lastDot);
    if (!sameBytes(proof.substr(lastDot + 1), Hash::toHex(Hash::hmacSha256(key, body)))) return std::nullopt;
    const size_t dot = body.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::int64_t expires = 0;
    const std::string_view expiry = body.substr(dot + 1);
    auto [end, ec] = std::from_chars(expiry.data(), expiry.data() + expiry.size(), expires);
    if (ec != std::errc() || end != expiry.data() + expiry.size() || expires <= nowUnix) return std::nullopt;
    // With nowUnix 1000, expiries from 1001 to 1960 pass: 900 seconds of lifetime plus 60 of skew.
    if (expires > nowUnix + kLifetimeSeconds + kSkewSeconds) return std::nullopt;
    auto account = unhex(body.substr(0, dot));
    if (!account || !validAccountId(*account)) return std::nullopt;
    return account;
}

bool validAccountId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    for (unsigned char c : id)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

bool validSavedGameName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '.' || c == '_' || c == '~';
        if (!ok) return false;
    }
    return true;
}

}  // namespace zup
