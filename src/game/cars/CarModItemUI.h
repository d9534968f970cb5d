#pragma once
// One part card of the car mod panel: its name and either "OWNED" or its price.
#include "game/cars/CarModDatabase.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zup {
class Image;
class Text;
}  // namespace zup

namespace zup::game {

class CarModShopUI;

class CarModItemUI : public Behaviour {
public:
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<Image> iconImage;
    Ref<Image> buttonBackground;
    Ref<GameObject> lockIcon;
    Ref<GameObject> coinIcon;
    Ref<GameObject> ownedIndicator;
    Color lockedColor{0.5f, 0.5f, 0.5f, 1};
    Color ownedColor{1, 1, 1, 1};
    Color textOwnedColor{0, 1, 0, 1};
    Color textPriceColor{1, 1, 1, 1};

    const CarModPartData* myData = nullptr;
    CarPartType myType = CarPartType::Roofm;
    Ref<CarModShopUI> myManager;

    void Setup(CarPartType category, const CarModPartData* part, CarModShopUI* screen);
    void UpdateOwnedStatus();
    void OnClickButton();
};

}  // namespace zup::game
