#pragma once
// What makes a car template drivable, put together when a car is made: the
// body, its collider and four wheels, the controller kit, its sound, the
// driving camera "KameraMobil", the touch canvas "CanvasMobil" and the bed's
// room sync. Keys W, S, A, D and Space hold the canvas's buttons while driving.
#include "platform/core/Component.h"

namespace zup::game {

class CarTouchButton;

class CarRig : public Behaviour {
public:
    /// Outside the riding scenes too (tests).
    static inline bool SelaluPasang = false;
    void awake() override;
    void update() override;

private:
    void bangunFisika();
    void bangunKamera();
    void bangunKanvas();
    void bangunPintu();
    CarTouchButton* tombol(const char* nama) const;
    bool aktif_ = false;
};

}  // namespace zup::game
