/*
 * Looks up car parts across several databases and records which of them the player owns. Ownership
 * is a preference value of 1 under a key made from the car and item ids, so a part bought for one
 * car isn't thereby owned on another. Free and premium parts bypass that store.
 */
#include "game/cars/CarDatabaseManager.h"

#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

void CarDatabaseManager::awake() {
    // The first instance stays; a later one removes its whole game object, not just this
    // component.
    if (CarDatabaseManager* lain = Instance.get(); lain && lain != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

void CarDatabaseManager::onDestroy() {
    // A destroyed duplicate also passes through here and must not clear the surviving instance.
    if (Instance.get() == this) Instance.reset();
}

// If an id occurs more than once, the first in database order wins. The pointer still belongs to
// the database, so callers must not delete it.
CarModPartData* CarDatabaseManager::GetPartByID(const std::string& id) const {
    if (id.empty()) return nullptr;
    for (const auto& db : allDatabases) {
        if (!db) continue;
        for (const auto& p : db->items)
            if (p && p->id == id) return p.get();
    }
    return nullptr;
}

std::vector<CarModPartData*> CarDatabaseManager::GetPartsByCategory(CarPartType type) const {
    std::vector<CarModPartData*> out;
    for (const auto& db : allDatabases) {
        if (!db || db->category != type) continue;
        for (const auto& p : db->items)
            if (p) out.push_back(p.get());
    }
    return out;
}

std::string CarDatabaseManager::KunciMilik(const std::string& itemId, const std::string& carId) {
    // Item "w1" on car "A" gives CARPART_OWNED_A_w1; with an empty car id it gives
    // CARPART_OWNED_w1.
    return carId.empty() ? "CARPART_OWNED_" + itemId : "CARPART_OWNED_" + carId + "_" + itemId;
}

bool CarDatabaseManager::IsItemOwned(const std::string& itemId, const std::string& carId) const {
    const CarModPartData* p = GetPartByID(itemId);
    // An id found in no database is not owned, even if a key for it was saved.
    if (!p) return false;
    if (p->isPremium || p->price == 0) return true;
    return PreferenceStore::shared().getInt(KunciMilik(itemId, carId), 0) == 1;
}

std::vector<std::string> CarDatabaseManager::SemuaKunciMilik(const std::vector<std::string>& carIds) const {
    std::vector<std::string> out;
    // The comparison with GetPartByID drops empty ids and later parts that repeat an id, so a key
    // isn't listed twice for one car. Two cars and three priced parts with distinct ids give six
    // keys.
    for (const std::string& car : carIds)
        for (CarPartType t : kSemuaCarPartType)
            for (const CarModPartData* p : GetPartsByCategory(t))
                // Free and premium parts are owned without a key: nothing to carry.
                if (!p->isPremium && p->price != 0 && GetPartByID(p->id) == p) out.push_back(KunciMilik(p->id, car));
    return out;
}

// Just writes the mark that IsItemOwned reads; price and payment are not handled here.
void CarDatabaseManager::PurchaseItem(const std::string& itemId, const std::string& carId) {
    const std::string kunci = KunciMilik(itemId, carId);
    PreferenceStore::shared().setInt(kunci, 1);
    ZupSimpanPrefs::Minta();
    Log::info("✅ [CarDB] Part mobil dimiliki, key: " + kunci);
}

}  // namespace zup::game
