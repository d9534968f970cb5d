/*
 * Blanks the UI of a scene's other roots and later restores it, keeping two lists of just the
 * components it switched off itself. The lists start afresh on each Sembunyikan, so Tampilkan must
 * run before the next one.
 */
#include "game/dyno/UiLobiMati.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace zup::game {

void UiLobiMati::Sembunyikan(GameObject& kecuali) {
    _kanvasMati.clear();
    _rayMati.clear();
    for (GameObject* akar : kecuali.scene().getRootGameObjects()) {
        if (akar == &kecuali) continue;
        for (Canvas* c : akar->getComponentsInChildren<Canvas>(true)) {
            // Already off: left out of the list, so Tampilkan won't turn on something the lobby
            // had hidden.
            if (!c->enabled()) continue;
            c->setEnabled(false);
            _kanvasMati.emplace_back(c);
        }
        for (GraphicRaycaster* g : akar->getComponentsInChildren<GraphicRaycaster>(true)) {
            if (!g->enabled()) continue;
            g->setEnabled(false);
            _rayMati.emplace_back(g);
        }
    }
}

void UiLobiMati::Tampilkan() {
    // A canvas destroyed in the meantime yields null and is skipped.
    for (auto& k : _kanvasMati)
        if (Canvas* c = k.get()) c->setEnabled(true);
    _kanvasMati.clear();
    for (auto& r : _rayMati)
        if (GraphicRaycaster* g = r.get()) g->setEnabled(true);
    _rayMati.clear();
}

bool UiLobiMati::Dimatikan(const Canvas* kanvas) const {
    for (const auto& k : _kanvasMati)
        if (k.get() == kanvas) return true;
    return false;
}

}  // namespace zup::game
