/*
 * Turns catalogue JSON into lists of parts, one list per category. MuatSemua goes through the
 * "CarMod" texts and hands those that look like catalogues to Baca, which returns the whole
 * category or refuses it with a reason that is then logged. One bad item therefore costs its whole
 * category, while the other catalogues still load. No model is loaded here: a part keeps only its
 * path, and AmbilPrefab resolves it when called.
 */
#include "game/cars/CarModDatabase.h"

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/ui/SpriteLoader.h"

namespace zup::game {

GameObject* CarModPartData::AmbilPrefab() const {
    if (jalurPrefab.empty()) return nullptr;
    return PartPrefabLoader::Muat(jalurPrefab, id);
}

std::shared_ptr<CarModDatabase> CarModDatabase::Baca(const JsonValue& j, std::string& error) {
    // The comma operator fills error first and then yields nullptr, so a refusal sets its reason
    // and returns in one statement.
    if (!j.isObject()) return error = "not an object", nullptr;
    const auto kategori = CarPartDariNama(j.stringOr("category"));
    if (!kategori) return error = "unknown category '" + j.stringOr("category") + "'", nullptr;
    const JsonValue* items = j.find("items");
    if (!items || !items->isArray()) return error = "'items' must be a list", nullptr;
    auto db = std::make_shared<CarModDatabase>();
    db->category = *kategori;
    for (size_t i = 0; i < items->size(); ++i) {
        const JsonValue& it = items->at(i);
        if (!it.isObject()) return error = "item " + std::to_string(i) + " is not an object", nullptr;
        auto p = std::make_shared<CarModPartData>();
        p->id = it.stringOr("id");
        if (p->id.empty()) return error = "item " + std::to_string(i) + " has no id", nullptr;
        p->partName = it.stringOr("partName", p->id);
        p->partType = *kategori;
        const JsonValue* harga = it.find("price");
        // A missing price counts as 0, but a price that asInt64 cannot give leaves h empty and is
        // refused. The range test must precede the narrowing cast: 2147483647 passes, 2147483648
        // is refused.
        const auto h = harga ? harga->asInt64() : std::optional<std::int64_t>{0};
        if (!h || *h < 0 || *h > INT32_MAX) return error = "item '" + p->id + "' has a bad price", nullptr;
        p->price = static_cast<int32_t>(*h);
        const JsonValue* premium = it.find("isPremium");
        p->isPremium = premium && premium->asBool().value_or(false);
        if (const std::string ikon = it.stringOr("icon"); !ikon.empty()) p->icon = SpriteLoader::load(ikon);
        p->jalurPrefab = it.stringOr("jalurPrefab");
        db->items.push_back(std::move(p));
    }
    return db;
}

std::vector<std::shared_ptr<CarModDatabase>> CarModDatabase::MuatSemua() {
    std::vector<std::shared_ptr<CarModDatabase>> out;
    for (const auto& [jalur, teks] : CatalogueServices::MuatSemuaTeks("CarMod")) {
        const auto j = JsonValue::parse(teks);
        // Skipped without a log line, unlike a text that has a category but fails in Baca.
        if (!j || !j->isObject() || !j->find("category")) continue;
        std::string error;
        if (auto db = Baca(*j, error)) {
            out.push_back(std::move(db));
        } else {
            Log::warning("[CarDB] " + jalur + ": " + error);
        }
    }
    return out;
}

}  // namespace zup::game
