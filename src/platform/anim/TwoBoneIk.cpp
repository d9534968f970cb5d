/*
 * Poses a three-joint limb in closed form, with no iteration. The law of cosines gives the middle
 * joint's present and wanted angles, and the joint turns by their difference. The root then swings
 * the limb at the target and rolls it toward the hint. Swing and roll read positions back from the
 * transforms, so the order bend, swing, roll matters.
 */
#include "platform/anim/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace zup {

// Law of cosines: a = 5, b = 3, c = 4 gives (9 + 16 - 25) / 24 = 0, so 90 degrees. The clamp keeps
// rounding from handing acos a value outside its range, which would yield NaN.
float TwoBoneIk::cornerAngle(float a, float b, float c) {
    if (b <= 0 || c <= 0) return 0;
    const float cosA = Mathf::clamp((b * b + c * c - a * a) / (2 * b * c), -1.0f, 1.0f);
    return std::acos(cosA) * Mathf::Rad2Deg;
}

bool TwoBoneIk::solve(Transform& root, Transform& mid, Transform& tip, const TwoBoneIkGoal& goal) {
    if (!mid.isChildOf(root) || !tip.isChildOf(mid)) return false;
    const float posW = Mathf::clamp01(goal.positionWeight);
    const float rotW = Mathf::clamp01(goal.rotationWeight);
    const float hintW = Mathf::clamp01(goal.hintWeight);
    const Vector3 a = root.position();
    const Vector3 b = mid.position();
    const Vector3 c = tip.position();
    const float ab = (b - a).magnitude();
    const float bc = (c - b).magnitude();
    if (ab < 1e-6f || bc < 1e-6f) return false;

    if (posW > 0) {
        // Position weight moves the goal instead of blending rotations: at 0.5 the tip aims
        // halfway between where it is and the target.
        const Vector3 t = Vector3::lerp(c, goal.targetPosition, posW);
        const float ac = (c - a).magnitude();
        // Keep a hair inside full reach so the bend axis stays defined.
        const float at = Mathf::clamp((t - a).magnitude(), std::abs(ab - bc) + 1e-5f, ab + bc - 1e-5f);

        // Bend axis: the limb's own plane, or the hint's, or any perpendicular.
        Vector3 axis = Vector3::cross(b - a, c - b);
        // A straight limb has no plane of its own, so its cross product vanishes. Up and right are
        // tried in turn because a limb cannot be parallel to both.
        if (axis.sqrMagnitude() < 1e-10f && hintW > 0) axis = Vector3::cross(goal.hintPosition - a, t - a);
        if (axis.sqrMagnitude() < 1e-10f) axis = Vector3::cross(b - a, Vector3::up());
        if (axis.sqrMagnitude() < 1e-10f) axis = Vector3::cross(b - a, Vector3::right());
        axis = axis.normalized();

        // With two bones of length 1, bringing the tip from distance 1.414 to 1 takes the angle
        // from 90 to 60 degrees, a turn of +30.
        const float oldBend = cornerAngle(ac, ab, bc);
        const float newBend = cornerAngle(at, ab, bc);
        // A positive turn about ab x bc closes the inner angle at the middle joint.
        mid.setRotation(Quaternion::angleAxis(oldBend - newBend, axis) * mid.rotation());

        const Vector3 c2 = tip.position();
        root.setRotation(Quaternion::fromToRotation(c2 - a, t - a) * root.rotation());

        if (hintW > 0) {
            const Vector3 acDir = (tip.position() - a).normalized();
            // Both directions are flattened against the root-to-tip line so that the roll turns
            // about that line. One that flattens to nearly nothing gives no direction, and the
            // roll is skipped.
            const Vector3 toMid = Vector3::projectOnPlane(mid.position() - a, acDir);
            const Vector3 toHint = Vector3::projectOnPlane(goal.hintPosition - a, acDir);
            if (toMid.sqrMagnitude() > 1e-10f && toHint.sqrMagnitude() > 1e-10f) {
                const Quaternion roll = Quaternion::fromToRotation(toMid, toHint);
                root.setRotation(Quaternion::slerp(Quaternion::identity(), roll, hintW) * root.rotation());
            }
        }
    }
    // Set last, since turning the root and middle joints carries the tip's rotation along.
    if (rotW > 0) tip.setRotation(Quaternion::slerp(tip.rotation(), goal.targetRotation, rotW));
    return true;
}

}  // namespace zup
