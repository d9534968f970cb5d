#pragma once
// What makes a car template drivable, put together when a car is made: the
// body, its collider and four wheels, the controller kit, its sound, the
// driving camera "KameraMobil", the touch canvas "CanvasMobil" and the bed's
// room sync. Keys W, S, A, D and Space hold the canvas's buttons while driving.
#include <memory>

#include "platform/core/Component.h"

namespace zup {
class AudioClip;
}

namespace zup::game {

class CarTouchButton;

class CarRig : public Behaviour {
public:
    /// Outside the riding scenes too (tests).
    static inline bool SelaluPasang = false;

    /// The sounds' rate (mono), the engine loop's firing note at pitch 1 and
    /// the squeal's note.
    static constexpr int SUARA_HZ = 22050, SUARA_MESIN_HZ = 40, SUARA_BAN_HZ = 1150;
    /// One-second loops, the same at every start.
    static std::shared_ptr<AudioClip> BuatSuaraMesin();
    static std::shared_ptr<AudioClip> BuatSuaraBan();
    /// Made once and shared by every car.
    static const std::shared_ptr<AudioClip>& SuaraMesin();
    static const std::shared_ptr<AudioClip>& SuaraBan();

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
