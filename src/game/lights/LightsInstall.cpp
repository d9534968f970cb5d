// The lights feature's wiring: the lamps ride every catalogue bike, the riding
// scenes' speedometer carries the lamp buttons, and the HUD's box reaches them.
#include <algorithm>
#include <cmath>
#include <utility>

#include "game/catalogue/BikeTemplates.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/lights/KolongAnimator.h"
#include "game/lights/LampuDepanAnimator.h"
#include "game/lights/LightsInstall.h"
#include "game/lights/MotorLightManager.h"
#include "game/lights/MotorLightUI.h"
#include "game/lights/ZupKolongGlow.h"
#include "game/lights/ZupKolongModeLobi.h"
#include "platform/core/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace zup::game {

namespace {

// The object whose child is "LIGHTS": the lamps then lean with the bike's model.
GameObject* pembawaLampu(GameObject& root) {
    Transform& t = root.transform();
    // The object's own children are all checked before any of them is searched, so a direct
    // "LIGHTS" child wins over one deeper down. After that the search goes depth first in child
    // order and the first match ends it.
    for (size_t i = 0; i < t.childCount(); ++i)
        if (t.getChild(i)->gameObject().name() == "LIGHTS") return &root;
    for (size_t i = 0; i < t.childCount(); ++i)
        if (GameObject* o = pembawaLampu(t.getChild(i)->gameObject())) return o;
    return nullptr;
}

// Can run twice on one bike, from bacaSetelan and from the hook added in installLights. The
// getComponent tests keep the second run from adding duplicates or losing settings already read. A
// bike without "LIGHTS" is left alone.
void pasangLampu(GameObject& root) {
    GameObject* o = pembawaLampu(root);
    if (!o) return;
    if (!o->getComponent<MotorLightManager>()) o->addComponent<MotorLightManager>();
    if (!o->getComponent<KolongAnimator>()) o->addComponent<KolongAnimator>();
}

// A bike file's "lampu" section: the lamp settings that suit this bike's lamps.
bool bacaSetelan(GameObject& root, const JsonValue& bagian, std::string& error) {
    if (!bagian.isObject()) return error = "must be an object", false;
    // The components have to exist before the table below takes the addresses of their fields, so
    // they are added here instead of waiting for the hook.
    pasangLampu(root);
    GameObject* o = pembawaLampu(root);
    if (!o) return error = "the bike has no LIGHTS", false;
    MotorLightManager* m = o->getComponent<MotorLightManager>();
    KolongAnimator* k = o->getComponent<KolongAnimator>();
    // Pairs each key with the field it fills. Both components have kolongIntensity and
    // kolongRange: the "kolong" keys set the manager's, the "strip" keys set the animator's.
    const std::pair<const char*, float*> angka[] = {
        {"seinIntensity", &m->seinIntensity},
        {"seinRange", &m->seinRange},
        {"remIntensity", &m->remIntensity},
        {"remRange", &m->remRange},
        {"headlightIntensity", &m->headlightIntensity},
        {"headlightRange", &m->headlightRange},
        {"headlightIntensityMalam", &m->headlightIntensityMalam},
        {"headlightRangeMalam", &m->headlightRangeMalam},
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
        // An absent key leaves the component's own value in place, so a bike file lists just what
        // differs.
        if (!v) continue;
        const auto f = v->asFloat();
        // Entries earlier in the table have already been written when a later one fails here.
        if (!f) return error = std::string("'") + kunci + "' must be a number", false;
        *tujuan = *f;
    }
    return true;
}

// A mesh renderer by path below the headlight's object.
bool mesh(Transform& asal, const JsonValue& v, Ref<MeshRenderer>& out, std::string& error) {
    // The path is resolved from asal, not from the bike's root. out is assigned after all checks,
    // so a failure leaves it unchanged.
    const auto path = v.asString();
    if (!path) return error = "a headlight part must be a path", false;
    Transform* t = asal.find(std::string(*path));
    MeshRenderer* r = t ? t->gameObject().getComponent<MeshRenderer>() : nullptr;
    if (!r) return error = "no mesh at '" + std::string(*path) + "'", false;
    out = r;
    return true;
}

bool daftarMesh(Transform& asal, const JsonValue& sisi, const char* kunci, std::vector<Ref<MeshRenderer>>& out,
                std::string& error) {
    const JsonValue* v = sisi.find(kunci);
    // A missing list is fine and keeps what out holds; a present one replaces it.
    if (!v) return true;
    if (!v->isArray()) return error = std::string("'") + kunci + "' must be a list", false;
    out.clear();
    for (size_t i = 0; i < v->size(); ++i) {
        const JsonValue& e = v->at(i);
        Ref<MeshRenderer> r;
        // One bad path fails the whole list, with the entries before it already stored in out.
        if (!mesh(asal, e, r, error)) return false;
        out.push_back(r);
    }
    return true;
}

// All parts of a side are optional, but a part that is present must be valid. Reading stops at the
// first error, with mesh or daftarMesh having set the message.
bool bacaSisi(Transform& asal, const JsonValue& sisi, LampuDepanAnimator::Sisi& out, std::string& error) {
    if (!sisi.isObject()) return error = "a headlight side must be an object", false;
    if (!daftarMesh(asal, sisi, "alis", out.alis, error) || !daftarMesh(asal, sisi, "sirip", out.sirip, error) ||
        !daftarMesh(asal, sisi, "cincin", out.cincin, error) ||
        !daftarMesh(asal, sisi, "lensaLain", out.lensaLain, error))
        return false;
    // Positions match the fins by index. They may be fewer than the fins, because GambarSisi
    // places a fin without one at 0.5.
    if (const JsonValue* pos = sisi.find("siripPos")) {
        if (!pos->isArray()) return error = "'siripPos' must be a list", false;
        out.siripPos.clear();
        for (size_t i = 0; i < pos->size(); ++i) {
            const auto f = pos->at(i).asFloat();
            // Non-finite numbers must be refused before the clamp, since NaN would pass through
            // it. A finite value outside the band is pulled to its end, so 1.4 becomes 1.
            if (!f || !std::isfinite(*f)) return error = "'siripPos' holds numbers", false;
            out.siripPos.push_back(std::clamp(*f, 0.0f, 1.0f));
        }
    }
    if (const JsonValue* l = sisi.find("lensa"))
        if (!mesh(asal, *l, out.lensa, error)) return false;
    return true;
}

// A bike file's "lampuDepan" section: which meshes of its headlight form the two animated sides.
bool bacaLampuDepan(GameObject& root, const JsonValue& bagian, std::string& error) {
    if (!bagian.isObject()) return error = "must be an object", false;
    const JsonValue* objek = bagian.find("objek");
    const auto path = objek ? objek->asString() : std::nullopt;
    if (!path) return error = "'objek' must be the headlight's path", false;
    // The paths in both sides are looked up below this object, so they must be written relative to
    // it.
    Transform* asal = root.transform().find(std::string(*path));
    if (!asal) return error = "no object at '" + std::string(*path) + "'", false;
    // An existing animator is reused, so reading the section again updates it instead of adding a
    // second one.
    LampuDepanAnimator* a = asal->gameObject().getComponent<LampuDepanAnimator>();
    if (!a) a = asal->gameObject().addComponent<LampuDepanAnimator>();
    if (!a) return error = "the headlight animator could not be added", false;
    if (const JsonValue* v = bagian.find("intensitas")) {
        const auto f = v->asFloat();
        if (!f || !std::isfinite(*f)) return error = "'intensitas' must be a number", false;
        a->intensitas = *f;
    }
    const JsonValue* kiri = bagian.find("kiri");
    const JsonValue* kanan = bagian.find("kanan");
    // A side left out of the file is not an error; on a new animator its lists stay empty and
    // GambarSisi has nothing to draw for it.
    if (kiri && !bacaSisi(*asal, *kiri, a->kiri, error)) return false;
    if (kanan && !bacaSisi(*asal, *kanan, a->kanan, error)) return false;
    return true;
}

}  // namespace

