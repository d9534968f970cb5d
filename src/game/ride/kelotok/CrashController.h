#pragma once
// Crash detection of the earlier bike family: a hard deceleration within a
// short window, or a trigger contact with a crash-tagged object, sets the
// controller's isCrashed. TriggerToCollider crashes the bike on any trigger
// contact of the rider's rig but the player's own.
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup {
class ColliderComponent;
class Rigidbody;
class Text;
namespace Kelotok {

class RB_ControllerBase;
class RagdollBase;

class CrashBase : public Behaviour, public PhysicsListener {
public:
    std::vector<std::string> crashTag;
    float decelerationSpeedForCrash = 5;
    Ref<RB_ControllerBase> rbScript;
    Ref<Rigidbody> rb;
    float rbSpeed = 0, lateRbSpeed = 0;
    float counter = 0;

    void start() override;
    void update() override;
    /// One frame of the deceleration window (public for tests).
    void step(float dt);
    void onTriggerEnter(ColliderComponent& other) override;

protected:
    explicit CrashBase(bool networked) : networked_(networked) {}
    const bool networked_;
};

class CrashController final : public CrashBase {
public:
    CrashController() : CrashBase(false) {}
};

class CrashControllerNet final : public CrashBase {
public:
    CrashControllerNet() : CrashBase(true) {}
    Ref<Text> nicknameText;
    void start() override;
};

class TriggerToCollider final : public Behaviour, public PhysicsListener {
public:
    std::string dontCollideWithTag = "Player";
    Ref<RB_ControllerBase> rbScript;
    Ref<RagdollBase> ragdollManager;
    Ref<ColliderComponent> theCollider;

    void start() override;
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerExit(ColliderComponent& other) override;
};

}  // namespace Kelotok
}  // namespace zup
