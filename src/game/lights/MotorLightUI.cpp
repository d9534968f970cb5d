/*
 * Finds the player's bike, turns button clicks into calls on its lamp manager or strip animator,
 * and paints the lamp buttons from the manager's switches. start() wires the buttons and searches
 * once. While no bike is bound, update() repeats the search about once a second; once one is
 * bound, it repaints instead. No switch state is kept here: a click changes the bike, and the next
 * repaint reads the result back.
 */
#include "game/lights/MotorLightUI.h"

#include "game/lights/KolongAnimator.h"
#include "game/lights/MotorLightManager.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace zup::game {

namespace {

bool diRoom() {
    const auto& k = GameplayManager::kait().diRoom;
    return k && k();
}

// The manager's own view, else its parent's (BikeNetView::of looks up the tree).
bool milikSendiri(const MotorLightManager& m) {
    // In a room, a bike without a view is not taken as the player's own, unlike in
    // MotorLightManager, where a missing view counts as local.
    const BikeNetView* v = BikeNetView::of(m.gameObject());
    return v && v->viewId() != 0 && v->isMine();
}

}  // namespace

const std::array<const char*, MotorLightUI::JumlahTombol>& MotorLightUI::NamaTombol() {
    // The order must match Tombol, since AmbilTombol() and Klik() index this list by the enum
    // value.
    static const std::array<const char*, JumlahTombol> n = {"SenKiri",    "SenKanan",    "Hazard",     "Kolong",
                                                            "LampuUtama", "PolaBerikut", "PolaSebelum"};
    return n;
}

Button* MotorLightUI::TombolUntuk(Tombol t) const {
    switch (t) {
        case SeinKiri: return btnSeinKiri.get();
        case SeinKanan: return btnSeinKanan.get();
        case Hazard: return btnHazard.get();
        case Kolong: return btnKolong.get();
        case Headlight: return btnHeadlight.get();
        case PolaBerikut: return btnPatternNext.get();
        case PolaSebelum: return btnPatternPrev.get();
        default: return nullptr;
    }
}

void MotorLightUI::AmbilTombol() {
    // Pointers to the fields in Tombol order, so a button found by name is stored in its own
    // field.
    Ref<Button>* tombol[JumlahTombol] = {&btnSeinKiri, &btnSeinKanan, &btnHazard,     &btnKolong,
                                         &btnHeadlight, &btnPatternNext, &btnPatternPrev};
    for (int i = 0; i < JumlahTombol; ++i) {
        // Unset buttons are the children of the scene's names.
        if (!*tombol[i])
            if (Transform* t = transform().find(NamaTombol()[i])) *tombol[i] = t->gameObject().getComponent<Button>();
        Button* b = tombol[i]->get();
        // A second listener on the same button would toggle twice per click and change nothing. A
        // replaced button differs from the remembered one and is wired anew.
        if (!b || terpasang_[i] == b) continue;
        terpasang_[i] = b;
        Ref<MotorLightUI> self = this;
        const Tombol t = static_cast<Tombol>(i);
        // The reference is tested at click time, so a button that outlives this component does
        // nothing.
        b->onClick().addListener([self, t] {
            if (MotorLightUI* m = self.get()) m->Klik(t);
        });
    }
}

void MotorLightUI::Klik(Tombol t) {
    // Relies on the two pattern buttons coming last in Tombol. They need only the animator, so
    // they are handled before the lamp manager is tested.
    if (t >= PolaBerikut) {
        KolongAnimator* k = kolongAnimator.get();
        if (!k) return;
        if (t == PolaBerikut)
            k->NextPattern();
        else
            k->PrevPattern();
        Log::info("[MotorLight] Pola kolong: " + k->GetCurrentPatternName());
        return;
    }
    MotorLightManager* m = lightManager.get();
    if (!m) return;
    bool nyala = false;
    switch (t) {
        // The comma operator toggles first and reads the switch afterwards, so the log line shows
        // the result.
        case SeinKiri: m->ToggleSeinKiri(), nyala = m->seinKiriManual; break;
        case SeinKanan: m->ToggleSeinKanan(), nyala = m->seinKananManual; break;
        case Hazard: m->ToggleHazard(), nyala = m->hazardOn; break;
        case Kolong: m->ToggleKolong(), nyala = m->kolongOn; break;
        case Headlight: m->ToggleHeadlight(), nyala = m->headlightOn; break;
        default: break;
    }
    Log::info(std::string("[MotorLight] ") + NamaTombol()[t] + (nyala ? " nyala" : " mati"));
}

void MotorLightUI::start() {
    AmbilTombol();
    Cari();
}

void MotorLightUI::RefreshMotorReference() {
    lightManager = nullptr;
    kolongAnimator = nullptr;
    Cari();
}

// In a room only the player's own bike binds: another player's copy would take the clicks and
// switch nothing. Offline the player's bike comes before any AI rider's.
void MotorLightUI::Cari() {
    ++cari_;
    MotorLightManager* pilih = nullptr;
    const std::vector<MotorLightManager*> semua = findObjectsOfType<MotorLightManager>();
    if (diRoom()) {
        for (MotorLightManager* m : semua)
            if (milikSendiri(*m)) {
                pilih = m;
                break;
            }
    } else {
        if (GameplayManager* gm = GameplayManager::Instance.get())
            if (GameObject* motor = gm->playerMotorObject.get()) pilih = motor->getComponentInChildren<MotorLightManager>(true);
        if (!pilih && !semua.empty()) pilih = semua.front();
    }
    // Assigned even when nothing was found, which keeps update() searching.
    lightManager = pilih;
    kolongAnimator = nullptr;
    if (!pilih) return;
    KolongAnimator* k = pilih->gameObject().getComponent<KolongAnimator>();
    kolongAnimator = k ? k : pilih->gameObject().getComponentInChildren<KolongAnimator>(true);
}

void MotorLightUI::update() {
    if (lightManager) {
        Cat();
        return;
    }
    // The cooldown starts at 0, so the first unbound frame searches at once; later tries wait 1 s
    // because each one collects every lamp manager in the scene.
    searchCooldown -= Time::deltaTime();
    if (searchCooldown > 0) return;
    Cari();
    searchCooldown = 1;
}

void MotorLightUI::Cat() {
    // Reads the manual switches and not the blinking state, so the button of an active signal
    // stays steadily lit.
    const MotorLightManager& m = *lightManager;
    const auto cat = [](Button* b, const Color& c) {
        if (Image* img = b ? b->gameObject().getComponent<Image>() : nullptr) img->setColor(c);
    };
    cat(btnHeadlight.get(), m.headlightOn ? colorOn : colorOff);
    cat(btnKolong.get(), m.kolongOn ? colorOn : colorOff);
    cat(btnSeinKiri.get(), m.seinKiriManual ? colorSeinOn : colorOff);
    cat(btnSeinKanan.get(), m.seinKananManual ? colorSeinOn : colorOff);
    cat(btnHazard.get(), m.hazardOn ? colorHazardOn : colorOff);
}

}  // namespace zup::game
