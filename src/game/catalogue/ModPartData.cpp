/*
 * Turns catalogue JSON into shared part records and answers whether a record has a template or
 * fits a bike. DariJson resolves the file's category before building anything, so an unknown one
 * yields no database rather than a partial one.
 */
#include "game/catalogue/ModPartData.h"

#include <algorithm>

#include "game/catalogue/PartPrefabLoader.h"
#include "platform/json/JsonRecord.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

struct BerkasKatalog {
    std::string category;
    std::vector<ModPartData> items;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("category", &BerkasKatalog::category), jsonField("items", &BerkasKatalog::items)};
    }
};

}  // namespace

// The path test comes first, so a record without a path never reaches the loader; with one, asking
// may itself load the template.
bool ModPartData::PunyaPrefab() const { return !jalurPrefab.empty() && AmbilPrefab() != nullptr; }

GameObject* ModPartData::AmbilPrefab() const { return PartPrefabLoader::Muat(jalurPrefab, id); }

bool ModPartData::CocokUntuk(const std::string& bikeId) const {
    return compatibleBikeIds.empty() ||
           std::find(compatibleBikeIds.begin(), compatibleBikeIds.end(), bikeId) != compatibleBikeIds.end();
}

std::shared_ptr<PartDatabase> PartDatabase::DariJson(const std::string& name, std::string_view text) {
    auto berkas = parseJson<BerkasKatalog>(text);
    if (!berkas) {
        Log::warning("[Katalog] catalogue file " + name + " is not readable");
        return nullptr;
    }
    auto tipe = TipeDariNama(berkas->category);
    if (!tipe) {
        Log::warning("[Katalog] catalogue file " + name + " names an unknown category '" + berkas->category + "'");
        return nullptr;
    }
    auto db = std::make_shared<PartDatabase>();
    db->name = name;
    db->category = *tipe;
    for (auto& item : berkas->items) {
        // Overwrites any partType the item carried in the file.
        item.partType = *tipe;
        // Each record gets its own shared pointer, so its address stays put when the list grows.
        db->items.push_back(std::make_shared<ModPartData>(std::move(item)));
    }
    return db;
}

}  // namespace zup::game
