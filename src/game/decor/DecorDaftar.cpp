/*
 * Registers a part database with the catalogue and hooks a step to scene loads, adding no second
 * entry or hook on repeated calls.
 */
#include "game/decor/DecorDaftar.h"

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "platform/core/SceneManager.h"

namespace zup::game::decor {

void PastikanDatabase(std::shared_ptr<PartDatabase>& db, const std::string& path, MotorPartType tipe) {
    GameDatabaseManager* g = GameDatabaseManager::Instance.get();
    if (!g) return;
    if (!db) {
        if (auto teks = CatalogueServices::MuatTeks(path)) db = PartDatabase::DariJson(path, *teks);
    }
    if (!db) return;
    // An entry of the same category counts as present even when it is a different database.
    for (const auto& d : g->allDatabases)
        if (d == db || (d && d->category == tipe)) return;
    g->Daftarkan(db);
}

void SetiapScene(bool& terdaftar, const std::function<void()>& langkah) {
    if (!terdaftar) {
        terdaftar = true;
        // The hook keeps its own copy of the first step passed.
        SceneManager::sceneLoaded().add([langkah](Scene, LoadSceneMode) { langkah(); });
    }
    langkah();
}

}  // namespace zup::game::decor
