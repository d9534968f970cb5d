/*
 * Moves a boat around its starting local pose with sines of time, offset by a phase from its world
 * position.
 */
#include "game/world/MapBoatBob.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace zup::game {

float MapBoatBob::FaseDi(const Vector3& p) { return std::fmod(std::fabs(0.37f * p.x + 0.11f * p.z), 10.0f); }

void MapBoatBob::start() {
    Transform& t = transform();
    p0 = t.localPosition();
    r0 = t.localRotation();
    phase = FaseDi(t.position());
}

void MapBoatBob::update() {
    // The floor avoids dividing by zero.
    const float a = (Time::time() + phase) * 2 * Mathf::PI / std::max(period, 0.1f);
    Transform& t = transform();
    t.setLocalPosition(p0 + Vector3::up() * (std::sin(a) * heave));
    // Different rates and an offset keep roll, pitch and heave from moving in step.
    t.setLocalRotation(r0 * Quaternion::euler(std::sin(0.7f * a) * roll, 0, std::sin(0.9f * a + 1) * pitch));
}

}  // namespace zup::game
