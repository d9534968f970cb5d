/*
 * Drives the pose buttons and the panel that holds them. A button follows the local pose system
 * through its register and unregister events, turns its pose name into an index, and stays
 * disabled until that works. A press checks the index again, changes the pose on the system and
 * tells the panel it was used; the button's look is then read back from the system each frame. The
 * panel flips its visible flag first and then brings the canvas group in line with it, at once or
 * through a fade routine.
 */
#include "game/pose/BikerPoseButton.h"

#include <algorithm>

#include "game/pose/BikerPoseSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace zup::game {

// ---------------------------------------------------------------- the button

void BikerPoseButton::awake() {
    _button = getComponent<Button>();
    if (!buttonImage) buttonImage = getComponent<Image>();
    if (!panelController) panelController = getComponentInParent<BikerPosePanelController>(true);
    // Hold buttons get no click listener, because a press and release would then also toggle the
    // pose. The mode is read once here, so changing it later does not add or remove the listener.
    if (mode == ButtonMode::Toggle) {
        if (Button* b = _button.get()) {
            // The listener captures a handle and checks it on each call, so a click does nothing
            // once the handle is empty.
            Ref<BikerPoseButton> self = this;
            b->onClick().addListener([self] {
                if (BikerPoseButton* s = self.get()) s->OnToggleClick();
            });
        }
    }
    tampilMati();
}

void BikerPoseButton::onEnable() {
    Ref<BikerPoseButton> self = this;
    // The token is kept because onDisable needs it to remove this exact listener. Without that,
    // each disable and enable would add another one.
    tokenReg_ = BikerPoseSystem::OnLocalRegistered().add([self](BikerPoseSystem* s) {
        if (BikerPoseButton* b = self.get()) b->HandleLocalRegistered(s);
    });
    tokenUnreg_ = BikerPoseSystem::OnLocalUnregistered().add([self](BikerPoseSystem* s) {
        if (BikerPoseButton* b = self.get()) b->HandleLocalUnregistered(s);
    });
    // The system may have registered before this button was enabled, in which case the event has
    // already passed, so catch up by hand.
    if (BikerPoseSystem* local = BikerPoseSystem::Local()) HandleLocalRegistered(local);
}

void BikerPoseButton::onDisable() {
    BikerPoseSystem::OnLocalRegistered().remove(tokenReg_);
    BikerPoseSystem::OnLocalUnregistered().remove(tokenUnreg_);
}

void BikerPoseButton::tampilMati() {
    if (Button* b = _button.get()) b->setInteractable(false);
    if (Image* i = buttonImage.get()) i->setColor(disabledColor);
    if (GameObject* g = activeIndicator.get()) g->setActive(false);
}

bool BikerPoseButton::cari() {
    // Cleared first so that a failed search leaves -1, which the other methods take as no pose.
    // With duplicate names the first entry wins.
    _cachedIndex = -1;
    BikerPoseSystem* s = _poseSystem.get();
    if (!s) return false;
    for (size_t i = 0; i < s->poses.size(); ++i)
        if (s->poses[i].poseName == poseName) {
            _cachedIndex = static_cast<int>(i);
            return true;
        }
    return false;
}

void BikerPoseButton::HandleLocalRegistered(BikerPoseSystem* system) {
    // Must be stored before cari, which searches through this handle.
    _poseSystem = system;
    if (!cari()) {
        std::string names;
        for (const auto& p : system->poses) names += (names.empty() ? "" : ", ") + p.poseName;
        Log::error("[BikerPoseButton] '" + gameObject().name() + "': Pose '" + poseName +
                   "' tidak ditemukan di BPS! Pose tersedia: [" + names + "]");
        _initialized = false;
        tampilMati();
        return;
    }
    _initialized = true;
    if (Button* b = _button.get()) b->setInteractable(true);
    // Shows the right colour at once instead of waiting for the next frame.
    update();
}

void BikerPoseButton::HandleLocalUnregistered(BikerPoseSystem* system) {
    // Ignores the departure of a system this button does not follow, so a late event from an old
    // one cannot disable a button already bound to a new one.
    if (system != _poseSystem.get()) return;
    _poseSystem = nullptr;
    _cachedIndex = -1;
    _initialized = false;
    tampilMati();
}

bool BikerPoseButton::ValidateState() {
    BikerPoseSystem* s = _poseSystem.get();
    if (!s || _cachedIndex < 0) return false;
    // The list may have changed since the index was stored, so the range is checked before the
    // name is compared. If the pose moved from 2 to 0, the name at 2 differs and cari finds 0.
    if (_cachedIndex < static_cast<int>(s->poses.size()) && s->poses[static_cast<size_t>(_cachedIndex)].poseName == poseName)
        return true;
    return cari();
}

void BikerPoseButton::notify() {
    if (BikerPosePanelController* p = panelController.get()) p->NotifyInteraction();
}

void BikerPoseButton::OnToggleClick() {
    if (!ValidateState()) return;
    _poseSystem->TogglePose(_cachedIndex);
    notify();
}

void BikerPoseButton::OnHoldDown() {
    if (!ValidateState()) return;
    _poseSystem->SetActivePose(_cachedIndex);
    notify();
}

void BikerPoseButton::OnHoldUp() {
    BikerPoseSystem* s = _poseSystem.get();
    if (!s || _cachedIndex < 0) return;
    // Releasing never clears a preset another control made active meanwhile.
    if (s->activePoseIndex == _cachedIndex) s->ClearPose();
    notify();
}

