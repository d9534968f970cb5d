#pragma once
// The show camera as the cinema HUD drives it. The camera library links the
// HUD, not the other way round, so the camera subsystem fills `layanan()` at
// install with its cameras wrapped in this interface; unset means there is
// no show camera in the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zup {
class GameObject;
}

namespace zup::game {

class KameraSinema {
public:
    /// The eight hold flags the sticks write, as the camera's pad buttons do.
    enum class Tahan { Kiri, Kanan, Atas, Bawah, GeserKiri, GeserKanan, GeserAtas, GeserBawah };
    static const char* NamaTahan(Tahan t);

    virtual ~KameraSinema() = default;
    /// The camera still exists (its object may be inactive).
    virtual bool ada() const = 0;
    /// One camera, however many wrappers point at it.
    virtual int id() const = 0;
    virtual bool isActive() const = 0;
    virtual bool ModeMain() const = 0;
    virtual int TingkatUmpet() const = 0;
    virtual float FaktorTampil() const = 0;
    /// The record studio is open.
    virtual bool rk() const = 0;
    virtual int Mode() const = 0;
    /// The riding and walking HUD roots the camera hides and shows.
    virtual GameObject* uiGameplay() const = 0;
    virtual GameObject* mobileUIBasic() const = 0;
    virtual void SetTahan(Tahan t, bool on) = 0;
    virtual bool Ditahan(Tahan t) const = 0;
    /// The orbit's yaw in degrees (logged when a stick changes a flag).
    virtual float Yaw() const = 0;
    virtual void ToggleCinematicMode() = 0;
    virtual void ModeBerikut() = 0;
    virtual void SetMain(bool on) = 0;
    virtual void SetUmpet(int level) = 0;
    virtual void FotoHD() = 0;

    /// What the camera subsystem answers; every unset answer means absent.
    struct Layanan {
        /// Every show camera of the scene, inactive objects included, in scene order.
        std::function<std::vector<std::shared_ptr<KameraSinema>>()> semua;
        std::function<float()> tembus;
        std::function<void(float)> setTembus;
        std::function<bool()> getarHantu;
        std::function<void(bool)> setGetarHantu;
        std::function<void()> getarHalus;
        std::function<bool()> pakaiJoystik;
        std::function<void(bool)> setPakaiJoystik;
        std::function<bool()> fiturMain;
        /// The nine mode names, untranslated.
        std::function<std::vector<std::string>()> namaMode;
        /// The free orbit camera is on; switching it.
        std::function<bool()> freeCamNyala;
        std::function<void()> toggleFreeCam;
    };
    static Layanan& layanan();

    // Answers with the defaults of an absent camera.
    static float Tembus();
    static void SetTembus(float t);
    static bool GetarHantu();
    static bool PakaiJoystik();
    static bool FiturMain();
    static std::vector<std::string> NamaMode();
};

}  // namespace zup::game
