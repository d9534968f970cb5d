/*
 * Converts slot values to names and back through one table whose order must follow the
 * enumeration's numbers, 0 Coil to 6 Oli.
 */
#include "game/engine/EngineTypes.h"

#include <array>

namespace zup::game {

namespace {
constexpr std::array<const char*, kEngineSlotCount> kNames = {"Coil",   "Busi",       "ECU", "Roller",
                                                              "Piston", "Karburator", "Oli"};
}

std::string engineSlotName(EngineSlotType slot) {
    int v = static_cast<int>(slot);
    if (v >= 0 && v < kEngineSlotCount) return kNames[v];
    return std::to_string(v);
}

// Case and spelling must match exactly; `out` stays untouched when no name matches.
bool engineSlotFromName(const std::string& name, EngineSlotType& out) {
    for (int i = 0; i < kEngineSlotCount; ++i) {
        if (name == kNames[i]) {
            out = static_cast<EngineSlotType>(i);
            return true;
        }
    }
    return false;
}

}  // namespace zup::game
