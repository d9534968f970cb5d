#pragma once
// Shakes the main camera after fight hits: trauma that adds up to 1 and
// decays, squared, moving the camera along its right and up directions by
// smooth noise.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class FightCameraShake : public Behaviour {
public:
    float maxOffset = 0.16f;
    float decay = 2.4f;
    float freq = 24;

    static void Shake(float amount);
    static FightCameraShake* Instance() { return _instance.get(); }
    float trauma() const { return _trauma; }

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    Ref<Transform> _cam;
    float _trauma = 0;
    float _seed = 0;
    Vector3 _lastOffset;
    static inline Ref<FightCameraShake> _instance;
};

}  // namespace zup::game
