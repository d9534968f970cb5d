#pragma once
// Called once at start-up, after every subsystem whose hooks it fills:
//
//   zup::game::installLive();
//
// Boots the mission runner "ZupMisi" with the first scene, puts one
// "DailyMissionManager" in every scene but the splash, starts the lobby's
// bike recorder, and points the game's mission hooks (riding, garage, coins,
// adverts, falls, photos, pushing, races, the cloud restore) at the missions.

namespace zup::game {

void installLive();

}  // namespace zup::game
