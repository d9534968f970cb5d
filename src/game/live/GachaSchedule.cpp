/*
 * Holds the end dates that override those built into rewards. DariJson turns text into a list,
 * SetData swaps that list into a static map, and ResolveExpiration answers from the map with the
 * caller's own date as fallback. The map and the loaded flag are shared by the whole program and
 * stay empty until SetData runs.
 */
#include "game/live/GachaSchedule.h"

#include "platform/json/JsonValue.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"

namespace zup::game::Gacha {

std::optional<GachaScheduleList> GachaScheduleList::DariJson(std::string_view json, std::string& error) {
    auto doc = JsonValue::parse(json);
    if (!doc) return error = "not valid JSON", std::nullopt;
    if (!doc->isObject()) return error = "not a JSON object", std::nullopt;
    GachaScheduleList list;
    const JsonValue* s = doc->find("schedules");
    if (!s || !s->isArray()) return list;
    for (size_t i = 0; i < s->size(); ++i) {
        const JsonValue& e = s->at(i);
        if (!e.isObject()) {
            // An element that is not an object keeps its place as an empty record, which SetData
            // skips; the list's size still counts it.
            list.schedules.emplace_back();
            continue;
        }
        GachaScheduleEntry entry;
        if (const JsonValue* v = e.find("id"); v && v->asString()) entry.id = std::string(*v->asString());
        if (const JsonValue* v = e.find("endDate"); v && v->asString()) entry.endDate = std::string(*v->asString());
        if (const JsonValue* v = e.find("enabled"); v && v->asBool()) entry.enabled = *v->asBool();
        list.schedules.emplace_back(std::move(entry));
    }
    return list;
}

// The pointer leads into map_, so it must not be kept across SetData or reset.
const GachaScheduleEntry* GachaSchedule::Get(const std::string& id) {
    if (id.empty()) return nullptr;
    auto it = map_.find(id);
    return it == map_.end() ? nullptr : &it->second;
}

DateTime GachaSchedule::ResolveExpiration(const std::string& id, const std::string& fallback) {
    if (const GachaScheduleEntry* e = Get(id)) {
        // SudahLewat is tick 0, so the entry counts as expired whatever its endDate says.
        if (!e->enabled) return SudahLewat();
        if (!e->endDate.empty())
            if (auto d = BacaTanggal(e->endDate)) return *d;
    }
    if (auto d = BacaTanggal(fallback)) return *d;
    return Selamanya();
}

void GachaSchedule::SetData(const GachaScheduleList* list) {
    map_.clear();
    if (list)
        for (const auto& e : list->schedules)
            if (e && !e->id.empty()) map_[e->id] = *e;
    loaded_ = true;
    // Raised last, so listeners see the new map and IsLoaded true. A null list also gets here,
    // with the map emptied.
    OnScheduleUpdated.raise();
}

std::optional<DateTime> GachaSchedule::BacaTanggal(std::string_view teks) {
    if (teks.empty()) return std::nullopt;
    // The player's culture is tried first and the invariant one only if that fails, so an
    // ambiguous day and month order follows the player's settings.
    auto d = DateFormat::parse(teks, Culture::current(), DateZone::AssumeLocal);
    if (!d) d = DateFormat::parse(teks, Culture::invariant(), DateZone::AssumeLocal);
    if (!d) return std::nullopt;
    return Clock::current()->toLocal(*d);
}

DateTime GachaSchedule::Selamanya() { return *DateTime::fromTicks(DateTime::kMaxTicks, DateKind::Local); }

DateTime GachaSchedule::SudahLewat() { return *DateTime::fromTicks(0, DateKind::Local); }

void GachaSchedule::reset() {
    map_.clear();
    loaded_ = false;
}

}  // namespace zup::game::Gacha
