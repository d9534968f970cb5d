#include "game/pillion/BoncenganDatabase.h"

#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

std::shared_ptr<BoncenganDatabase>& cache() {
    static std::shared_ptr<BoncenganDatabase> c;
    return c;
}

}  // namespace

std::shared_ptr<BoncenganDatabase> BoncenganDatabase::Baca(const std::string& teks) {
    auto doc = JsonValue::parse(teks);
    const JsonValue* semua = doc && doc->isObject() ? doc->find("allBoncengan") : nullptr;
    if (!semua || !semua->isArray()) return nullptr;
    auto db = std::make_shared<BoncenganDatabase>();
    for (size_t i = 0; i < semua->size(); ++i) {
        const JsonValue& e = semua->at(i);
        if (!e.isObject()) continue;
        BoncenganData d;
        d.id = e.stringOr("id");
        d.boncenganName = e.stringOr("boncenganName", d.id);
        if (const JsonValue* p = e.find("price"))
            if (auto v = p->asInt64(); v && *v >= INT32_MIN && *v <= INT32_MAX) d.price = int32_t(*v);
        if (const JsonValue* p = e.find("isPremium")) d.isPremium = p->asBool().value_or(false);
        d.templat = e.stringOr("template");
        d.standingStateName = e.stringOr("standingStateName", d.standingStateName);
        d.sittingStateName = e.stringOr("sittingStateName", d.sittingStateName);
        db->allBoncengan.push_back(std::move(d));
    }
    return db;
}

std::shared_ptr<BoncenganDatabase> BoncenganDatabase::Load() {
    auto& c = cache();
    if (c) return c;
    auto teks = Resources::load<TextAsset>(PATH);
    if (!teks) return nullptr;
    c = Baca(teks->text());
    if (!c) Log::warning("[BoncenganDatabase] " + std::string(PATH) + " tidak terbaca");
    return c;
}

void BoncenganDatabase::Lupakan() { cache().reset(); }

const BoncenganData* BoncenganDatabase::GetByID(const std::string& id) const {
    if (id.empty()) return nullptr;
    for (const BoncenganData& d : allBoncengan)
        if (d.id == id) return &d;
    return nullptr;
}

}  // namespace zup::game
