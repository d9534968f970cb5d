#include "game/lights/MotorLightUI.h"

#include "game/hud/core/ZupHudRapi.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace zup::game {

const std::array<const char*, MotorLightUI::JumlahLamp>& MotorLightUI::NamaTombol() {
    static const std::array<const char*, JumlahLamp> n = {"SenKiri", "SenKanan", "Hazard", "Kolong", "LampuUtama"};
    return n;
}

Button* MotorLightUI::TombolUntuk(Lamp l) const {
    switch (l) {
        case SeinKiri: return btnSeinKiri.get();
        case SeinKanan: return btnSeinKanan.get();
        case Hazard: return btnHazard.get();
        case Kolong: return btnKolong.get();
        case Headlight: return btnHeadlight.get();
        default: return nullptr;
    }
}

void MotorLightUI::Toggle(Lamp l) {
    if (l < 0 || l >= JumlahLamp) return;
    nyala_[l] = !nyala_[l];
    Log::info(std::string("[MotorLight] ") + NamaTombol()[l] + (nyala_[l] ? " nyala" : " mati"));
}

void MotorLightUI::AmbilTombol() {
    Ref<Button>* tombol[JumlahLamp] = {&btnSeinKiri, &btnSeinKanan, &btnHazard, &btnKolong, &btnHeadlight};
    for (int i = 0; i < JumlahLamp; ++i) {
        // Unset buttons are the children of the scene's names.
        if (!*tombol[i])
            if (Transform* t = transform().find(NamaTombol()[i])) *tombol[i] = t->gameObject().getComponent<Button>();
        Button* b = tombol[i]->get();
        if (!b || terpasang_[i] == b) continue;
        terpasang_[i] = b;
        Ref<MotorLightUI> self = this;
        const Lamp l = static_cast<Lamp>(i);
        b->onClick().addListener([self, l] {
            if (MotorLightUI* m = self.get()) m->Toggle(l);
        });
    }
}

void MotorLightUI::start() { AmbilTombol(); }

void MotorLightUI::update() {
    const Color on[JumlahLamp] = {colorSein, colorSein, colorHazard, colorKolong, colorHeadlight};
    for (int i = 0; i < JumlahLamp; ++i) {
        Button* b = TombolUntuk(static_cast<Lamp>(i));
        Image* img = b ? b->gameObject().getComponent<Image>() : nullptr;
        if (img) img->setColor(nyala_[i] ? on[i] : colorOff);
    }
}

void installLights() {
    SceneUi::registerComponent("MotorLightUI", [](GameObject& o, const std::string&) { o.addComponent<MotorLightUI>(); });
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
        return ui;
    };
}

}  // namespace zup::game
