#pragma once
// Shows only the modification buttons the car on show supports.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace zup::game {

class CarShopButtonVisibility : public Behaviour {
public:
    Ref<GameObject> paintButton;
    Ref<Transform> categoryContainer;
    bool hideIfNoPartsInDatabase = true;

    void onEnable() override;
    void onDisable() override;
    void Refresh();

private:
    EventToken langganan_{};
    bool berlangganan_ = false;
};

}  // namespace zup::game
