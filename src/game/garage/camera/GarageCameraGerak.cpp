// How the garage camera moves towards each frame's target pose: the orbit rig
// (pivot, yaw, pitch and distance eased apart, so a new target swings the
// camera around the subject) or the direct approach, and the small pose tools
// the framings share.
#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"

namespace zup::game {
namespace {

// Turns a target pose into camera movement, with gerak in charge of each step. It first applies
// any pending turn as a jump, then chooses a pivot and eases towards the target through GerakRig,
// or through gerakLangsung when there is no rig to use. The rig keeps its pivot, angles, distance
// and velocities between frames, and starts again from the real camera when those no longer match
// it. KelilingMotor turns a target pose around the bike and publishes porosPutar, the pivot that
// gerak prefers.
float derajat(float rad) { return rad * 57.29577951308232f; }
float radian(float deg) { return deg * 0.017453292519943295f; }

float wrap(float d) {
    float w = d - 360.0f * std::floor(d / 360.0f);
    w = std::clamp(w, 0.0f, 360.0f);
    return w > 180.0f ? w - 360.0f : w;
}

float yawArah(const Vector3& v) { return derajat(std::atan2(v.x, v.z)); }
float elevasi(const Vector3& v) {
    const float l = v.magnitude();
    return l <= 0 ? 0 : derajat(std::asin(std::clamp(v.y / l, -1.0f, 1.0f)));
}

// Serves both as no speed limit for the damping and as the distance when no wall is hit.
constexpr float kTanpaBatas = std::numeric_limits<float>::infinity();

// Turns a point about the world's up axis around a centre.
Vector3 putarSekitar(const Vector3& p, const Vector3& pusat, float derajatPutar) {
    return pusat + Quaternion::angleAxis(derajatPutar, Vector3::up()) * (p - pusat);
}

}  // namespace

float GarageCamera::YawDari(const Transform& t) {
    const Vector3 f = t.forward();
    // A nearly vertical direction has no usable heading and reports 0.
    if (f.x * f.x + f.z * f.z < 1e-8f) return 0;
    return yawArah(f);
}

Quaternion GarageCamera::BuangRoll(const Quaternion& q) {
    const Vector3 f = q * Vector3::forward();
    Vector3 petunjuk = Vector3::up();
    // Within about 6 degrees of vertical, world up no longer fixes the roll, so the rotation's own
    // up, flattened, serves as the hint. If that vanishes too, q is returned as it is.
    if (f.y < -0.995f || f.y > 0.995f) {
        Vector3 atas = q * Vector3::up();
        atas.y = 0;
        if (atas.sqrMagnitude() < 0.000001f) return q;
        petunjuk = atas.normalized();
    }
    return Quaternion::lookRotation(f, petunjuk);
}

Vector3 GarageCamera::PorosCadangan(const Transform& motor, const Vector3& posisi, const Quaternion& rotasi) {
    const Vector3 f = rotasi * Vector3::forward();
    const Vector3 atas = motor.position() + Vector3::up() * 0.5f;
    // Picks the point on the view line closest to a spot 0.5 above the bike's origin, but at least
    // 0.5 ahead, so the pivot never falls behind the camera.
    return posisi + f * std::max(Vector3::dot(f, atas - posisi), 0.5f);
}

float GarageCamera::JarakBebasTembok(const Vector3& dari, const Vector3& arah, float jauh, const Transform* motor) {
    const uint32_t semuaKecuali2 = ~(1u << 2);
    // Layer 2 and triggers do not count as walls. The distance is in world units as long as arah
    // has unit length.
    const int n = Physics::raycastAll(Ray{dari, arah}, bufHit, jauh, semuaKecuali2, QueryTriggerInteraction::Ignore);
    float terdekat = kTanpaBatas;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = bufHit[i];
        if (motor && h.collider) {
            auto* pemilik = static_cast<Component*>(h.collider->userData());
            const Transform* t = pemilik ? &pemilik->transform() : nullptr;
            // The bike's own colliders lie on the ray, which starts inside or near it, and would
            // otherwise be taken for walls. A collider without an owner still counts.
            if (t && (t == motor || t->isChildOf(*motor))) continue;
        }
        // Taking the minimum avoids relying on the order of the hits.
        terdekat = std::min(terdekat, h.distance);
    }
    return terdekat;
}

