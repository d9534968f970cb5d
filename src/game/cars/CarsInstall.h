#pragma once

namespace zup::game {

/// Car templates, the part catalogue in the lobby and the riding scenes, and the lobby's car shop.
void installCars();

}  // namespace zup::game
