/*
 * Converts bytes to base64 text and back, three bytes to four characters. Both `encode` overloads
 * share one routine, while `decode` strips white space, checks the length, counts the padding and
 * rebuilds each quad, giving no partial result on failure.
 */
#include "platform/text/Base64.h"

namespace zup {

namespace {

// A character's index is its six-bit value; `valueOf` must stay the exact reverse.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string encodeBytes(const uint8_t* data, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    // Written as `i + 2 < size` because `size - 2` would wrap round for sizes 0 and 1. "Man" is
    // 0x4D616E, which splits into 19, 22, 5, 46: "TWFu".
    for (; i + 2 < size; i += 3) {
        uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i < size) {
        // One or two bytes remain, and missing ones count as zero: "M" gives "TQ==", "Ma" gives
        // "TWE=".
        uint32_t v = uint32_t(data[i]) << 16 | (i + 1 < size ? uint32_t(data[i + 1]) << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

std::string Base64::encode(const std::vector<uint8_t>& bytes) { return encodeBytes(bytes.data(), bytes.size()); }

std::string Base64::encode(std::string_view bytes) {
    return encodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<std::vector<uint8_t>> Base64::decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        compact += c;
    }
    if (compact.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // At most two padding characters are counted; a third is left for `valueOf` to reject. Empty
    // text yields an empty vector.
    if (!compact.empty() && compact.back() == '=') ++padding;
    if (padding == 1 && compact.size() >= 2 && compact[compact.size() - 2] == '=') ++padding;
    std::vector<uint8_t> out;
    out.reserve(compact.size() / 4 * 3);
    for (size_t i = 0; i < compact.size(); i += 4) {
        bool last = i + 4 == compact.size();
        size_t pads = last ? padding : 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            int d = 0;
            if (k < 4 - pads) {
                d = valueOf(compact[i + k]);
                if (d < 0) return std::nullopt;  // includes '=' before the end
            }
            // Padded places shift in zeros so the bytes line up: "TQ==" becomes 0x4D0000, and only
            // 0x4D is kept.
            v = v << 6 | uint32_t(d);
        }
        out.push_back(uint8_t(v >> 16));
        if (pads < 2) out.push_back(uint8_t(v >> 8));
        if (pads < 1) out.push_back(uint8_t(v));
    }
    return out;
}

}  // namespace zup
