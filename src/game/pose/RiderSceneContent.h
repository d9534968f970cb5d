#pragma once
// Riding-scene content the rider layers need until the HUD brings its own:
// the reset button ("Canvas_PlayerUI/Btn_ResetMotor") and the pose panels.
// The free-ride map brings its own crash wall and kicker.
#include <memory>
#include <string_view>

namespace zup {
class AudioClip;
}

namespace zup::game {

class RiderSceneContent {
public:
    /// Builds what the scene lacks: the button and panels in riding scenes.
    static void Bangun(std::string_view scene);
    /// The riding scenes (not the splash, lobby or launcher).
    static bool AdalahSceneRiding(std::string_view scene);
    /// The rev sound of the rev buttons.
    static std::shared_ptr<AudioClip> SuaraGeber();
};

}  // namespace zup::game
