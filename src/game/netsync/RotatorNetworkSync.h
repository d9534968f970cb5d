#pragma once
// The moving parts of a bike on other players' screens: the owner streams
// the Rotator's turn, the handlebar, wheelie and lean pivots, the wheels'
// spin and the suspension heights; a copy is display-only (controller off,
// body kinematic) and eases each part toward the newest values after the
// frame's other updates.

#include "game/netsync/NetTransformView.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

namespace zup {
class RodalajuBikeController;
class Transform;
}  // namespace zup

namespace zup::game {

class RotatorNetworkSync : public Behaviour, public BikeStreamObserver {
public:
    Quaternion netRotatorRot = Quaternion::identity(), netSteeringRot = Quaternion::identity(),
               netWheelieRot = Quaternion::identity(), netLeanRot = Quaternion::identity();
    float netFrontWheelX = 0, netRearWheelX = 0;
    float netFrontWheelSuspY = 0, netRearWheelSuspY = 0;
    float smoothFrontWheel = 0, smoothRearWheel = 0, vFront = 0, vRear = 0;
    static constexpr float FAKTOR_BADAN = 15, FAKTOR_PIVOT = 10, FAKTOR_SUSPENSI = 10, WAKTU_RODA = 0.05f;

    /// The received wheel height as a target: a value nearer the parent's own height than zero
    /// is a wheel at rest (0). Without a parent, the value.
    static float SuspTarget(float nilai, const Transform* parent);
    /// The signed turn from a continuous angle to a received one, the shorter way (-180..180].
    static float SelisihRoda(float sekarang, float diterima);

    void awake() override;
    void start() override;
    /// After the frame's other updates (its execution order), so its lean comes last.
    void update() override;
    int executionOrder() const override { return 1000; }  // as the name tags: after the others
    void onDestroy() override;
    void onWriteStream(NetStreamWriter& stream) override;
    /// A non-finite number or a rotation without length drops the update whole.
    void onReadStream(NetStreamReader& stream) override;
    void onStreamViewGone(const BikeNetView& view) override { binding_.forget(view); }
    /// One copy frame with the given time (tests).
    void Terapkan(float dt);

private:
    RodalajuBikeController* bike() const;
    Ref<RodalajuBikeController> bike_;
    StreamBinding binding_;
};

}  // namespace zup::game
