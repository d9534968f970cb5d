/*
 * Keeps the part objects on a car in step with one stored choice per slot type. On start it loads
 * its slots, unless the hook marks the object as another player's copy, whose parts come in
 * through EquipPartByIDFromNetwork. Loading, network delivery and reset end either in EquipPart,
 * which replaces the slot's copies, or in ClearSlot, which leaves the slot bare. The stored choice
 * changes only when a caller passes save as true, so a part can be tried on without being kept.
 */
#include "game/cars/CarModManager.h"

#include "game/cars/CarDatabaseManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

namespace {

// Removes each "(Clone)" wherever it stands, then trims: "Sedan(Clone) (Clone)" becomes "Sedan". A
// name with nothing else in it gives an empty string.
std::string tanpaClone(std::string nama) {
    static const std::string kClone = "(Clone)";
    for (size_t at = nama.find(kClone); at != std::string::npos; at = nama.find(kClone)) nama.erase(at, kClone.size());
    const auto awal = nama.find_first_not_of(" \t\r\n");
    if (awal == std::string::npos) return {};
    const auto akhir = nama.find_last_not_of(" \t\r\n");
    return nama.substr(awal, akhir - awal + 1);
}

// Lets callers treat a missing database, an unknown id and a part without a model path alike.
CarModPartData* partBermodel(const std::string& id) {
    CarDatabaseManager* db = CarDatabaseManager::Instance.get();
    CarModPartData* p = db ? db->GetPartByID(id) : nullptr;
    return p && p->PunyaPrefab() ? p : nullptr;
}

}  // namespace

void CarModManager::start() {
    if (salinanPemainLain && salinanPemainLain(gameObject())) return;
    LoadSavedParts();
}

std::string CarModManager::CarID() const {
    return !carIDString.empty() ? carIDString : tanpaClone(gameObject().name());
}

std::string CarModManager::KunciPilihan(const std::string& carId, CarPartType type) {
    return "CARMOD_" + carId + "_" + NamaCarPart(type);
}

CarModSlot* CarModManager::SlotDari(CarPartType type) {
    for (auto& s : modSlots)
        if (s.partType == type) return &s;
    return nullptr;
}

void CarModManager::LoadSavedParts() {
    // Two slots of one type load the first twice: only the first is ever fitted.
    std::vector<CarPartType> tipe;
    for (const auto& s : modSlots) tipe.push_back(s.partType);
    for (CarPartType t : tipe) LoadSpecificSlot(t);
}

void CarModManager::LoadSpecificSlot(CarPartType type) {
    CarModSlot* slot = SlotDari(type);
    if (!slot) return;
    const PreferenceStore& prefs = PreferenceStore::shared();
    const std::string kunci = KunciPilihan(CarID(), type);
    // A stored empty text is a bare slot, even over a factory part.
    const std::string id = prefs.hasKey(kunci) ? prefs.getString(kunci) : slot->defaultPartID;
    if (id.empty()) {
        ClearSlot(*slot);
        return;
    }
    // From here on a failure leaves the fitted part as it is; only an empty id strips the slot.
    if (!CarDatabaseManager::Instance) return;
    if (CarModPartData* p = partBermodel(id)) EquipPart(type, p, false);
}

void CarModManager::SetCarIDAndReload(const std::string& id) {
    carIDString = id;
    LoadSavedParts();
}

void CarModManager::ClearSlot(CarModSlot& slot) {
    for (const auto& o : slot.currentObjects)
        if (GameObject* go = o.get()) destroy(go);
    slot.currentObjects.clear();
}

void CarModManager::EquipPart(CarPartType type, const CarModPartData* data, bool save) {
    CarModSlot* slot = SlotDari(type);
    GameObject* templat = data ? data->AmbilPrefab() : nullptr;
    // Tested before ClearSlot, so a part whose template cannot be had leaves the old part on the
    // car and stores nothing.
    if (!slot || !templat) return;
    ClearSlot(*slot);
    for (const auto& m : slot->mountPoints) {
        Transform* titik = m.get();
        if (!titik) continue;
        GameObject* salinan = instantiate(*templat, titik, false);
        if (!salinan) continue;
        // Puts the copy exactly on its mount point with unit scale, whatever transform the
        // template's root carried.
        salinan->transform().setLocalPositionAndRotation(Vector3{}, Quaternion::identity());
        salinan->transform().setLocalScale(Vector3{1, 1, 1});
        slot->currentObjects.emplace_back(salinan);
    }
    if (save) {
        PreferenceStore::shared().setString(KunciPilihan(CarID(), type), data->id);
        ZupSimpanPrefs::Minta();
    }
}

void CarModManager::EquipPartByIDFromNetwork(CarPartType type, const std::string& partId) {
    if (partId.empty() || !CarDatabaseManager::Instance) return;
    if (CarModPartData* p = partBermodel(partId)) EquipPart(type, p, false);
}

void CarModManager::ResetSlotToDefault(CarPartType type, bool save) {
    CarModSlot* slot = SlotDari(type);
    if (!slot) return;
    if (save) {
        // The key is deleted rather than set to an empty text: LoadSpecificSlot reads a missing
        // key as the factory part, but an empty text as a bare slot.
        PreferenceStore::shared().deleteKey(KunciPilihan(CarID(), type));
        ZupSimpanPrefs::Minta();
    }
    if (!slot->defaultPartID.empty() && CarDatabaseManager::Instance) {
        if (CarModPartData* p = partBermodel(slot->defaultPartID)) {
            EquipPart(type, p, false);
            return;
        }
    }
    // Reached when the slot has no factory part, or when that part cannot be looked up or has no
    // model path.
    ClearSlot(*slot);
}

}  // namespace zup::game
