#pragma once
// Puts the independence-day event's zones into the riding maps as scene
// components: "AgustusanPortal", "AgustusanFinish", "AgustusanResetZone" and
// "AgustusanAnomali", each with arguments "key=value;..." (game, motor, the
// trigger box and its points as "x,y,z,yaw").

namespace zup::game {

void installAgustusan();

}  // namespace zup::game
