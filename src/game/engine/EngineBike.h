#pragma once
// What the engine model reads from and writes into a riding bike, and the
// few neighbour services it asks. Each is a replaceable function; unset, the
// neighbour's documented default applies (the bike's RodalajuBikeController,
// the shell's coalesced save), so the part catalogue and the HUD can plug in
// later without touching the model.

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
    /// Unset: the spawn's bike-id look-up (the shell's template id), else none.
    static inline std::function<std::optional<std::string>(GameObject&)> motorId;
    /// The object's controller fields; none when it carries no controller.
    /// Unset: the RodalajuBikeController on the object or its children.
    static inline std::function<std::optional<BikeControls>(GameObject&)> controls;
    /// Whether the bike-id database lists the id with a manual gearbox (unset: the catalogue's database).
    static inline std::function<bool(const std::string&)> isManual;
    /// The riding speedometer's km/h multiplier when one is shown (default: none, its default x2 is used).
    static inline std::function<std::optional<float>()> speedometerMultiplier;
    /// The road speed test is on (default: false).
    static inline std::function<bool()> speedTestActive;
    /// The bike is the player's own (unset: the riding hooks' mission test).
    static inline std::function<bool(GameObject&)> isPlayerBike;
    /// The bike (or a parent of it) sits on the open dyno (default: false).
    static inline std::function<bool(GameObject&)> onDyno;
    /// A coalesced save of the preference store; unset: ZupSimpanPrefs::Minta.
    static inline std::function<void()> requestSave;
    /// Spends coins through the economy manager (EconomyManager.TrySpendMoney); none
    /// while no economy manager exists (the default: unset).
    static inline std::function<std::optional<bool>(int64_t coins)> spendMoney;

    /// The bike id through motorId or its default.
    static std::optional<std::string> idOf(GameObject& bike);
    /// The controller fields through controls or its default.
    static std::optional<BikeControls> controlsOf(GameObject& bike);
    /// Manual gearbox through isManual or its default.
    static bool manualOf(const std::string& motorId);
    /// Asks for a save through requestSave or its default.
    static void save();
    /// Forgets every installed function (tests).
    static void reset();
};

}  // namespace zup::game
