#pragma once
// Online rooms: the run's room client and its hooks into the other
// subsystems, the launcher "Mabar-Launcher" (server switcher, room list, room
// creator, status line), the networked spawn of the online maps, the
// disconnect guard and the join overlay.

namespace zup::game {

void installOnline();
/// The launcher's pieces in the scene being built (the scene-loaded step calls it; tests too).
void bangunLauncherMabar();
/// An online map's pieces: the networked spawn, the status line, the invitation popup.
void bangunMapMabar();
/// The room chat and the emoji panel of a riding scene.
void bangunSosialMap();

}  // namespace zup::game
