#pragma once
// The show camera handed to the cinema HUD, which cannot link the camera
// library: each `CinematicCam` wrapped in the HUD's `KameraSinema`.
#include <memory>

#include "game/hud/cinema/KameraSinema.h"

namespace zup::game {

class CinematicCam;

/// The HUD's view of one show camera; reads as gone once the camera is destroyed.
std::shared_ptr<KameraSinema> bungkusKameraSinema(CinematicCam& c);
/// Fills `KameraSinema::layanan()` with the show cameras and their settings.
void pasangKameraSinemaHud();

}  // namespace zup::game
