/*
 * Points the chase camera, speedometer, shortcut keys and nitrous display at the picked vehicle,
 * then switches off its rivals and the chooser itself. The camera reads its target anew in each
 * late update, so a new pick needs no further call.
 */
#include "game/ride/kelotok/VehicleSelect.h"

#include "game/ride/kelotok/KeyBoardShortCuts.h"
#include "game/ride/kelotok/NitrousManager.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "game/ride/kelotok/SkidManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace zup::Kelotok {

void ThirdPersonCamera::lateUpdate() {
    const Transform* target = lookAt.get();
    if (!target) return;
    Vector3 back = target->forward();
    back.y = 0;
    // A target facing straight up or down leaves almost nothing to normalise, so world forward
    // stands in.
    back = back.sqrMagnitude() > 1e-6f ? back.normalized() : Vector3::forward();
    const Vector3 eye = target->position() - back * distance + Vector3::up() * height;
    Transform& t = transform();
    // The clamp stops a long frame from overshooting: 6 * 0.02 s closes 12% of the gap, while 0.2
    // s gives 1.2, cut to 1.
    const float k = Mathf::clamp01(smoothing * Time::deltaTime());
    const Vector3 at = t.position() + (eye - t.position()) * k;
    t.setPositionAndRotation(at, Quaternion::lookRotation(target->position() + Vector3::up() * 0.8f - at));
}

void VehicleSelect::choose(GameObject* vehicle, Transform* followPoint) {
    if (!vehicle) return;
    if (ThirdPersonCamera* cam = cameraScript.get()) cam->lookAt = followPoint ? followPoint : &vehicle->transform();
    if (Speedometer* s = speedo.get()) s->controller = vehicle->getComponent<RB_ControllerBase>();
    // Only the bike changes: the body, controller and crash parts found at start stay.
    if (KeyBoardShortCuts* k = shortCutScript.get()) k->currentBike = &vehicle->transform();
    // A vehicle without nitrous hands over null here.
    if (NitrousUI* n = nitrousUI.get()) n->nitrousScript = vehicle->getComponent<NitrousBase>();
    for (GameObject* other : {motocross.get(), moped.get(), chopper.get(), bicycle.get()})
        if (other && other != vehicle) other->setActive(false);
    gameObject().setActive(false);
    Log::info("[Kelotok] vehicle chosen: " + vehicle->name());
}

}  // namespace zup::Kelotok
