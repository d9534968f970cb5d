#include "game/world/PudarToast.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game {

Routine PudarToast(Ref<CanvasGroup> grup, Ref<GameObject> kanvas, float tampil) {
    if (CanvasGroup* g = grup.get()) g->setAlpha(1);
    co_await waitSeconds(tampil);
    float lewat = 0;
    while (lewat < 0.5f) {
        lewat += Time::deltaTime();
        if (CanvasGroup* g = grup.get()) g->setAlpha(std::max(0.0f, 1 - 2 * lewat));
        co_await nextFrame();
    }
    if (CanvasGroup* g = grup.get()) g->setAlpha(0);
    if (GameObject* c = kanvas.get()) c->setActive(false);
}

}  // namespace zup::game
