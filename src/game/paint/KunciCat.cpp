/*
 * Joins a bike id and a zone into the colour and finish keys, and turns colours into text and
 * back. What TulisWarna writes, "#" and eight digits, BacaWarna accepts again.
 */
#include "game/paint/KunciCat.h"

#include <cctype>

namespace zup::game {

std::string KunciCat::Warna(std::string_view motorId, std::string_view zona) {
    return std::string(AWAL_WARNA) + std::string(motorId) + "_" + std::string(zona);
}

std::string KunciCat::Finish(std::string_view motorId, std::string_view zona) {
    return std::string(AWAL_FINISH) + std::string(motorId) + "_" + std::string(zona);
}

std::optional<Color> KunciCat::BacaWarna(std::string_view teks) {
    // The platform parser also takes colour names; stored paint never is one.
    if (teks.size() < 2 || teks.front() != '#') return std::nullopt;
    // The "#" is not counted: "#F80" has 3 digits and passes, while "#FF880" has 5 and gives none.
    const size_t digit = teks.size() - 1;
    if (digit != 3 && digit != 4 && digit != 6 && digit != 8) return std::nullopt;
    for (char c : teks.substr(1))
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return Color::fromHtml(teks);
}

std::string KunciCat::TulisWarna(const Color& c) { return "#" + Color::toHtmlRGBA(c); }

}  // namespace zup::game
