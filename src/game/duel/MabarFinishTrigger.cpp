#include "game/duel/MabarFinishTrigger.h"

#include "game/duel/RaceTimer.h"
#include "game/netsync/NetTransformView.h"
#include "game/ride/BikeNetView.h"
#include "platform/net/NetClient.h"
#include "platform/physics/components/ColliderComponent.h"

namespace zup::game {

namespace {

// How far behind its bike another rider's copy stands here: the way its update took to reach us and
// the copy's easing toward it.
float telatSalinan(GameObject& akar, const BikeNetView& v) {
    float telat = 0;
    if (const NetClient* c = v.netClient()) telat += c->roundTripTimeMs() / 2000.0f;
    if (const NetTransformView* tv = akar.getComponent<NetTransformView>())
        if (tv->positionSharpness > 0) telat += 1 / tv->positionSharpness;
    return telat;
}

}  // namespace

void MabarFinishTrigger::Terima(Transform& bagian) {
    GameObject& akar = bagian.root().gameObject();
    const BikeNetView* v = BikeNetView::of(akar);
    if (v && v->viewId() != 0 && !v->isMine()) {
        // Another rider's bike: its owner's stop may now count here.
        if (RaceTimer* t = RaceTimer::Instance.get()) t->CatatLewat(v->ownerActor(), telatSalinan(akar, *v));
        return;
    }
    if (akar.tag() != "PlayerMotor" && bagian.gameObject().tag() != "PlayerMotor") return;
    if (RaceTimer* t = RaceTimer::Instance.get()) t->NotifyFinish();
}

void MabarFinishTrigger::onTriggerEnter(ColliderComponent& other) { Terima(other.transform()); }

void MabarFinishTrigger::onTriggerEnterBody(Component& owner) { Terima(owner.transform()); }

}  // namespace zup::game
