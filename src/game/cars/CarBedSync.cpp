/*
 * Pins a bike to a car's bed from a single number, the bike's view id, where 0 means an empty bed.
 * The id is set by the owner's broadcasts or by the received call, and both clear the cached bike
 * so that lateUpdate looks it up again. Once found, the bike takes the bed's pose in every
 * lateUpdate until the id changes. A shadow object hidden along the way is remembered and shown
 * again on the next received call or when the car is destroyed.
 */
#include "game/cars/CarBedSync.h"

#include <string>

#include "game/cars/CarInteraction.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BayanganAntiMiring.h"
#include "game/ride/RideBody.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

namespace {

// The bike of that view on this car's client (several clients may share a process).
GameObject* cariMotor(int id, const NetClient* klien) {
    // A null klien accepts the view on whichever client holds it.
    auto cocok = [&](GameObject* go) {
        const BikeNetView* v = go ? BikeNetView::of(*go) : nullptr;
        return v && v->viewId() == id && (!klien || v->netClient() == klien);
    };
    // The direct lookup can return a bike with the right id on another client, so it must pass the
    // same test. Otherwise the roots of all ride bodies, inactive ones included, are searched.
    if (GameObject* go = BikeNetView::objectOfView(id); cocok(go)) return go;
    for (RideBody* b : findObjectsOfType<RideBody>(true)) {
        GameObject& akar = b->transform().root().gameObject();
        if (cocok(&akar)) return &akar;
    }
    return nullptr;
}

}  // namespace

void CarBedSync::start() {
    // Without a CarInteraction below the car the bed stays empty and lateUpdate does nothing.
    if (auto* ia = gameObject().getComponentInChildren<CarInteraction>(true)) _posisimotor = ia->posisimotor;
}

void CarBedSync::update() {
    // Checked every frame, so the handler is bound again whenever the earlier binding has gone
    // stale.
    if (!calls_.stale(gameObject())) return;
    Ref<CarBedSync> self = this;
    calls_.bind(
        gameObject(), {RPC_BAK},
        [self](const std::string&, const NetArray& args, const NetMessageInfo& info) {
            if (CarBedSync* s = self.get()) s->RPC_SetLoadedMotor(args, info);
        },
        {});
}

void CarBedSync::onDestroy() {
    calls_.release(gameObject());
    munculkanBayangan();
}

void CarBedSync::BroadcastLoaded(int32_t viewId) {
    BikeNetView* v = view();
    // 0 is reserved for an empty bed, so it can't be announced as a bike.
    if (viewId == 0 || !v) return;
    _loadedMotorViewID = viewId;
    motor_ = nullptr;
    v->sendToOthersBuffered(RPC_BAK, {NetValue(viewId)});
}

void CarBedSync::BroadcastUnloaded() {
    BikeNetView* v = view();
    if (!v) return;
    // The buffered load call has to go, or a late joiner would still receive it and put the bike
    // back on the bed. The 0 itself needs no buffering because a new copy starts at 0.
    if (NetClient* c = v->netClient()) c->removeBufferedRpcs(v->viewId(), RPC_BAK);
    _loadedMotorViewID = 0;
    motor_ = nullptr;
    v->sendToOthers(RPC_BAK, {NetValue(int32_t{0})});
}

void CarBedSync::munculkanBayangan() {
    if (GameObject* b = bayangan_.get()) b->setActive(true);
    bayangan_ = nullptr;
}

void CarBedSync::RPC_SetLoadedMotor(const NetArray& args, const NetMessageInfo& info) {
    if (!PenjagaRPC::DariPemilik(view(), &info, RPC_BAK)) return;
    const int id = PenjagaRPC::AmanInt(args.empty() ? nullptr : &args[0], 0);
    // Must come before the new id is taken: lateUpdate overwrites bayangan_ for the next bike, and
    // the previous shadow would then stay hidden.
    munculkanBayangan();
    motor_ = nullptr;
    _loadedMotorViewID = id;
}

void CarBedSync::lateUpdate() {
    Transform* bak = _posisimotor.get();
    if (_loadedMotorViewID == 0 || !bak) return;
    // Runs until the bike is found, so an id that arrives before its bike is simply tried again
    // next frame.
    if (!motor_) {
        const BikeNetView* cv = view();
        GameObject* go = cariMotor(_loadedMotorViewID, cv ? cv->netClient() : nullptr);
        const BikeNetView* mv = go ? BikeNetView::of(*go) : nullptr;
        if (!go || !mv) return;
        // With the guard active and the car's owner known, both must have one owner. For a car of
        // actor 2 and a bike of actor 3 the id drops to 0, which also keeps the refusal from being
        // logged every frame.
        if (PenjagaRPC::Aktif && cv && cv->ownerActor() > 0 && mv->ownerActor() != cv->ownerActor()) {
            PenjagaRPC::Tolak("CarBedSync", "motor view " + std::to_string(_loadedMotorViewID) + " (owner #" +
                                                std::to_string(mv->ownerActor()) + ") bukan milik pemilik mobil #" +
                                                std::to_string(cv->ownerActor()));
            _loadedMotorViewID = 0;
            return;
        }
        motor_ = &go->transform();
        if (!mv->isMine()) {
            // On another player's bike the shadow belonging to the same root is switched off while
            // it rides. The search stops at the first match, as bayangan_ can remember just one to
            // restore.
            for (BayanganAntiMiring* b : findObjectsOfType<BayanganAntiMiring>(true))
                if (Transform* t = b->Motor(); t && &t->root() == &go->transform().root()) {
                    bayangan_ = &b->gameObject();
                    b->gameObject().setActive(false);
                    break;
                }
            const Vector3 p = bak->position();
            Log::info(TextFormat::format(Culture::invariant(), "[CarBedSync] motor view {0} di bak ({1:F2}, {2:F2}, {3:F2})",
                                         _loadedMotorViewID, p.x, p.y, p.z));
        }
    }
    if (Transform* m = motor_.get()) {
        m->setPositionAndRotation(bak->position(), bak->rotation());
        if (auto* body = m->gameObject().getComponentInChildren<RideBody>(true)) body->setPose(bak->position(), bak->rotation());
    }
}

}  // namespace zup::game
