/*
 * Marks a bike as crashed after a sudden loss of speed or a trigger contact. Each path ends in
 * setting isCrashed on the controller, and nothing here clears it again. TriggerToCollider looks
 * its controller up among its parents, so it can sit on a child part of the bike.
 */
#include "game/ride/kelotok/CrashController.h"

#include "game/ride/BikeNetView.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "game/ride/kelotok/RagdollManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/ui/Text.h"

namespace zup::Kelotok {

void CrashBase::start() {
    rbScript = gameObject().getComponent<RB_ControllerBase>();
    rb = gameObject().getComponent<Rigidbody>();
}

void CrashBase::update() { step(Time::deltaTime()); }

void CrashBase::step(float dt) {
    Rigidbody* body = rb.get();
    const float speed = body ? body->body().velocity().magnitude() : 0.0f;
    // A counter of 0 opens a new window and stores its starting speed. With frames of 0.02 s the
    // third call reaches 0.06 and compares, so a drop is judged over a short window, not per
    // frame.
    if (counter == 0) rbSpeed = speed;
    counter += dt;
    if (counter < 0.05f) return;
    lateRbSpeed = speed;
    if (rbSpeed - lateRbSpeed > decelerationSpeedForCrash)
        if (RB_ControllerBase* c = rbScript.get()) c->isCrashed = true;
    counter = 0;
}

void CrashBase::onTriggerEnter(ColliderComponent& other) {
    for (const std::string& tag : crashTag) {
        if (!other.gameObject().compareTag(tag)) continue;
        if (RB_ControllerBase* c = rbScript.get()) c->isCrashed = true;
        if (!networked_) Log::info("CRASH");
    }
}

void CrashControllerNet::start() {
    CrashBase::start();
    const BikeNetView* view = viewOf(gameObject());
    // The name is written once at start, and only when both the label and the view exist.
    if (Text* label = nicknameText.get(); label && view) label->setText(view->ownerNickname());
}

void TriggerToCollider::start() {
    rbScript = gameObject().getComponentInParent<RB_ControllerBase>(true);
    ragdollManager = gameObject().getComponentInParent<RagdollBase>(true);
    theCollider = gameObject().getComponent<ColliderComponent>();
}

void TriggerToCollider::onTriggerEnter(ColliderComponent& other) {
    if (other.gameObject().compareTag(dontCollideWithTag)) return;
    if (RB_ControllerBase* c = rbScript.get()) c->isCrashed = true;
    // Without a ragdoll manager the part itself turns solid on contact, and onTriggerExit makes it
    // a trigger again; with one the collider is left alone.
    if (!ragdollManager)
        if (ColliderComponent* own = theCollider.get()) own->setTrigger(false);
}

void TriggerToCollider::onTriggerExit(ColliderComponent& other) {
    if (ragdollManager) return;
    if (ColliderComponent* own = theCollider.get()) own->setTrigger(true);
}

}  // namespace zup::Kelotok
