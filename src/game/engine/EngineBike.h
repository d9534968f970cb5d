#pragma once
// What the engine model reads from and writes into a riding bike, and the
// few neighbour services it asks. Each is a replaceable function with the
// neighbour's documented default, so the engine model runs (and is tested)
// before the controller, the part catalogue or the shell are wired in.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
}

namespace zup::game {

/// The controller fields the engine model touches; null pointers for fields
/// the bike does not have. Valid for the current frame only.
struct BikeControls {
    float* maxSpeed = nullptr;
    float* acceleration = nullptr;
    float* maxSpeedAcuanBelok = nullptr;
    const std::vector<int32_t>* gearSpeeds = nullptr;
    std::optional<std::vector<float>>* gearRatioTopSpeeds = nullptr;
    std::optional<std::vector<float>>* gearRatioAccelMul = nullptr;
    bool manualTransmission = false;
    int32_t currentGear = 1;
    bool neutral = false;
    bool doingBurnout = false;
    float accelerate = 0;  ///< throttle input 0..1
    Vector3 localVelocity;
    bool hasBody = false;       ///< the controller has its rigid body
    bool bodyKinematic = false;
    bool activeAndEnabled = true;
};

class EngineBike {
public:
    /// The bike id of the object's part manager; none when the object carries no manager.
    static inline std::function<std::optional<std::string>(GameObject&)> motorId;
    /// The object's controller fields; none when it carries no controller.
    static inline std::function<std::optional<BikeControls>(GameObject&)> controls;
    /// Whether the bike-id database lists the id with a manual gearbox (default: false).
    static inline std::function<bool(const std::string&)> isManual;
    /// The riding speedometer's km/h multiplier when one is shown (default: none, x3 is used).
    static inline std::function<std::optional<float>()> speedometerMultiplier;
    /// The road speed test is on (default: false).
    static inline std::function<bool()> speedTestActive;
    /// The bike id is the player's own mission bike (default: true).
    static inline std::function<bool(GameObject&)> isPlayerBike;
    /// The bike (or a parent of it) sits on the open dyno (default: false).
    static inline std::function<bool(GameObject&)> onDyno;
    /// A coalesced save of the preference store; default saves at once.
    static inline std::function<void()> requestSave;

    /// Calls requestSave, or saves the shared store at once when none is set.
    static void save();
    /// Forgets every installed function (tests).
    static void reset();
};

}  // namespace zup::game
