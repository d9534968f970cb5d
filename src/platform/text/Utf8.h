#pragma once
// One code point at a time over UTF-8 (text layout, hashing, case mapping).

#include <cstddef>
#include <string>
#include <string_view>

namespace zup::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// The code point at `pos`, moving `pos` past it; a malformed byte reads as U+FFFD and
/// moves one byte.
char32_t decode(std::string_view text, size_t& pos);
/// Appends the code point's UTF-8 bytes (a surrogate or out-of-range value as U+FFFD).
void append(std::string& out, char32_t cp);

}  // namespace zup::utf8
