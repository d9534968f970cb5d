#pragma once
// What the liveries need of features that are not built yet, as small hooks
// with the neutral answers those features give when absent: the stripped body
// hides nothing, the custom seat takes no picture and changes nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zup {
class GameObject;
class Texture;
}  // namespace zup

namespace zup::game {

class LiveryPart;
class MotorModManager;

struct LiveryKait {
    /// @name Stripped body
    ///@{
    /// The panel id of a stripped-body marker on this very object; none when it has none.
    std::function<std::optional<std::string>(const GameObject& objek)> idPanel;
    /// The bike id naming the bike's stripped-body file; none when the bike has no such loader.
    std::function<std::optional<std::string>(const GameObject& motor)> idTrondolMotor;
    /// The bike's stripped-body loader reports the object as lying under a hidden panel.
    std::function<bool(const GameObject& motor, const GameObject& objek)> loaderSembunyikan;
    /// The garage's stripped-body editor reports the panel id as hidden.
    std::function<bool(const std::string& idPanel)> editorSembunyikan;
    ///@}

    /// @name Custom seat
    ///@{
    /// Takes the seat skin off (true) or puts it back (false).
    std::function<void(MotorModManager& motor, bool tahan)> tahanKulit;
    /// The saved seat picture becomes the seat's skin motif.
    std::function<void(MotorModManager& motor)> simpanMotifGambar;
    /// The seat keeps the picture under its skin; true when it took it.
    std::function<bool(LiveryPart& layer, const std::shared_ptr<Texture>& gambar)> tahanLivery;
    ///@}

    /// A development build: extra log lines.
    bool buildPengembangan = false;

    static LiveryKait& shared();
    /// Back to the neutral answers (tests).
    static void reset() { shared() = LiveryKait{}; }
};

}  // namespace zup::game