void GarageCamera::KelilingMotor(Vector3& posisi, Quaternion& rotasi) {
    const bool lobi = currentTarget.get() == defaultView.get();
    const float a = (fokusDariSudutPutar || lobi) ? yawLobi : yawFokus;
    MotorModManager* motor = MotorLobi();
    // A pending turn continues even at angle 0, because gerak needs the pivot set below; the pose
    // then stays unchanged.
    if ((a == 0 && putarTertunda == 0) || !motor) return;
    const Transform& b = motor->transform();
    const Vector3 C = (adaKotakLobi && motorLobi.get() == motor) ? b.transformPoint(lobiPusatLokal) : b.position();
    const Vector3 f = rotasi * Vector3::forward();
    // The pivot lies on the view line at the bike's depth rather than at the bike's centre, so
    // turning keeps the view aimed at the same pivot.
    const Vector3 P = posisi + f * std::max(Vector3::dot(f, C - posisi), 0.3f);
    porosPutar = P;
    adaPorosPutar = true;
    if (std::fabs(a) < 0.01f) return;
    Vector3 v = Quaternion::angleAxis(a, Vector3::up()) * (posisi - P);
    const float r = v.magnitude();
    if (r > 0.01f) {
        // The wall distance is cached per angle and target, and renewed when either changes.
        if (a != yawTembokBebas || currentTarget.get() != targetTembokBebas.get()) {
            yawTembokBebas = a;
            targetTembokBebas = currentTarget;
            jarakTembokBebas = JarakBebasTembok(P, v / r, r + jarakDariTembok, &b);
        }
        const float batas = jarakTembokBebas - jarakDariTembok;
        // With r = 4, a wall at 3.2 and a margin of 0.2, the arm is shortened to 3 while its
        // direction stays.
        if (r > batas) v = v * (std::max(batas, 0.3f) / r);
    }
    posisi = P + v;
    rotasi = Quaternion::angleAxis(a, Vector3::up()) * rotasi;
}

bool GarageCamera::GerakRig(const Vector3& posisi, const Quaternion& rotasi, const Vector3& poros) {
    const Vector3 v = posisi - poros;
    const float d = v.magnitude();
    // This close to the pivot the direction is meaningless; dropping the rig makes gerak use the
    // direct approach.
    if (d < 0.05f) {
        rigAda = false;
        return false;
    }
    const float dt = std::min(Time::unscaledDeltaTime(), 0.1f);
    Transform& kam = transform();
    const long long frame = Time::frameCount();
    // The rig is rebuilt from the actual camera after a gap of more than two frames, or when
    // something else moved the camera by over 0.01. Easing from stale values would make it jump.
    if (!rigAda || frame - rigFrame > 2 || (kam.position() - rigPosTulis).sqrMagnitude() > 0.0001f) {
        Vector3 c = kam.position() - poros;
        if (c.magnitude() < 0.05f) c = v;
        rigPoros = poros;
        rigJarak = c.magnitude();
        rigYaw = yawArah(c);
        rigPitch = elevasi(c);
        // Stores how the camera's rotation differs from looking straight at the pivot, so
        // off-centre framing survives the orbit.
        rigOff = Quaternion::inverse(Quaternion::lookRotation(-c)) * kam.rotation();
        rigVelPoros = Vector3{};
        rigVelYaw = rigVelPitch = rigVelJarak = 0;
        rigAda = true;
    }
    rigFrame = frame;
    const float tujuYaw = yawArah(v);
    const float tujuPitch = std::clamp(elevasi(v), -80.0f, 85.0f);
    const Quaternion tujuOff = Quaternion::inverse(Quaternion::lookRotation(-v)) * rotasi;
    const float T = std::max(waktuMeluncur, 0.05f);
    float T2 = T;
    // Shortly after free input, pitch and distance follow faster, while pivot and yaw keep the
    // normal time.
    if (Time::unscaledTime() < inputBebasSampai) T2 = std::min(T, std::max(waktuNyusulBebas, 0.03f));
    rigPoros = Vector3::smoothDamp(rigPoros, poros, rigVelPoros, T, kTanpaBatas, dt);
    // Aims at the nearest equivalent angle: from 170 towards -170 the target is 190, a step of 20
    // instead of 340.
    rigYaw = Mathf::smoothDamp(rigYaw, rigYaw + wrap(tujuYaw - rigYaw), rigVelYaw, T, kTanpaBatas, dt);
    rigPitch = Mathf::smoothDamp(rigPitch, rigPitch + wrap(tujuPitch - rigPitch), rigVelPitch, T2, kTanpaBatas, dt);
    rigJarak = Mathf::smoothDamp(rigJarak, d, rigVelJarak, T2, kTanpaBatas, dt);
    rigOff = Quaternion::slerp(rigOff, tujuOff, 1.0f - std::exp(-3.0f * dt / T));
    const float y = radian(rigYaw), p = radian(rigPitch);
    const Vector3 pos =
        rigPoros + Vector3{std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)} * rigJarak;
    Quaternion rot = (pos - rigPoros).sqrMagnitude() < 0.000001f ? rotasi * rigOff
                                                                  : Quaternion::lookRotation(rigPoros - pos) * rigOff;
    rot = BuangRoll(rot);
    kam.setPositionAndRotation(pos, rot);
    // The next call compares the camera with this position to notice movement from elsewhere.
    rigPosTulis = pos;
    return true;
}

