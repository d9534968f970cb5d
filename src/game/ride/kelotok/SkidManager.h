#pragma once
// Small add-ons of the earlier family: skid trails, smoke and sound when a
// wheel slips; a bicycle's crank and level pedals; the test scene's
// speedometer labels.
#include <array>
#include <functional>
#include <memory>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class AudioSource;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
namespace Kelotok {

class InputBase;
class RB_ControllerBase;

class SkidManager final : public Behaviour {
public:
    bool enableSkidSettings = true;
    bool frontWheelSkids = false;
    float minForwadSlipForSkid = 0.4f, minSidewaysSlipForSkid = 0.4f;
    /// Makes one trail object (a TrailRenderer on it).
    std::function<GameObject*()> skidTrail;
    /// Makes one smoke emitter object (a ParticleSystem on it).
    std::function<GameObject*()> smokeTemplate;
    std::shared_ptr<AudioSource> skidSound;
    float soundStopDelay = 0.5f, skidMarkStopDelay = 0.5f;
    std::array<Ref<GameObject>, 2> skidTrails;
    std::array<Ref<ParticleSystem>, 2> skidSmoke;
    float soundTimer = 0, skidMarkTimer = 0;
    Ref<RB_ControllerBase> controller;

    void start() override;
    void update() override;
    /// One frame with the slips of each wheel (public for tests).
    struct WheelSlip {
        bool grounded = false;
        float forward = 0, sideways = 0;
    };
    void step(const std::array<WheelSlip, 2>& slips, float dt);

private:
    void startTrail(size_t i);
    void endTrail(size_t i);
};

class PedalManager final : public Behaviour {
public:
    int pedalRotationAxis = 0;
    Ref<Transform> pedalRotationOBJ;
    float gearRatioInFirstGear = 2;
    float gearRatioInLastGear = 10;
    std::vector<Ref<Transform>> pedals;
    float ogRatioInFirst = 0;
    float gearRatioDifference = 0;
    Vector3 rotationSpeed;
    Ref<RB_ControllerBase> controller;
    Ref<InputBase> inputs;

    void start() override;
    void update() override;
    /// The crank ratio of a gear.
    float ratioFor(int gear) const;
};

class Speedometer final : public Behaviour {
public:
    Ref<RB_ControllerBase> controller;
    Ref<Text> mph;
    Ref<Text> gear;
    void update() override;
    /// "22 Mph" at 10 m/s with the default factor.
    static std::string speedText(const RB_ControllerBase& c);
    static std::string gearText(const RB_ControllerBase& c);
};

}  // namespace Kelotok
}  // namespace zup
