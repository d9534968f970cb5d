/*
 * Converts a part category to its name and back; matching is case-sensitive and an unknown name
 * gives none.
 */
#include "game/cars/CarPartType.h"

namespace zup::game {

std::string NamaCarPart(CarPartType t) { return t == CarPartType::Angkut ? "Angkut" : "Roofm"; }

std::optional<CarPartType> CarPartDariNama(std::string_view nama) {
    for (CarPartType t : kSemuaCarPartType)
        if (NamaCarPart(t) == nama) return t;
    return std::nullopt;
}

}  // namespace zup::game
