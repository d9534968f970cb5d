#pragma once
// Where a networked object stands on other players' screens. The view's
// controller streams the root's position and rotation; every copy eases its
// root toward the newest pair, and may carry the position on by the speed it
// last saw (a remote bike between updates). With a NetRigidbodyView on the
// same object the body's velocities travel in the same part, so the stream
// stays in step whether or not a copy switched that view off.

#include "game/ride/BikeNetView.h"
#include "game/ride/StreamBinding.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class NetTransformView : public Behaviour {
public:
    /// Share of the remaining way closed per second on copies.
    float positionSharpness = 12;
    float rotationSharpness = 12;
    /// Further than this from the newest position, a copy jumps there.
    float teleportDistance = 25;
    /// Copies carry the position on by the last seen speed, at most this long after an update.
    bool extrapolatePosition = false;
    float extrapolateLimit = 0.5f;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onWriteStream(NetStreamWriter& stream);
    /// A non-finite position or a rotation without length drops the update; the last pair stays.
    /// For a second after the copy was placed (loncatKe), updates far from that place are stale.
    void onReadStream(NetStreamReader& stream, const NetMessageInfo& info = {});

    bool hasTarget() const { return hasTarget_; }
    /// Where the object was made on this client.
    const Vector3& posisiAwal() const { return awal_; }
    const Vector3& targetPosition() const { return targetPos_; }
    const Quaternion& targetRotation() const { return targetRot_; }
    const Vector3& seenVelocity() const { return seenVelocity_; }
    /// A copy placed at once (a character shown where its owner got off).
    void loncatKe(const Vector3& pos, const Quaternion& rot);
    static constexpr float kLamaTahan = 1.0f, kJarakTahan = 1.5f;
    /// One copy frame: eases the root toward the target (tests call it with their own time).
    void ease(float dt);

private:
    void ikat();
    const BikeNetView* view_ = nullptr;  // compared only: the view may be gone
    int token_ = 0;
    Vector3 tahanDi_;
    float tahanSampai_ = -1;
    bool hasTarget_ = false;
    bool snapNext_ = true;
    Vector3 targetPos_;
    Quaternion targetRot_ = Quaternion::identity();
    Vector3 seenVelocity_;
    Vector3 awal_;
    float receivedAt_ = 0;
    float sinceUpdate_ = 0;
};

/// The body's velocities; written by the transform view of its object. A copy applies them only
/// while this is enabled and its body moves by physics (a remote bike turns it off).
class NetRigidbodyView : public Behaviour {
public:
    const Vector3& netVelocity() const { return velocity_; }
    const Vector3& netAngularVelocity() const { return angular_; }
    /// The owner's values, and a received pair applied when allowed.
    void tulis(NetStreamWriter& stream) const;
    void terima(const Vector3& velocity, const Vector3& angular);

private:
    Vector3 velocity_, angular_;
};

}  // namespace zup::game
