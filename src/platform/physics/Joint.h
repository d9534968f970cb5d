#pragma once
// A constraint between a body and another body or the world: fixed, hinge, or
// a character joint (twist about the axis, swing about the other two) for ragdolls.

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

#include <memory>

class btGeneric6DofSpring2Constraint;
class btJointFeedback;

namespace zup {

class RigidBody;
namespace detail { struct WorldImpl; }

enum class JointKind { Fixed, Hinge, Character };

/// Where the joint sits and how it is turned, in the first body's local frame.
struct JointFrame {
    Vector3 anchor;
    /// Hinge axis, or the twist axis of a character joint.
    Vector3 axis{1, 0, 0};
    /// The first swing axis of a character joint.
    Vector3 swingAxis{0, 1, 0};
};

/// Whether the two joined bodies still collide with each other.
enum class JointCollision { Disabled, Enabled };

class Joint {
public:
    /// Joins body to connected (or to its current place in the world when connected is null),
    /// as they are posed now.
    Joint(JointKind kind, RigidBody& body, RigidBody* connected, const JointFrame& frame,
          JointCollision collision = JointCollision::Disabled);
    ~Joint();
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    /// @name Limits (degrees)
    ///@{
    /// Hinge rotation range about the axis; min above max is logged and ignored.
    void setHingeLimits(float minDeg, float maxDeg);
    void clearHingeLimits();
    /// Hinge motor driving toward targetVelocity (degrees per second) with at most force.
    void setHingeMotor(float targetVelocityDeg, float force);
    void clearHingeMotor();
    /// Character joint twist range about the axis.
    void setTwistLimits(float lowDeg, float highDeg);
    /// Character joint swing about the swing axis and about the third axis (each 0..89).
    void setSwingLimits(float swing1Deg, float swing2Deg);
    ///@}

    /// @name Projection and preprocessing
    ///@{
    /// After each step a body whose anchor drifted more than distance metres from the other
    /// side's is moved back onto it (its rotation and velocity are kept). Off by default.
    void setProjection(bool on, float distance = 0.1f);
    bool projection() const { return projection_; }
    float projectionDistance() const { return projectionDistance_; }
    /// On (the default): limits are corrected stiffly within a step. Off: softly over a few
    /// steps, which keeps long chains steady when not every limit can hold at once.
    void setPreprocessing(bool on);
    bool preprocessing() const { return preprocessing_; }
    ///@}

    /// @name Breaking
    ///@{
    /// The joint breaks when a step needs more than this force (infinite by default).
    void setBreakForce(float force);
    float breakForce() const { return breakForce_; }
    bool isBroken() const { return broken_; }
    /// Force the joint applied on its body in the last step.
    Vector3 currentForce() const;
    ///@}

    JointKind kind() const { return kind_; }
    /// Null once the body was destroyed (the joint is then broken).
    RigidBody* body() const { return body_; }
    RigidBody* connectedBody() const { return connected_; }
    void setUserData(void* data) { userData_ = data; }
    void* userData() const { return userData_; }

private:
    friend struct detail::WorldImpl;
    friend class RigidBody;

    void updateBreakThreshold(float dt);
    /// The projection after a step.
    void project();
    void markBroken();
    void forgetBody(const RigidBody* body);
    /// Re-expresses the frames after a body's centre of mass moved.
    void refreshFrames();

    JointKind kind_;
    RigidBody* body_;
    RigidBody* connected_;
    JointCollision collision_;
    float breakForce_;
    bool broken_ = false;
    bool projection_ = false;
    float projectionDistance_ = 0.1f;
    bool preprocessing_ = true;
    PhysicsPose frameOnBody_;   // relative to the body's origin
    PhysicsPose frameOnOther_;  // relative to the connected body's origin, or the world
    void* userData_ = nullptr;
    std::unique_ptr<btJointFeedback> feedback_;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
};

}  // namespace zup
