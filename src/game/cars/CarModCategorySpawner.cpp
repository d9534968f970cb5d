/*
 * Keeps a row of category buttons in step with the car on show. While enabled it listens for car
 * changes; each one clears the row, reads the car's mod slots and spawns a button for those that
 * pass the checks. A tap on a button opens its category in CarModShopUI.
 */
#include "game/cars/CarModCategorySpawner.h"

#include <algorithm>

#include "game/cars/CarDatabaseManager.h"
#include "game/cars/CarModManager.h"
#include "game/cars/CarModShopUI.h"
#include "game/cars/CarShopManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {

void CarModCategorySpawner::onEnable() {
    // The flag keeps repeated enabling from subscribing twice, and the Ref makes a late call
    // harmless once this object is destroyed.
    if (!berlangganan_) {
        Ref<CarModCategorySpawner> ini = this;
        langganan_ = CarShopManager::OnCarChanged().add([ini] {
            if (CarModCategorySpawner* s = ini.get()) s->Refresh();
        });
        berlangganan_ = true;
    }
    // Cars may have changed while this was disabled and not listening, so the row is rebuilt at
    // once.
    Refresh();
}

void CarModCategorySpawner::onDisable() {
    if (berlangganan_) CarShopManager::OnCarChanged().remove(langganan_);
    berlangganan_ = false;
}

void CarModCategorySpawner::Refresh() {
    // Clearing comes before every check, so a return further down leaves an empty row and not the
    // last car's buttons.
    for (const auto& b : _spawned)
        if (GameObject* go = b.get()) destroy(go);
    _spawned.clear();
    if (!categoryButtonPrefab) {
        Log::error("[CarModCat] ❌ 'Category Button Prefab' BELUM di-assign!");
        return;
    }
    if (!categoryContainer) {
        Log::error("[CarModCat] ❌ 'Category Container' BELUM di-assign!");
        return;
    }
    const CarShopManager* shop = CarShopManager::Instance.get();
    GameObject* car = shop ? shop->CurrentCarObject() : nullptr;
    CarModManager* mod = car ? car->getComponentInChildren<CarModManager>(true) : nullptr;
    if (!mod) return;
    const CarDatabaseManager* db = CarDatabaseManager::Instance.get();
    std::vector<CarPartType> tipe;
    for (const auto& slot : mod->modSlots) {
        // A slot needs at least one live mount point; an empty list also counts as none and is
        // skipped.
        if (std::none_of(slot.mountPoints.begin(), slot.mountPoints.end(), [](const Ref<Transform>& t) { return bool(t); }))
            continue;
        // Without a catalogue this test is passed over and the category is kept, so a missing
        // manager does not empty the row.
        if (requirePartsInDatabase && db && db->GetPartsByCategory(slot.partType).empty()) continue;
        tipe.push_back(slot.partType);
    }
    for (CarPartType t : tipe) SpawnButton(t);
    Log::info("[CarModCat] ✅ " + std::to_string(_spawned.size()) + " tombol kategori modif dibuat buat mobil " + "'" +
              (shop ? shop->CurrentCarID() : std::string{}) + "'.");
}

GameObject* CarModCategorySpawner::SpawnButton(CarPartType type) {
    const GameObject* templat = categoryButtonPrefab.get();
    Transform* wadah = categoryContainer.get();
    if (!templat || !wadah) return nullptr;
    GameObject* go = instantiate(*templat, wadah, false);
    if (!go) return nullptr;
    // Ours: a name per category, so a script can tap it.
    go->setName("Kategori_" + NamaCarPart(type));
    go->setActive(true);
    go->transform().setLocalScale(Vector3{1, 1, 1});
    // The first matching entry wins; with no match v stays null and the label falls back to the
    // type's name.
    const CategoryVisual* v = nullptr;
    for (const auto& c : visuals)
        if (c.type == type) {
            v = &c;
            break;
        }
    std::string label = v ? v->label : std::string{};
    if (label.empty()) {
        label = NamaCarPart(type);
        // Turns a name of the form "A_B" into "A B" for display; the object's name keeps the
        // underscore.
        std::replace(label.begin(), label.end(), '_', ' ');
    }
    if (Text* t = go->getComponentInChildren<Text>(true)) t->setText(label);
    // Without an icon the template's own picture is left as it is.
    if (v && v->icon) {
        if (Transform* gambar = go->transform().find("Image")) {
            gambar->gameObject().setActive(true);
            if (Image* i = gambar->gameObject().getComponent<Image>()) i->setSprite(v->icon);
        }
    }
    if (CarModCategoryButton* penanda = go->getComponent<CarModCategoryButton>()) penanda->partType = type;
    if (Button* b = go->getComponent<Button>()) {
        // The type is copied into the listener, while the shop screen is looked up at each tap, so
        // the button need not be rebuilt if that screen is replaced.
        b->onClick().addListener([type] {
            if (CarModShopUI* s = CarModShopUI::Instance.get()) {
                s->OpenCategory(type);
            } else {
                Log::warning("[CarModCat] CarModShopUI.Instance null — ga bisa buka kategori.");
            }
        });
    } else {
        Log::warning("[CarModCat] tombol kategori '" + go->name() + "' ga punya Button — klik ga ngapa-ngapain.");
    }
    // Recorded here so that the next Refresh destroys it, including a button spawned by an outside
    // caller.
    _spawned.emplace_back(go);
    return go;
}

}  // namespace zup::game
