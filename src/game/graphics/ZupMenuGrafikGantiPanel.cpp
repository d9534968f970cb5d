/*
 * Makes the panel invisible and untouchable before the GRAFIK screen opens, so the two are not
 * seen together; a routine deactivates it.
 */
#include "game/graphics/ZupMenuGrafikGantiPanel.h"

#include "game/graphics/ZupMenuGrafik.h"
#include "game/graphics/ZupMenuGrafikUI.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game {

void ZupMenuGrafikGantiPanel::onEnable() {
    if (!ZupMenuGrafik::FITUR_AKTIF) return;
    CanvasGroup* cg = getComponent<CanvasGroup>();
    // Panels without a CanvasGroup get one here; later enables reuse it.
    if (!cg) cg = gameObject().addComponent<CanvasGroup>();
    cg->setAlpha(0);
    cg->setBlocksRaycasts(false);
    cg->setInteractable(false);
    ZupMenuGrafikUI::Buka();
    startRoutine(MatikanNanti());
}

Routine ZupMenuGrafikGantiPanel::MatikanNanti() {
    co_await nextFrame();
    gameObject().setActive(false);
}

}  // namespace zup::game
