#pragma once
// The underbone, its bracket and the gear lever in the game: the part
// manager's steps (line-up, settings, pairing on own bikes and on copies),
// the bracket catalogue's registrar, the underbone family's mirror planes,
// the spawn list's "UBSET:" entry and its reading on another player's copy.
// The garage's list, preview backup and notice are plugged in by the app
// (src/app/PenyetelWiring.cpp). Registering twice replaces the steps.
#include <string>

namespace zup {
class GameObject;
}

namespace zup::game {

class MotorModManager;

void installUnderBone();

/// An own bike of the player: not an AI bike, not another player's copy, no view of another
/// player. During the first load such a bike pairs a bracket when it has none saved.
bool UnderBoneMilikPemain(const MotorModManager* mm);

/// The underbone family's entries of a received modification list (entries joined by "||"),
/// in list order: the "Under_Bone", "Breket_UnderBone" and "Persneling" parts through the part
/// manager's fitting from the room, and "UBSET:" into the received settings. Other entries are
/// left alone.
void TerimaDataUnderBone(GameObject& motor, const std::string& daftar);

}  // namespace zup::game
