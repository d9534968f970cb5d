#pragma once
// Puts the open world into the game: the riding scenes' time-of-day manager
// and its sky materials, the street lamps' world level, and the developer key
// T that steps the time of day.

#include <memory>

namespace zup {
class Material;
}

namespace zup::game {

void installWorld();
/// The sky material of a time of day ("Langit/Siang", "Langit/Sore", "Langit/Malam"), built once.
std::shared_ptr<Material> langitWaktu(const char* nama);

}  // namespace zup::game
