/*
 * Keeps a towed bike at a point beside its pusher. Each frame the pusher's pose, possibly delayed,
 * gives a smoothed velocity, acceleration and turn rate; from these come a steering value, a speed
 * to hold and a brake flag. The physics step then pushes the bike toward that speed, using the
 * values the last frame left behind. Setup has to run first, since it finds the body and heading
 * and silences the rider's own input until control is given back. A reason to let go is only
 * recorded here, and following goes on meanwhile.
 */
#include "game/netsync/ZupStutIkut.h"

#include <algorithm>
#include <cmath>

#include "game/ride/BikeInputProvider.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace zup::game {
namespace {

Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

// Smoothing share for one step that does not depend on frame rate: rate 6 and dt 0.02 give about
// 0.11, and two steps of 0.01 blend just as far.
float faktor(float laju, float dt) { return Mathf::clamp01(1 - std::exp(-laju * dt)); }

float sudut(const Vector3& dari, const Vector3& ke) { return Vector3::signedAngle(dari, ke, Vector3::up()); }

Vector3 putarAtas(const Vector3& v, float derajat) { return Quaternion::angleAxis(derajat, Vector3::up()) * v; }

bool ditahan(const UiButton_RDL_Pro* b) { return b && b->isActiveAndEnabled() && b->isPressed; }

}  // namespace

// Result is a level unit vector; a missing transform or one pointing almost straight up or down
// yields world forward, so callers never normalize a zero vector.
Vector3 ZupStutIkut::Arah(const Transform* t) {
    if (!t) return Vector3::forward();
    const Vector3 f = datar(t->forward());
    return f.sqrMagnitude() < 1e-6f ? Vector3::forward() : f.normalized();
}

void ZupStutIkut::Siapkan(RodalajuBikeController* b, Transform* root, Transform* arah, float kanan, float maju,
                          float tebak, float tunda) {
    bike = b;
    pendorong = root;
    pendorongArah = arah;
    offKanan = kanan;
    offMaju = maju;
    tebakMaju = tebak;
    tundaTes = tunda;
    rb_ = nullptr;
    arah_ = nullptr;
    if (b) {
        rb_ = b->bikeReferences.BikeRb.get();
        if (!rb_) rb_ = b->getComponent<RideBody>();
        arah_ = b->bikeReferences.Rotator.get();
    }
    if (!arah_) arah_ = &transform();
    prov_ = nullptr;
    for (BikeInputProvider* p : findObjectsOfType<BikeInputProvider>(true))
        if (b && p->controller.get() == b) {
            prov_ = p;
            break;
        }
    // The flag is set only when the provider was on, so LepasKontrol does not switch on one that
    // somebody else had turned off.
    if (BikeInputProvider* p = prov_.get(); p && p->enabled()) {
        p->setEnabled(false);
        provDimatiin_ = true;
    }
    buf_.clear();
    buf_.reserve(64);
    adaLalu_ = adaArah_ = false;
    lajuDorongLalu_ = putar_ = akselDorong_ = 0;
    vel_ = {};
    alasanLepas.clear();
    // -1 means the timer is not running.
    gasSejak_ = jauhSejak_ = -1;
    mulai_ = Time::time();
    setir_ = 0;
    konvoi = false;
    setEnabled(true);
}

void ZupStutIkut::PosePendorong(Vector3& p, Vector3& f) {
    const Transform* root = pendorong.get();
    const Transform* arah = pendorongArah.get() ? pendorongArah.get() : root;
    if (tundaTes <= 0) {
        p = root->position();
        f = Arah(arah);
        return;
    }
    const float now = Time::time();
    if (buf_.size() >= 64) buf_.erase(buf_.begin());
    buf_.push_back({now, root->position(), Arah(arah)});
    // Leaves the two samples around the wanted time at the front. With 0.84, 0.87 and 0.90 stored
    // and 0.88 wanted, 0.84 goes and h becomes 1/3. Until the buffer reaches back far enough, the
    // oldest pose is held.
    const float mau = now - tundaTes;
    while (buf_.size() >= 3 && buf_[1].t <= mau) buf_.erase(buf_.begin());
    if (mau > buf_[0].t && buf_.size() >= 2) {
        const Sampel& a = buf_[0];
        const Sampel& b = buf_[1];
        const float h = b.t == a.t ? 0 : Mathf::clamp01((mau - a.t) / (b.t - a.t));
        p = a.p + (b.p - a.p) * h;
        f = Vector3::slerp(a.f, b.f, h).normalized();
    } else {
        p = buf_[0].p;
        f = buf_[0].f;
    }
}

void ZupStutIkut::update() { Langkah(Time::deltaTime()); }

