#pragma once
// Cleans player-typed texts (names, chat) of emoji the game's fonts cannot draw.

#include <string>
#include <string_view>

namespace zup::game {

class ZupTeksBersih {
public:
    /// The text without emoji (characters beyond the basic plane, U+200D, U+20E3,
    /// U+2300..U+23FF, U+2600..U+27BF, U+FE00..U+FE0F, U+2B00..U+2BFF) and without
    /// spaces at its start or right after a line break; an empty text comes back unchanged.
    static std::string Bersihin(std::string_view teks);
};

}  // namespace zup::game
