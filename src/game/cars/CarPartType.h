#pragma once
// The car part categories. Their names are the suffix of the saved-choice key
// and the entries of the room's car modification list, so they never change.
#include <optional>
#include <string>
#include <string_view>

namespace zup::game {

enum class CarPartType { Roofm = 0, Angkut = 1 };

inline constexpr CarPartType kSemuaCarPartType[] = {CarPartType::Roofm, CarPartType::Angkut};

/// "Roofm" or "Angkut".
std::string NamaCarPart(CarPartType t);
/// The category of a name, or none.
std::optional<CarPartType> CarPartDariNama(std::string_view nama);

}  // namespace zup::game
