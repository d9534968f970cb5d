#pragma once
// Dates and times as text: custom patterns ("yyyy-MM-dd HH:mm:ss",
// "yyyyMMdd_HHmmss"), the round-trip form "o" and the fixed forms "s", "u",
// "r". In a pattern ':' and '/' stand for the culture's separators; reading
// accepts both ':' and '.' between time fields, since a phone in the
// Indonesian culture writes "07.05.09".

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/Culture.h"
#include "platform/text/DateTime.h"

namespace zup {

/// How a text without a zone designator is taken. A text with one ("Z", "+07:00",
/// "GMT") is always converted to universal time and read as kind Utc.
enum class DateZone { KeepUnspecified, AssumeUniversal, AssumeLocal };

class DateFormat {
public:
    /// The time written with a pattern. "K" and "z" take the local offset from Clock::current().
    /// A malformed pattern or an unsupported one-letter form logs a warning and gives "".
    static std::string format(DateTime time, std::string_view pattern, const Culture& culture);
    /// "o": "2026-12-20T10:00:00.0000000Z" for UTC, the local offset for local, nothing for unspecified.
    static std::string roundTrip(DateTime time) { return format(time, "o", Culture::invariant()); }

    /// Reads a text that matches the pattern exactly (no extra white space); none when it does
    /// not match or names an impossible date. Missing date fields take today's local date.
    static std::optional<DateTime> parseExact(std::string_view text, std::string_view pattern, const Culture& culture,
                                              DateZone zone = DateZone::KeepUnspecified);
    /// parseExact with the first pattern that matches.
    static std::optional<DateTime> parseExact(std::string_view text, std::initializer_list<std::string_view> patterns,
                                              const Culture& culture, DateZone zone = DateZone::KeepUnspecified);

    /// Reads the usual stored and sent forms, surrounding white space allowed: ISO 8601 dates
    /// with an optional time ("T" or a space before it, seconds, fraction and zone optional,
    /// '-' or '/' between date fields) and the HTTP form "Sun, 20 Dec 2026 10:00:00 GMT".
    static std::optional<DateTime> parse(std::string_view text, const Culture& culture,
                                         DateZone zone = DateZone::KeepUnspecified);
};

}  // namespace zup
