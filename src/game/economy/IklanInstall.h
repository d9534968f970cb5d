#pragma once
// What the executable calls once at start-up for adverts (after installEkonomi):
// the rules engine boots before the first scene, every scene after the splash
// gets an AdsManager, the remote switch fetches across scenes, the watchdog
// runs every frame while an advert shows, and the lobby gets its
// "NONTON IKLAN" button under the balance.

namespace zup::game {

void installIklan();

}  // namespace zup::game
