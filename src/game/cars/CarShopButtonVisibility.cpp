/*
 * Refreshes the shop's buttons when the component is enabled and on each OnCarChanged while it
 * stays enabled. The paint button needs a car with a paintable part; a category button needs a
 * slot with a live mount point and, if asked for, a part in the database. With no car on show they
 * are all hidden.
 */
#include "game/cars/CarShopButtonVisibility.h"

#include <algorithm>

#include "game/cars/CarDatabaseManager.h"
#include "game/cars/CarModCategorySpawner.h"
#include "game/cars/CarModManager.h"
#include "game/cars/CarShopManager.h"
#include "game/cars/PaintablePartMobil.h"
#include "platform/core/GameObject.h"

namespace zup::game {

void CarShopButtonVisibility::onEnable() {
    if (!berlangganan_) {
        // The callback holds a handle instead of this, so a call after the component is destroyed
        // finds nothing and does nothing.
        Ref<CarShopButtonVisibility> ini = this;
        langganan_ = CarShopManager::OnCarChanged().add([ini] {
            if (CarShopButtonVisibility* v = ini.get()) v->Refresh();
        });
        berlangganan_ = true;
    }
    Refresh();
}

void CarShopButtonVisibility::onDisable() {
    if (berlangganan_) CarShopManager::OnCarChanged().remove(langganan_);
    berlangganan_ = false;
}

void CarShopButtonVisibility::Refresh() {
    const CarShopManager* shop = CarShopManager::Instance.get();
    GameObject* car = shop ? shop->CurrentCarObject() : nullptr;
    if (GameObject* p = paintButton.get())
        p->setActive(car && !car->getComponentsInChildren<PaintablePartMobil>(true).empty());
    Transform* wadah = categoryContainer.get();
    if (!wadah) return;
    CarModManager* mod = car ? car->getComponentInChildren<CarModManager>(true) : nullptr;
    const CarDatabaseManager* db = CarDatabaseManager::Instance.get();
    auto didukung = [&](CarPartType t) {
        if (!mod) return false;
        const bool adaSlot = std::any_of(mod->modSlots.begin(), mod->modSlots.end(), [t](const CarModSlot& s) {
            return s.partType == t &&
                   std::any_of(s.mountPoints.begin(), s.mountPoints.end(), [](const Ref<Transform>& m) { return bool(m); });
        });
        if (!adaSlot) return false;
        // Without a database this check is skipped and the slot alone decides, so a missing
        // database does not hide the buttons.
        if (hideIfNoPartsInDatabase && db) return !db->GetPartsByCategory(t).empty();
        return true;
    };
    for (CarModCategoryButton* b : wadah->gameObject().getComponentsInChildren<CarModCategoryButton>(true))
        b->gameObject().setActive(didukung(b->partType));
}

}  // namespace zup::game
