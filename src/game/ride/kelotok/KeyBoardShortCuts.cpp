/*
 * Finds the bike to look after, shows a reset button while that bike is crashed and puts it back
 * upright on request. findBike() caches the bike's parts, and ResetMotor() and both update()
 * methods work from those references alone. The plain form reacts to changes of the crash flag,
 * while the networked form compares the button with the flag each frame and also takes the F key.
 */
#include "game/ride/kelotok/KeyBoardShortCuts.h"

#include "game/ride/BikeNetView.h"
#include "game/ride/kelotok/CrashController.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "game/ride/kelotok/RagdollManager.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::Kelotok {

bool ShortCutsBase::findBike() {
    // Several "Motor" bikes in a room: the local player's is the one to reset.
    GameObject* bike = nullptr;
    // The first match is kept as a fallback and the search goes on until a local copy turns up.
    // With no match at all, the cached references stay as they were.
    for (GameObject* go : GameObject::findGameObjectsWithTag("Motor")) {
        if (!bike) bike = go;
        if (isLocalCopy(*go)) {
            bike = go;
            break;
        }
    }
    if (!bike) return false;
    currentBike = &bike->transform();
    bikeRB = bike->getComponent<Rigidbody>();
    rbController = bike->getComponent<RB_ControllerBase>();
    crashScript = bike->getComponent<CrashBase>();
    ragdollManager = bike->getComponentInChildren<RagdollBase>(true);
    return true;
}

void ShortCutsBase::ResetMotor() {
    if (networked_) {
        const BikeNetView* view = currentBike ? viewOf(currentBike->gameObject()) : nullptr;
        // Refuses only a bike that has a network id and belongs to someone else; a bike without a
        // view, or with id 0, is reset as usual.
        if (view && view->viewId() != 0 && !view->isMine()) return;
    }
    Transform* bike = currentBike.get();
    Rigidbody* body = bikeRB.get();
    CrashBase* crash = crashScript.get();
    if (!bike || !body || !crash) {
        Log::error("[Kelotok] Required components are not assigned or found on the currentBike.");
        return;
    }
    Vector3 base = bike->position();
    if (RagdollBase* ragdoll = ragdollManager.get()) {
        body->body().setVelocity({});
        crash->rbSpeed = crash->lateRbSpeed = 0;
        // A thrown rider may lie far from the bike, and the bike goes to the rider. With the
        // ragdoll at (3, 0.2, 40) the bike lands at (3, 1.2, 40).
        base = ragdoll->transform().position();
    }
    // Only the heading survives: pitch and roll become 0, so a bike on its side stands up facing
    // the same way.
    bike->setPositionAndRotation(base + Vector3::up(), Quaternion::euler(0, bike->eulerAngles().y, 0));
    body->body().setVelocity({});
    body->body().setAngularVelocity({});
    if (RagdollBase* ragdoll = ragdollManager.get()) ragdoll->resetRider = true;
    if (RB_ControllerBase* c = rbController.get()) c->isCrashed = false;
    if (GameObject* button = TombolReset.get()) button->setActive(false);
    Log::info("[Kelotok] reset: " + bike->gameObject().name());
}

void KeyBoardShortCuts::start() {
    FrameLoop::setTargetFrameRate(60);
    if (!findBike()) Log::error("[Kelotok] Player with tag 'Motor' not found.");
}

void KeyBoardShortCuts::SetTombolResetVisibility(bool visible) {
    if (GameObject* button = TombolReset.get(); button && button->activeSelf() != visible) button->setActive(visible);
}

void KeyBoardShortCuts::update() {
    const RB_ControllerBase* c = rbController.get();
    // Acts on a change only, so between crashes the button is left alone.
    if (c && c->isCrashed != lastCrashState) {
        lastCrashState = c->isCrashed;
        SetTombolResetVisibility(lastCrashState);
    }
}

void KeyBoardShortCutsNet::start() {
    if (findBike()) netView = viewOf(currentBike->gameObject());
    else Log::error("[Kelotok] no object with the tag 'Motor' was found");
    GameObject* found = nullptr;
    for (GameObject* go : GameObject::allObjects(true))
        if (go->name() == "Reset") {
            found = go;
            break;
        }
    // The first object with that name wins, so another one called "Reset" could be taken instead
    // of the button.
    TombolReset = found;
    if (found) found->setActive(false);
    else Log::error("[Kelotok] the TombolReset object named 'Reset' was not found");
}

void KeyBoardShortCutsNet::update() {
    const RB_ControllerBase* c = rbController.get();
    // No controller counts as not crashed, which hides the button and disables the key.
    const bool crashed = c && c->isCrashed;
    if (GameObject* button = TombolReset.get(); button && button->activeSelf() != crashed) button->setActive(crashed);
    if (crashed && Input::shared().getKeyDown(KeyCode::F)) ResetMotor();
}

}  // namespace zup::Kelotok
