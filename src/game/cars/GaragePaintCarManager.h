#pragma once
// The car paint screen: one button per paint area of the car on show, a colour
// picker and three finishes previewed at once, and one flat price that keeps
// every change made since the screen opened or was last paid.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/cars/PaintablePartMobil.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zup {
class ColorPicker;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

class GarageCamera;

class GaragePaintCarManager : public Behaviour {
public:
    struct PaintIconData {
        CarPaintType type = CarPaintType::Body;
        std::shared_ptr<Sprite> icon;
    };

    Ref<GarageCamera> carCamera;
    Ref<Transform> paintModeCameraPos;
    Ref<ColorPicker> picker;
    Ref<GameObject> modPanelToHide;
    Ref<GameObject> paintPanel;
    Ref<Transform> buttonContainer;
    Ref<GameObject> paintButtonPrefab;
    int32_t paintCost = 1'000'000;
    Ref<Text> priceText;
    std::vector<PaintIconData> paintIcons;
    std::map<CarPaintType, Color> pendingChanges;
    std::map<CarPaintType, int> pendingFinish;

    static inline Ref<GaragePaintCarManager> Instance;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void OpenPaintMenu();
    void ClosePaintMenu();
    void SelectCategory(CarPaintType area);
    Color GetCurrentColorOrPreview(CarPaintType area) const;
    void ApplyPreviewColor(CarPaintType area, const Color& c);
    void SetFinish(int index);
    void LoadSavedColors();
    void LoadSavedFinish();
    void ConfirmPurchaseAndSave();
    void ProcessTransaction();
    void ShowPopupMessage(const std::string& pesan);

    CarPaintType CurrentType() const { return _currentType; }
    bool Terbuka() const;

private:
    CarPaintType _currentType = CarPaintType::Body;

    GameObject* CurrentCar() const;
    std::string CurrentCarID() const;
    std::vector<PaintablePartMobil*> GetParts() const;
    void BangunTombol();
    Routine TerapkanUlang();
};

}  // namespace zup::game
