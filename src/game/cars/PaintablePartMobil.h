#pragma once
// Marks a renderer of a car as one paint area; the paint screen reads the markers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace zup::game {

enum class CarPaintType {
    Body = 0, Body2, Atap, Kap, Bumper, Spoiler, VelgDepan, VelgBelakang, BanDepan, BanBelakang, Kaca, Interior,
    Jok, Dashboard, Grill, Lampu, Chrome, Emblem, Handle, SpionKiri, SpionKanan, Knalpot, Rangka
};

/// The area's name ("Body" ... "Rangka").
std::string NamaArea(CarPaintType t);
std::optional<CarPaintType> AreaDariNama(std::string_view nama);

class PaintablePartMobil : public Behaviour {
public:
    CarPaintType partType = CarPaintType::Body;
    int32_t materialIndex = 0;
};

}  // namespace zup::game
