// Small helpers the side drawers share with the towing button.
#include "game/hud/core/ZupHudRapi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

// Guarded helpers that switch objects, return the borrowed graphics button to its saved geometry
// and fire a scene button's own listeners by path; each quietly skips an object that is not there.
void ZupHudRapi::Tampil(GameObject* g, bool v) {
    if (g && g->activeSelf() != v) g->setActive(v);
}

void ZupHudRapi::BalikinGrafik(bool fitment) {
    if (grafikDiLaci_) {
        if (RectTransform* rt = grafikRt_.get()) {
            rt->setAnchorMin(asliGrafik_.aMin);
            rt->setAnchorMax(asliGrafik_.aMax);
            rt->setPivot(asliGrafik_.pivot);
            rt->setAnchoredPosition(asliGrafik_.pos);
            rt->setSizeDelta(asliGrafik_.size);
            // During fitment only the geometry returns; the fade stays, because AturFitment holds
            // this button hidden until the editor closes.
            if (!fitment) Umpet(&rt->transform(), false);
        }
    }
    grafikDiLaci_ = false;
}

void ZupHudRapi::KlikAsli(const std::string& jalur) {
    ZupHudRapi* hud = Instance();
    Transform* t = hud ? hud->Cari(jalur) : nullptr;
    Button* b = t ? t->gameObject().getComponent<Button>() : nullptr;
    if (b) b->onClick().invoke();
}

}  // namespace zup::game
