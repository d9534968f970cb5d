#include "game/cars/PaintablePartMobil.h"

#include <array>

namespace zup::game {

namespace {
constexpr std::array<std::string_view, 23> kNama = {
    "Body",  "Body2", "Atap",    "Kap",       "Bumper", "Spoiler", "VelgDepan", "VelgBelakang",
    "BanDepan", "BanBelakang", "Kaca", "Interior", "Jok", "Dashboard", "Grill", "Lampu",
    "Chrome", "Emblem", "Handle", "SpionKiri", "SpionKanan", "Knalpot", "Rangka"};
}

std::string NamaArea(CarPaintType t) {
    const auto i = static_cast<size_t>(t);
    return i < kNama.size() ? std::string(kNama[i]) : std::string{};
}

std::optional<CarPaintType> AreaDariNama(std::string_view nama) {
    for (size_t i = 0; i < kNama.size(); ++i)
        if (kNama[i] == nama) return static_cast<CarPaintType>(i);
    return std::nullopt;
}

}  // namespace zup::game
