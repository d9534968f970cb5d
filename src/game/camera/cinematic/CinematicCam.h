#pragma once
// The show camera of the riding scenes. For now it carries what the riding
// cameras read of it: whether it is on, the interface-at-a-point test and
// the HUD see-through setting; the show camera itself fills the class.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

namespace zup::game {

class CinematicCam : public Behaviour {
public:
    static constexpr const char* KUNCI_TEMBUS = "ZUP_SINEMA_TEMBUS";
    /// The show camera has taken the picture.
    bool isActive = false;

    /// True when any interface element lies under the screen point (false without an event system).
    static bool UIdiPosisi(float x, float y);
    /// The HUD see-through factor: the stored setting (default 0.2) within 0.05..0.6.
    static float Tembus();
    /// Stores the setting within 0.05..0.6 and asks for a deferred save.
    static void SetTembus(float nilai);
    /// True while any show camera in the scene is on.
    static bool AdaYangAktif();
};

}  // namespace zup::game