void ZupStutIkut::Langkah(float dt) {
    RodalajuBikeController* b = bike.get();
    // 1. Nothing to follow or nothing to drive.
    if (!b || !pendorong) {
        setEnabled(false);
        return;
    }
    // Speeds and rates below divide by dt.
    dt = std::max(dt, 0.0001f);
    const float now = Time::time();
    // 3. The rider's own controls only release the bike now.
    if (const BikeInputProvider* p = prov_.get()) {
        const Input& in = Input::shared();
        const bool remTekan = ditahan(p->HandBrakeButton.get()) || ditahan(p->ReverseButton.get()) ||
                              in.getKey(p->HandBrakeKey) || in.getKey(p->ReverseKey);
        // The first reason stands until the next Siapkan.
        if (remTekan && alasanLepas.empty()) alasanLepas = "rem";
        const bool gas = ditahan(p->AccelerateButton.get()) || in.getKey(p->AccelerateKey);
        if (gas) {
            if (gasSejak_ < 0) gasSejak_ = now;
            if (now - gasSejak_ > GAS_LAMA && alasanLepas.empty()) alasanLepas = "gas";
        } else {
            gasSejak_ = -1;
        }
    }
    // 4-5. Where the pusher is, and how fast he goes.
    Vector3 P, F;
    PosePendorong(P, F);
    if (adaLalu_) {
        Vector3 sampel = datar((P - pLalu_) / dt);
        // A step faster than 30 units per second counts as a jump, so the old velocity is kept.
        if (sampel.sqrMagnitude() > 900) sampel = vel_;
        vel_ = vel_ + (sampel - vel_) * faktor(6, dt);
    }
    pLalu_ = P;
    adaLalu_ = true;
    // 6-8. The point beside him, and how far this bike is from it.
    const Vector3 G = P + vel_ * tebakMaju + Kanan(F) * offKanan + F * offMaju;
    const Vector3 O = transform().position();
    const Vector3 M = Arah(arah_.get());
    const RideBody* rb = rb_.get();
    const float s = rb ? Vector3::dot(M, rb->velocity()) : 0.0f;
    const Vector3 E = datar(G - O);
    const float eLat = Vector3::dot(E, Kanan(M));
    const float eMaju = Vector3::dot(E, F);
    // 9-10. The pusher's acceleration and turn rate, smoothed.
    const float vP = Vector3::dot(F, vel_);
    akselDorong_ += (Mathf::clamp((vP - lajuDorongLalu_) / dt, -10, 10) - akselDorong_) * faktor(5, dt);
    lajuDorongLalu_ = vP;
    if (adaArah_) {
        const float laju = Mathf::clamp(sudut(pfLalu_, F) / dt, -120, 120);
        putar_ += (laju - putar_) * faktor(6, dt);
    }
    pfLalu_ = F;
    adaArah_ = true;
    // 11-14. Steer toward the point, looking ahead along his predicted heading.
    const Vector3 Fp = putarAtas(F, putar_ * (tebakMaju + 0.25f));
    // Looking further ahead at speed softens the correction: at 8 the distance is 3.6, and a
    // sideways error of 1 turns the aim about 15.5 degrees.
    const float L = Mathf::clamp(0.45f * std::fabs(s), 1.5f, 6.0f);
    const Vector3 A = putarAtas(Fp, std::atan2(eLat, L) * Mathf::Rad2Deg);
    // Ten degrees of heading error already gives full steering.
    float st = Mathf::clamp(sudut(M, A) / 10, -1, 1);
    if (std::fabs(vP) < 0.3f && std::fabs(s) < 0.4f) st = 0;
    // The point lies behind the bike, so chasing it would turn the bike around; it runs parallel
    // to the pusher instead. This comes after the standstill case and overrides it.
    if (eMaju < -0.6f) st = Mathf::clamp(sudut(M, F) / 10, -0.3f, 0.3f);
    setir_ = Mathf::moveTowards(setir_, st, 6 * dt);
    // 15-17. Speed to hold, the brake when both stand, and the bike's input.
    const float L2 = konvoi ? 9.0f : 3.0f;
    // The distance error adjusts the pusher's speed: at 5 and 2 units too far ahead, -3.6 is cut
    // to -3, leaving 2. The floor at zero rules out reversing.
    lajuTuju_ = std::max(0.0f, vP + Mathf::clamp(1.8f * eMaju, -L2, L2));
    rem_ = lajuTuju_ < 0.15f && s < 0.5f;
    b->steerAnalogInput = true;
    // Steering is split by sign into two non-negative inputs; the drive itself comes from Dorong.
    b->provideInput(0, 0, rem_ ? 1.0f : 0.0f, std::max(-setir_, 0.0f), std::max(setir_, 0.0f), 0);
    // 18. Too far from the point for too long (never in convoy).
    const float jauh = E.magnitude();
    if (!konvoi && now - mulai_ > AWAL_TENANG && jauh > JAUH_MAKS) {
        if (jauhSejak_ < 0) jauhSejak_ = now;
        if (now - jauhSejak_ > JAUH_LAMA && alasanLepas.empty()) alasanLepas = "jauh";
    } else {
        jauhSejak_ = -1;
    }
    dbgLateral = eLat;
    dbgMaju = eMaju;
    dbgLajuTuju = lajuTuju_;
    dbgLaju = s;
    dbgSetir = setir_;
}

void ZupStutIkut::fixedUpdate() { Dorong(Time::fixedDeltaTime()); }

void ZupStutIkut::Dorong(float) {
    RideBody* rb = rb_.get();
    if (!bike || !rb || rb->isKinematic() || rem_) return;
    const Vector3 M = Arah(arah_.get());
    // Pusher's acceleration plus five times the speed error: 1 with a shortfall of 0.5 gives 3.5.
    const float a = Mathf::clamp(akselDorong_ + (lajuTuju_ - Vector3::dot(M, rb->velocity())) * 5, -9, konvoi ? 13 : 6);
    rb->addAcceleration(M * a);
}

// May run twice, on disable and again on destroy; clearing the flag keeps the second run from
// enabling the provider again.
void ZupStutIkut::LepasKontrol() {
    if (RodalajuBikeController* b = bike.get()) b->provideInput(0, 0, 0, 0, 0, 0);
    if (provDimatiin_)
        if (BikeInputProvider* p = prov_.get()) p->setEnabled(true);
    provDimatiin_ = false;
}

void ZupStutIkut::onDisable() { LepasKontrol(); }

void ZupStutIkut::onDestroy() { LepasKontrol(); }

}  // namespace zup::game
