/*
 * Holds the list of part databases and answers lookups by id, by category and by ownership.
 * Pastikan creates the manager, whose awake runs the registrar steps, and then puts the built-in
 * databases ahead of what those steps added. Lookups by id go through two maps, one for current
 * and one for retired ids, or walk the lists when modeCari is not Indeks. Order matters
 * throughout, because the first matching record wins. Ownership lives in the preference store, not
 * in the records.
 */
#include "game/catalogue/GameDatabaseManager.h"

#include <algorithm>

#include "game/catalogue/CatalogueServices.h"
#include "platform/core/Core.h"
#include "platform/core/Singleton.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

struct Pendaftar {
    std::string nama;
    std::function<void(GameDatabaseManager&)> langkah;
};

// The slots fix both the accepted names and the running order. DaftarkanPendaftar fills a slot but
// never adds one, so registering late does not change a step's place.
std::vector<Pendaftar>& pendaftar() {
    static std::vector<Pendaftar> daftar = {
        {"EkspresiKatalog.DaftarkanKe", {}}, {"UnderBoneBreket.DaftarkanKe", {}}, {"PersnelingKatalog.DaftarkanKe", {}}};
    return daftar;
}

}  // namespace

const std::vector<std::string>& GameDatabaseManager::UrutanPendaftar() {
    static std::vector<std::string> nama = [] {
        std::vector<std::string> out;
        for (auto& p : pendaftar()) out.push_back(p.nama);
        return out;
    }();
    return nama;
}

bool GameDatabaseManager::DaftarkanPendaftar(std::string_view nama, std::function<void(GameDatabaseManager&)> langkah) {
    for (auto& p : pendaftar()) {
        if (p.nama == nama) {
            p.langkah = std::move(langkah);
            return true;
        }
    }
    Log::warning("[Katalog] unknown catalogue registrar " + std::string(nama));
    return false;
}

void GameDatabaseManager::LepasPendaftar(std::string_view nama) {
    for (auto& p : pendaftar())
        if (p.nama == nama) p.langkah = nullptr;
}

void GameDatabaseManager::ResetPendaftar() {
    for (auto& p : pendaftar()) p.langkah = nullptr;
}

GameDatabaseManager& GameDatabaseManager::Pastikan() {
    if (GameDatabaseManager* g = Instance.get(); g && !g->isDestroyPending()) return *g;
    GameObject* go = GameObject::create("GameDatabaseManager");
    dontDestroyOnLoad(go);
    auto* g = go->addComponent<GameDatabaseManager>();
    if (!Instance) Instance = g;  // awake runs only in a live scene
    // The built-in catalogues come first, as on a manager set up with them; what the features'
    // registrars added at creation follows.
    std::vector<std::shared_ptr<PartDatabase>> fitur = std::move(g->allDatabases);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before the
    // built-in databases go in.
    g->allDatabases.clear();
    g->MuatBawaan();
    // Going through Daftarkan drops null entries and databases that are already listed.
    for (auto& d : fitur) g->Daftarkan(std::move(d));
    return *g;
}

void GameDatabaseManager::awake() {
    if (!claimSingleton(Instance, this)) return;
    // A copy made from a saved list keeps it; the features' catalogues follow in their order.
    const auto daftar = pendaftar();
    // The loop walks a copy, so a step that registers or removes a step does not replace the
    // function being run.
    for (const auto& p : daftar)
        if (p.langkah) p.langkah(*this);
}

void GameDatabaseManager::onDestroy() {
    // A duplicate that failed to claim the singleton must not clear the reference to the live
    // manager when it is destroyed.
    if (Instance.get() == this) Instance.reset();
}

// Duplicates are recognised by pointer, so two separately loaded databases with equal contents are
// both accepted.
bool GameDatabaseManager::Daftarkan(std::shared_ptr<PartDatabase> db) {
    if (!db) return false;
    if (std::find(allDatabases.begin(), allDatabases.end(), db) != allDatabases.end()) return false;
    allDatabases.push_back(std::move(db));
    Berubah();
    return true;
}

