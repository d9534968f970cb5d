/*
 * Folds each UTF-16 unit of a text, then a separator, into a 32-bit hash.
 */
#include "game/engine/SidikHash.h"

#include <cstdio>
#include <string>

#include "platform/text/Utf16.h"

namespace zup::game {

// Passing one result as the next start chains texts, so their order matters.
uint32_t SidikHash::fold(std::string_view text, uint32_t start) {
    uint32_t h = start;
    for (char16_t unit : Utf16::fromUtf8(text)) {
        h ^= static_cast<uint32_t>(unit);
        h *= kMultiplier;
    }
    h ^= kSeparator;
    h *= kMultiplier;
    return h;
}

std::string SidikHash::hex(uint32_t hash) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", hash);
    return buf;
}

}  // namespace zup::game
