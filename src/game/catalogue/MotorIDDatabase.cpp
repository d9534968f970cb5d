/*
 * Looks bikes up by id in a list parsed from a JSON text resource. The static lookups go through
 * Instance(), which loads the one shared object on first use, and scan its entries in order with
 * an exact match on the id.
 */
#include "game/catalogue/MotorIDDatabase.h"

#include <memory>

#include "platform/core/Resources.h"
#include "platform/json/JsonRecord.h"
#include "platform/log/Log.h"

namespace zup::game {

// The return type is deduced, so this body has to stand before the first code that parses an
// Entry.
constexpr auto MotorIDDatabase::Entry::jsonFields() {
    return std::tuple{jsonField("motorID", &Entry::motorID), jsonField("prefabName", &Entry::prefabName),
                      jsonField("manual", &Entry::manual)};
}

namespace {

struct BerkasDb {
    std::vector<MotorIDDatabase::Entry> entries;
    static constexpr auto jsonFields() { return std::tuple{jsonField("entries", &BerkasDb::entries)}; }
};

std::unique_ptr<MotorIDDatabase>& simpanan() {
    static std::unique_ptr<MotorIDDatabase> db;
    return db;
}

}  // namespace

bool MotorIDDatabase::BacaJson(std::string_view text) {
    auto berkas = parseJson<BerkasDb>(text);
    if (!berkas) {
        Log::warning("[MotorIDDatabase] the bike-id database is not readable");
        return false;
    }
    entries = std::move(berkas->entries);
    return true;
}

const MotorIDDatabase& MotorIDDatabase::Instance() {
    auto& db = simpanan();
    // The object is stored before the resource is read, so a failed load leaves an empty database
    // that is not tried again until Reset().
    if (!db) {
        db = std::make_unique<MotorIDDatabase>();
        if (auto t = Resources::load<TextAsset>("MotorIDDatabase"))
            db->BacaJson(t->text());
        else
            Log::warning("[MotorIDDatabase] resource MotorIDDatabase is missing");
    }
    return *db;
}

// The pointer refers into the shared entries, so it must not be kept across Reset().
const MotorIDDatabase::Entry* MotorIDDatabase::Cari(std::string_view motorId) {
    if (motorId.empty()) return nullptr;
    for (const auto& e : Instance().entries)
        if (e.motorID == motorId) return &e;
    return nullptr;
}

bool MotorIDDatabase::IsManual(std::string_view motorId) {
    if (motorId.empty()) return false;
    // Several entries may share an id: any of them marked manual counts.
    for (const auto& e : Instance().entries)
        if (e.motorID == motorId && e.manual) return true;
    return false;
}

std::string MotorIDDatabase::JalurTemplate(std::string_view motorId) {
    const Entry* e = Cari(motorId);
    return e && !e->prefabName.empty() ? "MotorPrefabs/" + e->prefabName : std::string{};
}

void MotorIDDatabase::Reset() { simpanan().reset(); }

}  // namespace zup::game
