#pragma once
// Pushing the bike on foot: the bike rolls at walking pace where the push
// input points, turning toward it, kept on the ground, with the walking
// character at its handlebar; the throttle button revs the engine.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class BikeInteraction;

class TuntunMotor : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    /// The push in progress, or none.
    static inline Ref<TuntunMotor> Aktif;
    /// The metres pushed this frame, for the pushing mission; unset without missions.
    static inline std::function<void(float meter)> misiTuntun;

    float kecepatan = 1.6f;
    float putarPerDetik = 90;
    /// Heading of the bike, degrees about the vertical axis.
    float yaw = 0;
    bool pakaiInputTes = false;
    Vector3 arahTes;
    float besarTes = 0;
    /// The throttle button is held.
    bool gas = false;
    float rpmIdle = 1500;
    float rpmGas = 6500;
    float rpmIdleJebol = 2600;

    /// The push input: horizontal, length at most 1 (test fields or the player's walking input).
    Vector3 InputTuntun() const;
    bool Mulai();
    void Lepas();
    bool aktif() const { return Aktif.get() == this; }

    void update() override;

private:
    void putarMesin(float dt);
};

}  // namespace zup::game
