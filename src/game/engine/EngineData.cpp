/*
 * Reads engine recipes and parts from a JSON text asset and puts them into a manager whose two
 * lists are empty. MuatBawaan loads the asset and hands its text to Baca, which builds both lists
 * locally and gives them out only once the whole text is accepted. The helpers treat a JSON null
 * like a missing key and write the reason for a refusal into error. Both top-level lists are
 * optional, so an empty object is valid and gives two empty lists.
 */
#include "game/engine/EngineData.h"

#include <cmath>

#include "game/engine/EngineTuningManager.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

bool teks(const JsonValue& o, const char* key, std::string& out, bool wajib, std::string& error) {
    const JsonValue* v = o.find(key);
    // An optional key that is missing ends at the first operand with true. For a required one the
    // bracket stores the message, and its comma turns the result into false.
    if (!v || v->isNull()) return !wajib || (error = std::string("missing '") + key + "'", false);
    auto s = v->asString();
    if (!s) return error = std::string("'") + key + "' is not text", false;
    out = std::string(*s);
    return true;
}

bool angka(const JsonValue& o, const char* key, float& out, std::string& error) {
    const JsonValue* v = o.find(key);
    if (!v || v->isNull()) return true;
    auto f = v->asFloat();
    // The finite test turns away infinity and NaN, so the price comparison in Baca gets a number
    // it can order.
    if (!f || !std::isfinite(*f)) return error = std::string("'") + key + "' is not a number", false;
    out = *f;
    return true;
}

// Texts are appended in file order with duplicates kept. A refusal midway leaves the earlier ones
// in out, which does no harm because Baca then drops the whole record.
bool daftar(const JsonValue& o, const char* key, std::vector<std::string>& out, std::string& error) {
    const JsonValue* v = o.find(key);
    if (!v || v->isNull()) return true;
    if (!v->isArray()) return error = std::string("'") + key + "' is not a list", false;
    for (size_t i = 0; i < v->size(); ++i) {
        auto s = v->at(i).asString();
        if (!s) return error = std::string("'") + key + "' holds a value that is not text", false;
        out.emplace_back(*s);
    }
    return true;
}

// The slot name is required wherever this is used, and it must be one that engineSlotFromName
// knows; there is no default slot to fall back on.
bool slot(const JsonValue& o, const char* key, EngineSlotType& out, std::string& error) {
    std::string nama;
    if (!teks(o, key, nama, true, error)) return false;
    if (!engineSlotFromName(nama, out)) return error = "unknown engine slot '" + nama + "'", false;
    return true;
}

}  // namespace

// Ids are not compared with each other: two recipes with the same motorID both end up in the list,
// in file order.
bool EngineData::Baca(std::string_view text, std::vector<EngineRecipeData>& recipes, std::vector<EnginePartData>& parts,
                      std::string& error) {
    auto doc = JsonValue::parse(text);
    if (!doc || !doc->isObject()) return error = "not a JSON object", false;
    std::vector<EngineRecipeData> r;
    std::vector<EnginePartData> p;
    if (const JsonValue* list = doc->find("recipes"); list && !list->isNull()) {
        if (!list->isArray()) return error = "'recipes' is not a list", false;
        for (size_t i = 0; i < list->size(); ++i) {
            const JsonValue& b = list->at(i);
            if (!b.isObject()) return error = "a recipe is not an object", false;
            EngineRecipeData d;
            // Starting from false means a recipe without "injeksi", or with null there, gets false
            // whatever the struct's own default is.
            bool inj = false;
            if (!teks(b, "motorID", d.motorID, true, error) || !teks(b, "motorName", d.motorName, false, error) ||
                !angka(b, "baseMaxSpeed", d.baseMaxSpeed, error) || !angka(b, "maxTunedSpeed", d.maxTunedSpeed, error) ||
                !angka(b, "dkStandar", d.dkStandar, error))
                return false;
            if (const JsonValue* v = b.find("injeksi"); v && !v->isNull()) {
                if (!v->asBool()) return error = "'injeksi' is not true or false", false;
                inj = *v->asBool();
            }
            d.injeksi = inj;
            const JsonValue* slots = b.find("recipe");
            // A recipe without a slot list is accepted and simply has no slots; only a value of
            // another type is refused.
            if (slots && !slots->isNull()) {
                if (!slots->isArray()) return error = "'recipe' of " + d.motorID + " is not a list", false;
                for (size_t k = 0; k < slots->size(); ++k) {
                    const JsonValue& s = slots->at(k);
                    if (!s.isObject()) return error = "a recipe slot of " + d.motorID + " is not an object", false;
                    EngineRecipeSlot rs;
                    // The slot name is the one required key here. A slot without a best part or a
                    // speed bonus keeps the values EngineRecipeSlot starts with.
                    if (!slot(s, "slot", rs.slot, error) || !teks(s, "bestPartID", rs.bestPartID, false, error) ||
                        !angka(s, "speedBonus", rs.speedBonus, error) || !daftar(s, "goodPartIDs", rs.goodPartIDs, error) ||
                        !daftar(s, "badPartIDs", rs.badPartIDs, error))
                        return false;
                    d.recipe.push_back(std::move(rs));
                }
            }
            r.push_back(std::move(d));
        }
    }
    if (const JsonValue* list = doc->find("parts"); list && !list->isNull()) {
        if (!list->isArray()) return error = "'parts' is not a list", false;
        for (size_t i = 0; i < list->size(); ++i) {
            const JsonValue& e = list->at(i);
            if (!e.isObject()) return error = "a part is not an object", false;
            EnginePartData d;
            float harga = 0;
            if (!teks(e, "id", d.id, true, error) || !teks(e, "partName", d.partName, false, error) ||
                !slot(e, "engineSlot", d.engineSlot, error) || !angka(e, "price", harga, error) ||
                !teks(e, "icon", d.icon, false, error) || !teks(e, "description", d.description, false, error))
                return false;
            if (harga < 0 || harga > 2147483647.0f) return error = "price of " + d.id + " out of range", false;
            d.price = static_cast<int32_t>(harga);
            p.push_back(std::move(d));
        }
    }
    // The first and only writes to the caller's lists. Each refusal above returns before this
    // point, which is what keeps them unchanged on failure; earlier contents are replaced, not
    // extended.
    recipes = std::move(r);
    parts = std::move(p);
    return true;
}

// Nothing is remembered between calls: after a failure the manager is still empty, so the next
// call loads, parses and logs again.
bool EngineData::MuatBawaan(EngineTuningManager& manager) {
    if (!manager.allRecipes.empty() || !manager.allEngineParts.empty()) return false;
    auto asset = Resources::load<TextAsset>(SUMBER);
    if (!asset) {
        Log::warning("[ENGINE] data mesin bawaan (Engine/EngineData) tidak ada");
        return false;
    }
    std::string error;
    // The manager's own lists are passed straight in, which is fine because Baca leaves them alone
    // unless it succeeds.
    if (!Baca(asset->text(), manager.allRecipes, manager.allEngineParts, error)) {
        Log::warning("[ENGINE] data mesin bawaan rusak: " + error);
        return false;
    }
    return true;
}

}  // namespace zup::game
