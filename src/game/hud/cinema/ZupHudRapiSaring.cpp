// The play-while-filming view's screen filter: every top-level piece of the
// gameplay UI that holds none of the main controls is faded through its canvas
// group and restored exactly on the next pass; and the leftover feature
// buttons that follow the camera's see-through level.
#include <algorithm>

#include "game/hud/cinema/ZupHudRapiSinema.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

namespace {

// Adds the group when the object has none, so callers need no null check.
CanvasGroup* grupDari(GameObject& go) {
    CanvasGroup* g = go.getComponent<CanvasGroup>();
    return g ? g : go.addComponent<CanvasGroup>();
}

}  // namespace

bool ZupHudRapi::Sinema::BolehTampilMain(const TataElemen& e) const {
    const auto& kunci = hud.modeTata() == 1 ? KunciMainJalan() : KunciMainNaik();
    return kunci.count(e.kunci) > 0;
}

void ZupHudRapi::Sinema::SembunyiSaring(Transform* t) {
    if (!t) return;
    CanvasGroup* g = grupDari(t->gameObject());
    // Remembered once per run, so a second hide keeps the state from before the first.
    if (saringId.insert(g->instanceId()).second)
        saringS.push_back(SaringSinema{g, g->alpha(), g->blocksRaycasts(), g->interactable()});
    // Raycasts and interaction go off along with alpha, since a group at alpha 0 can still catch
    // touches.
    g->setAlpha(0);
    g->setBlocksRaycasts(false);
    g->setInteractable(false);
}

// Puts back the remembered values and skips groups that have since been destroyed. Both containers
// are emptied together, otherwise the next hide would find the id known and record nothing.
void ZupHudRapi::Sinema::LepasSaringMain() {
    if (saringS.empty()) return;
    for (const SaringSinema& s : saringS) {
        CanvasGroup* g = s.cg.get();
        if (!g) continue;
        g->setAlpha(s.a);
        g->setBlocksRaycasts(s.b);
        g->setInteractable(s.i);
    }
    saringS.clear();
    saringId.clear();
}

// Looks at direct children only. A child that is, or contains, an allowed element is left whole,
// so its other contents stay visible too.
void ZupHudRapi::Sinema::SaringAkar(GameObject* akar) {
    if (!akar || !akar->activeInHierarchy()) return;
    Transform& t = akar->transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        Transform* c = t.getChild(i);
        if (!c) continue;
        RectTransform* rt = RectTransform::find(c->gameObject());
        if (rt && hud.tataDariRt_.count(rt)) continue;  // the layout application shows or hides it
        // Pieces listed in umpetRapi_ are left alone, so this filter neither records nor changes
        // their state.
        if (hud.umpetRapi_.count(c->gameObject().instanceId())) continue;
        bool berisi = false;
        for (const auto& p : putihS) {
            const RectTransform* boleh = p.get();
            if (boleh && (&boleh->transform() == c || boleh->transform().isChildOf(*c))) {
                berisi = true;
                break;
            }
        }
        if (!berisi) SembunyiSaring(c);
    }
}

// Below 0.01 the piece counts as gone: 0.4 stays visible and tappable, while 0.005 becomes alpha 0
// and lets touches through.
void ZupHudRapi::Sinema::SisaUmpet(Transform* t, float f) {
    if (!t) return;
    CanvasGroup* g = grupDari(t->gameObject());
    // Each group is listed once, however many passes fade it, so that AturSisaSinema can restore
    // it later.
    if (std::none_of(hantuSisa.begin(), hantuSisa.end(), [g](const Ref<CanvasGroup>& r) { return r.get() == g; }))
        hantuSisa.emplace_back(g);
    const bool nyata = f >= 0.01f;
    g->setAlpha(nyata ? f : 0.0f);
    g->setBlocksRaycasts(nyata);
    g->setInteractable(nyata);
}

void ZupHudRapi::Sinema::AturSaringMain() {
    // Restoring comes first so that the hides below record unfiltered values. When play mode is
    // off or there is no camera, this restore is the whole job.
    LepasSaringMain();
    KameraSinema* c = kamera();
    if (!hud.sinemaMain || !c) return;
    // The allowed list must be filled before SaringAkar runs, because that is what it tests each
    // child against.
    putihS.clear();
    for (const TataElemen& e : hud.modeTata() == 1 ? hud.tataJalan() : hud.tataNaik())
        if (e.rt && BolehTampilMain(e)) putihS.push_back(e.rt);
    SaringAkar(c->uiGameplay());
    SaringAkar(c->mobileUIBasic());
    if (GameObject* d = hud.kanvasDepan()) SembunyiSaring(&d->transform());
    if (GameObject* b = hud.kanvasBelakang()) SembunyiSaring(&b->transform());
}

void ZupHudRapi::Sinema::AturSisaSinema() {
    KameraSinema* c = kamera();
    if (c && c->isActive() && !c->ModeMain()) {
        // While rk() holds, the factor is forced to 0 whatever the camera's own level says.
        const float f = c->rk() ? 0.0f : c->FaktorTampil();
        if (f < 0.999f) {
            for (const std::string& j : JalurSisaSinema()) SisaUmpet(hud.Cari(j), f);
            if (hud.AdaBengkel()) SisaUmpet(hud.Cari("ZupBengkel (otomatis)/ZupBengkel_UI/BtnBengkel"), f);
            if (hud.AdaKick()) SisaUmpet(hud.Cari("ZupKickPemain (otomatis)/ZupKick_UI/BtnKick"), f);
            if (auto& chat = chatManager()) {
                if (Obrolan* o = chat(); o && o->btnOpenChat && o->btnOpenChat->activeInHierarchy())
                    SisaUmpet(&o->btnOpenChat->transform(), f);
            }
            // Leaves before the restore below, which is meant for a full factor, play mode or no
            // active camera.
            return;
        }
    }
    // Unlike LepasSaringMain, this sets fixed values, fully visible and touchable, instead of
    // remembered ones.
    for (const auto& r : hantuSisa) {
        if (CanvasGroup* g = r.get()) {
            g->setAlpha(1);
            g->setBlocksRaycasts(true);
            g->setInteractable(true);
        }
    }
    hantuSisa.clear();
}

}  // namespace zup::game
