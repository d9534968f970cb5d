#pragma once
// Another player's car as heard and seen: a copy only receives its position,
// so the engine's pitch, the tyres' voice and the wheels' turning come from how
// far it moved each frame. The owner's own car uses the kit's sound instead.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class AudioSourceComponent;
}

namespace zup::game {

class CarRemoteEngineSound : public Behaviour {
public:
    float maxVolume = 0.5f;
    float smooth = 8;

    static float EnginePitch(float speed) { return speed / 25 + 0.8f; }
    static float TyrePitch(float speed) { return speed / 50 + 0.8f; }
    static float TyreVolume(float speed, float maxVolume);
    bool Active() const { return aktif_; }
    float Speed() const { return speed_; }

    void start() override;
    void update() override;

private:
    Ref<AudioSourceComponent> engine_, tyre_;
    Ref<Transform> ukur_;
    Vector3 lalu_;
    float speed_ = 0;
    bool aktif_ = false;
};

class RemoteWheelSpin : public Behaviour {
public:
    Ref<Transform> bodyToTrack;
    std::vector<Ref<Transform>> wheelMeshes;
    float wheelRadius = 0.4f;
    Vector3 spinAxis{1, 0, 0};

    /// Degrees a wheel turns for a frame's movement along the car's forward axis.
    static float Angle(const Vector3& moved, const Vector3& forward, float dt, float radius);
    bool Active() const { return aktif_; }

    void start() override;
    void update() override;

private:
    Ref<Transform> ikut_;
    Vector3 lalu_;
    bool aktif_ = false;
};

}  // namespace zup::game
