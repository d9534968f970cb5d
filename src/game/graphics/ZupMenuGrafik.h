#pragma once
// What the device scorer asks of the player's graphics choice. The choice
// itself is built later; until then nothing holds the graphics.
#include <functional>

namespace zup::game {

class ZupMenuGrafik {
public:
    /// Filled by the graphics choice; unset: the player's choice does not own the settings.
    static inline std::function<bool()> kaitPegang;
    /// True while the player's graphics choice owns quality level and the rest.
    static bool MenuPegangGrafik() { return kaitPegang && kaitPegang(); }
};

}  // namespace zup::game
