#pragma once
// The earlier bike family's test scene "KelotokTes": ground, a ramp, a wall
// behind a crash trigger, four test vehicles with riders, the chooser, labels,
// the nitrous slider and the reset button. No game scene carries the family;
// `zup --scene KelotokTes` reaches it.
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
namespace Kelotok {

class RB_ControllerBase;
class Speedometer;
class NitrousUI;

class KelotokScene {
public:
    static constexpr const char* kScene = "KelotokTes";
    /// The tag of the trigger in front of the wall.
    static constexpr const char* kCrashTag = "Tembok";
    /// Layers: the bikes' own and their riders', which do not touch each other.
    static constexpr int kBikeLayer = 8;
    static constexpr int kRiderLayer = 9;
    enum class Kind { Motocross, Moped, Chopper, Bicycle };

    /// Registers the scene; safe to call again.
    static void install();
    /// Builds the scene's contents into the active scene.
    static void build();
    /// One test vehicle with its rider, tagged "Motor", at a position facing +z.
    static GameObject* buildVehicle(Kind kind, const Vector3& position);
    /// A rider of the test figure on a bike: hand, foot and lean chains, ragdoll bones.
    static GameObject* buildRider(GameObject& bike, const Vector3& seat, float barHeight);
};

/// Logs the chosen vehicle's labels and tanks once a second and its crashes.
class KelotokReporter final : public Behaviour {
public:
    Ref<Speedometer> speedo;
    Ref<NitrousUI> nitrous;
    void update() override;

private:
    float nextLine_ = 0;
    bool wasCrashed_ = false;
};

}  // namespace Kelotok
}  // namespace zup
