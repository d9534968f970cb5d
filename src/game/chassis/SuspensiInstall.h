#pragma once
// The suspension that follows the chassis and the body bounce, installed by
// installChassis: the template keys of the rear shocks, springs, forks, fork
// braces and their markers; the bounce added to every bike with a swing arm,
// its garage test and its room entries; the lobby's "PARGOY" panel on
// "Kaki-kaki"; active shocks switched off inside a mirrored twin.

namespace zup::game {

void installSuspensi();

}  // namespace zup::game
