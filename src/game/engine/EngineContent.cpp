/*
 * Turns the shipped engine catalogue from JSON text into parts and recipes and copies them into
 * managers that have neither. Isi asks Bawaan, which reads the file on the first request and
 * passes its text to Baca; the outcome, good or bad, is kept in two function-local statics until
 * reset. The parse helpers return false on a bad value and leave the reason in a shared error
 * string, to which Baca adds the index of the part or recipe.
 */
#include "game/engine/EngineContent.h"

#include <filesystem>
#include <set>

#include "game/engine/EngineTuningManager.h"
#include "platform/core/Resources.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {

std::optional<EngineContentData>& cache() {
    static std::optional<EngineContentData> data;
    return data;
}
// Kept apart from the cache because an empty cache can mean "not tried yet" or "tried and failed".
// Without this flag a missing file would be read and logged again on each request.
bool& dibaca() {
    static bool done = false;
    return done;
}

bool text(const JsonValue& o, const char* key, std::string& out, bool required, std::string& error) {
    const JsonValue* v = o.find(key);
    // A null value counts as a missing key: a required one fails, an optional one leaves out as it
    // was. An empty string is present and passes even when required.
    if (!v || v->isNull()) {
        if (required) error = std::string("missing '") + key + "'";
        return !required;
    }
    auto s = v->asString();
    // The comma first stores the message and then makes false the returned value; the other
    // one-line refusals here work the same way.
    if (!s) return error = std::string("'") + key + "' must be text", false;
    out = std::string(*s);
    return true;
}

bool number(const JsonValue& o, const char* key, float& out, std::string& error) {
    const JsonValue* v = o.find(key);
    // A missing key keeps what out already holds, so the data struct's own default stays in force.
    if (!v) return true;
    auto f = v->asFloat();
    if (!f) return error = std::string("'") + key + "' must be a number", false;
    out = *f;
    return true;
}

bool texts(const JsonValue& o, const char* key, std::vector<std::string>& out, std::string& error) {
    const JsonValue* v = o.find(key);
    if (!v) return true;
    if (!v->isArray()) return error = std::string("'") + key + "' must be a list", false;
    for (size_t i = 0; i < v->size(); ++i) {
        auto s = v->at(i).asString();
        if (!s) return error = std::string("'") + key + "' must hold text", false;
        out.emplace_back(*s);
    }
    return true;
}

bool slotOf(const JsonValue& o, const char* key, EngineSlotType& out, std::string& error) {
    std::string name;
    if (!text(o, key, name, true, error)) return false;
    if (!engineSlotFromName(name, out)) return error = "unknown slot '" + name + "'", false;
    return true;
}

}  // namespace

