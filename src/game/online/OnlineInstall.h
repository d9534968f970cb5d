#pragma once
// Online rooms: the run's room client and its hooks into the other
// subsystems, the launcher "Mabar-Launcher" (server switcher, room list, room
// creator, status line), the networked spawn of the online maps, the
// disconnect guard and the join overlay.

namespace zup::game {

void installOnline();

}  // namespace zup::game
