#pragma once
// The earlier family's shortcuts: show a reset button while the bike is
// crashed and put a crashed bike back on its wheels (the networked form also on F).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class BikeNetView;
class GameObject;
class Rigidbody;
class Transform;
namespace Kelotok {

class CrashBase;
class RagdollBase;
class RB_ControllerBase;

class ShortCutsBase : public Behaviour {
public:
    Ref<Transform> currentBike;
    Ref<Rigidbody> bikeRB;
    Ref<RB_ControllerBase> rbController;
    Ref<CrashBase> crashScript;
    Ref<RagdollBase> ragdollManager;
    Ref<GameObject> TombolReset;

    /// Puts the bike 1 m above its rider's ragdoll (or itself), upright at its heading.
    void ResetMotor();

protected:
    explicit ShortCutsBase(bool networked) : networked_(networked) {}
    /// Finds the object tagged "Motor" (the local player's first) and its parts.
    bool findBike();
    const bool networked_;
};

class KeyBoardShortCuts final : public ShortCutsBase {
public:
    KeyBoardShortCuts() : ShortCutsBase(false) {}
    bool lastCrashState = false;
    void SetTombolResetVisibility(bool visible);
    void start() override;
    void update() override;
};

class KeyBoardShortCutsNet final : public ShortCutsBase {
public:
    KeyBoardShortCutsNet() : ShortCutsBase(true) {}
    BikeNetView* netView = nullptr;
    void start() override;
    void update() override;
};

}  // namespace Kelotok
}  // namespace zup
