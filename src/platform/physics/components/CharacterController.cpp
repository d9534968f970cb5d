/*
 * Moves a capsule through the world with shape casts instead of simulated forces. move lifts it by
 * the step height, slides it across, then lowers it again, using slide for the last two phases and
 * sweep for each cast. Whether the downward phase met walkable ground is remembered and decides if
 * the next move may step up.
 */
#include "platform/physics/components/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/physics/components/Physics.h"

namespace zup {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

// Casts the capsule and reports the distance from the given position, 0 for a surface already
// touched. With height 1.8 and radius 0.3 the end spheres sit 0.6 above and below the centre.
bool CharacterController::sweep(const Vector3& at, const Vector3& dir, float dist, float& hitDist, Vector3& normal) const {
    const float half = std::max(0.0f, height * 0.5f - radius);
    const Vector3 c = at + center;
    const Vector3 a = c - Vector3::up() * half, b = c + Vector3::up() * half;
    // The sweep starts a little back so surfaces it already touches still count.
    const float back = skinWidth;
    auto hit = Physics::capsuleCast(a - dir * back, b - dir * back, std::max(0.01f, radius - skinWidth * 0.5f), dir,
                                    dist + back, layerMask, QueryTriggerInteraction::Ignore);
    if (!hit) return false;
    hitDist = std::max(0.0f, hit->distance - back);
    normal = hit->normal;
    return true;
}

// Advances to each obstacle and redirects the remainder along its surface, at most four times;
// motion still left after that is dropped.
Vector3 CharacterController::slide(const Vector3& from, const Vector3& motion, int& flags, bool vertical) const {
    Vector3 pos = from, left = motion;
    const float walkable = std::cos(slopeLimit * kDegToRad);
    for (int i = 0; i < 4; ++i) {
        const float len = left.magnitude();
        if (len < 1e-6f) break;
        const Vector3 dir = left / len;
        float d = 0;
        Vector3 n;
        // Looking one skin width further than the motion finds surfaces the capsule would
        // otherwise end up too close to.
        if (!sweep(pos, dir, len + skinWidth, d, n)) {
            pos += left;
            break;
        }
        const float go = std::max(0.0f, d - skinWidth);
        pos += dir * go;
        // At a 45 degree limit the threshold is about 0.707. Steeper slopes count as sides, not as
        // ground.
        if (n.y > walkable) {
            flags |= CollidedBelow;
        } else if (n.y < -0.5f) {
            flags |= CollidedAbove;
        } else {
            flags |= CollidedSides;
        }
        Vector3 rest = left - dir * go;
        rest = rest - n * Vector3::dot(rest, n);
        // Walking into a steep slope must not lift the character up it.
        if (!vertical && n.y <= walkable && rest.y > 0) rest.y = 0;
        left = rest;
    }
    return pos;
}

int CharacterController::move(const Vector3& motion) {
    Transform& t = transform();
    const Vector3 start = t.position();
    int flags = CollidedNone;
    Vector3 horiz{motion.x, 0, motion.z};
    const float up = motion.y > 0 ? motion.y : 0;
    Vector3 pos = start;
    // Up by the step, across, then down by the step and the fall.
    float d = 0;
    Vector3 n;
    // Stepping needs ground from the previous move, so an airborne character cannot climb ledges.
    const float stepUp = horiz.sqrMagnitude() > 1e-10f && grounded_ ? stepOffset : 0.0f;
    const float rise = stepUp + up;
    if (rise > 0) {
        const float free = sweep(pos, Vector3::up(), rise + skinWidth, d, n) ? std::max(0.0f, d - skinWidth) : rise;
        pos.y += free;
        if (free < rise - 1e-4f) flags |= CollidedAbove;
    }
    pos = slide(pos, horiz, flags, false);
    const float fall = stepUp + (motion.y < 0 ? -motion.y : 0);
    // Kept apart from the other flags so that only contacts from the downward phase can ground the
    // character. A move with no step and no downward motion leaves it ungrounded.
    int down = CollidedNone;
    if (fall > 0) {
        pos = slide(pos, Vector3{0, -fall, 0}, down, true);
    }
    flags |= down;
    grounded_ = (down & CollidedBelow) != 0;
    // A step that found no ground under it is undone: the character walks off the edge instead.
    if (stepUp > 0 && !grounded_ && motion.y >= 0) pos.y = std::min(pos.y, start.y + up);
    t.setPosition(pos);
    const float dt = Time::deltaTime();
    // Taken from the distance really covered, so walking against a wall reads as little or no
    // speed.
    velocity_ = dt > 0 ? (pos - start) / dt : Vector3{};
    return flags;
}

// Clearing the velocity keeps the jump from showing as speed; the grounded state stays as the last
// move left it.
void CharacterController::teleport(const Vector3& position) {
    transform().setPosition(position);
    velocity_ = {};
}

}  // namespace zup
