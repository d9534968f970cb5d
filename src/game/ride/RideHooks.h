#pragma once
// What the controller asks of neighbouring services (missions, chassis
// lowering, phone steering switch). Each hook has the behaviour those
// services give by default, so a bike rides before they exist; the services
// replace the hooks when they start.
#include <functional>
#include <optional>

namespace zup {

class Component;
class GameObject;
class Transform;

struct RideHooks {
    /// Whether the component's bike is the local player's (mission counting).
    std::function<bool(const Component&)> motorPemain;
    /// Speed of the player's bike, m/s, every frame.
    std::function<void(float)> kecepatan;
    /// Distance missions, metres (already rounded), only when a mission manager exists.
    std::function<void(float)> trackDistance;
    std::function<void(int)> trackBurnout;
    std::function<void(int)> trackWheelie;
    /// The lowering offset of the bike's chassis, metres; none when the bike has no lowering.
    std::function<float(const Component&)> ceperBiasY;
    /// The bike's ride-height nodes: its front mudguard and swing arm (either may be null);
    /// none when the bike has no ride-height component.
    struct SuspensionNodes {
        Transform* frontDirtGuard = nullptr;
        Transform* swingArmObject = nullptr;
    };
    std::function<std::optional<SuspensionNodes>(const Component&)> suspensionNodes;
    /// Whether the bike's engine sound asks for an up-shift; none means the bike has no engine sound.
    std::function<bool(const Component&)> engineShouldShiftUp;
    /// Mutes or unmutes the bike's layered engine sound; unset while the engine sound does not exist.
    std::function<void(GameObject& bike, bool muted)> setEngineMuted;
    /// The riding scene's player bike, or null.
    std::function<GameObject*()> playerBike;
    /// Whether an object is another player's copy in an online room.
    std::function<bool(const GameObject&)> isRemoteCopy;

    /// The process-wide hooks.
    static RideHooks& shared();
    /// Back to the defaults.
    static void reset();
};

/// True unless the object or one of its parents carries an AI rider (outside rooms).
bool defaultMotorPemain(const Component& component);

}  // namespace zup
