#pragma once
// One button per part category the car on show can take; rebuilt at every car shown.
#include <memory>
#include <string>
#include <vector>

#include "game/cars/CarPartType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace zup {
class Sprite;
}

namespace zup::game {

/// Marks a category button with the part type it opens.
class CarModCategoryButton : public Behaviour {
public:
    CarPartType partType = CarPartType::Roofm;
};

class CarModCategorySpawner : public Behaviour {
public:
    struct CategoryVisual {
        CarPartType type = CarPartType::Roofm;
        std::string label;
        std::shared_ptr<Sprite> icon;
    };

    Ref<GameObject> categoryButtonPrefab;
    Ref<Transform> categoryContainer;
    bool requirePartsInDatabase = true;
    std::vector<CategoryVisual> visuals;

    void onEnable() override;
    void onDisable() override;
    void Refresh();
    GameObject* SpawnButton(CarPartType type);
    const std::vector<Ref<GameObject>>& Spawned() const { return _spawned; }

private:
    std::vector<Ref<GameObject>> _spawned;
    EventToken langganan_{};
    bool berlangganan_ = false;
};

}  // namespace zup::game