namespace {
uint64_t& versi() {
    static uint64_t v = 1;
    return v;
}
}  // namespace

uint64_t GameDatabaseManager::Versi() { return versi(); }

void GameDatabaseManager::Berubah() { ++versi(); }

int GameDatabaseManager::MuatBawaan(const std::string& folder) {
    int n = 0;
    for (const auto& teks : CatalogueServices::MuatSemuaTeks(folder)) {
        if (auto db = PartDatabase::DariJson(teks.first, teks.second); db && Daftarkan(db)) ++n;
    }
    return n;
}

// A current id in the wanted category wins. Otherwise the search covers every category, so the
// returned part may be of another type than the one asked for.
const ModPartData* GameDatabaseManager::GetPartByID(std::string_view id, MotorPartType tipe) const {
    if (id.empty()) return nullptr;
    for (const auto& db : allDatabases) {
        if (!db || db->category != tipe) continue;
        for (const auto& p : db->items)
            if (p && p->id == id) return p.get();
    }
    return GetPartByID(id);
}

// Current ids go before retired ones: if part A has id "X" and part B lists "X" in idLama, "X"
// finds A wherever B stands.
const ModPartData* GameDatabaseManager::GetPartByID(std::string_view id) const {
    if (id.empty()) return nullptr;
    if (const ModPartData* p = cariSekarang(id)) return p;
    return cariLama(id);
}

const ModPartData* GameDatabaseManager::cariSekarang(std::string_view id) const {
    return modeCari == CariID::Indeks ? dariIndeks(indeks_, id, false) : jalanSekarang(id);
}

const ModPartData* GameDatabaseManager::cariLama(std::string_view id) const {
    return modeCari == CariID::Indeks ? dariIndeks(indeksLama_, id, true) : jalanLama(id);
}

const ModPartData* GameDatabaseManager::jalanSekarang(std::string_view id) const {
    for (const auto& db : allDatabases) {
        if (!db) continue;
        for (const auto& p : db->items)
            if (p && p->id == id) return p.get();
    }
    return nullptr;
}

const ModPartData* GameDatabaseManager::jalanLama(std::string_view id) const {
    for (const auto& db : allDatabases) {
        if (!db) continue;
        for (const auto& p : db->items) {
            if (!p) continue;
            if (std::find(p->idLama.begin(), p->idLama.end(), id) != p->idLama.end()) return p.get();
        }
    }
    return nullptr;
}

// The fingerprint of each database is its address, its item array's address and its item count. It
// shows appended or removed items, but not a record edited in place.
std::vector<GameDatabaseManager::Tanda> GameDatabaseManager::tandaSekarang() const {
    std::vector<Tanda> t;
    t.reserve(allDatabases.size());
    for (const auto& db : allDatabases)
        t.push_back(db ? Tanda{db.get(), db->items.data(), db->items.size()} : Tanda{nullptr, nullptr, 0});
    return t;
}

void GameDatabaseManager::pastikanIndeks() const {
    // Callers append databases and items directly, so the index checks the lists' shape each time.
    std::vector<Tanda> tanda = tandaSekarang();
    if (indeksSiap_ && tanda == tandaIndeks_) return;
    indeks_.clear();
    indeksLama_.clear();
    for (const auto& db : allDatabases) {
        if (!db) continue;
        for (const auto& p : db->items) {
            if (!p) continue;
            // try_emplace keeps the first record for an id, which matches the first hit of the
            // list walks.
            if (!p->id.empty()) indeks_.try_emplace(p->id, p);
            for (const auto& lama : p->idLama)
                if (!lama.empty()) indeksLama_.try_emplace(lama, p);
        }
    }
    tandaIndeks_ = std::move(tanda);
    indeksSiap_ = true;
}

