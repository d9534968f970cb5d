#pragma once
// Base of the joint components: joins this object's Rigidbody to a connected one
// (or to the world) once both exist, at an anchor and axis in this object's frame.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Joint.h"

#include <limits>
#include <memory>

namespace zup {

class Rigidbody;

class JointComponent : public Component {
public:
    ~JointComponent() override;

    /// @name Settings (read when the joint is made; change them before start)
    ///@{
    void setConnectedBody(Rigidbody* body) { connected_ = body; }
    Rigidbody* connectedBody() const { return connected_.get(); }
    void setAnchor(const Vector3& anchor) { frame_.anchor = anchor; }
    Vector3 anchor() const { return frame_.anchor; }
    void setAxis(const Vector3& axis) { frame_.axis = axis; }
    Vector3 axis() const { return frame_.axis; }
    void setEnableCollision(bool enable) { collision_ = enable ? JointCollision::Enabled : JointCollision::Disabled; }
    bool enableCollision() const { return collision_ == JointCollision::Enabled; }
    /// Takes effect at once.
    void setBreakForce(float force);
    float breakForce() const { return breakForce_; }
    ///@}

    /// The joint, made on first use from this object's Rigidbody; null without one.
    Joint* joint();

    void start() override;

protected:
    explicit JointComponent(JointKind kind) : kind_(kind) {}
    /// Copies the settings, not the joint.
    JointComponent(const JointComponent& other);
    /// Limits and motors of the subclass, applied once the joint exists.
    virtual void configure(Joint& joint) const {}
    /// The joint if already made.
    Joint* existingJoint() const { return joint_.get(); }
    JointFrame frame_;

private:
    friend class Physics;

    JointKind kind_;
    Ref<Rigidbody> connected_;
    JointCollision collision_ = JointCollision::Disabled;
    float breakForce_ = std::numeric_limits<float>::infinity();
    std::unique_ptr<Joint> joint_;
};

class FixedJoint final : public JointComponent {
public:
    FixedJoint() : JointComponent(JointKind::Fixed) {}
};

class HingeJoint final : public JointComponent {
public:
    HingeJoint() : JointComponent(JointKind::Hinge) {}

    /// Degrees about the axis.
    void setLimits(float minDeg, float maxDeg);
    void clearLimits();
    /// Degrees per second with at most force.
    void setMotor(float targetVelocityDeg, float force);
    void clearMotor();

protected:
    void configure(Joint& joint) const override;

private:
    bool useLimits_ = false;
    float min_ = 0, max_ = 0;
    bool useMotor_ = false;
    float motorVelocity_ = 0, motorForce_ = 0;
};

class CharacterJoint final : public JointComponent {
public:
    CharacterJoint() : JointComponent(JointKind::Character) {}

    void setSwingAxis(const Vector3& axis) { frame_.swingAxis = axis; }
    Vector3 swingAxis() const { return frame_.swingAxis; }
    /// Degrees; defaults -20 and 70.
    void setTwistLimits(float lowDeg, float highDeg);
    /// Degrees, 0..89; defaults 40 and 40.
    void setSwingLimits(float swing1Deg, float swing2Deg);
    /// Projection (off by default): after each step a body pulled more than the projection
    /// distance from its anchor is put back on it, so a limb never flies off.
    void setEnableProjection(bool on);
    bool enableProjection() const { return projection_; }
    void setProjectionDistance(float metres);
    float projectionDistance() const { return projectionDistance_; }
    /// Preprocessing (on by default) lets the solver stiffen a joint that meets its limit;
    /// off keeps the limit soft, steadier for chains that cannot all be satisfied at once.
    void setEnablePreprocessing(bool on);
    bool enablePreprocessing() const { return preprocessing_; }

protected:
    void configure(Joint& joint) const override;

private:
    float lowTwist_ = -20, highTwist_ = 70, swing1_ = 40, swing2_ = 40;
    bool projection_ = false, preprocessing_ = true;
    float projectionDistance_ = 0.1f;
};

}  // namespace zup
