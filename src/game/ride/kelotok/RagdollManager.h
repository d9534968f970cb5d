#pragma once
// The earlier family's ragdoll rider. While the bike is crashed the rider's
// chains stop and its bones become solid, simulated bodies that start with the
// bike's velocity; a reset puts the recorded riding pose back. The networked
// form carries the crash and reset to the other clients.
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class BikeNetView;
class ColliderComponent;
class Rigidbody;
namespace Kelotok {

class IK;
class RB_ControllerBase;

class RagdollBase : public Behaviour {
public:
    std::vector<Ref<ColliderComponent>> colliders;
    std::vector<Ref<Rigidbody>> rbs;
    std::vector<Ref<IK>> ikScripts;
    Ref<RB_ControllerBase> rbScript;
    Ref<Rigidbody> bikeRB;
    bool velocitySet = false;
    bool resetRider = false;
    std::vector<Vector3> initialPositions;
    std::vector<Quaternion> initialRotations;

    void start() override;
    void update() override;

    /// While crashed: chains off, bones solid and simulated, the bike's velocity once.
    void applyCrash();
    /// Pose, kinematic bones and trigger colliders back; chains on.
    void applyReset();

protected:
    explicit RagdollBase(bool networked) : networked_(networked) {}
    const bool networked_;
};

class RagdollManager final : public RagdollBase {
public:
    RagdollManager() : RagdollBase(false) {}
};

class RagdollManagerNet final : public RagdollBase {
public:
    RagdollManagerNet() : RagdollBase(true) {}
    BikeNetView* parentNetView = nullptr;
    Vector3 targetPosition;
    Quaternion targetRotation;
    float lerpSpeed = 10;
    float sendRate = 20;

    void start() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;
    /// Received calls; the id is that of the rider's view.
    void OnPlayerCrashed(int viewId);
    void OnPlayerReset(int viewId);

private:
    bool callForMe(int viewId) const;
    void smooth(float dt);
    int streamToken_ = 0;
    std::vector<int> handlers_;
};

}  // namespace Kelotok
}  // namespace zup
