/*
 * Hides named canvases through a CanvasGroup on each and remembers those groups so that the same
 * ones are shown again. Names are looked up only on the change to hidden; repeated calls with true
 * work on the remembered groups.
 */
#include "game/shell/KanvasMengalah.h"

#include "platform/ui/CanvasGroup.h"

namespace zup::game {
namespace {

void tampak(CanvasGroup& g, bool ya) {
    g.setAlpha(ya ? 1.0f : 0.0f);
    g.setBlocksRaycasts(ya);
}

}  // namespace

void KanvasMengalah::atur(bool mengalah) {
    if (mengalah == mengalah_) {
        // Held down again: another owner giving the same canvas back must not show it under us.
        if (mengalah)
            for (const Ref<CanvasGroup>& g : grup_)
                if (CanvasGroup* c = g.get(); c && c->alpha() > 0) tampak(*c, false);
        return;
    }
    mengalah_ = mengalah;
    if (!mengalah) {
        // Giving back sets alpha to 1, whatever it was before; groups destroyed meanwhile are
        // skipped.
        for (const Ref<CanvasGroup>& g : grup_)
            if (CanvasGroup* c = g.get()) tampak(*c, true);
        grup_.clear();
        return;
    }
    for (const std::string& n : nama_)
        if (GameObject* go = GameObject::find(n)) {
            CanvasGroup* g = go->getComponent<CanvasGroup>();
            if (!g) g = go->addComponent<CanvasGroup>();
            tampak(*g, false);
            grup_.push_back(g);
        }
}

}  // namespace zup::game
