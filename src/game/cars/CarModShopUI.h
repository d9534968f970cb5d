#pragma once
// The car mod panel: a category's parts as cards; a tap fits the part as a
// preview, the action button wears an owned part or buys it, leaving undoes an
// unbought preview. It also owns the confirm popup the car shop and the car
// paint screen use.
#include <functional>
#include <string>
#include <vector>

#include "game/cars/CarModDatabase.h"
#include "platform/core/Component.h"

namespace zup {
class Button;
class Text;
}  // namespace zup

namespace zup::game {

class CarModManager;
class GarageCamera;

class CarModShopUI : public Behaviour {
public:
    static inline Ref<CarModShopUI> Instance;

    Ref<GameObject> modPanel;
    Ref<GarageCamera> carCamera;
    Ref<Transform> listContainer;
    Ref<GameObject> itemButtonPrefab;
    Ref<GameObject> previewActionPanel;
    Ref<Text> previewItemNameText;
    Ref<Text> previewItemPriceText;
    Ref<Button> btnActionEquipOrBuy;
    Ref<Text> btnActionText;
    Ref<GameObject> confirmPopup;
    Ref<Text> confirmText;
    /// The popup's YES and NO for a question, and its one close button for a plain message.
    Ref<GameObject> confirmYesButton, confirmNoButton, confirmCloseButton;
    std::vector<Ref<GameObject>> buttonPool;

    void awake() override;
    void onDestroy() override;

    GameObject* CurrentCar() const;
    std::string CurrentCarID() const;
    CarModManager* CurrentCarMod() const;

    void OpenCategory(CarPartType category);
    void OnItemClicked(CarPartType category, const CarModPartData* part);
    void RevertPreview();
    void OnCloseCategory();
    void OnActionButton();
    void SaveEquipped(CarPartType category, const CarModPartData* part);
    void BuyCoinPart(CarPartType category, const CarModPartData* part, const std::string& carId);
    void ApplyPurchasedPart(CarPartType category, const CarModPartData* part, const std::string& carId);
    void OnResetCurrentSlot();
    void RefreshAllItems();
    /// A question with YES and NO; without an action, a message with only a close button.
    void ShowConfirm(const std::string& message, std::function<void()> yes);
    void ShowMessage(const std::string& message) { ShowConfirm(message, {}); }
    void OnConfirmBuyYes();
    void OnConfirmBuyNo();

    bool SedangPratinjau() const { return _isPreviewing; }
    const std::string& CadanganPratinjau() const { return _previewBackupID; }

private:
    CarPartType _currentType = CarPartType::Roofm;
    const CarModPartData* _currentData = nullptr;
    bool _isPreviewing = false;
    std::string _previewBackupID;
    std::function<void()> _confirmAction;

    static void tulis(const Ref<Text>& t, const std::string& isi);
};

}  // namespace zup::game
