#pragma once
// The rider's moving on other players' bikes. AnimationNetworkSync streams
// the owner's speed, lean, throttle, ground, wheelie, burnout, head turn and
// stoppie angle and feeds them, smoothed, into the copy's rider animation and
// the copy's lean and stoppie pose; BikerNetworkSync is the short stream of
// which copies take the throttle.

#include "game/netsync/NetTransformView.h"
#include "platform/core/Component.h"

namespace zup {
class RodalajuBikeController;
}

namespace zup::game {

class BikerAnimationController;

class AnimationNetworkSync : public Behaviour, public BikeStreamObserver {
public:
    float netSpeedZ = 0, netLeanAngle = 0, netAccelerate = 0;
    bool netIsGrounded = true, netIsWheelie = false, netIsBurnout = false;
    float netHeadYaw = 0, netHeadPitch = 0, netStoppie = 0;
    float smoothSpeedZ = 0, smoothLean = 0, smoothAccelerate = 0, smoothHeadYaw = 0, smoothHeadPitch = 0,
          smoothStoppie = 0;
    float vSpeedZ = 0, vLean = 0, vAccelerate = 0, vHeadYaw = 0, vHeadPitch = 0, vStoppie = 0;
    static constexpr float WAKTU_SPEED = 0.08f, WAKTU_LEAN = 0.08f, WAKTU_GAS = 0.06f, WAKTU_KEPALA = 0.1f,
                           WAKTU_STOPPIE = 0.06f, AMBANG_STOPPIE = 0.1f, FAKTOR_LEAN = 10;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onWriteStream(NetStreamWriter& stream) override;
    /// A non-finite number drops the update whole.
    void onReadStream(NetStreamReader& stream) override;
    void onStreamViewGone(const BikeNetView& view) override { binding_.forget(view); }
    /// One copy frame with the given time (tests).
    void Terapkan(float dt);
    bool stoppieWasOn() const { return stoppieWasOn_; }

private:
    bool siap() const;
    void catatGerak(float speed);
    StreamBinding binding_;
    Ref<RodalajuBikeController> bike_;
    Ref<BikerAnimationController> rider_;
    bool stoppieWasOn_ = true;
    bool jalan_ = false;
    static constexpr float AMBANG_JALAN = 2.0f, AMBANG_BERHENTI = 0.5f;
};

class BikerNetworkSync : public Behaviour, public BikeStreamObserver {
public:
    float syncSpeed = 0, syncLean = 0, syncThrottle = 0;
    bool syncWheelie = false, syncGrounded = true;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onWriteStream(NetStreamWriter& stream) override;
    void onReadStream(NetStreamReader& stream) override;
    void onStreamViewGone(const BikeNetView& view) override { binding_.forget(view); }

private:
    StreamBinding binding_;
    Ref<RodalajuBikeController> bike_;
    Ref<BikerAnimationController> rider_;
};

}  // namespace zup::game
