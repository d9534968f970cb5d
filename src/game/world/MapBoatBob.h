#pragma once
// A boat heaving and rocking on the water, out of step with boats elsewhere.
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class MapBoatBob : public Behaviour {
public:
    float heave = 0.12f;
    float roll = 3;
    float pitch = 1.5f;
    float period = 4.5f;

    /// The phase of a boat standing at this world position: |0.37 x + 0.11 z| mod 10.
    static float FaseDi(const Vector3& p);

    float Phase() const { return phase; }

    void start() override;
    void update() override;

private:
    Vector3 p0{};
    Quaternion r0 = Quaternion::identity();
    float phase = 0;
};

}  // namespace zup::game
