#pragma once
// The scene's part of the graphics choice: the camera's far distance shortened
// by the view distance level, the colour style as a global volume, and the lag
// monitor that lowers the choice a step or hints at the GRAFIK menu once a run.
// Two frames into its scene it also places the GRAFIK button and applies the choice.
#include <map>
#include <memory>

#include "platform/core/Core.h"
#include "platform/render/scene/Camera.h"

namespace zup {
class VolumeComponent;
struct ColorAdjustments;
}  // namespace zup

namespace zup::game {

class ZupMenuGrafikPenjaga : public Behaviour {
public:
    static inline ZupMenuGrafikPenjaga* Ini = nullptr;
    /// The one-time lag hint was shown this run; survives scene changes.
    static inline bool _saranSudah = false;
    static void ResetSesi() { _saranSudah = false; }

    /// Colour style 0..3 (0 switches the volume off).
    void TerapkanGaya(int gaya);
    /// View distance level 0..2; the camera distance follows at once.
    void SetJarak(int jarak);
    /// The cinematic camera or the free orbit camera is on.
    bool ModeKamera() const;
    void PasSinema(bool aktif);
    void TerapkanJarakKamera();

    /// @name What the gameplay look answers (unset: it does not hold the camera distance)
    ///@{
    static inline std::function<bool()> pegangJarakKamera;
    static inline std::function<void(float)> setKaliJarak;
    static inline std::function<void()> mintaTulisUlangKamera;
    ///@}

    /// One lag window judged: frames over unscaled seconds. Public so the rule is testable without waiting.
    void NilaiJendela(int frame, float detik);

    /// @name State (read by tests)
    ///@{
    int _gaya = 0;
    int _jarak = -1;
    bool _sinema = false;
    int _jelek = 0;
    VolumeComponent* _vol = nullptr;
    Ref<Camera> _camPP;
    bool _ppAsli = false;
    std::map<Camera*, std::pair<Ref<Camera>, float>> _farAsli;
    ///@}

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onDestroy() override;

private:
    void PastikanPostProcess();
    void BalikinPostProcess();
    Routine SetelScene();
    Routine PantauLag();
    EventToken sinemaToken_{};
    bool berlangganan_ = false;
};

}  // namespace zup::game
