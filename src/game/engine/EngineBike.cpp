/*
 * Answers the engine model's questions about a bike by calling the installed function, or a
 * built-in source when that slot is empty. The slots are static, so one installation serves all
 * bikes. An installed function's answer is final: when it gives none, the built-in source is not
 * tried.
 */
#include "game/engine/EngineBike.h"

#include "game/catalogue/MotorIDDatabase.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"

namespace zup::game {

std::optional<std::string> EngineBike::idOf(GameObject& bike) {
    if (motorId) return motorId(bike);
    auto& look = GameplayManager::kait().idMotorTemplate;
    if (look) return look(bike);
    return std::nullopt;
}

std::optional<BikeControls> EngineBike::controlsOf(GameObject& bike) {
    if (controls) return controls(bike);
    auto* rc = bike.getComponent<RodalajuBikeController>();
    // The object itself is searched before its children, so a controller on the root wins.
    if (!rc) rc = bike.getComponentInChildren<RodalajuBikeController>(true);
    if (!rc) return std::nullopt;
    BikeControls c;
    // These six pointers lead into the live controller, so a write through maxSpeed changes the
    // bike at once; the values copied below are a snapshot.
    c.maxSpeed = &rc->bikeSettings.maxSpeed;
    c.acceleration = &rc->bikeSettings.acceleration;
    c.maxSpeedAcuanBelok = &rc->maxSpeedAcuanBelok;
    c.gearSpeeds = &rc->gearSpeeds;
    c.gearRatioTopSpeeds = &rc->gearRatioTopSpeeds;
    c.gearRatioAccelMul = &rc->gearRatioAccelMul;
    c.manualTransmission = rc->manualTransmission;
    c.currentGear = rc->currentGear;
    c.neutral = rc->IsNeutral();
    c.doingBurnout = rc->isDoingBurnout;
    c.accelerate = rc->bikeInput.Accelerate;
    c.localVelocity = rc->localBikeVelocity;
    RideBody* body = rc->bikeReferences.BikeRb.get();
    c.hasBody = body != nullptr;
    c.bodyKinematic = body && body->isKinematic();
    c.activeAndEnabled = rc->isActiveAndEnabled();
    return c;
}

bool EngineBike::manualOf(const std::string& motorId) {
    if (isManual) return isManual(motorId);
    return MotorIDDatabase::IsManual(motorId);
}

void EngineBike::save() {
    if (requestSave) {
        requestSave();
        return;
    }
    ZupSimpanPrefs::Minta();
}

// A slot added to the class has to be cleared here too, or a function installed by one test would
// still answer in the next.
void EngineBike::reset() {
    motorId = {};
    controls = {};
    isManual = {};
    speedometerMultiplier = {};
    speedTestActive = {};
    isPlayerBike = {};
    onDyno = {};
    requestSave = {};
    spendMoney = {};
}

}  // namespace zup::game
