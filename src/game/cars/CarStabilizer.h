#pragma once
// Car components that settle the body at start: a low centre of mass and more
// angular drag, and the "Vehicle" layer on the whole car, applied again later
// for parts and liveries that load late.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

#include "platform/physics/components/Rigidbody.h"

namespace zup::game {

class CarStabilizer : public Behaviour {
public:
    Ref<Rigidbody> vehicleRB;
    Vector3 centerOfMassOffset{0, -0.6f, 0};
    float angularDrag = 1.5f;
    float overrideMass = 0;
    void start() override;
};

class VehicleLayerApplier : public Behaviour {
public:
    std::string layerName = "Vehicle";
    std::vector<float> reapplyAt{0, 0.5f, 1.5f, 3, 6};
    void start() override;
    void ApplyNow();
};

}  // namespace zup::game
