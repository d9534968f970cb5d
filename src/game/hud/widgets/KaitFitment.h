#pragma once
// What the HUD and the edit button read of the part-placement editor, which
// sits above the HUD: its mode and switch, the camera it orbits, its panel,
// its instruction text, the panels it hides, its back button and its bar of
// actions. The editor's install fills it; each unset answer means no editor.
#include <functional>
#include <vector>

namespace zup {
class Camera;
class GameObject;
class Text;
}  // namespace zup

namespace zup::game {

struct KaitFitment {
    std::function<bool()> modeAktif;
    std::function<void(bool aktif)> toggle;
    /// The editor's own object (the edit button keeps it on).
    std::function<GameObject*()> editor;
    /// The camera the editor orbits, and a replacement for it (the walking HUD lends its own).
    std::function<Camera*()> cam;
    std::function<void(Camera*)> setCam;
    std::function<GameObject*()> fitmentPanel;
    std::function<Text*()> instructionText;
    std::function<std::vector<GameObject*>()> panelsToHide;
    std::function<GameObject*()> backButtonObject;
    /// The bar of the actions that need no selection (shown while the editor is open).
    std::function<GameObject*()> panelAksi;

    /// Whether the scene's editor is open (false without one).
    bool Aktif() const { return modeAktif && modeAktif(); }
    GameObject* Panel() const { return fitmentPanel ? fitmentPanel() : nullptr; }
    GameObject* PanelAksi() const { return panelAksi ? panelAksi() : nullptr; }
};

KaitFitment& kaitFitment();

}  // namespace zup::game
