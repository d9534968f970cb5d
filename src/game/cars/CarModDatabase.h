#pragma once
// The car part catalogue: one asset per category, each part with its price and
// template; and the slot record a car template carries.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/cars/CarPartType.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
class JsonValue;
class Sprite;
class Transform;
}  // namespace zup

namespace zup::game {

struct CarModPartData {
    std::string id;
    std::string partName;
    CarPartType partType = CarPartType::Roofm;
    /// Old-scale coins; shown and charged through the economy's rebase.
    int32_t price = 0;
    bool isPremium = false;
    std::shared_ptr<Sprite> icon;
    /// The part template's holder path for PartPrefabLoader; empty = no model.
    std::string jalurPrefab;

    bool PunyaPrefab() const { return !jalurPrefab.empty(); }
    /// The part's template, or none.
    GameObject* AmbilPrefab() const;
};

struct CarModDatabase {
    CarPartType category = CarPartType::Roofm;
    std::vector<std::shared_ptr<CarModPartData>> items;

    /// A catalogue from its JSON form {"category": "Roofm", "items": [{...}]}; none with the fault in error.
    static std::shared_ptr<CarModDatabase> Baca(const JsonValue& j, std::string& error);
    /// Every catalogue under "CarMod/" (files other than catalogues are skipped).
    static std::vector<std::shared_ptr<CarModDatabase>> MuatSemua();
};

struct CarModSlot {
    std::string slotName;
    CarPartType partType = CarPartType::Roofm;
    std::vector<Ref<Transform>> mountPoints;
    Ref<Transform> cameraAngle;
    std::string defaultPartID;
    /// The part copies this slot made; it destroys them when cleared.
    std::vector<Ref<GameObject>> currentObjects;
};

}  // namespace zup::game
