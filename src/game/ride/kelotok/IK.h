#pragma once
// The earlier family's rider: FABRIK chains that keep hands and feet on the
// bike (solved after each frame's animation, in the chain root's space) and a
// lean target moved by the rider's wheelie and lean input. The networked
// forms solve and lean on the owner's copy and stream the result.
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetStream.h"

namespace zup {
class BikeNetView;
class Transform;
namespace Kelotok {

class InputBase;

class IK : public Behaviour {
public:
    IK() = default;
    int chainLength = 2;
    Ref<Transform> target;
    Ref<Transform> pole;
    int iterations = 10;
    float delta = 0.001f;
    float snapBackStrength = 1;
    Vector3 extraRotation;
    int rotationParentNumber = 0;
    std::vector<Ref<Transform>> bones;
    std::vector<float> bonesLength;
    float completeLength = 0;
    std::vector<Vector3> positions;
    std::vector<Vector3> startDirection;
    std::vector<Quaternion> startRotationBone;
    Quaternion startRotationTarget;
    Ref<Transform> root;
    bool hasCrashed = false;
    /// Solver passes of the last solve (for tests).
    int lastPasses = 0;

    /// (Re)builds the chain from the current pose; false (logged) when the chain is longer than
    /// the object's ancestors.
    bool Initialise();
    void start() override;
    void lateUpdate() override;
    /// One FABRIK solve toward the target.
    void solve();

protected:
    Vector3 rootPosition(const Transform& t) const;
    void setRootPosition(Transform& t, const Vector3& p) const;
    Quaternion rootRotation(const Transform& t) const;
    void setRootRotation(Transform& t, const Quaternion& r) const;
    void addExtraRotation();
    bool valid_ = false;
    int builtFor_ = -1;  // the chain length of the last build, good or not
};

class IKNet final : public IK {
public:
    Vector3 targetPosition;
    Quaternion targetRotation;
    float lerpSpeed = 10;
    BikeNetView* parentNetView = nullptr;
    static inline Ref<IKNet> Instance;

    void ResetIK();
    void awake() override;
    void start() override;
    void onDestroy() override;
    void lateUpdate() override;
    void writeStream(NetStreamWriter& w);
    void readStream(NetStreamReader& r);

private:
    int streamToken_ = 0;
};

class PlayerLeaningBase : public Behaviour {
public:
    float maxLeanForward = 0.5f;
    float maxLeanBack = -0.3f;
    float maxLeanSide = 0.45f;
    float forwardLeanSmoothTime = 0.5f, rightLeanSmoothTime = 0.5f;
    Ref<InputBase> inputs;
    float forwardPos = 0, rightPos = 0;
    float forwardInput = 0, rightInput = 0;
    float forwardT = 0, rightT = 0;
    bool firstLeanFinished = false;
    float updateCount = 0;

    void start() override;
    void update() override;
    /// One frame of leaning (public for tests).
    void step(float dt);

protected:
    PlayerLeaningBase() = default;
};

class PlayerLeaning final : public PlayerLeaningBase {};

class PlayerLeaningNet final : public PlayerLeaningBase {
public:
    void start() override;
    void onDestroy() override;

private:
    int streamToken_ = 0;
};

}  // namespace Kelotok
}  // namespace zup
