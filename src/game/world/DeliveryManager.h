#pragma once
// The riding maps' parcel job: a parcel waits at one delivery point ("AMBIL
// PAKET"), riding into it starts the trip to another point ("TUJUAN"), the
// panel shows the distance left and the pay, arriving pays coins by the
// straight-line length of the trip and counts the delivery; after a cooldown
// the next parcel is offered. The "X" on the panel cancels a trip unpaid.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class DeliveryIndicator;

class DeliveryManager : public Behaviour {
public:
    static constexpr const char* PREFS_TOTAL_DELIVERIES = "DELIVERY_TOTAL_COMPLETED";
    static inline Ref<DeliveryManager> Instance;

    /// Pays coins through the scene's money manager; false when there is none. Filled by the wiring.
    static inline std::function<bool(int64_t coins)> BayarKoin;
    /// Whether the economy rebase is on (larger pay); unset reads as off.
    static inline std::function<bool()> RebaseAktif;
    /// Whether the job runs now (free ride, not a race); unset reads as yes. Filled by the wiring.
    static inline std::function<bool()> BolehJalan;
    /// Whether a trip may start now (no room race under way); unset reads as yes. Filled by the wiring.
    static inline std::function<bool()> BolehMulai;
    /// The rider's fist-pump celebration; unset while the game has no celebrations.
    static inline std::function<void()> Rayakan;

    std::vector<Ref<Transform>> deliveryPoints;
    int baseReward = 5000;
    int rewardPerMeter = 50;
    int maxReward = 100000;
    float cooldownAfterDelivery = 5;
    Ref<GameObject> pickupMarkerPrefab;
    Ref<GameObject> destinationMarkerPrefab;
    Ref<GameObject> deliveryHUDPanel;
    Ref<Text> statusText, distanceText, rewardText;
    Ref<GameObject> completionPopup;
    Ref<Text> completionRewardText;
    float markerHeight = 5;

    bool isOnDelivery = false;
    int currentPickupIndex = -1, currentDropoffIndex = -1;
    float deliveryDistance = 0;
    int totalDeliveriesCompleted = 0;
    Ref<GameObject> activePickupMarker, activeDestinationMarker;
    Ref<DeliveryIndicator> pickupIndicator, destinationIndicator;
    int cachedDisplayDistance = -1;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void StartDelivery(int pickupIndex);
    void CompleteDelivery();
    void CancelDelivery();
    int CalculateReward(float distance) const;
    void SpawnPickupPoint();
    void NotifyDeliveryPoints();
    void ShowDeliveryHUD(int previewReward);
    void HideDeliveryHUD();
    void ShowCompletionPopup(int reward);

    int GetCurrentPickupIndex() const { return currentPickupIndex; }
    int GetCurrentDropoffIndex() const { return currentDropoffIndex; }
    int GetTotalDeliveriesCompleted() const { return totalDeliveriesCompleted; }
    float GetDeliveryDistance() const { return deliveryDistance; }
    /// The local player's bike, or none.
    Transform* GetPlayerTransform() const;

    /// The panel's distance text: whole metres below 1,000 m, kilometres with one decimal from there on.
    static std::string TeksJarak(float meter);
    /// Seconds until the next parcel is offered; below 0 when none is pending.
    float SisaTunggu() const { return _tunggu; }

private:
    Transform* titik(int index) const;
    int undiSelain(int hindari) const;
    GameObject* buatPenanda(GameObject* templat, int index, const std::string& label, Ref<DeliveryIndicator>& indikator);
    void hapusPenanda(Ref<GameObject>& penanda, Ref<DeliveryIndicator>& indikator);
    void perbaruiJarak();
    void berhentiSementara();

    bool _mulai = false;
    float _tunggu = -1;
    float _tutupPopup = -1;
};

}  // namespace zup::game
