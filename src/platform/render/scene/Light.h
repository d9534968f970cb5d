#pragma once
// The light component: LightData placed by its object's transform.

#include "platform/core/Component.h"
#include "platform/render/LightData.h"

namespace zup {

class Light : public Behaviour, public LightData {
public:
    ~Light() override;
    void onEnable() override;
    void onDisable() override;
    /// Copies position and rotation from the transform.
    void syncFromScene();
};

}  // namespace zup
