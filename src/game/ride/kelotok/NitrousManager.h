#pragma once
// Nitrous tanks of the earlier bike family: Left Alt boosts (extra drive
// torque or a forward push) until the tank is empty; tanks refill over time.
// The networked form acts only on the local player's copy. NitrousUI shows
// the tank count and the current tank on a slider.
#include <memory>
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class AudioSource;
class GameObject;
class Slider;
class Text;
namespace Kelotok {

class RB_ControllerBase;
class VehicleSelect;

class NitrousBase : public Behaviour {
public:
    bool hasNitrous = true;
    float nitrousPower = 200;
    bool forwardForce = false;
    float timeToEmptyTank = 3;
    float timeToRefil = 5;
    int numberOfTanks = 3;
    bool saveNitrous = true;
    Ref<GameObject> vfx;
    std::shared_ptr<AudioSource> nitrousSFX;
    bool isBoosting = false;
    bool isHoldingNitrous = false;
    bool startBoost = false;
    float ogTimeToEmptyTanks = 0, ogTimeToRefilTanks = 0, ogNoTanks = 0;
    Ref<RB_ControllerBase> controller;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    /// One frame of the key (public for tests).
    void frameStep(bool keyHeld);
    /// One physics step of 0.02 s.
    void physicsStep();

protected:
    explicit NitrousBase(bool networked) : networked_(networked) {}

private:
    bool acts() const;
    void holdStep(bool boosting, bool pressMode);
    void refillStep();
    void showFlame(bool on);
    void sound(bool on);
    const bool networked_;
};

class NitrousManager final : public NitrousBase {
public:
    NitrousManager() : NitrousBase(false) {}
};

class NitrousManagerNet final : public NitrousBase {
public:
    NitrousManagerNet() : NitrousBase(true) {}
};

class NitrousUI final : public Behaviour {
public:
    Ref<NitrousBase> nitrousScript;
    Ref<Text> tankNo;
    Ref<Slider> slider;
    bool inTestScene = false;
    Ref<VehicleSelect> vehicleSelect;

    void start() override;
    void update() override;
};

}  // namespace Kelotok
}  // namespace zup
