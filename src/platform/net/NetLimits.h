#pragma once
// Limits a room server and its clients must agree on.

#include <cstddef>

namespace zup {

/// Largest encoded property value a room server takes unless set otherwise; a sender and the
/// receivers of a property agree with the server through this one figure.
inline constexpr size_t kNetPropertyValueBytes = 64 * 1024;

/// Longest text whose encoding (type byte, length varint, the bytes) fits in that many bytes.
constexpr size_t longestTextEncodedIn(size_t encodedBytes) {
    if (encodedBytes < 2) return 0;
    const size_t ruang = encodedBytes - 1;
    for (size_t k = 1; k <= 10 && k <= ruang; ++k) {
        size_t panjang = ruang - k, v = panjang, n = 1;
        while (v >= 0x80) {
            v >>= 7;
            ++n;
        }
        if (n <= k) return panjang;
    }
    return 0;
}

}  // namespace zup
