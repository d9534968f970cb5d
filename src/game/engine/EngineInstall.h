#pragma once
// What the executable calls once at start-up, after installShell:
//
//   zup::game::installEngine();
//
// Garage and riding scenes get an EngineTuningManager and a GearRatioManager
// when they carry none, and every spawned player bike gets its engine speeds
// (ApplySpeedToMotor, then ApplyToMotor), its rpm model and its condition.

namespace zup::game {

void installEngine();

}  // namespace zup::game
