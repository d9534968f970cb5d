/*
 * Carries the owner's walking pace to the other copies of a character and plays it there. The
 * owner's side writes one number per stream update and the reading side stores it in netSpeed. On
 * remote copies, update() then eases smoothSpeed toward that value and hands it to the Animator.
 * The component lookups are repeated through cari() until they succeed, because the walker can
 * arrive after the view.
 */
#include "game/netsync/WalkerNetworkSync.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/online/PenjagaRPC.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/onfoot/OnFootWalker.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

void WalkerNetworkSync::awake() {
    cari();
    binding_.refresh(gameObject(), this);
}

void WalkerNetworkSync::start() {
    cari();
    binding_.refresh(gameObject(), this);
}

void WalkerNetworkSync::cari() {
    if (!walker_) walker_ = getComponent<OnFootWalker>();
    // The figure's animator sits under the character's root.
    if (!animator_) animator_ = getComponentInChildren<Animator>(true);
}

void WalkerNetworkSync::onDestroy() { binding_.release(this); }

void WalkerNetworkSync::onWriteStream(NetStreamWriter& w) {
    // The riding system gives the owner's character its walker after the view is made.
    if (!walker_) walker_ = getComponent<OnFootWalker>();
    const OnFootWalker* k = walker_.get();
    // A share of top speed: 3 of 4 gives 0.75, and anything faster than the top speed sends 1. A
    // missing walker or a zero speed sends 0, which also avoids the division.
    const float pace = k && k->speed > 0 ? std::min(1.0f, k->currentSpeed() / k->speed) : 0.0f;
    w.sendNext(pace);
}

void WalkerNetworkSync::onReadStream(NetStreamReader& s) {
    Kelotok::StreamRecord rec(s);
    const float pace = rec.number();
    if (!rec.ok() || !std::isfinite(pace) || pace < 0 || pace > 1.5f) {
        PenjagaRPC::StreamRusak(binding_.view(), "WalkerNetworkSync");
        return;
    }
    netSpeed = pace;
}

void WalkerNetworkSync::update() {
    binding_.refresh(gameObject(), this);
    if (!binding_.remote()) return;
    Terapkan(Time::deltaTime());
}

void WalkerNetworkSync::Terapkan(float dt) {
    cari();
    smoothSpeed = Mathf::smoothDamp(smoothSpeed, netSpeed, vSpeed, WAKTU_SPEED, std::numeric_limits<float>::infinity(), dt);
    // Smoothing only creeps toward zero, so the last thousandth is cut off to bring a stopped copy
    // to an exact 0.
    if (smoothSpeed < 1e-3f && netSpeed == 0) smoothSpeed = 0;
    Animator* a = animator_.get();
    if (a && a->hasParameter("Speed")) a->setFloat("Speed", smoothSpeed);
    const bool jalan = smoothSpeed >= AMBANG_JALAN;
    // From here on only a change between walking and standing passes, so the log gets one line per
    // change and not one per frame.
    if (jalan == jalan_) return;
    jalan_ = jalan;
    const BikeNetView* v = binding_.view();
    const std::string siapa = v ? v->ownerNickname() : gameObject().name();
    Log::info(TextFormat::format(Culture::invariant(), "[WalkerSync] {0} {1} (Speed {2:F2})", siapa,
                                 jalan ? "jalan" : "berhenti", smoothSpeed));
}

}  // namespace zup::game
