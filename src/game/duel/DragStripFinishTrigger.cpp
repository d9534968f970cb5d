#include "game/duel/DragStripFinishTrigger.h"

#include "game/duel/DuelManager.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::game {

Event<int, float>& DragStripFinishTrigger::OnPlayerCrossed() {
    static Event<int, float> e;
    return e;
}

namespace {

const BikeNetView* viewDiInduk(Transform& t) {
    for (Transform* x = &t; x; x = x->parent())
        if (const BikeNetView* v = BikeNetView::of(x->gameObject())) return v;
    return nullptr;
}

float kecepatanKmh(Transform& t) {
    if (RideBody* b = t.gameObject().getComponentInParent<RideBody>()) return b->velocity().magnitude() * 3.6f;
    if (Rigidbody* r = t.gameObject().getComponentInParent<Rigidbody>()) return r->body().velocity().magnitude() * 3.6f;
    return 0;
}

}  // namespace

void DragStripFinishTrigger::Terima(Transform& bagian) {
    DuelManager* d = DuelManager::Instance.get();
    if (!d || !d->IsInDuel()) return;
    const BikeNetView* v = viewDiInduk(bagian);
    const int actor = v ? v->ownerActor() : 0;
    if (actor < 1 || !_crossed.insert(actor).second) return;
    OnPlayerCrossed().raise(actor, kecepatanKmh(bagian));
}

void DragStripFinishTrigger::onTriggerEnter(ColliderComponent& other) { Terima(other.transform()); }

void DragStripFinishTrigger::onTriggerEnterBody(Component& owner) { Terima(owner.transform()); }

}  // namespace zup::game
