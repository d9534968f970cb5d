/*
 * Turns countdown signals into lamp states: onEnable subscribes to step and reset, each handler
 * drops the sources this light does not answer, and Show passes the rest to SetLamp for each lamp.
 * SetLamp either switches the lamp object or changes its emission colour, depending on the mode.
 * BangunTiang builds a complete pole in code, already wired for the switching mode.
 */
#include "game/duel/RaceStartLight.h"

#include "game/duel/StrukturMesh.h"
#include "platform/core/Core.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

bool RaceStartLight::Responds(RaceLightSource source) const {
    if (source == RaceLightSource::Duel) return respondToDuel;
    if (source == RaceLightSource::Race) return respondToRace;
    // A source that is neither of the two is never answered.
    return false;
}

void RaceStartLight::AllOff() { Show(false, false, false); }

void RaceStartLight::Show(bool red, bool yellow, bool green) {
    SetLamp(lampMerah.get(), red);
    SetLamp(lampKuning.get(), yellow);
    SetLamp(lampHijau.get(), green);
}

// A lamp that is not assigned is skipped, so a light with fewer lamps still works.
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

// Steps 1 and 2 both show yellow, so a 0, 1, 2, 3 countdown reads red, yellow, yellow, green. Any
// other step leaves the lamps as they are.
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

// The handlers hold a Ref and look it up at each call, so a call after the light is gone does
// nothing.
void RaceStartLight::onEnable() {
    Ref<RaceStartLight> self = this;
    tStep_ = RaceLightSignal::OnStep().add([self](int step, RaceLightSource s) {
        if (RaceStartLight* l = self.get()) l->HandleStep(step, s);
    });
    tReset_ = RaceLightSignal::OnReset().add([self](RaceLightSource s) {
        if (RaceStartLight* l = self.get()) l->HandleReset(s);
    });
    // Starts dark, whatever the lamps showed before or were saved with.
    AllOff();
}

// Unsubscribing here pairs with onEnable; without it each switch off and on would add another pair
// of handlers.
void RaceStartLight::onDisable() {
    RaceLightSignal::OnStep().remove(tStep_);
    RaceLightSignal::OnReset().remove(tReset_);
}

RaceStartLight* RaceStartLight::BangunTiang(Transform* induk, const std::string& nama, Vector3 pos, bool race, bool duel) {
    using struktur::bahan;
    using struktur::balok;
    GameObject* tiang = GameObject::create(nama, induk);
    // Kept off while it is built, so onEnable runs only once the lamps are assigned. Otherwise its
    // AllOff would find no lamps and all three would stay lit.
    tiang->setActive(false);
    tiang->transform().setLocalPosition(pos);
    Transform& t = tiang->transform();
    const auto gelap = bahan(Color{0.08f, 0.08f, 0.09f, 1});
    balok(t, "Tiang", {0, 1.6f, 0}, {0.2f, 3.2f, 0.2f}, gelap);
    balok(t, "Kotak", {0, 3.4f, 0}, {0.7f, 2.0f, 0.45f}, gelap);
    // Solid from the ground to the top of the box: a bike meets the pole, it does not pass through.
    auto* badan = tiang->addComponent<BoxCollider>();
    // A centre of 2.2 and a height of 4.4 span 0 to 4.4, which is the top of the head: 3.4 plus
    // half of 2.0.
    badan->setCenter({0, 2.2f, 0});
    badan->setSize({0.7f, 4.4f, 0.45f});
    auto* l = tiang->addComponent<RaceStartLight>();
    l->mode = LightMode::SetActive;
    l->respondToRace = race;
    l->respondToDuel = duel;
    struct Lamp {
        const char* nama;
        float y;
        Color warna;
    };
    GameObject* lampu[3]{};
    int i = 0;
    for (const Lamp& x : {Lamp{"LampuMerah", 4.05f, {1, 0.08f, 0.05f, 1}}, Lamp{"LampuKuning", 3.4f, {1, 0.8f, 0.05f, 1}},
                          Lamp{"LampuHijau", 2.75f, {0.1f, 1, 0.2f, 1}}}) {
        // The dark lens has 18% of the lamp's colour and always stays. The lit lamp sits 0.06
        // further out and is slightly larger, so it covers the lens when on.
        balok(t, std::string(x.nama) + "Lensa", {0, x.y, -0.2f}, {0.42f, 0.42f, 0.1f},
              bahan(Color{x.warna.r * 0.18f, x.warna.g * 0.18f, x.warna.b * 0.18f, 1}), MeshPrimitives::sphere(12, 8));
        lampu[i++] = balok(t, x.nama, {0, x.y, -0.26f}, {0.44f, 0.44f, 0.1f}, bahan(x.warna, x.warna * 2.5f),
                           MeshPrimitives::sphere(12, 8));
    }
    // These indexes follow the order of the list above: red, yellow, green.
    l->lampMerah = lampu[0];
    l->lampKuning = lampu[1];
    l->lampHijau = lampu[2];
    tiang->setActive(true);
    return l;
}

}  // namespace zup::game
