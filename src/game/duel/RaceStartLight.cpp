#include "game/duel/RaceStartLight.h"

#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

bool RaceStartLight::Responds(RaceLightSource source) const {
    if (source == RaceLightSource::Duel) return respondToDuel;
    if (source == RaceLightSource::Race) return respondToRace;
    return false;
}

void RaceStartLight::AllOff() { Show(false, false, false); }

void RaceStartLight::Show(bool red, bool yellow, bool green) {
    SetLamp(lampMerah.get(), red);
    SetLamp(lampKuning.get(), yellow);
    SetLamp(lampHijau.get(), green);
}

void RaceStartLight::SetLamp(GameObject* lamp, bool on) {
    if (!lamp) return;
    if (mode == LightMode::SetActive) {
        if (lamp->activeSelf() != on) lamp->setActive(on);
        return;
    }
    MeshRenderer* r = lamp->getComponent<MeshRenderer>();
    if (!r) return;
    // One block for all three lamps, filled from each renderer's own overrides: the material stays shared.
    if (!_mpb) _mpb.emplace();
    r->getPropertyBlock(*_mpb);
    _mpb->setColor(EmissionColor, on ? emissiveOn : emissiveOff);
    r->setPropertyBlock(*_mpb);
}

void RaceStartLight::HandleStep(int step, RaceLightSource source) {
    if (!Responds(source)) return;
    switch (step) {
    case 0: Show(true, false, false); break;
    case 1:
    case 2: Show(false, true, false); break;
    case 3: Show(false, false, true); break;
    default: break;
    }
}

void RaceStartLight::HandleReset(RaceLightSource source) {
    if (Responds(source)) AllOff();
}

void RaceStartLight::onEnable() {
    Ref<RaceStartLight> self = this;
    tStep_ = RaceLightSignal::OnStep().add([self](int step, RaceLightSource s) {
        if (RaceStartLight* l = self.get()) l->HandleStep(step, s);
    });
    tReset_ = RaceLightSignal::OnReset().add([self](RaceLightSource s) {
        if (RaceStartLight* l = self.get()) l->HandleReset(s);
    });
    AllOff();
}

void RaceStartLight::onDisable() {
    RaceLightSignal::OnStep().remove(tStep_);
    RaceLightSignal::OnReset().remove(tReset_);
}

}  // namespace zup::game
