#pragma once
// Standard base64 (RFC 4648 alphabet, '=' padding), as pictures and packed
// records travel inside JSON and stored texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup {

class Base64 {
public:
    static std::string encode(const std::vector<uint8_t>& bytes);
    static std::string encode(std::string_view bytes);
    /// The bytes; none when a character is outside the alphabet, the padding is wrong or the
    /// length is not a whole number of quads. Spaces, tabs and line breaks are skipped.
    static std::optional<std::vector<uint8_t>> decode(std::string_view text);
};

}  // namespace zup
