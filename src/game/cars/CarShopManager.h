#pragma once
// The garage's car shop: one car on show at a time with its name, price and
// one action button that buys, selects or says it comes from the gacha.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace zup {
class Button;
class Text;
}  // namespace zup

namespace zup::game {

class CarInteraction;

class CarShopManager : public Behaviour {
public:
    static inline Ref<CarShopManager> Instance;
    /// Raised after every car shown.
    static Event<>& OnCarChanged();

    /// @name Settings
    ///@{
    std::vector<std::string> carTemplateNames;
    Ref<Transform> spawnPoint;
    float previewYRotation = 0;
    std::vector<Ref<GameObject>> motorObjectsToHide;
    Ref<GameObject> carCanvas;
    Ref<GameObject> motorCamera;
    Ref<GameObject> carGarageCamera;
    Ref<Text> carNameText;
    Ref<Text> actionButtonText;
    Ref<Text> priceText;
    Ref<GameObject> buyPanel;
    Ref<GameObject> buyButton;
    Ref<GameObject> ownedArea;
    ///@}

    static constexpr const char* KUNCI_TERPILIH = "SELECTED_CAR_ID";
    static constexpr const char* KUNCI_INDEKS = "LAST_SELECTED_CAR_INDEX";
    static constexpr const char* KUNCI_DAFTAR = "CAR_OWNED_LIST";

    void awake() override;
    void start() override;
    void onDestroy() override;

    int CarCount() const { return static_cast<int>(carTemplateNames.size()); }
    bool IsOpen() const { return _isOpen; }
    GameObject* CurrentCarObject() const { return currentCarObject.get(); }
    const std::string& CurrentCarID() const { return currentCarID; }
    int CurrentIndex() const { return currentIndex; }
    int64_t CurrentCarPrice() const;
    bool CurrentCarIsGachaOnly() const;
    bool IsCurrentCarOwned() const;

    void OpenCarShop();
    void CloseCarShop();
    void ShowCar(int index);
    void NextCar();
    void PrevCar();
    void CheckCarOwnership();
    void BuyCurrentCar();
    void ProcessBuyingCar();
    void SelectCurrentCar();
    static void GrantCarOwnership(const std::string& carId);

    /// The owned list with the id added once (ids matched whole).
    static std::string TambahKeDaftar(const std::string& daftar, const std::string& id);
    /// The index to start on from a stored one: outside the list (negative too) is the first car.
    static int IndeksAwal(int tersimpan, int jumlah);

private:
    int currentIndex = 0;
    Ref<GameObject> currentCarObject;
    Ref<CarInteraction> currentCarIA;
    std::string currentCarID;
    bool _isOpen = false;
    std::vector<bool> tersembunyi_;

    std::string namaMobil() const;
    void hancurkanMobil();
    static void aktif(const Ref<GameObject>& go, bool on);
};

}  // namespace zup::game
