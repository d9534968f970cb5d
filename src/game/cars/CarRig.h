#pragma once
// What a car's template cannot carry: the body (made on each car, with the
// template's settings, before its wheels wake), the room's transform view, the
// sounds made in code, and the desktop keys W, S, A, D and Space, which hold the
// canvas's buttons while driving. The car on show in the lobby loses its
// driving parts (wheels, sound, camera, canvas, doors' colliders) and stays a
// model.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class AudioClip;
}

namespace zup::game {

class CarInteraction;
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

    /// The body's settings: mass, kinematic until driven, and its box.
    float massaBadan = 1300;
    bool badanKinematik = true;
    Vector3 ukuranKotak{1.76f, 0.9f, 4.9f}, tengahKotak{0, 0.95f, 0};

    void awake() override;
    void update() override;

private:
    void bangunBadan();
    void jadikanPajangan();
    CarTouchButton* tombol(const char* nama) const;
    bool aktif_ = false;
    Ref<CarInteraction> interaksi_;
    uint64_t interaksiPada_ = ~uint64_t{0};
};

}  // namespace zup::game