// Wires the feature by registering handlers and hooks; the lamps themselves are added later, when
// those run on a bike or a scene object.
void installLights() {
    installLampShop();
    installLampuModif();
    BikeTemplates::TambahBagian("lampuDepan", bacaLampuDepan);
    ZupKolongModeLobi::Boot();
    // Deferred to the startup hook, with the glow booted before Awal is called.
    StartupHooks::addBeforeFirstScene([] {
        ZupKolongGlow::Boot();
        ZupKolongModeLobi::Awal();
    });
    SceneUi::registerComponent("MotorLightUI", [](GameObject& o, const std::string&) { o.addComponent<MotorLightUI>(); });
    BikeTemplates::TambahBagian("lampu", bacaSetelan);
    // Gives the lamp components to bikes whose file has no "lampu" section, which bacaSetelan
    // would otherwise not reach.
    BikeTemplates::SetelahBangun().push_back(pasangLampu);
    // An object without MotorLightUI yields an empty optional, which tells the caller there are no
    // lamp buttons.
    ZupHudRapi::layanan().lampuUI = [](GameObject& asal) -> std::optional<ZupHudRapi::LampuUI> {
        MotorLightUI* m = asal.getComponent<MotorLightUI>();
        if (!m) return std::nullopt;
        m->AmbilTombol();  // the box may take the buttons before the component's start
        ZupHudRapi::LampuUI ui;
        ui.colorOff = m->colorOff;
        // Turns an unset button into a null transform instead of dereferencing it, so the fields
        // of the result may be null one by one.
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
