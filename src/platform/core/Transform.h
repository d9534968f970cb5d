#pragma once
// Position, rotation and scale of an object in its parent's frame, with the
// world pose derived on demand (cached until something above changes).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

enum class Space { World, Self };

class Transform final : public Component {
public:
    /// @name Local pose
    ///@{
    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    /// Degrees, each in 0..360.
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(const Vector3& degrees);
    void setLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    ///@}

    /// @name World pose
    ///@{
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& degrees);
    void setPositionAndRotation(const Vector3& p, const Quaternion& q);
    /// World scale as the product of scales along the chain (approximate under skew).
    Vector3 lossyScale() const;
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the object so that forward points along `direction`.
    void setForward(const Vector3& direction);
    void setUp(const Vector3& direction);
    void setRight(const Vector3& direction);
    ///@}

    /// @name Conversions
    ///@{
    Vector3 transformPoint(const Vector3& p) const;
    Vector3 transformDirection(const Vector3& d) const;  // rotation only
    Vector3 transformVector(const Vector3& v) const;     // rotation and scale
    Vector3 inverseTransformPoint(const Vector3& p) const;
    Vector3 inverseTransformDirection(const Vector3& d) const;
    Vector3 inverseTransformVector(const Vector3& v) const;
    ///@}

    /// @name Moving
    ///@{
    void translate(const Vector3& delta, Space relativeTo = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void lookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void lookAt(const Transform& target, const Vector3& worldUp = Vector3::up());
    ///@}

    /// @name Hierarchy
    ///@{
    Transform* parent() const { return parent_; }
    Transform& root();
    /// Reparents; with worldPositionStays the world pose is kept, otherwise
    /// the local pose. Refuses cycles and template/live mixes (returns false).
    bool setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* getChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    int getSiblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    /// A descendant by name or by a path of names ("Roda/Depan"), inactive ones included.
    Transform* find(const std::string& path) const;
    /// A descendant at any depth by exact name, depth-first.
    Transform* findDeep(const std::string& name) const;
    bool isChildOf(const Transform& ancestor) const;
    void detachChildren();
    ///@}

    /// Set whenever the pose changes; cleared by whoever reads it.
    bool hasChanged() const { return hasChanged_; }
    void setHasChanged(bool value) { hasChanged_ = value; }
    /// Grows each time the world pose of this transform changes.
    uint64_t worldVersion() const;

private:
    friend class GameObject;
    friend class World;
    Transform() = default;
    Transform(const Transform& other);
    void markDirty();
    void refresh() const;

    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_ = Matrix4x4::identity();
    mutable Quaternion worldRotation_ = Quaternion::identity();
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 0;
    bool hasChanged_ = true;
};

}  // namespace zup
