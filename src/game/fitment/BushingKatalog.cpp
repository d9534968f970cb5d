/*
 * Loads a bushing catalogue, registers it and puts its chip in the menu. Daftar does this at once
 * and hooks the owner's handler, which repeats both steps after each scene load; the cached
 * catalogue makes the repeats cheap.
 */
#include "game/fitment/BushingKatalog.h"

#include <string>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/fitment/BushingHub.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

namespace zup::game {

void BushingKatalog::Daftar(void (*saatScene)(Scene, LoadSceneMode)) {
    if (_token) SceneManager::sceneLoaded().remove(*_token);
    _token = SceneManager::sceneLoaded().add(saatScene);
    PastikanDatabase();
    PastikanChip();
}

void BushingKatalog::Reset() {
    _db.reset();
    _dicoba = false;
}

void BushingKatalog::PastikanDatabase() {
    GameDatabaseManager* gdm = GameDatabaseManager::Instance.get();
    if (!_aktif || !gdm) return;
    if (!_db && !_dicoba) {
        _dicoba = true;
        if (auto teks = CatalogueServices::MuatTeks(_database)) _db = PartDatabase::DariJson(_database, *teks);
        if (!_db) Log::warning(std::string("[") + _tag + "] katalog " + _database + " tidak terbaca");
    }
    if (!_db) return;
    // This check runs on every call, not just after the read, so a database manager that lacks the
    // category gets the cached catalogue again.
    for (const auto& d : gdm->allDatabases)
        if (d && (d == _db || d->category == _kategori)) return;
    gdm->Daftarkan(_db);
}

void BushingKatalog::PastikanChip() {
    if (_aktif) BushingHub::SisipChipRoda(_kategori, _label);
}

}  // namespace zup::game
