#pragma once
// A button of the car canvas that hides groups of objects for a clean view and
// brings them back; switching the canvas off ends it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UiEvent.h"

namespace zup {
class Button;
}

namespace zup::game {

class CarCinematicToggle : public Behaviour {
public:
    std::vector<Ref<GameObject>> hideOnCinematic, showOnCinematic;
    Ref<Button> cinematicButton;

    void ToggleCinematic();
    void EnterCinematic();
    void ExitCinematic();
    bool IsActive() const { return aktif_; }

    void start() override;
    void onDisable() override;

private:
    std::vector<bool> simpan_;
    bool aktif_ = false;
    EventToken token_;
};

}  // namespace zup::game
