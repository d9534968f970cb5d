#include "game/duel/MabarFinishTrigger.h"

#include "game/duel/RaceTimer.h"
#include "game/ride/BikeNetView.h"
#include "platform/physics/components/ColliderComponent.h"

namespace zup::game {

void MabarFinishTrigger::Terima(Transform& bagian) {
    GameObject& akar = bagian.root().gameObject();
    const BikeNetView* v = BikeNetView::of(akar);
    if (v && v->viewId() != 0 && !v->isMine()) {
        // Another rider's bike: its owner's stop may now count here.
        if (RaceTimer* t = RaceTimer::Instance.get()) t->CatatLewat(v->ownerActor());
        return;
    }
    if (akar.tag() != "PlayerMotor" && bagian.gameObject().tag() != "PlayerMotor") return;
    if (RaceTimer* t = RaceTimer::Instance.get()) t->NotifyFinish();
}

void MabarFinishTrigger::onTriggerEnter(ColliderComponent& other) { Terima(other.transform()); }

void MabarFinishTrigger::onTriggerEnterBody(Component& owner) { Terima(owner.transform()); }

}  // namespace zup::game
