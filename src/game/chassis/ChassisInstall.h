#pragma once
// What the executable calls once at start-up, after installGarage, installHud
// and installMount:
//
//   zup::game::installChassis();
//
// Every bike template carries its ride-height component bound to the
// template's wheels, front mudguard mount and swing arm; the riding
// controller, the stand hub and the garage reach it through their hooks; the
// spawn copy carries "HEIGHT:"; the lobby's modification menu offers "CEPER"
// and "MOUNTING" on "Kaki-kaki"; riding scenes get the fly panel and its
// pose drawer while the bike is parked. Rims and tyres install with it
// (installVelg, VelgInstall.h).

namespace zup {
class GameObject;
}

namespace zup::game {

void installChassis();

/// Adds the ride-height component to a bike root, bound to its nodes by name; the one it has otherwise.
class MotorHeightAdjuster;
MotorHeightAdjuster* PasangCeper(GameObject& root, const char* roda = "FrontWheelParent",
                                 const char* spakbor = "Mount_SpakborDepan", const char* rodaBelakang = "RearWheelParent",
                                 const char* lengan = "SwingArm");

}  // namespace zup::game
