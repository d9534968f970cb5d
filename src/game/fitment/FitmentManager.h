#pragma once
// The scene's part-placement editor as the HUD and the edit button see it:
// its mode, its panel, the instruction text, the panels it hides, its back
// button and the camera it orbits. Placing parts comes with the fitment
// feature; this keeps the switch and what it shows and hides.
//
// Scene files add it as "FitmentManager:panel=PATH;teks=PATH;kembali=PATH;sembunyi=PATH,PATH"
// (scene paths from a root object, each optional).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class Camera;
class GameObject;
class Text;
}  // namespace zup

namespace zup::game {

class FitmentManager : public Behaviour {
public:
    static inline Ref<FitmentManager> Instance;
    static constexpr const char* kInstruksi = "Tap objek buat select | Drag = muter kamera | Pinch = zoom";

    Ref<GameObject> fitmentPanel;
    Ref<Text> instructionText;
    std::vector<Ref<GameObject>> panelsToHide;
    Ref<GameObject> backButtonObject;
    /// The camera the editor orbits; the walking HUD lends it the main camera.
    Ref<Camera> cam;

    bool ModeAktif() const { return modeAktif_; }
    void ToggleFitmentMode(bool aktif);

    /// Reads the scene paths of the "key=path;..." argument (resolved at start).
    void setJalur(const std::string& argumen) { jalur_ = argumen; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void hubungkan();
    std::string jalur_;
    bool terhubung_ = false;
    bool modeAktif_ = false;
};

/// Registers the editor's scene component kind; once at start-up.
void installFitment();

}  // namespace zup::game
