#pragma once
// The garage menus' manager: which camera frames the garage, which mode the
// garage is in (the bike or the rider) and which controller shows the bike.
// The garage camera and the turntable read these.
#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"

namespace zup::game {

class GarageCamera;
class GarageManager;

/// The garage's two modes.
enum class GarageMode { Motor, Avatar };

class GarageUIManager : public Behaviour {
public:
    static inline Ref<GarageUIManager> Instance;

    Ref<GarageCamera> garageCamera;
    GarageMode currentMode = GarageMode::Motor;
    Ref<GarageManager> garageManager;
    /// Root of the rider model on show in the garage (the avatar's); none without one.
    Ref<Transform> activeAvatar;

    void awake() override;
    void onDestroy() override;

    /// The camera side of opening a part category on the bike: frames the slot's camera
    /// point, hides the body pieces in front of the part (and the seat for the sub-frame).
    void FokusKategori(MotorPartType tipe);
    /// The camera back to the lobby view.
    void KembaliKeLobi();
};

}  // namespace zup::game
