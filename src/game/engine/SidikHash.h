#pragma once
// The 32-bit fingerprint hash of recipes and ideal tunes: FNV-1a over the
// UTF-16 units of a text, with one separator unit mixed in after each text
// so that folded texts cannot run into each other ("ab"+"c" != "a"+"bc").

#include <cstdint>
#include <string>
#include <string_view>

namespace zup::game {

class SidikHash {
public:
    static constexpr uint32_t kStart = 2166136261u;
    static constexpr uint32_t kMultiplier = 16777619u;
    static constexpr uint16_t kSeparator = 0x001F;

    /// The hash of `text` folded onto `start` (an empty text mixes in the separator alone).
    static uint32_t fold(std::string_view text, uint32_t start = kStart);
    /// The hash as 8 lower-case hex digits.
    static std::string hex(uint32_t hash);
};

}  // namespace zup::game
