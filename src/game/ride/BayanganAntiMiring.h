#pragma once
// Flat blob shadows: the bike's, which stays flat under the bike, follows its
// heading smoothly and ignores small moves so it does not shiver; and the
// on-foot player's, hidden while the local player rides.
#include <array>
#include <functional>
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace zup {

class Collider;

class BayanganAntiMiring : public Behaviour {
public:
    Ref<Transform> headingTransform;
    float rotasiX_Tetap = 0;
    float rotasiY_Offset = 0;
    float rotationSmoothSpeed = 20;
    uint32_t groundLayer = 0xFFFFFFFFu;
    float raycastStartHeight = 5;
    float raycastDistance = 15;
    float aboveGround = 0.02f;
    float fallbackOffsetFromMotor = -0.5f;
    float positionDeadzone = 0.04f;

    /// Where the graphics settings allow a blob shadow; unset means everywhere.
    static inline std::function<bool(const Vector3&)> blobBolehTampil;

    Transform* Motor() const { return targetMotor_.get(); }
    /// The ground height under the bike plus the lift, or the fallback below the bike.
    float FindGroundY() const;
    /// True for colliders that never count as ground: never-ground layers, "Player" tags and
    /// loose physics bodies.
    static bool BukanTanah(const Collider* collider);

    void start() override;
    void lateUpdate() override;

private:
    Ref<Transform> targetMotor_;
    float heldX_ = 0, heldZ_ = 0;
    bool held_ = false;
    float yaw_ = 0;
};

class BayanganPlayer : public Behaviour {
public:
    float tinggiNgambang = 0.05f;
    /// True while the local player rides (mounting code and bike storage set it).
    static inline bool globalLagiRiding = false;
    void start() override;
    void lateUpdate() override;

private:
    Ref<Transform> targetPlayer_;
};

}  // namespace zup
