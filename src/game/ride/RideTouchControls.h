#pragma once
// The riding HUD's touch controls until the HUD subsystem lays them out: the
// hold buttons the input provider looks for under "Mobile Input Buttons RDL
// Pro", and the manual gearbox's two gear buttons under a ManualGearHUD.
#include <string>

namespace zup {

class GameObject;

class RideTouchControls {
public:
    static constexpr const char* kGroup = "Mobile Input Buttons RDL Pro";
    static constexpr const char* kGearPanel = "ManualGearHUD";
    /// Builds both on an overlay canvas in the active scene; an existing group is kept.
    /// Returns the canvas object.
    static GameObject* build();
};

}  // namespace zup
