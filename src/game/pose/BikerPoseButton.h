#pragma once
// The riding screen's pose panel: a toggle opens a panel of pose buttons;
// each button selects one preset by name on the device's local pose system
// (toggle on click, or held while the finger is down). The panel fades on
// unscaled time and hides again a while after the last use.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"

namespace zup {
class Button;
class CanvasGroup;
class Image;
}

namespace zup::game {

class BikerPoseSystem;
class BikerPosePanelController;

class BikerPoseButton : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerExitHandler {
public:
    enum class ButtonMode { Toggle = 0, Hold = 1 };

    std::string poseName = "Superman";
    ButtonMode mode = ButtonMode::Toggle;
    Ref<Image> buttonImage;
    Color activeColor{0.2f, 0.9f, 0.2f, 1};
    Color inactiveColor{1, 1, 1, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 0.6f};
    Ref<GameObject> activeIndicator;
    Ref<BikerPosePanelController> panelController;

    void OnToggleClick();
    void OnHoldDown();
    void OnHoldUp();
    void HandleLocalRegistered(BikerPoseSystem* system);
    void HandleLocalUnregistered(BikerPoseSystem* system);
    bool Siap() const { return _initialized; }
    int Indeks() const { return _cachedIndex; }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    bool ValidateState();
    bool cari();
    void tampilMati();
    void notify();

    Ref<Button> _button;
    Ref<BikerPoseSystem> _poseSystem;
    int _cachedIndex = -1;
    bool _initialized = false;
    EventToken tokenReg_, tokenUnreg_;
    bool held_ = false;
};

class BikerPosePanelController : public Behaviour {
public:
    Ref<Button> toggleButton;
    Ref<GameObject> posePanel;
    float autoHideDelay = 2;
    bool useFadeAnimation = true;
    float fadeDuration = 0.15f;
    Ref<Image> toggleButtonImage;
    Color toggleActiveColor{0.2f, 0.9f, 0.2f, 1};
    Color toggleInactiveColor{1, 1, 1, 1};

    void ShowPanel();
    void HidePanel();
    void TogglePanel();
    void NotifyInteraction();
    void OnToggleButtonClick();
    bool PanelVisible() const { return _panelVisible; }
    float Alpha() const;

    void awake() override;
    void update() override;

private:
    void Terapkan();
    void Langsung(bool visible);
    void Warna();
    Routine FadePanel(bool masuk);

    bool _panelVisible = false;
    float _lastInteractTime = 0;
    Ref<CanvasGroup> _panelCanvasGroup;
    RoutineHandle _fadeCoroutine;
};

}  // namespace zup::game
