#pragma once
// Riding-scene content the rider layers need until the HUD and the maps
// bring their own: the reset button ("Canvas_PlayerUI/Btn_ResetMotor") and,
// on the test circuit, a crash wall with a kicker ramp in front of it.
#include <memory>
#include <string_view>

namespace zup {
class AudioClip;
}

namespace zup::game {

class RiderSceneContent {
public:
    /// Builds what the scene lacks: the button in riding scenes, the wall on the test map.
    static void Bangun(std::string_view scene);
    /// The riding scenes (not the splash, lobby or launcher).
    static bool AdalahSceneRiding(std::string_view scene);
    /// The rev sound of the rev buttons.
    static std::shared_ptr<AudioClip> SuaraGeber();
};

}  // namespace zup::game
