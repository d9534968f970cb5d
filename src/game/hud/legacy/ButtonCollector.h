#pragma once
// The older editor's visibility panel: one toggle per listed button; a toggle
// hides or shows its button at once, one button hides or shows them all, and
// apply stores each button's hidden state (an int preference under its name:
// 1 hidden, anything else shown) and closes the panel.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class Button;
class GameObject;
class RectTransform;
class Toggle;
class Transform;
}  // namespace zup

namespace zup::game {

class ButtonCollector final : public Behaviour {
public:
    struct ButtonState {
        std::string buttonName;
        Ref<RectTransform> rectTransform;
        bool shouldBeHidden = false;
    };
    /// A created toggle and the index of the state it switches.
    struct Ikatan {
        Ref<Toggle> toggle;
        size_t state = 0;
    };

    std::vector<ButtonState> buttonStates;
    Ref<GameObject> toggleTemplate;
    Ref<Transform> toggleContainer;
    Ref<Button> hideButton, applyButton, toggleAllButton;
    std::vector<Ikatan> toggles;
    bool areAllButtonsHidden = false;

    void OnHideButtonClicked();
    void OnApplyButtonClicked();
    void ToggleAllButtons();
    void LoadVisibilitySettings();
    void CreateTogglesForButtons();
    void UpdateTogglesState();
    void SaveVisibilityChanges();
    void UpdateButtonVisibility(const ButtonState& s);

    void start() override;
};

}  // namespace zup::game
