#pragma once
// The parts fitted on one car: each slot fits the player's saved choice, or
// its factory part, under every mount point of the slot.
#include <functional>
#include <string>
#include <vector>

#include "game/cars/CarModDatabase.h"
#include "platform/core/Component.h"

namespace zup::game {

class CarModManager : public Behaviour {
public:
    std::string carIDString;
    std::vector<CarModSlot> modSlots;

    /// Another player's copy in a room; set by the room sync, fitted only from the network.
    static inline std::function<bool(const GameObject&)> salinanPemainLain;

    void start() override;

    /// carIDString, else the object's name without "(Clone)", trimmed.
    std::string CarID() const;
    void LoadSavedParts();
    void LoadSpecificSlot(CarPartType type);
    void SetCarIDAndReload(const std::string& id);
    void ClearSlot(CarModSlot& slot);
    void EquipPart(CarPartType type, const CarModPartData* data, bool save);
    void EquipPartByIDFromNetwork(CarPartType type, const std::string& partId);
    void ResetSlotToDefault(CarPartType type, bool save);

    /// The first slot of the type, or none.
    CarModSlot* SlotDari(CarPartType type);
    /// "CARMOD_" + car + "_" + type name.
    static std::string KunciPilihan(const std::string& carId, CarPartType type);
};

}  // namespace zup::game
