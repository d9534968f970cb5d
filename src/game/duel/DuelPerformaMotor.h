#pragma once
// The most a rider's bike can do on the drag strip as this client knows it:
// its top speed and pull with every tuning bonus the game has (the best
// engine parts, a spot-on dyno tune, the shortest or longest gear ratios),
// and the least time that allows over a distance from a standing start.
// A finish time below it was not ridden.

#include <optional>

namespace zup {
class GameObject;
}

namespace zup::game {

struct DuelPerformaMotor {
    float top = 0;   ///< m/s
    float pull = 0;  ///< m/s^2

    /// Full pull until the top speed, then the top speed to the line.
    float WaktuMin(float jarak) const;
    /// The bike's most with every bonus; none without a bike controller.
    static std::optional<DuelPerformaMotor> Dari(GameObject& motor);
    /// The bike the actor rides on this client: the object of the actor's networked view that
    /// carries a bike controller; null when this client has none.
    static GameObject* MotorAktor(int actor);
};

}  // namespace zup::game
