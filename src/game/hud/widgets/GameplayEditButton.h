#pragma once
// The riding scene's edit button: stops the player's bike where it stands,
// hides the riding controls and opens the part-placement editor on it, and
// back again. A scene button calls ToggleEditMode.
//
// Scene files add it as "GameplayEditButton:PATH,PATH" (the riding controls to
// hide while editing, scene paths from a root object) and bind buttons to the
// method "GameplayEditButton.ToggleEditMode" with this object as the target.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace zup {
class GameObject;
class RodalajuBikeController;
}  // namespace zup

namespace zup::game {

class GameplayEditButton : public Behaviour {
public:
    static inline Ref<GameplayEditButton> Instance;
    /// The stripped-body parts' colliders of the bike (the chassis feature); unset: none.
    static inline std::function<void(GameObject& motor, bool nyala)> aturKoliderBody;

    Ref<RodalajuBikeController> bikeController;
    std::vector<Ref<GameObject>> uiGameplayElements;
    bool isEditing = false;

    void ToggleEditMode();
    void SetGameplayUIActive(bool isActive);
    RodalajuBikeController* CariMotorLokal();

    void setJalurUi(const std::string& daftar) { jalurUi_ = daftar; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Routine cariMotor();
    static RodalajuBikeController* dariObjek(GameObject& motor);
    std::string jalurUi_;
};

/// Registers the edit button's scene component and method; once at start-up.
void installGameplayEditButton();

}  // namespace zup::game
