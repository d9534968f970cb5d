/*
 * Detects bikes entering the finish volume and keeps a track of how each duellist got there. Both
 * physics callbacks lead into Terima, which maps the touched part to its owning actor, adds the
 * last stretch to the track and raises one event per actor. Meanwhile update() samples the two
 * bikes from GO on, and LewatWajar judges a track by where it began and by its fastest stretch.
 * Crossings last until ResetTrigger, while tracks are also dropped as soon as no duel runs.
 */
#include "game/duel/DragStripFinishTrigger.h"

#include <algorithm>

#include "game/duel/DragStrip.h"
#include "game/duel/DuelManager.h"
#include "game/duel/DuelPerformaMotor.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "platform/core/Time.h"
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

// The speed at the moment of the call, not the best of the run; 50 m/s gives 180. A bike with
// neither body type reports 0.
float kecepatanKmh(Transform& t) {
    if (RideBody* b = t.gameObject().getComponentInParent<RideBody>()) return b->velocity().magnitude() * 3.6f;
    if (Rigidbody* r = t.gameObject().getComponentInParent<Rigidbody>()) return r->body().velocity().magnitude() * 3.6f;
    return 0;
}

// A GO time of 0 or less counts as not agreed yet, so nothing is tracked before the signal.
bool setelahGo(const DuelManager& d) { return d.IsInDuel() && d.RaceGoTime() > 0 && d.JamServer() >= d.RaceGoTime(); }

// A copy catching up with a late update moves a little faster than its bike did.
constexpr float kLajuLonggar = 1.15f, kLajuLonggarTambah = 3;

}  // namespace

void DragStripFinishTrigger::ResetTrigger() {
    _crossed.clear();
    _jejak.clear();
}

void DragStripFinishTrigger::catatJejak(int actor, const Vector3& posisi, float jedaMin) {
    const float kini = Time::time();
    const auto it = _jejak.find(actor);
    if (it == _jejak.end()) {
        _jejak[actor] = Jejak{posisi, posisi, kini, 0};
        return;
    }
    Jejak& j = it->second;
    // jedaMin keeps a tiny interval from inflating the speed: 2 m in 0.01 s would read 200 m/s,
    // but with a floor of 0.05 s it reads 40.
    const float dt = std::max(kini - j.sejak, jedaMin);
    if (dt <= 0) return;
    j.lajuMaks = std::max(j.lajuMaks, Vector3::distance(posisi, j.terakhir) / dt);
    j.terakhir = posisi;
    j.sejak = kini;
}

void DragStripFinishTrigger::update() {
    DuelManager* d = DuelManager::Instance.get();
    if (!d || !d->IsInDuel()) {
        if (!_jejak.empty()) _jejak.clear();
        return;
    }
    if (!setelahGo(*d)) return;
    for (int actor : {d->DuelActorA(), d->DuelActorB()}) {
        // A finished rider's track is frozen, so nothing after the line can change the verdict.
        if (_crossed.count(actor)) continue;
        const auto it = _jejak.find(actor);
        if (it != _jejak.end() && Time::time() - it->second.sejak < JEDA_JEJAK) continue;
        if (GameObject* m = DuelPerformaMotor::MotorAktor(actor)) catatJejak(actor, m->transform().position(), 0);
    }
}

bool DragStripFinishTrigger::LewatWajar(int actor, float topSpeed) const {
    if (!_crossed.count(actor)) return false;
    const auto it = _jejak.find(actor);
    if (it == _jejak.end()) return false;
    const Jejak& j = it->second;
    // The track begins at the signal near the start, most of the strip behind the finish.
    Transform& t = const_cast<DragStripFinishTrigger*>(this)->transform();
    // Local z is measured from the box centre at 415, so the limit of -360 accepts tracks that
    // begin no further than 55 m down the strip.
    const bool dariStart = t.inverseTransformPoint(j.awal).z <= -DragStrip::Panjang * 0.9f;
    return dariStart && j.lajuMaks <= topSpeed * kLajuLonggar + kLajuLonggarTambah;
}

void DragStripFinishTrigger::Terima(Transform& bagian) {
    DuelManager* d = DuelManager::Instance.get();
    if (!d || !d->IsInDuel()) return;
    const BikeNetView* v = viewDiInduk(bagian);
    const int actor = v ? v->ownerActor() : 0;
    if (actor < 1 || _crossed.count(actor)) return;
    // The last stretch to the line over at least half a step: a bike put at the line still shows its jump.
    if (setelahGo(*d)) catatJejak(actor, bagian.root().position(), JEDA_JEJAK / 2);
    // Marked before the event is raised: further parts of the same bike are ignored, and a handler
    // asking LewatWajar already finds the crossing and its complete track.
    _crossed.insert(actor);
    OnPlayerCrossed().raise(actor, kecepatanKmh(bagian));
}

void DragStripFinishTrigger::onTriggerEnter(ColliderComponent& other) { Terima(other.transform()); }

void DragStripFinishTrigger::onTriggerEnterBody(Component& owner) { Terima(owner.transform()); }

}  // namespace zup::game