void GarageCamera::gerakLangsung(const Vector3& posisi, const Quaternion& rotasi) {
    Transform& kam = transform();
    const Quaternion q = kam.rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. A pose
    // already reached is not written again.
    const float dot = std::fabs(q.x * rotasi.x + q.y * rotasi.y + q.z * rotasi.z + q.w * rotasi.w);
    if ((kam.position() - posisi).sqrMagnitude() < 0.00000001f && dot > 0.9999999f) return;
    // With a smoothSpeed of 8 and a step of 0.05 seconds, this covers about 33 percent of the
    // remaining way.
    const float k = std::clamp(1.0f - std::exp(-smoothSpeed * std::min(Time::unscaledDeltaTime(), 0.1f)), 0.0f, 1.0f);
    kam.setPositionAndRotation(Vector3::lerp(kam.position(), posisi, k), Quaternion::slerp(q, rotasi, k));
}

void GarageCamera::gerak(Vector3 posisi, Quaternion rotasi) {
    MotorModManager* motor = MotorLobi();
    const bool adaMotor = kameraModifKebut && motor;
    const bool segar = rigAda && Time::frameCount() - rigFrame < 3;
    Transform& kam = transform();
    if (putarTertunda != 0) {
        // For a live rig the turn goes into its state, velocity included, and not into the
        // transform, which must still match rigPosTulis or GerakRig would rebuild the rig.
        if (adaMotor && segar) {
            const Vector3 pusat = adaPorosPutar ? porosPutar : rigPoros;
            rigPoros = putarSekitar(rigPoros, pusat, putarTertunda);
            rigVelPoros = Quaternion::angleAxis(putarTertunda, Vector3::up()) * rigVelPoros;
            rigYaw += putarTertunda;
        } else if (adaPorosPutar) {
            kam.setPositionAndRotation(putarSekitar(kam.position(), porosPutar, putarTertunda),
                                       Quaternion::angleAxis(putarTertunda, Vector3::up()) * kam.rotation());
        }
        // Cleared even if no pivot was available, so the turn is not applied later.
        putarTertunda = 0;
    }
    if (adaMotor) {
        const Vector3 poros = adaPorosPutar ? porosPutar : PorosCadangan(motor->transform(), posisi, rotasi);
        if (kameraBebas && putarKameraBukanMotor) TerapkanBebas(posisi, rotasi, poros, &motor->transform());
        // When the rig declines, the same target is approached directly.
        if (GerakRig(posisi, rotasi, poros)) return;
    }
    gerakLangsung(posisi, rotasi);
}

}  // namespace zup::game
