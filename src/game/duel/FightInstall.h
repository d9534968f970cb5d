#pragma once

namespace zup::game {

/// Brawls in brawl rooms: the fighter components on every walking character of a room, the
/// fight HUD in the online maps, and the room they read.
void installFight();

}  // namespace zup::game
