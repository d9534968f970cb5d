#pragma once
// The bushings and the paddock stand in the game: the part manager's steps of
// both bushing sides, their catalogues and wheel-rail chips after every scene
// load, the settings entries of a spawned bike's modification list
// ("BUSHSET:", "PADDOCKSET:") and their reading on another player's copy.
// What the stand hub, the garage and the paint loader answer is plugged in by
// the app (src/app/PenyetelWiring.cpp). Registering twice replaces the steps.
#include <string>

namespace zup {
class GameObject;
}

namespace zup::game {

void installPenyetel();

/// The "BUSHSET:" and "PADDOCKSET:" entries of a received modification list (entries joined
/// by "||") handed to their settings classes; the other entries are left alone.
void TerimaDataPenyetel(GameObject& motor, const std::string& daftar);

}  // namespace zup::game
