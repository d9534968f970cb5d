#pragma once
// The lobby's fan-out race menu: a main button whose sub-buttons fly out
// from it one after another while the panel it toggles fades out, and fly
// back (the panel shown again) when it closes. Sub-buttons are active only
// while the menu is open or opening. Animations run in real time.

#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Vector2.h"

namespace zup {
class CanvasGroup;
class RectTransform;
}  // namespace zup

namespace zup::game {

class RaceAnimatedButton : public Behaviour {
public:
    RaceAnimatedButton() = default;
    RaceAnimatedButton(const RaceAnimatedButton&) = default;

    /// The main button (turned 45 degrees while open).
    Ref<RectTransform> tombolUtama;
    /// The sub-button rectangles; their positions at start are where they fly to.
    std::vector<Ref<RectTransform>> subButtons;
    /// The panel the menu hides while open.
    Ref<CanvasGroup> panelToggle;
    float durasi = 0.25f;
    /// Delay between one sub-button and the next.
    float jeda = 0.06f;

    void start() override;
    void update() override;

    /// Opens the fan-out, or closes it when open or opening.
    void ToggleMenu();
    /// false (the bike on show is not owned) folds an open fan-out first; then shows or hides the control.
    void SetMenuActive(bool aktif);
    bool Terbuka() const { return buka_; }

private:
    void lipatSeketika();
    void catatTujuan();
    std::vector<Vector2> tujuan_;
    bool buka_ = false;
    bool jalan_ = false;
    float waktu_ = 0.0f;
};

}  // namespace zup::game
