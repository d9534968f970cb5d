#pragma once
// The car controller kit's sound: an engine voice pitched by engine speed and a
// tyre voice loud with slip, both at most maxVolume.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {

class AudioSourceComponent;
class VehicleDrive;

class VehicleSound : public Behaviour {
public:
    Ref<AudioSourceComponent> engineSource, tyreSource;
    Ref<VehicleDrive> drive;
    float maxVolume = 0.5f;
    float idlePitch = 0.8f, topPitch = 2.0f;

    /// The engine voice's pitch at an engine speed 0..1.
    float enginePitch(float engineSpeed) const;
    /// The tyre voice's volume at a slip.
    float tyreVolume(float slip) const;

    void start() override;
    void update() override;
    void onDisable() override;
};

}  // namespace zup