// Everything is gathered in a local result, so one bad entry at the very end still discards all
// before it. Pass error in empty: an entry that is not an object is refused before any helper
// writes a reason, and the empty string is what selects the "must be an object" wording.
std::optional<EngineContentData> EngineContent::Baca(const std::string& fileText, std::string& error) {
    auto json = JsonValue::parse(fileText);
    if (!json || !json->isObject()) return error = "not a JSON object", std::nullopt;
    EngineContentData d;
    std::set<std::string> ids;
    const JsonValue* parts = json->find("parts");
    if (!parts || !parts->isArray()) return error = "'parts' must be a list", std::nullopt;
    for (size_t i = 0; i < parts->size(); ++i) {
        const JsonValue& p = parts->at(i);
        EnginePartData part;
        float price = 0;
        if (!p.isObject() || !text(p, "id", part.id, true, error) || !text(p, "partName", part.partName, true, error) ||
            !slotOf(p, "engineSlot", part.engineSlot, error) || !number(p, "price", price, error) ||
            !text(p, "icon", part.icon, false, error) || !text(p, "description", part.description, false, error))
            return error = "part " + std::to_string(i) + ": " + (error.empty() ? "must be an object" : error), std::nullopt;
        // The upper bound keeps the cast below within int32_t, whose largest value is 2147483647.
        // The cast drops the fraction, so a price of 1500.9 becomes 1500.
        if (price < 0 || price > 2e9f) return error = "part " + part.id + ": bad price", std::nullopt;
        part.price = static_cast<int32_t>(price);
        if (!ids.insert(part.id).second) return error = "part id " + part.id + " given twice", std::nullopt;
        d.parts.push_back(std::move(part));
    }
    const JsonValue* recipes = json->find("recipes");
    if (!recipes || !recipes->isArray()) return error = "'recipes' must be a list", std::nullopt;
    for (size_t i = 0; i < recipes->size(); ++i) {
        const JsonValue& r = recipes->at(i);
        EngineRecipeData rec;
        const std::string where = "recipe " + std::to_string(i) + ": ";
        if (!r.isObject() || !text(r, "motorID", rec.motorID, true, error) || !text(r, "motorName", rec.motorName, false, error) ||
            !number(r, "baseMaxSpeed", rec.baseMaxSpeed, error) || !number(r, "maxTunedSpeed", rec.maxTunedSpeed, error) ||
            !number(r, "dkStandar", rec.dkStandar, error))
            return error = where + (error.empty() ? "must be an object" : error), std::nullopt;
        if (const JsonValue* inj = r.find("injeksi")) {
            // Tests whether a boolean is there, not what it says, so an explicit false is
            // accepted.
            if (!inj->asBool()) return error = where + "'injeksi' must be true or false", std::nullopt;
            rec.injeksi = *inj->asBool();
        }
        // Negated comparisons also refuse NaN, which plain "less than" tests would let through.
        // Speeds of 80 and 120 pass, as do 80 and 80, while 80 and 79 are refused. Omitted speeds
        // are judged by the struct's defaults.
        if (!(rec.baseMaxSpeed > 0) || !(rec.maxTunedSpeed >= rec.baseMaxSpeed))
            return error = where + "speeds must be positive with the tuned one at least the base", std::nullopt;
        const JsonValue* slots = r.find("recipe");
        if (!slots || !slots->isArray()) return error = where + "'recipe' must be a list", std::nullopt;
        // Starts afresh for each recipe: two recipes may both tune the same slot, but one recipe
        // may name it only once.
        std::set<int> seen;
        for (size_t k = 0; k < slots->size(); ++k) {
            const JsonValue& s = slots->at(k);
            EngineRecipeSlot slot;
            if (!s.isObject() || !slotOf(s, "slot", slot.slot, error) || !text(s, "bestPartID", slot.bestPartID, true, error) ||
                !number(s, "speedBonus", slot.speedBonus, error) || !texts(s, "goodPartIDs", slot.goodPartIDs, error) ||
                !texts(s, "badPartIDs", slot.badPartIDs, error))
                return error = where + (error.empty() ? "a slot must be an object" : error), std::nullopt;
            if (!seen.insert(static_cast<int>(slot.slot)).second)
                return error = where + "slot " + engineSlotName(slot.slot) + " given twice", std::nullopt;
            rec.recipe.push_back(std::move(slot));
        }
        d.recipes.push_back(std::move(rec));
    }
    return d;
}

const EngineContentData* EngineContent::Bawaan() {
    if (!dibaca()) {
        // Set before the read, so a missing or refused file is not tried again until reset.
        dibaca() = true;
        const std::filesystem::path file = std::filesystem::path(Resources::contentRoot()) / JALUR;
        auto bytes = Files::readAll(file);
        std::string error;
        if (!bytes) {
            Log::warning(std::string("[ENGINE] Data mesin ") + JALUR + " tidak ada; motor jalan tanpa resep.");
        } else if (auto d = Baca(*bytes, error)) {
            cache() = std::move(d);
        } else {
            Log::warning(std::string("[ENGINE] Data mesin ") + JALUR + " ditolak: " + error);
        }
    }
    return cache() ? &*cache() : nullptr;
}

bool EngineContent::Isi(EngineTuningManager& m) {
    // One filled list is enough to count as the manager's own data, so shipped parts are not mixed
    // with foreign recipes.
    if (!m.allEngineParts.empty() || !m.allRecipes.empty()) return false;
    const EngineContentData* d = Bawaan();
    if (!d) return false;
    // Both lists are copied, so a manager can change its own without altering the cached data that
    // other managers are filled from.
    m.allEngineParts = d->parts;
    m.allRecipes = d->recipes;
    EngineTuningManager::TandaiRacikanBerubah();
    return true;
}

// Both statics must go together: with the flag left set, Bawaan would return null without reading
// the file. Pointers handed out by Bawaan end here.
void EngineContent::reset() {
    cache().reset();
    dibaca() = false;
}

}  // namespace zup::game
