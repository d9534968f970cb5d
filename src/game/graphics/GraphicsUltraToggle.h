#pragma once
// A scene's "ultra" switch: one toggle bound to an extra post-processing volume
// and the preference "GRAPHIC_ULTRA".
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class Toggle;
class VolumeComponent;
}  // namespace zup

namespace zup::game {

class GraphicsUltraToggle : public Behaviour {
public:
    static constexpr const char* PREF_KEY = "GRAPHIC_ULTRA";

    Ref<VolumeComponent> ultraVolume;
    Ref<Toggle> uiToggle;

    static bool IsUltraOn();
    /// Stores the choice (saved soon, coalesced) and switches the volume.
    void SetUltra(bool on);

    void start() override;
};

}  // namespace zup::game
