#pragma once
// Hashes the game computes over a text's UTF-16 code units, so that the
// numbers match what other clients and stored keys expect.

#include <cstdint>
#include <string_view>

namespace zup {

class StringHash {
public:
    /// FNV-1a 32 over the UTF-16 units, each unit mixed in as one value ("abc" gives 0x1A47E90B).
    static uint32_t fnv1a32Utf16(std::string_view text);
    /// h = 17, then h = h * 31 + unit for each UTF-16 unit, wrapping at 32 bits ("abc" gives 602801).
    static int32_t stable31(std::string_view text);
};

}  // namespace zup
