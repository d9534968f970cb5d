#include "game/duel/MabarFinishTrigger.h"

#include "game/duel/RaceTimer.h"
#include "game/netsync/NetTransformView.h"
#include "game/ride/BikeNetView.h"
#include "platform/net/NetClient.h"
#include "platform/physics/components/ColliderComponent.h"

namespace zup::game {

namespace {

// How far the time this board sees another rider's copy cross may lie from his own: his start call
// and his bike's updates come his way to the room and ours, the copy eases toward them and carries
// them on by their speed. His way is not known here; twice our round trip stands for it.
float longgarSalinan(GameObject& akar, const BikeNetView& v) {
    float longgar = 0;
    if (const NetTransformView* tv = akar.getComponent<NetTransformView>())
        if (tv->positionSharpness > 0) longgar = 1 / tv->positionSharpness;
    if (const NetClient* c = v.netClient()) longgar += 2 * c->roundTripTimeMs() / 1000.0f;
    return longgar;
}

}  // namespace

void MabarFinishTrigger::Terima(Transform& bagian) {
    GameObject& akar = bagian.root().gameObject();
    const BikeNetView* v = BikeNetView::of(akar);
    if (v && v->viewId() != 0 && !v->isMine()) {
        // Another rider's bike: its owner's stop may now count here.
        if (RaceTimer* t = RaceTimer::Instance.get()) t->CatatLewat(v->ownerActor(), 0, longgarSalinan(akar, *v));
        return;
    }
    if (akar.tag() != "PlayerMotor" && bagian.gameObject().tag() != "PlayerMotor") return;
    if (RaceTimer* t = RaceTimer::Instance.get()) t->NotifyFinish();
}

void MabarFinishTrigger::onTriggerEnter(ColliderComponent& other) { Terima(other.transform()); }

void MabarFinishTrigger::onTriggerEnterBody(Component& owner) { Terima(owner.transform()); }

}  // namespace zup::game
