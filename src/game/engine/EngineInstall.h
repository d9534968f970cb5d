#pragma once
// What the executable calls once at start-up, after installShell:
//
//   zup::game::installEngine();
//
// Garage and riding scenes get an EngineTuningManager and a GearRatioManager
// when they carry none, and every spawned player bike gets its engine speeds
// (ApplySpeedToMotor, then ApplyToMotor), its rpm model and its condition;
// the automatic gearbox option asks the engine's rpm when to shift up.

namespace zup::game {

void installEngine();

}  // namespace zup::game
