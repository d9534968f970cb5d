#pragma once
// The editor's add-on buttons (see-through body, hose tools) copy the look of
// the placement panel's reset button: finding the panel under the root
// canvas, the source button, and the copy without its advert badge.
#include <functional>
#include <string>

namespace zup {
class Button;
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class FitmentManager;

struct TombolFitment {
    /// The editor panel's top object under the root canvas, walking up from the selected-name text;
    /// with `cadangan`, else the root canvas of any canvas in the scene.
    static Transform* AkarPanel(const FitmentManager& fm, bool cadangan);
    /// The panel's reset-one button: its persistent listener first, else by name; none without one.
    static Button* CariSumber(Transform& panel);
    /// A copy of `sumber` under `induk` named `nama`, no advert badge, ignoring layout, with a click
    /// event that holds only `aksi`.
    static GameObject* Salin(Button& sumber, Transform& induk, const std::string& nama, std::function<void()> aksi);
    /// A plain dark button with a centred "Label" child (insets 12 and 4).
    static GameObject* Polos(Transform& induk, const std::string& nama, std::function<void()> aksi);
};

}  // namespace zup::game
