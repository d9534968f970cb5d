/*
 * Lets the player push a bike on foot: Mulai takes the single push slot, update turns and moves
 * the bike each frame, and Lepas gives the slot back. Aktif is shared by all bikes, so only one
 * can be pushed at a time. During the push the walker component is disabled and its character is
 * placed from the bike's pose, so the bike leads and the character follows.
 */
#include "game/mount/TuntunMotor.h"

#include <algorithm>
#include <cmath>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/MotorEngineCondition.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/RiderSystem.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/onfoot/OnFootWalker.h"

namespace zup::game {
namespace {

constexpr float kRad = 3.14159265358979f / 180.0f;

// Shortest signed turn in degrees, from -180 to 180. From 350 to 10 the raw difference is -340,
// which becomes +20, so the bike turns through north instead of almost all the way round.
float selisihSudut(float dari, float ke) {
    float d = std::fmod(ke - dari, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

OnFootWalker* pejalan() {
    RiderSystem* rs = RiderSystem::Instance.get();
    GameObject* w = rs ? rs->activePlayerInstance.get() : nullptr;
    return w ? w->getComponent<OnFootWalker>() : nullptr;
}

}  // namespace

Vector3 TuntunMotor::InputTuntun() const {
    // The test input replaces the stick. Direction and strength are separate: direction (3, 0, 4)
    // at strength 0.5 gives (0.3, 0, 0.4). A tiny or non-finite direction gives no movement.
    if (pakaiInputTes) {
        const Vector3 h{arahTes.x, 0, arahTes.z};
        const float len = h.magnitude();
        if (!std::isfinite(len) || len < 0.001f) return {};
        const float besar = std::isfinite(besarTes) ? std::clamp(besarTes, 0.0f, 1.0f) : 0.0f;
        return h / len * besar;
    }
    const OnFootWalker* w = pejalan();
    if (!w) return {};
    const Vector2 in = w->moveInput();
    Vector3 fwd = Vector3::forward();
    if (const Transform* cam = w->camera.get()) {
        fwd = cam->forward();
        fwd.y = 0;
        // A camera looking straight up or down has almost no horizontal part to normalise, so
        // world forward is used instead.
        fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
    }
    const Vector3 right{fwd.z, 0, -fwd.x};
    return right * in.x + fwd * in.y;
}

bool TuntunMotor::Mulai() {
    if (!FITUR_AKTIF) return false;
    // Refused while another bike holds the slot. Calling it again on the bike already being pushed
    // succeeds and rereads its heading.
    if (TuntunMotor* lain = Aktif.get(); lain && lain != this) return false;
    Aktif = this;
    yaw = transform().eulerAngles().y;
    if (OnFootWalker* w = pejalan()) w->setEnabled(false);
    const auto* hub = getComponent<BikeInteraction>();
    Log::info("[TuntunMotor] MULAI " + (hub ? hub->IdMotor() : gameObject().name()));
    return true;
}

void TuntunMotor::Lepas() {
    pakaiInputTes = false;
    besarTes = 0;
    gas = false;
    // The test input and throttle above are reset even on an idle bike. The walker and engine
    // sound are touched only by the bike that holds the slot.
    if (!aktif()) return;
    Aktif = nullptr;
    if (OnFootWalker* w = pejalan()) w->setEnabled(true);
    if (auto* mesin = gameObject().getComponentInChildren<AdvancedEngineAudio>(true)) mesin->LepasNetworkOverride();
    Log::info("[TuntunMotor] LEPAS");
}

void TuntunMotor::putarMesin(float) {
    auto* mesin = gameObject().getComponentInChildren<AdvancedEngineAudio>(true);
    if (!mesin) return;
    const auto* kondisi = gameObject().getComponentInChildren<MotorEngineCondition>(true);
    // A badly blown engine idles high and rough.
    const bool jebol = kondisi && kondisi->blown() && MotorEngineCondition::JEBOL_PARAH;
    const float idle = jebol ? rpmIdleJebol : rpmIdle;
    // With the throttle on, the idle value plays no part, blown engine or not.
    mesin->SetNetworkOverride(gas ? rpmGas : idle, gas ? 1.0f : 0.0f, 0);
}

void TuntunMotor::update() {
    if (!aktif()) return;
    const float dt = Time::deltaTime();
    const Vector3 in = InputTuntun();
    // Capped at 1, so a diagonal input of (1, 1), length about 1.41, is no faster than a straight
    // one.
    const float besar = std::min(1.0f, in.magnitude());
    // Also called with 0 while standing still, so the listener hears from every frame of the push.
    if (misiTuntun) misiTuntun(besar > 0.001f ? kecepatan * besar * dt : 0.0f);
    if (besar > 0.001f) {
        const float mau = std::atan2(in.x, in.z) / kRad;
        const float beda = selisihSudut(yaw, mau);
        const float langkah = putarPerDetik * dt;
        // The turn per frame is limited. At 90 degrees per second and a 0.02 s frame, a 40 degree
        // difference closes by 1.8. Movement follows this heading rather than the stick, so the
        // bike rounds a corner in an arc.
        yaw += std::clamp(beda, -langkah, langkah);
        const Quaternion rot = Quaternion::euler(0, yaw, 0);
        Vector3 p = transform().position() + rot * Vector3::forward() * (kecepatan * besar * dt);
        if (auto* c = gameObject().getComponentInChildren<RodalajuBikeController>(true)) {
            c->TeleportTo(p, rot);
        } else {
            transform().setPositionAndRotation(p, rot);
        }
        if (auto* hub = getComponent<BikeInteraction>()) hub->ForceResetToGround();
    }
    // The walking character holds the handlebar on the bike's left.
    if (OnFootWalker* w = pejalan()) {
        const Quaternion rot = Quaternion::euler(0, yaw, 0);
        // The offset turns with the bike: at yaw 0 it is 0.55 to the left and 0.35 ahead. The
        // character keeps its own height, and is placed on frames without movement too.
        Vector3 at = transform().position() + rot * Vector3{-0.55f, 0, 0.35f};
        at.y = w->transform().position().y;
        w->transform().setPositionAndRotation(at, rot);
    }
    putarMesin(dt);
}

}  // namespace zup::game
