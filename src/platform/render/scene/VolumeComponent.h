#pragma once
// A post-processing volume placed in the scene: it takes part in every
// frame's blend while enabled in an active object. Copies (templates) get
// their own profile, so changing one copy's effects never changes another's.
#include "platform/core/Component.h"
#include "platform/render/PostProcessing.h"

namespace zup {

class VolumeComponent : public Behaviour {
public:
    Volume volume;

    VolumeComponent();
    VolumeComponent(const VolumeComponent& other);
    ~VolumeComponent() override;
    void onEnable() override;
    void onDisable() override;

    /// The profile, made empty on first use.
    VolumeProfile& profile();
    /// The first enabled volume in the scene, or null.
    static VolumeComponent* first();
};

}  // namespace zup
