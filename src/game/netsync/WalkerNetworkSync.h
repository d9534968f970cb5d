#pragma once
// How fast another player's walking character walks on this screen. The
// owner's copy streams the on-foot walker's pace (the share of its top speed
// that drives the animator's "Speed"); other copies ease their animator's
// "Speed" toward it, so they walk and stand as the owner does instead of
// gliding in the standing pose while their transform view moves them.

#include "game/netsync/NetTransformView.h"
#include "platform/core/Component.h"

namespace zup {
class Animator;
class OnFootWalker;
}  // namespace zup

namespace zup::game {

class WalkerNetworkSync : public Behaviour, public BikeStreamObserver {
public:
    /// The owner's pace, 0..1, and the copy's eased one.
    float netSpeed = 0;
    float smoothSpeed = 0;
    float vSpeed = 0;
    static constexpr float WAKTU_SPEED = 0.1f;
    /// At or above this pace the copy counts as walking (the animator leaves "Idle" there too).
    static constexpr float AMBANG_JALAN = 0.1f;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onWriteStream(NetStreamWriter& stream) override;
    /// A non-finite or out-of-range pace drops the update; the last one stays.
    void onReadStream(NetStreamReader& stream) override;
    void onStreamViewGone(const BikeNetView& view) override { binding_.forget(view); }
    /// One copy frame with the given time (tests).
    void Terapkan(float dt);
    bool berjalan() const { return jalan_; }

private:
    void cari();
    StreamBinding binding_;
    Ref<OnFootWalker> walker_;
    Ref<Animator> animator_;
    bool jalan_ = false;
};

}  // namespace zup::game
