#pragma once
// The per-bike paint keys and their text forms: "COLOR_" + bike + "_" + zone holds
// "#RRGGBBAA", "FINISH_" + bike + "_" + zone holds 0 Doff, 1 Metallic or 2 Chrome.
#include <optional>
#include <string>
#include <string_view>

#include "game/paint/PaintType.h"
#include "platform/math/Color.h"

namespace zup::game {

struct KunciCat {
    static constexpr std::string_view AWAL_WARNA = "COLOR_";
    static constexpr std::string_view AWAL_FINISH = "FINISH_";

    static std::string Warna(std::string_view motorId, std::string_view zona);
    static std::string Warna(std::string_view motorId, PaintType t) { return Warna(motorId, NamaPaintType(t)); }
    static std::string Finish(std::string_view motorId, std::string_view zona);
    static std::string Finish(std::string_view motorId, PaintType t) { return Finish(motorId, NamaPaintType(t)); }

    /// "#" with 3, 4, 6 or 8 hex digits (alpha 1 when not given); none for anything else,
    /// colour names included.
    static std::optional<Color> BacaWarna(std::string_view teks);
    /// "#" and eight upper-case hex digits, red, green, blue, alpha.
    static std::string TulisWarna(const Color& c);

    /// A finish number as renderer values take it: clamped to 0..2.
    static int JepitFinish(int finish) { return finish < 0 ? 0 : finish > 2 ? 2 : finish; }
};

}  // namespace zup::game
