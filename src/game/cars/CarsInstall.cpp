/*
 * Connects the cars to the rider, garage, room and save code, and builds the car objects a scene
 * needs when it loads. The hooks look up their managers when they are called, not when they are
 * set, so a scene without one is handled on the spot. Call installCars once: a second call would
 * add another scene listener, and the catalogue would be built twice per load.
 */
#include "game/cars/CarsInstall.h"

#include <algorithm>

#include "game/account/AkunKait.h"
#include "game/cars/CarColorLoader.h"
#include "game/cars/CarDatabaseManager.h"
#include "game/cars/CarModManager.h"
#include "game/ride/BikeNetView.h"
#include "game/cars/CarShopLayar.h"
#include "game/cars/CarShopManager.h"
#include "game/cars/CarSystem.h"
#include "game/mount/RiderSystem.h"
#include "platform/core/LayerMask.h"
#include "game/cars/CarTemplates.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {

constexpr int LAPISAN_MOBIL = 14;

// The object stays inactive until allDatabases is filled, so the manager does not become active
// with an empty list.
void bangunKatalog() {
    GameObject* go = GameObject::create("CarDatabaseManager");
    go->setActive(false);
    auto* db = go->addComponent<CarDatabaseManager>();
    db->allDatabases = CarModDatabase::MuatSemua();
    go->setActive(true);
}

}  // namespace

void installCars() {
    LayerMask::setLayerName(LAPISAN_MOBIL, "Vehicle");
    RiderSystem::kait.carUiSiap = [] {
        CarSystem* c = CarSystem::Instance.get();
        RiderSystem* r = RiderSystem::Instance.get();
        if (!c || !r) return;
        GameObject* ui = r->walkingUI.get();
        // Without a linked walking UI, the object is looked for by its name.
        if (!ui) ui = GameObject::find("MobileUI_Basic");
        c->OnPlayerUIReady(r->activePlayerInstance.get(), ui);
    };
    RiderSystem::kait.motorDinaiki = [](GameObject& bike) {
        if (CarSystem* c = CarSystem::Instance.get()) c->NotifyMotorMounted(&bike);
    };
    CarTemplates::PasangKunci();
    CarTemplates::DaftarkanSemua();
    ZupModifUI::bukaMobil = [] {
        if (CarShopManager* s = CarShopManager::Instance.get()) {
            // The rider on show stands apart from the bike: hidden with the bike garage.
            const GarageUIManager* g = GarageUIManager::Instance.get();
            if (Transform* rider = g ? g->activeAvatar.get() : nullptr) {
                Ref<GameObject> r = &rider->gameObject();
                // The shop can be opened many times in one scene; the search keeps the same rider
                // from being listed twice.
                if (std::find(s->motorObjectsToHide.begin(), s->motorObjectsToHide.end(), r) == s->motorObjectsToHide.end())
                    s->motorObjectsToHide.push_back(r);
            }
            s->OpenCarShop();
        } else {
            Log::warning("[CarShop] toko mobil tidak ada di scene ini");
        }
    };
    ZupModifUI::layarLainTerbuka = [] {
        const CarShopManager* s = CarShopManager::Instance.get();
        return s && s->IsOpen();
    };
    // Another player's copy in a room is fitted and painted only from what its owner sends.
    auto salinan = [](const GameObject& go) {
        const BikeNetView* v = BikeNetView::of(go);
        // A view id of 0, or a bike outside a room, counts as the player's own, so its saved parts
        // and paint still apply.
        return v && v->viewId() != 0 && v->connectedInRoom() && !v->isMine();
    };
    CarModManager::salinanPemainLain = salinan;
    CarColorLoader::salinanPemainLain = salinan;
    // The cloud save carries the part ownership of every car the shop sells.
    AkunKait::namaMilikPartMobil = [] {
        const CarDatabaseManager* db = CarDatabaseManager::Instance.get();
        return db ? db->SemuaKunciMilik(CarShopLayar::MOBIL) : std::vector<std::string>{};
    };
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        const std::string& nama = scene.name();
        // A lobby loaded on top of another scene builds no second shop.
        if (nama == ShellScenes::LOBI && mode == LoadSceneMode::Single) {
            bangunKatalog();
            CarShopLayar::Bangun();
        } else if (ShellScenes::IsGameplay(nama) || ShellScenes::IsOnline(nama)) {
            bangunKatalog();
            // A CarSystem already present is kept; one is made only where there is none.
            if (!CarSystem::Instance) GameObject::create("CarSystem (otomatis)")->addComponent<CarSystem>();
        }
    });
}

}  // namespace zup::game
