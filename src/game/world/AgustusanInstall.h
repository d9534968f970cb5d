#pragma once
// Puts the independence-day event's zones into the riding maps as scene
// components: "AgustusanPortal", "AgustusanFinish", "AgustusanResetZone",
// "AgustusanAnomali" and "AgustusanAudioZone", each with arguments
// "key=value;..." (game, motor, the trigger box, its points as "x,y,z,yaw",
// the music clip and its radii).

namespace zup::game {

void installAgustusan();

}  // namespace zup::game
