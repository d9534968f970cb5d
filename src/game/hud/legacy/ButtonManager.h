#pragma once
// The older on-screen button editor: an edit mode (the game paused, the
// buttons not acting) in which buttons are dragged with a finger and the last
// touched one is scaled by a two-finger pinch; save keeps the layout through
// `ButtonDefaultsManager`, undo goes back to the layout of the scene's start.
// It acts only in a scene that carries it.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/EventHandlers.h"

namespace zup {
class Button;
class Canvas;
class Light;
class RectTransform;
class Slider;
}  // namespace zup

namespace zup::game {

class ButtonDefaultsManager;

class ButtonManager final : public Behaviour {
public:
    struct ButtonState {
        std::string buttonName;
        Vector2 buttonPosition;
        Vector2 buttonSize;
        Vector3 buttonScale;
    };

    Ref<Canvas> canvas;
    Ref<Button> editButton, saveButton, undoButton, resetButton;
    Ref<ButtonDefaultsManager> defaultsManager;
    std::vector<Ref<Button>> buttons;
    std::map<const Button*, ButtonState> originalStates;
    bool isEditing = false;
    Ref<Button> selectedButton;
    Vector2 previousTouchDistance, currentTouchDistance;
    bool isZooming = false;
    float scaleSensitivity = 0.01f;
    Vector3 maxScale{3, 3, 1};
    Vector3 minScale{0.5f, 0.5f, 1};
    Ref<Light> directionalLight;
    Ref<Slider> intensitySlider;

    void ToggleEditMode();
    void SaveButtonStates();
    void UndoLastChange();
    void ResetButtonStates();
    bool IsEditing() const { return isEditing; }
    void SetSelectedButton(Button* b) { selectedButton = b; }
    void ClearSelectedButton() { selectedButton = nullptr; }
    /// Puts a scale change on the selected button within the bounds.
    void TerapkanSkala(float perubahan);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void aturTombolEditor();
    void setEditing(bool on);
};

/// Added by the editor to each managed button: drags it while editing.
class DraggableButton final : public Behaviour, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    Ref<ButtonManager> buttonManager;
    Ref<RectTransform> rectTransform;
    Ref<Canvas> canvas;
    Vector2 offset;

    void Init(ButtonManager* manager, RectTransform* rt);
    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;

private:
    bool titikKanvas(const PointerEventData& e, Vector2& titik) const;
};

}  // namespace zup::game