void BikerPoseButton::onPointerDown(PointerEventData&) {
    if (mode != ButtonMode::Hold) return;
    held_ = true;
    OnHoldDown();
}

void BikerPoseButton::onPointerUp(PointerEventData&) {
    // Leaving the button and then lifting the finger both arrive here. The first clears held_, so
    // the release runs once per press.
    if (mode != ButtonMode::Hold || !held_) return;
    held_ = false;
    OnHoldUp();
}

void BikerPoseButton::onPointerExit(PointerEventData& e) { onPointerUp(e); }

void BikerPoseButton::update() {
    if (!_initialized) return;
    BikerPoseSystem* s = _poseSystem.get();
    if (!s || _cachedIndex < 0) return;
    // Taken from the system, not from this button's own presses, so a pose set elsewhere also
    // lights it up.
    const bool aktif = s->activePoseIndex == _cachedIndex;
    if (Image* i = buttonImage.get()) i->setColor(aktif ? activeColor : inactiveColor);
    if (GameObject* g = activeIndicator.get()) g->setActive(aktif);
}

// ---------------------------------------------------------------- the panel

void BikerPosePanelController::awake() {
    if (!toggleButton) Log::error("[BikerPosePanelController] toggleButton BELUM di-assign di Inspector!");
    if (!posePanel) Log::error("[BikerPosePanelController] posePanel BELUM di-assign di Inspector!");
    if (GameObject* p = posePanel.get()) {
        _panelCanvasGroup = p->getComponent<CanvasGroup>();
        if (!_panelCanvasGroup) _panelCanvasGroup = p->addComponent<CanvasGroup>();
    }
    if (Button* b = toggleButton.get()) {
        Ref<BikerPosePanelController> self = this;
        b->onClick().addListener([self] {
            if (BikerPosePanelController* s = self.get()) s->OnToggleButtonClick();
        });
        if (!toggleButtonImage) toggleButtonImage = b->gameObject().getComponent<Image>();
    }
    _panelVisible = false;
    // Applied directly, so the panel starts hidden without a fade.
    Langsung(false);
    Warna();
}

float BikerPosePanelController::Alpha() const {
    CanvasGroup* g = _panelCanvasGroup.get();
    return g ? g->alpha() : 0;
}

void BikerPosePanelController::Langsung(bool visible) {
    if (GameObject* p = posePanel.get()) p->setActive(visible);
    if (CanvasGroup* g = _panelCanvasGroup.get()) {
        g->setAlpha(visible ? 1 : 0);
        g->setInteractable(visible);
        g->setBlocksRaycasts(visible);
    }
}

void BikerPosePanelController::Terapkan() {
    if (!posePanel) return;
    if (!useFadeAnimation || !_panelCanvasGroup) {
        Langsung(_panelVisible);
        return;
    }
    // Stops a fade still under way; two at once would pull the alpha in different directions.
    if (_fadeCoroutine) stopRoutine(_fadeCoroutine);
    _fadeCoroutine = startRoutine(FadePanel(_panelVisible));
}

Routine BikerPosePanelController::FadePanel(bool masuk) {
    CanvasGroup* g = _panelCanvasGroup.get();
    if (masuk) {
        // The panel has to be active to be seen fading in, but it accepts no touches until the
        // fade has finished.
        posePanel->setActive(true);
        g->setInteractable(false);
        g->setBlocksRaycasts(false);
    }
    // Starting from the current alpha avoids a jump when a fade is reversed midway: at 0.4, hiding
    // runs from 0.4 to 0.
    const float start = g->alpha(), target = masuk ? 1.0f : 0.0f;
    // The floor keeps the divisor positive and gives a zero or negative setting at least one pass
    // through the loop.
    const float duration = std::max(fadeDuration, 0.01f);
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::unscaledDeltaTime();
        g->setAlpha(start + (target - start) * std::min(elapsed / duration, 1.0f));
        co_await nextFrame();
    }
    g->setAlpha(target);
    g->setInteractable(masuk);
    g->setBlocksRaycasts(masuk);
    // Switched off only after the fade, or it would vanish at once.
    if (!masuk) posePanel->setActive(false);
    _fadeCoroutine = {};
}

void BikerPosePanelController::Warna() {
    if (Image* i = toggleButtonImage.get()) i->setColor(_panelVisible ? toggleActiveColor : toggleInactiveColor);
}

void BikerPosePanelController::OnToggleButtonClick() {
    _panelVisible = !_panelVisible;
    Terapkan();
    Warna();
    // Opening counts as a use. With an old stamp, update could hide the panel again straight away.
    if (_panelVisible) _lastInteractTime = Time::unscaledTime();
}

void BikerPosePanelController::ShowPanel() {
    if (_panelVisible) return;
    _panelVisible = true;
    Terapkan();
    Warna();
}

void BikerPosePanelController::HidePanel() {
    if (!_panelVisible) return;
    _panelVisible = false;
    Terapkan();
    Warna();
}

void BikerPosePanelController::TogglePanel() {
    _panelVisible = !_panelVisible;
    Terapkan();
    Warna();
}

void BikerPosePanelController::NotifyInteraction() { _lastInteractTime = Time::unscaledTime(); }

void BikerPosePanelController::update() {
    Warna();  // the button's own press tint would otherwise stay on it
    // A delay of zero or less turns automatic hiding off. With a delay of 2 and a last use at 10,
    // the panel hides at the first update from 12 on.
    if (autoHideDelay > 0 && _panelVisible && Time::unscaledTime() - _lastInteractTime >= autoHideDelay) HidePanel();
}

}  // namespace zup::game
