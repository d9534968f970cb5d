#pragma once
// One possible destination of the gallon job: a trigger zone the manager
// shows only while it is the active destination; the local bike entering it
// delivers the gallon.
#include "game/world/GalonZona.h"

namespace zup::game {

class GalonTujuan : public GalonZona {
public:
    static constexpr float COOLDOWN = 1.0f;

protected:
    float Jeda() const override { return COOLDOWN; }
    void Tiba(MotorModManager* mm) override;
};

}  // namespace zup::game
