#pragma once
// The gallon job's depot: a trigger zone that hands the local bike entering
// it to the job manager, which loads a gallon when it can.
#include "game/world/GalonZona.h"

namespace zup::game {

class GalonDepot : public GalonZona {
public:
    static constexpr float COOLDOWN = 1.5f;

protected:
    float Jeda() const override { return COOLDOWN; }
    void Tiba(MotorModManager* mm) override;
};

}  // namespace zup::game
