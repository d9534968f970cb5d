#pragma once
// A timed driver on a bike: gives it fixed throttle, steering and brake until
// its time is up, with the rider's input reader switched off meanwhile. The
// towing pusher's bike rolls on by it while the cinematic camera moves by
// itself, and the towing test hooks drive with it.

#include "platform/core/Component.h"

namespace zup {
class RodalajuBikeController;
class BikeInputProvider;
}  // namespace zup

namespace zup::game {

class ZupStutSupirTes : public Behaviour {
public:
    /// Drives the bike for the given seconds (values clamped); switches this driver on.
    void Mulai(RodalajuBikeController* bike, float gas, float setir, float rem, float detik);
    float gas() const { return gas_; }
    float setir() const { return setir_; }
    float rem() const { return rem_; }
    float sampai() const { return sampai_; }
    RodalajuBikeController* bike() const { return bike_.get(); }

    void update() override;
    void onDisable() override;

private:
    Ref<RodalajuBikeController> bike_;
    Ref<BikeInputProvider> prov_;
    float gas_ = 0, setir_ = 0, rem_ = 0, sampai_ = 0;
};

}  // namespace zup::game
