#pragma once
// Puts the open world into the game: the riding scenes' time-of-day manager
// and its sky materials, the street lamps' world level, and the developer key
// T that steps the time of day; the weather with its rain effect and sound.

#include <memory>

namespace zup {
class Material;
}

namespace zup::game {

/// What a run may set for the riding maps' weather (zup's --setting cuaca.seed / cuaca.hujan).
struct SetelanCuaca {
    int seed = 0;        ///< the schedule's seed; 0 draws a new one each load
    bool hujan = false;  ///< every riding map starts with rain
};
SetelanCuaca& setelanCuaca();

/// The rain effect's template path.
inline constexpr const char* TEMPLATE_HUJAN = "Efek/Hujan";

void installWorld();
/// The sky material of a time of day ("Langit/Siang", "Langit/Sore", "Langit/Malam"), built once.
std::shared_ptr<Material> langitWaktu(const char* nama);

}  // namespace zup::game
