#pragma once
// The wardrobe in the garage: the rider mode's buttons, the rider on show and
// its turntable, and the garage's hooks filled with the posture, colour,
// adjust and style-slot panels and the wardrobe camera.

namespace zup::game {

void installWardrobe();

}  // namespace zup::game
