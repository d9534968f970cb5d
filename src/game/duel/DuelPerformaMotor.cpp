/*
 * Estimates the most a bike can do, giving a lower bound on its finish time. MotorAktor finds an
 * actor's bike, Dari reads its top speed and pull with tuning and gearing bonuses added, and
 * WaktuMin turns these into seconds. Both figures lean high, so the time leans low.
 */
#include "game/duel/DuelPerformaMotor.h"

#include <algorithm>
#include <cmath>

#include "game/engine/DynoManager.h"
#include "game/engine/EngineBike.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/GearRatioManager.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"

namespace zup::game {

float DuelPerformaMotor::WaktuMin(float jarak) const {
    // The floors keep the divisions below away from zero.
    const float a = std::max(pull, 0.01f), v = std::max(top, 0.01f);
    // Distance needed to reach top speed. With pull 10 and top 50 it is 125: a distance of 80
    // takes 4 s, and 400 takes 5 + 275 / 50 = 10.5 s.
    const float jarakAksel = v * v / (2 * a);
    if (jarak <= jarakAksel) return std::sqrt(2 * jarak / a);
    return v / a + (jarak - jarakAksel) / v;
}

std::optional<DuelPerformaMotor> DuelPerformaMotor::Dari(GameObject& motor) {
    const RodalajuBikeController* c = motor.getComponentInChildren<RodalajuBikeController>();
    if (!c) return std::nullopt;
    // The copy's own values may or may not carry its rider's tune already: every bonus goes on top.
    float top = std::max(c->bikeSettings.maxSpeed, 1.0f);
    float pull = std::max(c->bikeSettings.acceleration, 0.0f);
    const std::optional<std::string> id = EngineBike::idOf(motor);
    const EngineTuningManager* mesin = EngineTuningManager::Instance.get();
    if (const EngineRecipeData* r = id && mesin ? mesin->GetRecipeForMotor(*id) : nullptr) {
        const float disetel = DynoManager::SpeedDenganSkor(std::max(r->maxTunedSpeed, r->baseMaxSpeed), r->baseMaxSpeed, 100);
        if (disetel > top) {
            // The engine model raises the pull by a share of the speed it adds.
            pull *= 1 + (disetel / top - 1) * 0.3f;
            // Replaced after the pull, whose ratio needs the old top.
            top = disetel;
        }
    }
    pull *= DynoManager::AkselDenganSkor(100);
    if (c->manualTransmission || (id && EngineBike::manualOf(*id))) {
        // The gear manager's own defaults when the scene has none.
        const GearRatioManager* g = GearRatioManager::Instance.get();
        const float pengaruh = std::clamp(g ? g->gearTorqueInfluence : 0.6f, 0.0f, 1.0f);
        // The defaults multiply pull by 1 + 0.6 * 0.6 = 1.36 and divide top by 0.6.
        pull *= 1 + (std::max(g ? g->ratioMaxMul : 1.6f, 1.0f) - 1) * pengaruh;
        top /= std::clamp(g ? g->ratioMinMul : 0.6f, 0.05f, 1.0f);
    }
    return DuelPerformaMotor{top, pull};
}

GameObject* DuelPerformaMotor::MotorAktor(int actor) {
    if (actor < 1) return nullptr;
    for (RodalajuBikeController* c : findObjectsOfType<RodalajuBikeController>(true)) {
        GameObject& obj = c->gameObject();
        const BikeNetView* v = BikeNetView::of(obj);
        // Returns the root object, from which Dari searches down to the controller.
        if (v && v->viewId() != 0 && v->ownerActor() == actor) return &c->transform().root().gameObject();
    }
    return nullptr;
}

}  // namespace zup::game
