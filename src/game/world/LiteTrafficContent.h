#pragma once
// The light traffic as map content: the scene component "LiteTrafficManager:<map>"
// builds the map's waypoint graph (the layout's "lalulintas" list) under the
// manager and hands it the small vehicle templates; the bike spawn hands the
// player's bike to the manager.
#include <string>

namespace zup {
class GameObject;
}

namespace zup::game {

class LiteTrafficManager;

/// The layer of the traffic vehicles, so they brake for each other.
inline constexpr int LAPISAN_LALULINTAS = 15;
/// The vehicle templates' paths.
inline constexpr const char* TEMPLAT_LALULINTAS[] = {"Lalulintas/Angkot", "Lalulintas/Pikap", "Lalulintas/Sedan"};

/// Reads the waypoints of layout "Peta/<map>" into groups under the manager; the count built.
int bangunGrafLalulintas(LiteTrafficManager& m, const std::string& map);
void installLiteTraffic();

}  // namespace zup::game
