/*
 * Builds the shared hooks on first use with just the player test filled in; the rest stay empty,
 * and calling an empty std::function throws std::bad_function_call.
 */
#include "game/ride/RideHooks.h"

#include "game/ride/BikeAI.h"
#include "platform/core/GameObject.h"

namespace zup {

namespace {
RideHooks makeDefaults() {
    RideHooks h;
    h.motorPemain = defaultMotorPemain;
    return h;
}
}  // namespace

RideHooks& RideHooks::shared() {
    static RideHooks hooks = makeDefaults();
    return hooks;
}

void RideHooks::reset() { shared() = makeDefaults(); }

bool defaultMotorPemain(const Component& component) {
    return component.gameObject().getComponentInParent<BikeAI>(true) == nullptr;
}

}  // namespace zup
