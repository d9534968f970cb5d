#pragma once

namespace zup::game {

/// Duels in the online maps: the duel manager, the record, both popups, and the player list's
/// and the room chat's duel services.
void installDuel();

}  // namespace zup::game
