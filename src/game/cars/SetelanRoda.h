#pragma once
// A wheel's settings from the car's template, held until the car is made: a
// template has no body (a template's body would stand in the world), and a
// wheel takes its settings only once it sits on one.
#include <optional>

#include "platform/core/Component.h"

namespace zup {
class WheelCollider;
}

namespace zup::game {

class SetelanRoda : public Component {
public:
    std::optional<float> radius, suspensionDistance, spring, damper, targetPosition, mass;

    /// Gives the wheel on this object the settings that were given; false without a wheel or a body above.
    bool Terapkan();
};

}  // namespace zup::game
