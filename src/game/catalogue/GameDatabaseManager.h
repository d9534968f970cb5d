#pragma once
// The catalogue over every registered part database. Built-in databases are
// the catalogue files under "PartDatabases/"; other features add their own
// at creation through the registration steps.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/ModPartData.h"
#include "platform/core/Component.h"

namespace zup::game {

/// How a lookup by id alone finds its record.
enum class CariID { Indeks, Jalan };

class GameDatabaseManager : public Behaviour {
public:
    static inline Ref<GameDatabaseManager> Instance;

    /// Lookups by id go through the id index (the default) or walk every database in order;
    /// both give the same record.
    CariID modeCari = CariID::Indeks;

    /// Registered databases in registration order; callers may append.
    std::vector<std::shared_ptr<PartDatabase>> allDatabases;

    /// Other features' catalogues, registered in this fixed order at creation.
    static const std::vector<std::string>& UrutanPendaftar();
    /// Sets the registration step of a listed feature; false (logged) for an unlisted name.
    static bool DaftarkanPendaftar(std::string_view nama, std::function<void(GameDatabaseManager&)> langkah);
    static void LepasPendaftar(std::string_view nama);

    /// A live catalogue kept across scene loads, created (with the built-in databases) when missing.
    static GameDatabaseManager& Pastikan();

    void awake() override;
    void onDestroy() override;

    /// Adds a database unless already listed; false for none or a repeat.
    bool Daftarkan(std::shared_ptr<PartDatabase> db);
    /// Loads every catalogue file under the resource folder and registers it; returns how many.
    int MuatBawaan(const std::string& folder = "PartDatabases");

    /// The record with that id within that type, else with that id anywhere (former ids last); none.
    const ModPartData* GetPartByID(std::string_view id, MotorPartType tipe) const;
    /// The first record with that id over all databases, else the first that once used it; none.
    const ModPartData* GetPartByID(std::string_view id) const;
    /// Every record of that type, database by database in registration order.
    std::vector<const ModPartData*> GetPartsByCategory(MotorPartType tipe) const;
    /// The current id of the record that lists this id among its former ids; else the id unchanged.
    std::string IDBaru(std::string_view id) const;

    /// Free parts, coin parts at price 0, or "OWNED_" keys (also of former ids) holding 1.
    static bool IsItemOwned(const ModPartData* part, std::string_view bikeId);
    /// By id: false for an id the catalogue lacks.
    bool IsItemOwned(std::string_view id, std::string_view bikeId) const;
    /// Writes the ownership key = 1 and asks for a save; nothing for an empty id.
    static void PurchaseItem(std::string_view itemId, std::string_view bikeId);
    /// "OWNED_" + id, or "OWNED_" + bike + "_" + id.
    static std::string KunciMilik(std::string_view itemId, std::string_view bikeId);

    /// Moves whenever the parts that exist change (a database added, a part fitted on a bike),
    /// so waiting work retries only then.
    static uint64_t Versi();
    static void Berubah();

    /// Drops the id index; the next lookup builds it again. Needed only after a record's id or
    /// former ids were edited in place (added or replaced databases and items are noticed).
    void SegarkanIndeks();

    static void ResetPendaftar();

private:
    struct Tanda {
        const PartDatabase* db;
        const void* items;
        size_t jumlah;
        bool operator==(const Tanda&) const = default;
    };
    const ModPartData* cariSekarang(std::string_view id) const;
    const ModPartData* cariLama(std::string_view id) const;
    const ModPartData* jalanSekarang(std::string_view id) const;
    const ModPartData* jalanLama(std::string_view id) const;
    const ModPartData* dariIndeks(const std::map<std::string, std::weak_ptr<ModPartData>, std::less<>>& peta,
                                  std::string_view id, bool lama) const;
    void pastikanIndeks() const;
    std::vector<Tanda> tandaSekarang() const;

    // First record per id, and per former id, in database then item order.
    mutable std::map<std::string, std::weak_ptr<ModPartData>, std::less<>> indeks_;
    mutable std::map<std::string, std::weak_ptr<ModPartData>, std::less<>> indeksLama_;
    mutable std::vector<Tanda> tandaIndeks_;
    mutable bool indeksSiap_ = false;
};

}  // namespace zup::game