// peta refers to indeks_ or indeksLama_, so a rebuild inside the loop refreshes the very map being
// searched. A hit counts only if its record is still alive and still carries the id; otherwise the
// flag is cleared and the second pass searches a new index.
const ModPartData* GameDatabaseManager::dariIndeks(
    const std::map<std::string, std::weak_ptr<ModPartData>, std::less<>>& peta, std::string_view id, bool lama) const {
    for (int coba = 0; coba < 2; ++coba) {
        pastikanIndeks();
        auto it = peta.find(id);
        if (it == peta.end()) return nullptr;
        // A record swapped out or renamed behind the index's back: build it again once.
        if (auto p = it->second.lock()) {
            const bool cocok = lama ? std::find(p->idLama.begin(), p->idLama.end(), id) != p->idLama.end() : p->id == id;
            if (cocok) return p.get();
        }
        indeksSiap_ = false;
    }
    return lama ? jalanLama(id) : jalanSekarang(id);
}

// Call this after changing an id in place, since the fingerprint stays the same and the new id
// would not be in the old index.
void GameDatabaseManager::SegarkanIndeks() {
    indeksSiap_ = false;
    indeks_.clear();
    indeksLama_.clear();
    tandaIndeks_.clear();
}

// The pointers are borrowed: they hold only while the databases keep those records. The order, by
// database and then by item, is the one pasangPartBerikut steps through.
std::vector<const ModPartData*> GameDatabaseManager::GetPartsByCategory(MotorPartType tipe) const {
    std::vector<const ModPartData*> out;
    for (const auto& db : allDatabases) {
        if (!db || db->category != tipe) continue;
        for (const auto& p : db->items)
            if (p) out.push_back(p.get());
    }
    return out;
}

// A current id comes back unchanged, a retired one becomes its part's present id, and an unknown
// one is returned as given so that it is not lost.
std::string GameDatabaseManager::IDBaru(std::string_view id) const {
    if (id.empty()) return {};
    if (cariSekarang(id)) return std::string(id);
    if (const ModPartData* p = cariLama(id)) return p->id;
    return std::string(id);
}

// Item "SIL_STD" on bike "BEAT" gives "OWNED_BEAT_SIL_STD"; without a bike it gives
// "OWNED_SIL_STD". The two are separate records, so reads must pass the same bike id as the
// purchase. Changing the format would orphan saved purchases.
std::string GameDatabaseManager::KunciMilik(std::string_view itemId, std::string_view bikeId) {
    std::string k = "OWNED_";
    if (!bikeId.empty()) {
        k += bikeId;
        k += '_';
    }
    k += itemId;
    return k;
}

bool GameDatabaseManager::IsItemOwned(const ModPartData* part, std::string_view bikeId) {
    if (!part) return false;
    if (part->caraBayar == CaraBayar::Gratis) return true;
    // This tests the record's own price, not the one rebased by CatalogueServices::Harga.
    if (part->caraBayar == CaraBayar::Koin && part->price == 0) return true;
    auto& prefs = CatalogueServices::Prefs();
    if (!part->id.empty() && prefs.getInt(KunciMilik(part->id, bikeId)) == 1) return true;
    // Purchases saved under a retired id still count after a part is renamed.
    for (const auto& lama : part->idLama)
        if (!lama.empty() && prefs.getInt(KunciMilik(lama, bikeId)) == 1) return true;
    return false;
}

bool GameDatabaseManager::IsItemOwned(std::string_view id, std::string_view bikeId) const {
    return IsItemOwned(GetPartByID(id), bikeId);
}

// Only records ownership and takes no coins, so the caller must have been paid first, as
// pasangPartBerikut does with BayarKoin.
void GameDatabaseManager::PurchaseItem(std::string_view itemId, std::string_view bikeId) {
    if (itemId.empty()) {
        Log::warning("[Katalog] purchase without an item id ignored");
        return;
    }
    CatalogueServices::Prefs().setInt(KunciMilik(itemId, bikeId), 1);
    CatalogueServices::MintaSimpan();
}

}  // namespace zup::game
