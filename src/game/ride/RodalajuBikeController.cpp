#include "game/ride/RodalajuBikeController.h"

namespace zup {

struct RodalajuBikeController::Impl {};

RodalajuBikeController::ImplBox::ImplBox() : p(std::make_unique<Impl>()) {}
RodalajuBikeController::ImplBox::ImplBox(const ImplBox&) : p(std::make_unique<Impl>()) {}
RodalajuBikeController::ImplBox::~ImplBox() = default;

RodalajuBikeController::RodalajuBikeController() = default;
RodalajuBikeController::~RodalajuBikeController() = default;

void RodalajuBikeController::provideInput(float accelerate, float reverse, float handBrake, float steerLeft,
                                          float steerRight, float wheelie) {
    bikeInput.Accelerate = accelerate;
    bikeInput.Reverse = reverse;
    bikeInput.HandBrake = handBrake;
    bikeInput.SteeringLeft = steerLeft;
    bikeInput.SteeringRight = steerRight;
    bikeInput.Wheelie = wheelie;
}

}  // namespace zup
