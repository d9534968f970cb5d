/*
 * Hides or shows a lobby canvas through its CanvasGroup by polling the modification menu each
 * update; without a menu instance the lobby shows.
 */
#include "game/catalogue/IkutLayarLobi.h"

#include "game/catalogue/ZupModifUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game {

void IkutLayarLobi::awake() {
    grup_ = gameObject().getComponent<CanvasGroup>();
    if (!grup_) grup_ = gameObject().addComponent<CanvasGroup>();
}

void IkutLayarLobi::update() {
    const ZupModifUI* m = ZupModifUI::Instance.get();
    const bool tampil = !(m && m->LayarGarasiTerbuka());
    // The raycast flag doubles as the remembered state, so the three setters run only on a change.
    if (CanvasGroup* g = grup_.get(); g && g->blocksRaycasts() != tampil) {
        g->setAlpha(tampil ? 1.0f : 0.0f);
        g->setBlocksRaycasts(tampil);
        g->setInteractable(tampil);
    }
}

}  // namespace zup::game
