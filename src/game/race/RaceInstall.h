#pragma once
// Called once at start-up, after the ride, economy and netsync installs:
//
//   zup::game::installRace();
//
// Registers the older AI templates "MotorPrefabs/AI/<name>" and, on every load
// of an offline riding scene, builds the object "RaceManager" with the scene's
// grid, circuit, throttle and brake controls, the older flow's race canvas and
// the finish line "GarisFinish".

namespace zup::game {

void installRace();

}  // namespace zup::game
