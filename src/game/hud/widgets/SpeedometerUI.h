#pragma once
// The riding speedometer: follows the gameplay manager's player bike, shows
// its speed (the body's m/s times `speedMultiplier`), a manual gearbox's gear
// and a speed bar running white, yellow, red. The HUD's speedometer box reads
// its bar; other features find it through `Instance`.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class Text;
class Image;
class RideBody;
class RodalajuBikeController;
}  // namespace zup

namespace zup::game {

class SpeedometerUI final : public Behaviour {
public:
    static inline Ref<SpeedometerUI> Instance;

    bool matchDebugSpeed = false;
    float speedMultiplier = 2.0f;
    std::string unitLabel = "Km/h";
    bool autoGenerate = true;
    Ref<Text> speedText, unitText, gearText;
    Ref<Image> speedBarFill;
    std::string gearFormat = "{0}";
    Ref<RideBody> targetRb;
    Ref<RodalajuBikeController> targetBike;
    float displaySpeed = 0;
    float maxDisplaySpeed = 0;
    bool lastGearVisible = false;

    void GenerateUI();
    /// Uses the object's own children instead of a built panel: number "Text",
    /// unit "Text (1)", gear "Text (2)", bar "SpeedBar" (the scenes' names),
    /// looked up at start.
    void PakaiAnak() { autoGenerate = false; pakaiAnak_ = true; }
    void FindPlayerMotor();
    void UpdateGearText();
    /// The bar's colour for a fraction of the top speed.
    static Color WarnaBar(float t);
    /// The fill of the speed bar, 0 without one.
    float isiBar() const;

    void awake() override;
    void start() override;
    void update() override;

private:
    void ambilAnak();
    bool pakaiAnak_ = false;
};

}  // namespace zup::game
