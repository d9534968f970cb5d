/*
 * Runs an edit mode for a canvas's buttons while the game clock stands still. start() gathers the
 * buttons under the canvas, gives them a DraggableButton and records their layout in
 * originalStates, which undo later reads back. setEditing() changes the mode flag, the editor's
 * own buttons, the interactable state and the time scale together. A press on a DraggableButton
 * hands its button to the manager as the selection, drags move the rect directly, and update()
 * turns the changing distance between two fingers into a scale for that selection.
 */
#include "game/hud/legacy/ButtonManager.h"

#include <algorithm>

#include "game/hud/legacy/ButtonDefaultsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Light.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace zup::game {

void ButtonManager::awake() {
    if (Button* r = resetButton.get()) {
        Ref<ButtonManager> self = this;
        r->onClick().addListener([self] {
            if (ButtonManager* m = self.get()) m->ResetButtonStates();
        });
    }
}

void ButtonManager::start() {
    if (directionalLight && intensitySlider) {
        // The slider takes the light's value before the listener is added, so this first set does
        // not run the listener.
        intensitySlider->setValue(directionalLight->intensity);
        Ref<Light> lampu = directionalLight;
        intensitySlider->onValueChanged().addListener([lampu](float v) {
            if (Light* l = lampu.get()) l->intensity = v;
        });
    }
    if (!defaultsManager) {
        ButtonDefaultsManager* d = gameObject().getComponent<ButtonDefaultsManager>();
        defaultsManager = d ? d : gameObject().addComponent<ButtonDefaultsManager>();
    }
    if (Canvas* c = canvas.get()) {
        std::vector<Button*> semua = c->gameObject().getComponentsInChildren<Button>(false);
        for (Button* b : semua) {
            // These three are left out so that they stay clickable when setEditing() makes the
            // collected buttons non-interactable.
            if (b == editButton.get() || b == saveButton.get() || b == undoButton.get()) continue;
            RectTransform& rt = RectTransform::of(b->gameObject());
            DraggableButton* d = b->gameObject().getComponent<DraggableButton>();
            if (!d) d = b->gameObject().addComponent<DraggableButton>();
            d->Init(this, &rt);
            buttons.emplace_back(b);
            // The raw pointer serves as a lookup key and is not dereferenced; UndoLastChange()
            // searches with a pointer its Ref has just given.
            originalStates[b] = {b->gameObject().name(), rt.anchoredPosition(), rt.sizeDelta(), rt.transform().localScale()};
        }
        // This also switches on the save and undo buttons, so aturTombolEditor() must run later to
        // hide them again.
        for (Button* b : semua) b->gameObject().setActive(true);
    }
    Ref<ButtonManager> self = this;
    const auto wire = [&](Button* b, void (ButtonManager::*aksi)()) {
        if (b) b->onClick().addListener([self, aksi] {
            if (ButtonManager* m = self.get()) (m->*aksi)();
        });
    };
    wire(editButton.get(), &ButtonManager::ToggleEditMode);
    wire(saveButton.get(), &ButtonManager::SaveButtonStates);
    wire(undoButton.get(), &ButtonManager::UndoLastChange);
    aturTombolEditor();
}

void ButtonManager::aturTombolEditor() {
    if (Button* b = saveButton.get()) b->gameObject().setActive(isEditing);
    if (Button* b = undoButton.get()) b->gameObject().setActive(isEditing);
    if (Button* b = editButton.get()) b->gameObject().setActive(!isEditing);
}

// The collected buttons stop acting while editing, so a press that starts a drag does not also run
// the button's action. Leaving sets the time scale to 1, whatever it was on entry.
void ButtonManager::setEditing(bool on) {
    isEditing = on;
    aturTombolEditor();
    for (const auto& b : buttons)
        if (Button* x = b.get()) x->setInteractable(!isEditing);
    Time::setTimeScale(isEditing ? 0.0f : 1.0f);
}

void ButtonManager::ToggleEditMode() {
    // Buttons that were hidden are shown first, so they can be edited too.
    for (const auto& b : buttons)
        if (Button* x = b.get()) x->gameObject().setActive(true);
    setEditing(!isEditing);
    Log::info(std::string("[TombolLama] mode edit ") + (isEditing ? "nyala" : "mati"));
}

void ButtonManager::SaveButtonStates() {
    // The states are handed over one by one before the single apply. Without a defaults manager
    // nothing is kept, but edit mode still ends and the clock runs again.
    if (ButtonDefaultsManager* d = defaultsManager.get()) {
        for (const auto& b : buttons) d->SaveEditedButtonState(b.get());
        d->ApplyEditedButtonStates();
    }
    setEditing(false);
    Log::info("[TombolLama] tata tombol disimpan");
}

