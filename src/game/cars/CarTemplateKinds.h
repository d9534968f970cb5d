#pragma once
// The component kinds a car template's nodes carry with their settings, each
// read by SetelanMobil (a bad value is logged and leaves the default):
//
//   "components": [{"kind": "VehicleDrive", "settings": {"frontLeft": "WC_DepanKiri", "maxSpeed": 30}}]
//
// Kinds: WheelCollider (held by SetelanRoda until the car has its body), AudioSource (its clip "MobilMesin" or "MobilBan", made in
// code), VehicleDrive, VehicleSound, CarStabilizer, VehicleLayerApplier,
// CarBedSync, CarDoorAnimator, CarRemoteEngineSound, RemoteWheelSpin, Camera,
// FreeOrbitCar, AudioListenerFollow, and for the touch canvas KanvasLayar,
// GambarLayar, TombolLayar, CarTouchButton and CarCinematicToggle. Links name
// objects of the car; a kind that links to another object comes on a node
// built after it (a parent after its children, the root after every node).
#include <string>

namespace zup {
class GameObject;
class JsonValue;
}  // namespace zup

namespace zup::game {

class CarRig;

struct CarTemplateKinds {
    /// Registers every kind with the template nodes (again replaces them).
    static void Pasang();
    /// The car's body, made on each car (never on the template):
    /// {"mass": 1300, "kinematic": true, "box": {"size": [...], "center": [...]}}.
    static void BacaBadan(const JsonValue& badan, CarRig& rig);
};

}  // namespace zup::game
