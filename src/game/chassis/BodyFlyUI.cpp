/*
 * Connects a panel with a toggle and two sliders to the local bike's MotorHeightAdjuster. update()
 * finds the bike, decides whether the panel shows, and copies the bike's values into the controls
 * at the moment it appears. From then on the controls drive the bike through the On... handlers,
 * each of which looks the bike up again first, as it may have gone since.
 */
#include "game/chassis/BodyFlyUI.h"

#include "game/chassis/MotorHeightAdjuster.h"
#include "game/chassis/ZupAturTerbang.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/TuntunMotor.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zup::game {

void BodyFlyUI::start() {
    Ref<BodyFlyUI> self = this;
    if (Toggle* t = toggleFly.get())
        t->onValueChanged().addListener([self](bool on) {
            if (auto* s = self.get()) s->OnToggle(on);
        });
    if (Slider* s = liftSlider.get()) {
        // The range is set before the listener is added, so a value moved by the new limits cannot
        // reach the bike through OnSlider().
        s->setMinValue(minLift);
        s->setMaxValue(maxLift);
        s->onValueChanged().addListener([self](float v) {
            if (auto* u = self.get()) u->OnSlider(v);
        });
    }
    if (Slider* s = speedSlider.get()) {
        s->setMinValue(speedMin);
        s->setMaxValue(speedMax);
        s->onValueChanged().addListener([self](float v) {
            if (auto* u = self.get()) u->OnSpeedSlider(v);
        });
    }
    if (GameObject* p = panel.get()) p->setActive(false);
    ZupAturTerbang::Pasang(*this);
}

// Keeps the found pair while both still exist, otherwise scans the scene again. The scan stops at
// the first bike that counts as local; if that one has no adjuster the result is false and the
// next call scans again.
bool BodyFlyUI::GetLocalAdj() {
    if (_bike && _adj) return true;
    _bike = nullptr;
    _adj = nullptr;
    for (BikeInteraction* b : findObjectsOfType<BikeInteraction>()) {
        const BikeNetView* v = BikeNetView::of(b->gameObject());
        // Skips bikes that belong to another player; a view id of 0 is not yet assigned and
        // passes.
        if (v && v->viewId() != 0 && !v->isMine()) continue;
        _bike = b;
        _adj = b->getComponent<MotorHeightAdjuster>();
        break;
    }
    return _bike && _adj;
}

void BodyFlyUI::update() {
    const bool ada = GetLocalAdj();
    const bool tuntun = static_cast<bool>(TuntunMotor::Aktif);
    // Comes before the visibility check below, so pushing the bike ends fly mode even when the
    // panel is already hidden.
    if (tuntun && ada && _adj->IsFlyActive()) _adj->SetFlyMode(false);
    const bool tampil = ada && !_bike->isPlayerRiding && !tuntun;
    GameObject* p = panel.get();
    // Past this point the panel has just changed state, so the controls are filled once per
    // opening and not pulled back under the player's finger each frame.
    if (!p || tampil == p->activeSelf()) return;
    p->setActive(tampil);
    if (!tampil) return;
    // Set without notifying, or filling the controls would send the bike's own values back to it
    // as if the player had made a change.
    if (Toggle* t = toggleFly.get()) t->setIsOnWithoutNotify(_adj->IsFlyActive());
    if (Slider* s = liftSlider.get()) {
        s->setValueWithoutNotify(_adj->BodyLiftY());
        s->setInteractable(_adj->IsFlyActive());
    }
    if (Slider* s = speedSlider.get()) s->setValueWithoutNotify(_adj->FlySpeed());
    SetLabel(_adj->BodyLiftY());
    tulisKecepatan(_adj->FlySpeed());
}

void BodyFlyUI::OnToggle(bool on) {
    if (!GetLocalAdj()) return;
    _adj->SetFlyMode(on);
    // update() does not refresh an open panel, so the lift slider has to be locked or freed here
    // as well.
    if (Slider* s = liftSlider.get()) s->setInteractable(on);
}

void BodyFlyUI::OnSlider(float v) {
    if (!GetLocalAdj()) return;
    _adj->SetBodyLift(v);
    SetLabel(v);
}

void BodyFlyUI::OnSpeedSlider(float v) {
    if (!GetLocalAdj()) return;
    _adj->SetFlySpeed(v);
    tulisKecepatan(v);
}

void BodyFlyUI::SetLabel(float v) {
    if (Text* t = liftLabel.get()) t->setText(NumberFormat::format(v, "F2") + "m");
}

void BodyFlyUI::tulisKecepatan(float v) {
    if (Text* t = speedLabel.get()) t->setText(NumberFormat::format(v, "F1") + " m/s");
}

}  // namespace zup::game
