/*
 * Defines the default show-bike hook, which asks the garage manager anew at each call and gives
 * null without one.
 */
#include "game/pose/PoseServices.h"

#include "game/catalogue/MotorModManager.h"
#include "platform/core/GameObject.h"
#include "game/garage/controller/GarageManager.h"

namespace zup::game {

std::function<MotorModManager*()> PoseServices::MotorGarasi = []() -> MotorModManager* {
    GarageManager* g = GarageManager::Instance.get();
    return g ? g->currentActiveMotor.get() : nullptr;
};

}  // namespace zup::game
