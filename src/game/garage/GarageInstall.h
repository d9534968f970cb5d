#pragma once
// What the executable calls once at start-up, after installCatalogue and
// installEkonomi and before FrameLoop::start:
//
//   zup::game::installGarage();
//
// Every bike template gets its turntable, and each load of the lobby scene
// "SCENEBARU" gets the garage: the floor, the spawn point, the bike name,
// carousel arrows, the buy panel, the race menu and the test-ride button,
// and the GarageManager that shows the carousel bike (the catalogue's own
// show bike must be off: installCatalogue({.motorDiLobi = false})).

namespace zup {
class GameObject;
}

namespace zup::game {

class GarageManager;

/// Puts the turntable on a bike template, keyed by the bike's id for the saved angle.
void PasangTurntable(GameObject& root);

void installGarage();

/// Connects the garage menus to the modification menu, the item cards and the garage controller.
void PasangKaitMenu();

/// Builds the garage into the active scene (what the lobby load does); returns its manager.
GarageManager* BangunGarasi();

}  // namespace zup::game
