#pragma once
// Per-gear ratios of manual bikes, relative to the top gear, saved per bike
// and gear and turned into the controller's per-gear top speeds and
// acceleration multipliers. Automatic bikes are left untouched.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
}

namespace zup::game {

struct BikeControls;

class GearRatioManager : public Behaviour {
public:
    static inline Ref<GearRatioManager> Instance;

    float gearTorqueInfluence = 0.6f;
    float ratioMinMul = 0.6f;
    float ratioMaxMul = 1.6f;

    struct Range {
        float min = 0, max = 0, def = 1;
    };

    void awake() override { Instance = this; }
    void onDestroy() override;

    /// "GEAR_{0}_{1}" with the bike id and the gear index from 0.
    static std::string Key(const std::string& motorId, int gearIndex);
    static int GetGearCount(const BikeControls* controls);
    /// last / gearSpeeds[i] per gear (1 when either is below 1); empty without gears.
    static std::vector<float> GetDefaultRatios(const BikeControls* controls);
    /// Per gear the saved ratio, or the default when absent or not a finite number.
    static std::vector<float> GetRatios(const std::string& motorId, const BikeControls* controls);
    /// Saves the ratio (unclamped); a non-finite ratio is refused and logged.
    static void SetRatio(const std::string& motorId, int gearIndex, float ratio);
    static void ResetGear(const std::string& motorId, int gearIndex);
    static void ResetAll(const std::string& motorId, const BikeControls* controls);
    Range GetRatioRange(const BikeControls* controls, int gearIndex) const;

    /// Writes per-gear top speeds and multipliers into a manual bike; potential <= 0
    /// uses the engine model's top speed (or the controller's when there is no model).
    /// `spawnId` stands in for the part manager's id when the bike has none.
    void ApplyToMotor(GameObject* bike, float potential, const std::optional<std::string>& spawnId = std::nullopt);
};

}  // namespace zup::game
