/*
 * Provides the names, separators and percent layouts of three built-in cultures, plus a
 * process-wide current one that starts as US English. The built-ins are made once, on first use,
 * and shared by reference; `byName` and `current` hand out copies, so changing a result does not
 * touch the stored culture.
 */
#include "platform/text/Culture.h"

#include <mutex>

namespace zup {

namespace {

// Long and short lists keep the same order, so one index serves both; the days start at Sunday.
void setEnglishNames(Culture& c) {
    c.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                    "July",    "August",   "September", "October", "November", "December"};
    c.abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    c.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    c.abbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
}

// Everything but the names keeps the default member values of `Culture`, so changing a default
// there changes this culture too.
Culture makeInvariant() {
    Culture c;
    setEnglishNames(c);
    return c;
}

Culture makeEnglishUs() {
    Culture c;
    c.name = "en-US";
    c.percentPositive = PercentPositiveLayout::NumberPercent;
    c.percentNegative = PercentNegativeLayout::MinusNumberPercent;
    setEnglishNames(c);
    return c;
}

// Point and comma trade places compared with English: 1,234.5 is written 1.234,5. The time
// separator is a point as well, as in 14.30.
Culture makeIndonesian() {
    Culture c;
    c.name = "id-ID";
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    c.percentPositive = PercentPositiveLayout::NumberPercent;
    c.percentNegative = PercentNegativeLayout::MinusNumberPercent;
    c.timeSeparator = ".";
    c.dateSeparator = "/";
    c.amDesignator = "AM";
    c.pmDesignator = "PM";
    c.monthNames = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                    "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    c.abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                               "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    c.dayNames = {"Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"};
    c.abbreviatedDayNames = {"Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"};
    return c;
}

// Folds only A to Z, independent of the machine's locale: "ID-id" matches "id-ID", while other
// bytes must be equal.
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::mutex& currentMutex() {
    static std::mutex m;
    return m;
}

// Holds its own copy, so `setCurrent` never alters the built-in it started from.
Culture& currentStorage() {
    static Culture c = Culture::englishUnitedStates();
    return c;
}

}  // namespace

const Culture& Culture::invariant() {
    static const Culture c = makeInvariant();
    return c;
}

const Culture& Culture::englishUnitedStates() {
    static const Culture c = makeEnglishUs();
    return c;
}

const Culture& Culture::indonesian() {
    static const Culture c = makeIndonesian();
    return c;
}

// The full name is needed: "id" alone finds nothing.
std::optional<Culture> Culture::byName(std::string_view name) {
    for (const Culture* c : {&invariant(), &englishUnitedStates(), &indonesian()}) {
        if (equalsIgnoreAsciiCase(c->name, name)) return *c;
    }
    return std::nullopt;
}

// The copy is made while the lock is held; a reference would let `setCurrent` change the culture
// under its reader.
Culture Culture::current() {
    std::lock_guard<std::mutex> lock(currentMutex());
    return currentStorage();
}

void Culture::setCurrent(const Culture& culture) {
    std::lock_guard<std::mutex> lock(currentMutex());
    currentStorage() = culture;
}

}  // namespace zup
