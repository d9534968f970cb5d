// The lights feature's wiring: the lamps ride every catalogue bike, the riding
// scenes' speedometer carries the lamp buttons, and the HUD's box reaches them.
#include <utility>

#include "game/catalogue/BikeTemplates.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/lights/KolongAnimator.h"
#include "game/lights/MotorLightManager.h"
#include "game/lights/MotorLightUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/ui/Button.h"

namespace zup::game {

namespace {

// The object whose child is "LIGHTS": the lamps then lean with the bike's model.
GameObject* pembawaLampu(GameObject& root) {
    Transform& t = root.transform();
    for (size_t i = 0; i < t.childCount(); ++i)
        if (t.getChild(i)->gameObject().name() == "LIGHTS") return &root;
    for (size_t i = 0; i < t.childCount(); ++i)
        if (GameObject* o = pembawaLampu(t.getChild(i)->gameObject())) return o;
    return nullptr;
}

void pasangLampu(GameObject& root) {
    GameObject* o = pembawaLampu(root);
    if (!o) return;
    if (!o->getComponent<MotorLightManager>()) o->addComponent<MotorLightManager>();
    if (!o->getComponent<KolongAnimator>()) o->addComponent<KolongAnimator>();
}

// A bike file's "lampu" section: the lamp settings that suit this bike's lamps.
bool bacaSetelan(GameObject& root, const JsonValue& bagian, std::string& error) {
    if (!bagian.isObject()) return error = "must be an object", false;
    pasangLampu(root);
    GameObject* o = pembawaLampu(root);
    if (!o) return error = "the bike has no LIGHTS", false;
    MotorLightManager* m = o->getComponent<MotorLightManager>();
    KolongAnimator* k = o->getComponent<KolongAnimator>();
    const std::pair<const char*, float*> angka[] = {
        {"seinIntensity", &m->seinIntensity},
        {"seinRange", &m->seinRange},
        {"remIntensity", &m->remIntensity},
        {"remRange", &m->remRange},
        {"headlightIntensity", &m->headlightIntensity},
        {"headlightRange", &m->headlightRange},
        {"headlightSpotAngle", &m->headlightSpotAngle},
        {"headlightGlowIntensity", &m->headlightGlowIntensity},
        {"headlightGlowRange", &m->headlightGlowRange},
        {"kolongIntensity", &m->kolongIntensity},
        {"kolongRange", &m->kolongRange},
        {"stripIntensity", &k->kolongIntensity},
        {"stripRange", &k->kolongRange},
        {"stripStepDelay", &k->stepDelay},
    };
    for (const auto& [kunci, tujuan] : angka) {
        const JsonValue* v = bagian.find(kunci);
        if (!v) continue;
        const auto f = v->asFloat();
        if (!f) return error = std::string("'") + kunci + "' must be a number", false;
        *tujuan = *f;
    }
    return true;
}

}  // namespace

void installLights() {
    SceneUi::registerComponent("MotorLightUI", [](GameObject& o, const std::string&) { o.addComponent<MotorLightUI>(); });
    BikeTemplates::TambahBagian("lampu", bacaSetelan);
    BikeTemplates::SetelahBangun().push_back(pasangLampu);
    ZupHudRapi::layanan().lampuUI = [](GameObject& asal) -> std::optional<ZupHudRapi::LampuUI> {
        MotorLightUI* m = asal.getComponent<MotorLightUI>();
        if (!m) return std::nullopt;
        m->AmbilTombol();  // the box may take the buttons before the component's start
        ZupHudRapi::LampuUI ui;
        ui.colorOff = m->colorOff;
        const auto t = [](Button* b) -> Transform* { return b ? &b->transform() : nullptr; };
        ui.btnSeinKiri = t(m->btnSeinKiri.get());
        ui.btnSeinKanan = t(m->btnSeinKanan.get());
        ui.btnHazard = t(m->btnHazard.get());
        ui.btnKolong = t(m->btnKolong.get());
        ui.btnHeadlight = t(m->btnHeadlight.get());
        ui.btnPatternPrev = t(m->btnPatternPrev.get());
        ui.btnPatternNext = t(m->btnPatternNext.get());
        return ui;
    };
}

}  // namespace zup::game
