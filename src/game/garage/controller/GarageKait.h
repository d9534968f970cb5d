#pragma once
// What the garage controller asks of subsystems built after it or beside it.
// Each hook is optional: unset means the feature is absent and the step that
// needs it is skipped (nothing locked, no missions, no stand hub...).
#include <chrono>
#include <functional>
#include <string>

namespace zup {
class GameObject;
}

namespace zup::game {

class GarageManager;

struct GarageKait {
    /// @name Garage menus (GarageUIManager)
    ///@{
    /// Before the bike on show goes (its id): a running preview is put back on it.
    std::function<void(const std::string& motorId)> sebelumGanti;
    std::function<void()> onCloseCategory;
    std::function<void()> generateCategoryButtons;
    std::function<void()> updateRotatorState;
    ///@}

    /// @name Ride-height and rim panels, told of each new bike
    ///@{
    std::function<void()> heightOnMotorChanged;
    std::function<void()> velgOnMotorChanged;
    ///@}

    /// @name Daily missions
    ///@{
    std::function<void()> trackGarageVisit;
    /// Modif_Motor, amount 1, no bike or part filter.
    std::function<void()> misiModifMotor;
    ///@}

    /// @name Time-locked bikes (LimitedMotorManager, MotorLimitedUI)
    ///@{
    std::function<bool(const std::string& motorId)> limitedTerkunci;
    std::function<std::chrono::seconds(const std::string& motorId)> limitedSisaWaktu;
    /// Subscribes a listener to the limited list's updates; returns an id, or 0 without a manager.
    std::function<int(std::function<void()>)> limitedLangganan;
    std::function<void(int)> limitedBerhenti;
    std::function<void(const std::string& motorId)> limitedUIRefresh;
    ///@}

    /// The memory cleaner (ZupBersihMemori.Minta); unset unloads unused assets at once.
    std::function<void(const std::string& alasan, bool mendesak)> bersihMemori;

    /// @name The stand hub of the bike on show (BikeInteraction); absent without `ada`
    ///@{
    std::function<bool(GameObject& motor)> ada;
    std::function<bool(GameObject& motor)> paddockNaik;
    std::function<GameObject*(GameObject& motor)> standModel;
    std::function<float(GameObject& motor)> bodyLeanAngle;
    std::function<float(GameObject& motor)> centerStandRearLiftAngle;
    std::function<bool(GameObject& motor)> punyaPaddockGarasi;
    std::function<void(GameObject& motor, bool samping, bool tengah, bool paddock)> poseFotoGarasi;
    ///@}

    /// The world height of a paddock stand's foot (PaddockPas.KakiY); unset or NaN without fit data.
    std::function<float(GameObject& stand)> kakiPaddockY;
    /// The foot height of a paddock stand held by a part (a PaddockNoRotate among its
    /// descendants); unset or NaN without one. The camera's part framing starts there.
    std::function<float(GameObject& part)> kakiPaddockDi;
};

}  // namespace zup::game
