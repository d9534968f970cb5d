#pragma once
// The riding scene's car: called in front of the walking player, entered and
// left, driven through the car's touch canvas, and carrying the player's bike
// on its bed. One live instance per scene.
#include <string>

#include "game/cars/CarInteraction.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/UiEvent.h"

namespace zup {
class BayanganAntiMiring;
class Button;
class GameObject;
class RideBody;
class RodalajuBikeController;
class VehicleDrive;
}  // namespace zup

namespace zup::game {

class MotorHeightAdjuster;

class CarSystem : public Behaviour {
public:
    static inline Ref<CarSystem> Instance;
    /// True after entering a car, false after leaving it.
    static inline Event<bool> OnCarModeChanged;
    static constexpr const char* KUNCI_MOBIL = "SELECTED_CAR_ID";
    static constexpr const char* TEMPLAT_BAWAAN = "CarPrefabs/PickupZup";

    std::string defaultCarTemplate = TEMPLAT_BAWAAN;
    std::string spawnButtonName = "Btn_SpawnMobil";
    std::string enterButtonName = "Btn_NaikMobil";
    std::string exitButtonName = "Btn_TurunMobil";
    std::string loadMotorButtonName = "Btn_NaikanMotorKeMobil";
    std::string unloadMotorButtonName = "Btn_TurunkanMotor";
    float spawnForwardDistance = 4;
    float spawnGroundOffset = 0;

    /// The car feature: a creator, or "premium2" owned or rented.
    static bool OwnsPremium2();
    static bool HasSelectedCar();
    /// The first button named exactly so below the root (inactive ones and the root included).
    static Button* FindButton(GameObject* root, const std::string& name);

    void OnPlayerUIReady(GameObject* walkingPlayer, GameObject* mobileUiRoot);
    void SpawnOrCallCar();
    float GetGroundY(float x, float y, float z) const;
    void SetCarInRange(CarInteraction* car);
    void ClearCarInRange(CarInteraction* car);
    void EnterCar();
    void ExitCar();
    VehicleDrive* GetActiveCarController();
    bool IsLocalWalkingPlayer(const GameObject* object) const;

    /// @name The bed
    ///@{
    void LoadMotorToCar();
    void UnloadMotorFromCar();
    /// The local rider mounted a bike: a carried one is released where it stands.
    void NotifyMotorMounted(GameObject* bike);
    void UpdateMotorButtons();
    bool MotorLoaded() const { return _motorLoaded; }
    GameObject* LoadedMotor() const { return _loadedMotor.get(); }
    ///@}

    GameObject* Car() const { return car_.get(); }
    CarInteraction* ActiveCar() const { return _carIA.get(); }
    CarInteraction* CarInRange() const { return _carInRange.get(); }
    bool IsInCar() const { return _isInCar; }
    GameObject* WalkingPlayer() const { return walkingPlayer_.get(); }

    /// The local bike: the scene's player bike, else the first "PlayerMotor" of this player.
    static GameObject* CariMotorLokal();

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    struct Simpanan {
        Ref<RodalajuBikeController> controller;
        bool controllerOn = false;
        Ref<MotorHeightAdjuster> tinggi;
        bool tinggiOn = false;
        Ref<GameObject> bayangan;
        Ref<RideBody> body;
        bool kinematic = false;
        RigidbodyInterpolation interpolasi = RigidbodyInterpolation::None;
    };
    void segarkanPejalan();
    void ikat(Button* b, EventToken& token, void (CarSystem::*aksi)());
    void pulihkanMotor();
    void kabarTurun();
    void tempelMotor();

    Ref<GameObject> walkingPlayer_;
    Ref<GameObject> car_;
    Ref<CarInteraction> _carIA;
    Ref<CarInteraction> _carInRange;
    bool _isInCar = false;
    Ref<VehicleDrive> controller_;
    Ref<Button> btnSpawn_, btnEnter_, btnExit_, btnLoad_, btnUnload_;
    EventToken tSpawn_, tEnter_, tExit_, tLoad_, tUnload_;
    bool _motorLoaded = false;
    Ref<GameObject> _loadedMotor;
    Simpanan simpan_;
};

}  // namespace zup::game
