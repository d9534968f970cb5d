#pragma once
// The per-car component: the car's camera rig, touch canvas, exit and bed
// points and its shop data; switches the car between parked and driven and
// tells the car system when the walking player comes near his own car.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::game {

class CarInteraction : public Behaviour {
public:
    Ref<GameObject> carCamera;
    Ref<GameObject> carCanvas;
    Ref<Transform> exitPoint;
    /// Where a carried bike sits on the bed.
    Ref<Transform> posisimotor;
    std::vector<Ref<Behaviour>> controlScripts;
    float proximityRadius = 3;
    std::string carName;
    /// Old-scale coins.
    int64_t carPrice = 0;
    bool gachaOnly = false;

    void SetActiveCar(bool on);
    Vector3 GetExitPosition() const;
    bool IsMyCar() const;
    void EnsureProximityTrigger();
    Rigidbody* Body() const { return body_.get(); }

    void start() override;
    void update() override;

private:
    Ref<Rigidbody> body_;
    bool dekat_ = false;
};

}  // namespace zup::game
