#pragma once
// The per-car component: the car's camera rig, touch canvas, exit and bed
// points and its shop data. The shop reads the data; driving comes later.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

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
};

}  // namespace zup::game
