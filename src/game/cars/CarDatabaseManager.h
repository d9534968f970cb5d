#pragma once
// The scene's car part catalogue: finds parts and records which the player owns, per car.
#include <memory>
#include <string>
#include <vector>

#include "game/cars/CarModDatabase.h"
#include "platform/core/Component.h"

namespace zup::game {

class CarDatabaseManager : public Behaviour {
public:
    static inline Ref<CarDatabaseManager> Instance;

    std::vector<std::shared_ptr<CarModDatabase>> allDatabases;

    void awake() override;
    void onDestroy() override;

    /// The first part with the id across the catalogues in order; none for an empty id.
    CarModPartData* GetPartByID(const std::string& id) const;
    /// A new list of every part of the category, in catalogue order.
    std::vector<CarModPartData*> GetPartsByCategory(CarPartType type) const;
    bool IsItemOwned(const std::string& itemId, const std::string& carId) const;
    /// Grants the part (the caller has paid).
    void PurchaseItem(const std::string& itemId, const std::string& carId);

    /// "CARPART_OWNED_" + car + "_" + part, or without the car when it is empty.
    static std::string KunciMilik(const std::string& itemId, const std::string& carId);
    /// Every per-car ownership key of the priced, non-premium parts for the cars given.
    std::vector<std::string> SemuaKunciMilik(const std::vector<std::string>& carIds) const;
};

}  // namespace zup::game
