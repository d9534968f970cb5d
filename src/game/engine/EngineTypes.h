#pragma once
// Engine slots and condition levels shared by the whole engine model. The
// slot names are segments of preference keys and of the remote recipe file.

#include <cstdint>
#include <string>

namespace zup::game {

enum class EngineSlotType : int32_t {
    Coil = 0,
    Busi = 1,
    ECU = 2,
    Roller = 3,  ///< automatic (CVT) bikes only
    Piston = 4,
    Karburator = 5,
    Oli = 6,
};

/// Number of named slot values (0..6).
inline constexpr int kEngineSlotCount = 7;

enum class EngineConditionLevel : int32_t {
    Sehat = 0,
    NgedenRingan = 1,
    NgedenParah = 2,
};

/// The slot's value name ("Coil"); the number for a value outside the enumeration.
std::string engineSlotName(EngineSlotType slot);

/// The slot whose value name is exactly `name`; false when none is.
bool engineSlotFromName(const std::string& name, EngineSlotType& out);

}  // namespace zup::game
