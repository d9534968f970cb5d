/*
 * Animates two sliding doors and a swinging tailgate from one progress value that runs from 0
 * (shut) to 1 (open). A tap becomes a camera ray; a hit on a door flips the target, and the owner
 * sends the new state to the others in the room, whose copies run the same animation by
 * themselves. Only the open flag travels, not the progress. update renews stale network calls,
 * then advances the doors, then reads input.
 */
#include "game/cars/CarDoorAnimator.h"

#include <algorithm>
#include <string>

#include "game/online/PenjagaRPC.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/net/NetClient.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/EventSystem.h"

namespace zup::game {

namespace {

const GameObject* pemilik(const Collider* c) {
    const auto* owner = c ? static_cast<const Component*>(c->userData()) : nullptr;
    return owner ? &owner->gameObject() : nullptr;
}

// The collider may sit on the door itself or on a child of it; a door that is not set matches
// nothing.
bool diBawah(const GameObject* o, const Transform* pintu) {
    return o && pintu && (&o->transform() == pintu || o->transform().isChildOf(*pintu));
}

void geser(Transform* t, Vector2 tutup, Vector2 buka, float p) {
    if (!t) return;
    Vector3 l = t->localPosition();
    l.x = tutup.x + p * (buka.x - tutup.x);
    l.y = tutup.y + p * (buka.y - tutup.y);
    t->setLocalPosition(l);
}

}  // namespace

// A car without a network view, or with view id 0, counts as one's own, so its doors also work
// outside a room.
bool CarDoorAnimator::milikSaya() const {
    const BikeNetView* v = view();
    return !v || v->viewId() == 0 || v->isMine();
}

void CarDoorAnimator::start() {
    // The tailgate turns about X alone. Y and Z are read once, because angles read back after X
    // has passed 90 degrees can come out as a different triple.
    if (Transform* m = middleDoor.get()) {
        baseY_ = m->localEulerAngles().y;
        baseZ_ = m->localEulerAngles().z;
    }
    open_ = false;
    t_ = target_ = 0;
    ApplyAll(0);
}

void CarDoorAnimator::onDestroy() { calls_.release(gameObject()); }

void CarDoorAnimator::ApplyAll(float t) {
    const float p = std::clamp(t, 0.0f, 1.0f);
    geser(leftDoor.get(), leftClosed, leftOpen, p);
    geser(rightDoor.get(), rightClosed, rightOpen, p);
    if (Transform* m = middleDoor.get())
        m->setLocalEulerAngles({middleClosedX + p * (middleOpenX - middleClosedX), baseY_, baseZ_});
}

void CarDoorAnimator::update() {
    if (calls_.stale(gameObject())) {
        // The callbacks hold a Ref, so a call that arrives after this component is gone does
        // nothing.
        Ref<CarDoorAnimator> self = this;
        calls_.bind(
            gameObject(), {RPC_PINTU},
            [self](const std::string&, const NetArray& args, const NetMessageInfo& info) {
                if (CarDoorAnimator* s = self.get()) s->RPC_SetDoor(args, info);
            },
            [self](int aktor) {
                if (CarDoorAnimator* s = self.get()) s->kirim(aktor);
            });
    }
    if (t_ != target_) {
        // The floor of 0.01 keeps a zero duration from dividing by zero. With 0.5 s and a 0.02 s
        // frame the step is 0.04, so a full move takes about 25 frames.
        const float langkah = Time::deltaTime() / std::max(duration, 0.01f);
        // Clamping lands exactly on the target, which is what ends the inequality test above.
        t_ = target_ > t_ ? std::min(target_, t_ + langkah) : std::max(target_, t_ - langkah);
        // t_ itself stays linear; only the value handed on is eased, for example 0.25 becomes
        // 0.0625 * 2.5 = 0.156.
        ApplyAll(smoothStep ? t_ * t_ * (3 - 2 * t_) : t_);
    }
    const Input& in = Input::shared();
    std::optional<Vector2> titik;
    int jari = -1;
    if (in.touchCount() == 0) {
        if (in.getMouseButtonDown(0)) titik = in.mousePosition();
    } else if (const Touch t = in.getTouch(0); t.phase == TouchPhase::Began) {
        titik = t.position;
        jari = t.fingerId;
    }
    // The owner's question last: finding the car's view each frame for each car costs more than a tap check.
    if (!titik || !milikSaya()) return;
    if (const EventSystem* es = EventSystem::current(); es && es->isPointerOverGameObject(jari)) return;
    Tap(*titik, Camera::main());
}

bool CarDoorAnimator::Tap(const Vector2& screen, const Camera* camera) {
    if (!camera) return false;
    const Ray ray = camera->screenPointToRay({screen.x, screen.y, 0});
    // Triggers are ignored so that the car's own proximity sphere does not catch the ray before a
    // door does.
    const auto hit = Physics::raycast(ray, maxTapDistance, LayerMask::kEverything, QueryTriggerInteraction::Ignore);
    if (!hit || !IsDoorHit(hit->collider)) return false;
    Toggle();
    return true;
}

bool CarDoorAnimator::IsDoorHit(const Collider* collider) const {
    const GameObject* o = pemilik(collider);
    return diBawah(o, leftDoor.get()) || diBawah(o, rightDoor.get()) || diBawah(o, middleDoor.get());
}

void CarDoorAnimator::SetOpen(bool open, bool send) {
    // Sets only the goal; update moves the doors, so a reversal halfway carries on from the
    // present position.
    open_ = open;
    target_ = open ? 1.0f : 0.0f;
    // Received states come in with send false, which keeps them from being sent round again.
    if (!send || !milikSaya()) return;
    BikeNetView* v = view();
    NetClient* c = v ? v->netClient() : nullptr;
    if (!v || v->viewId() == 0 || (c && !(c->isConnectedAndReady() && c->inRoom()))) return;
    v->sendToOthers(RPC_PINTU, {NetValue(open)});
}

// Only the owner's word moves the doors: anyone else in the room could otherwise open them.
void CarDoorAnimator::RPC_SetDoor(const NetArray& args, const NetMessageInfo& info) {
    if (!PenjagaRPC::DariPemilik(view(), &info, RPC_PINTU)) return;
    SetOpen(PenjagaRPC::AmanBool(args.empty() ? nullptr : &args[0], open_), false);
}

void CarDoorAnimator::kirim(int aktor) {
    BikeNetView* v = view();
    // Only the owner answers, as its state is the one the other copies follow.
    if (!v || v->viewId() == 0 || !v->isMine()) return;
    if (NetClient* c = v->netClient(); c && !(c->isConnectedAndReady() && c->inRoom())) return;
    v->sendToPlayer(aktor, RPC_PINTU, {NetValue(open_)});
}

}  // namespace zup::game