void ButtonManager::UndoLastChange() {
    if (originalStates.empty()) return;
    for (const auto& b : buttons) {
        Button* x = b.get();
        // A button that is gone gets end() as well, so one test skips both it and a button without
        // a recorded state.
        auto it = x ? originalStates.find(x) : originalStates.end();
        if (it == originalStates.end()) continue;
        RectTransform& rt = RectTransform::of(x->gameObject());
        rt.setAnchoredPosition(it->second.buttonPosition);
        rt.setSizeDelta(it->second.buttonSize);
        rt.transform().setLocalScale(it->second.buttonScale);
    }
}

void ButtonManager::ResetButtonStates() {
    if (ButtonDefaultsManager* d = defaultsManager.get()) d->RestoreDefaults();
}

void ButtonManager::TerapkanSkala(float perubahan) {
    Button* b = selectedButton.get();
    if (!b || perubahan == 0) return;
    Transform& t = b->transform();
    // The same amount is added to x and y, and the two are clamped separately, so their ratio can
    // change. With the default bounds, (2.9, 2) plus 0.5 gives (3, 2.5). The z scale is just held
    // within its bounds.
    const Vector3 s = t.localScale();
    t.setLocalScale({std::clamp(s.x + perubahan, minScale.x, maxScale.x), std::clamp(s.y + perubahan, minScale.y, maxScale.y),
                     std::clamp(s.z, minScale.z, maxScale.z)});
}

void ButtonManager::update() {
    if (!isEditing || !selectedButton) return;
    const Input& in = Input::shared();
    if (in.touchCount() != 2) {
        isZooming = false;
        return;
    }
    const Vector2 jarak = in.getTouch(0).position - in.getTouch(1).position;
    // The first frame of a pinch just stores the distance; otherwise the scale would jump by the
    // difference from an earlier pinch.
    if (!isZooming) {
        previousTouchDistance = jarak;
        isZooming = true;
        return;
    }
    currentTouchDistance = jarak;
    // Fingers moving from 200 to 250 apart give 50 * 0.01 = 0.5. No frame time enters, so the
    // stopped clock does not matter here.
    const float perubahan = (currentTouchDistance.magnitude() - previousTouchDistance.magnitude()) * scaleSensitivity;
    previousTouchDistance = currentTouchDistance;
    TerapkanSkala(perubahan);
}

// Leaving the scene mid-edit would leave the whole game paused.
void ButtonManager::onDestroy() {
    if (isEditing) Time::setTimeScale(1.0f);
}

void DraggableButton::Init(ButtonManager* manager, RectTransform* rt) {
    buttonManager = manager;
    rectTransform = rt;
    canvas = manager ? manager->canvas.get() : nullptr;
}

// Gives the pointer's place in the canvas's local space, using the camera of the raycaster that
// was pressed, or null without one. False means titik must not be used.
bool DraggableButton::titikKanvas(const PointerEventData& e, Vector2& titik) const {
    Canvas* c = canvas.get();
    RectTransform* bidang = c ? RectTransform::find(c->gameObject()) : nullptr;
    if (!bidang) return false;
    const BaseRaycaster* r = e.pointerPressRaycast.module.get();
    return bidang->screenPointToLocalPoint(e.position, r ? r->eventCamera() : nullptr, titik);
}

void DraggableButton::onPointerDown(PointerEventData& e) {
    ButtonManager* m = buttonManager.get();
    RectTransform* rt = rectTransform.get();
    if (!m || !rt || !m->IsEditing()) return;
    Vector2 titik;
    if (!titikKanvas(e, titik)) return;
    // Keeps the grabbed point under the finger: a button at (500, -200) touched at (520, -190)
    // stores (-20, -10), and dragging to (600, -100) puts it at (580, -110).
    offset = rt->anchoredPosition() - titik;
    m->SetSelectedButton(gameObject().getComponent<Button>());
}

void DraggableButton::onDrag(PointerEventData& e) {
    ButtonManager* m = buttonManager.get();
    RectTransform* rt = rectTransform.get();
    // Checked again because edit mode can end between the press and a later drag.
    if (!m || !rt || !m->IsEditing()) return;
    Vector2 titik;
    if (titikKanvas(e, titik)) rt->setAnchoredPosition(titik + offset);
}

// The button stays selected for pinching.
void DraggableButton::onPointerUp(PointerEventData&) {}

}  // namespace zup::game
