/*
 * Folds a text into a 32-bit number one UTF-16 unit at a time, so a character above U+FFFF is
 * mixed in as two surrogates.
 */
#include "platform/text/StringHash.h"

#include "platform/text/Utf16.h"

namespace zup {

uint32_t StringHash::fnv1a32Utf16(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char16_t unit : Utf16::fromUtf8(text)) {
        h ^= uint32_t(unit);
        h *= 16777619u;
    }
    return h;
}

int32_t StringHash::stable31(std::string_view text) {
    uint32_t h = 17;  // unsigned so the wrap is defined
    for (char16_t unit : Utf16::fromUtf8(text)) h = h * 31u + uint32_t(unit);
    return int32_t(h);
}

}  // namespace zup
