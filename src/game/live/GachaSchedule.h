#pragma once
// The remote schedule that moves or cancels the end dates of gacha rewards and
// luck-shop items without a new build. Memory only: nothing of it is stored.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/text/DateTime.h"

namespace zup::game::Gacha {

struct GachaScheduleEntry {
    std::string id;
    std::string endDate;
    bool enabled = true;
};

struct GachaScheduleList {
    std::vector<std::optional<GachaScheduleEntry>> schedules;

    /// The schedule text's records ("enabled" true when absent); none when it is not a JSON
    /// object (the reason in error). A missing or malformed "schedules" gives an empty list.
    static std::optional<GachaScheduleList> DariJson(std::string_view json, std::string& error);
};

class GachaSchedule {
public:
    /// None for an empty id or one the schedule does not hold.
    static const GachaScheduleEntry* Get(const std::string& id);
    /// The end of an id: a disabled entry is already over; else the entry's date, else the
    /// fallback text, else never (the largest date-time). Local time.
    static DateTime ResolveExpiration(const std::string& id, const std::string& fallback);
    /// Replaces the map (later entries of one id win), sets IsLoaded, raises OnScheduleUpdated.
    static void SetData(const GachaScheduleList* list);
    static bool IsLoaded() { return loaded_; }
    static inline Event<> OnScheduleUpdated;

    /// A date text read leniently as local time: ISO 8601 dates and date-times (a date alone
    /// is the start of that day), the HTTP form; a text with a zone is moved to local time.
    static std::optional<DateTime> BacaTanggal(std::string_view teks);
    static DateTime Selamanya();
    static DateTime SudahLewat();
    /// Forgets the map and IsLoaded (tests).
    static void reset();

private:
    static inline std::unordered_map<std::string, GachaScheduleEntry> map_;
    static inline bool loaded_ = false;
};

}  // namespace zup::game::Gacha
