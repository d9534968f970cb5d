/*
 * Writes and reads dates by cutting a pattern into tokens (fields, culture separators, literal
 * text) and walking them against a time or an input text. When writing, tokens append to one
 * output string; when reading, they advance a shared position and fill a Fields record, which
 * buildDate checks and turns into a DateTime. One-letter patterns are looked up as fixed forms and
 * use the invariant culture. Free-form reading tries an ISO reader first, then the "r" form. The
 * current Clock supplies local offsets and today's date.
 */
#include "platform/text/DateFormat.h"

#include <cstdio>
#include <vector>

#include "platform/log/Log.h"
#include "platform/text/Clock.h"

namespace zup {

namespace {

enum class TokenKind { Field, TimeSeparator, DateSeparator, Literal };

// letter and count are set for fields, text for literals. The text is a copy, so tokens do not
// depend on the pattern staying alive.
struct Token {
    TokenKind kind;
    char letter = 0;
    int count = 0;
    std::string text;
};

bool isFieldLetter(char c) {
    switch (c) {
        case 'y': case 'M': case 'd': case 'h': case 'H': case 'm': case 's':
        case 'f': case 'F': case 't': case 'K': case 'z': return true;
        default: return false;
    }
}

// Takes the length of a UTF-8 character from its first byte, so 0xC3 gives 2. This lets an escaped
// character be copied whole.
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Joins neighbouring literals into one token. Unquoted text arrives one byte at a time, so this
// also puts a multi-byte character back together.
void addLiteral(std::vector<Token>& tokens, std::string_view text) {
    if (!tokens.empty() && tokens.back().kind == TokenKind::Literal) {
        tokens.back().text += text;
    } else {
        tokens.push_back({TokenKind::Literal, 0, 0, std::string(text)});
    }
}

// Gives none for a quote left open, a backslash at the end, or a '%' without a field letter after
// it. An empty pattern is valid and gives no tokens.
std::optional<std::vector<Token>> tokenize(std::string_view p) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < p.size();) {
        char ch = p[i];
        if (isFieldLetter(ch)) {
            size_t run = i;
            while (run < p.size() && p[run] == ch) ++run;
            tokens.push_back({TokenKind::Field, ch, int(run - i), {}});
            i = run;
        } else if (ch == ':') {
            tokens.push_back({TokenKind::TimeSeparator, 0, 0, {}});
            ++i;
        } else if (ch == '/') {
            tokens.push_back({TokenKind::DateSeparator, 0, 0, {}});
            ++i;
        } else if (ch == '\'' || ch == '"') {
            size_t end = p.find(ch, i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            addLiteral(tokens, p.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (ch == '\\') {
            if (i + 1 >= p.size()) return std::nullopt;
            size_t len = utf8Length((unsigned char)p[i + 1]);
            addLiteral(tokens, p.substr(i + 1, len));
            i += 1 + len;
        } else if (ch == '%') {
            // "%d" is how a lone field is asked for, since format and parseExact take a
            // one-character pattern as a fixed form.
            if (i + 1 >= p.size() || !isFieldLetter(p[i + 1])) return std::nullopt;
            tokens.push_back({TokenKind::Field, p[i + 1], 1, {}});
            i += 2;
        } else {
            addLiteral(tokens, p.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

struct StandardPattern {
    std::string_view pattern;
    bool universalDesignator;  // the form itself names UTC ("Z" or "GMT" written as a literal)
};

/// The fixed one-letter forms; none for a letter we do not write.
std::optional<StandardPattern> standardPattern(char letter) {
    // The '-' and ':' marks are quoted so that they stay literals and no culture separator
    // replaces them.
    switch (letter) {
        case 'o':
        case 'O': return StandardPattern{"yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", false};
        case 's': return StandardPattern{"yyyy'-'MM'-'dd'T'HH':'mm':'ss", false};
        case 'u': return StandardPattern{"yyyy'-'MM'-'dd HH':'mm':'ss'Z'", true};
        case 'r':
        case 'R': return StandardPattern{"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", true};
        default: return std::nullopt;
    }
}

std::string padded(int64_t value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, (long long)value);
    return buf;
}

// An unspecified time is taken as local here. It is turned into universal time first because
// utcOffsetAt is asked about that instant.
TimeSpan offsetFor(DateTime time) {
    if (time.kind() == DateKind::Utc) return TimeSpan();
    std::shared_ptr<Clock> clock = Clock::current();
    return clock->utcOffsetAt(clock->toUniversal(time.withKind(DateKind::Local)));
}

// count is the run length of 'z': for seven hours, 1 gives "+7", 2 gives "+07" and 3 or more gives
// "+07:00".
std::string offsetText(TimeSpan offset, int count) {
    int64_t minutes = offset.ticks() / TimeSpan::kTicksPerMinute;
    std::string out = minutes < 0 ? "-" : "+";
    // The sign is already written, so the value is made positive before it is split: -210 minutes
    // gives 3 and 30, hence "-03:30".
    if (minutes < 0) minutes = -minutes;
    if (count == 1) return out + std::to_string(minutes / 60);
    out += padded(minutes / 60, 2);
    if (count >= 3) out += ":" + padded(minutes % 60, 2);
    return out;
}

// Appends one field to out. It gives false for a fraction of more than seven digits, finer than a
// tick can hold; out may already hold earlier fields then, so format drops it.
bool writeField(std::string& out, const Token& t, DateTime time, const Culture& c) {
    int n = t.count;
    switch (t.letter) {
        case 'y':
            if (n <= 2) {
                // One or two letters write only the last two digits: 2005 is "5" with "y" and "05"
                // with "yy". Longer runs write the whole year.
                out += n == 1 ? std::to_string(time.year() % 100) : padded(time.year() % 100, 2);
            } else {
                out += padded(time.year(), n);
            }
            return true;
        case 'M':
            if (n <= 2) {
                out += padded(time.month(), n);
            } else {
                out += (n == 3 ? c.abbreviatedMonthNames : c.monthNames)[size_t(time.month() - 1)];
            }
            return true;
        case 'd':
            if (n <= 2) {
                out += padded(time.day(), n);
            } else {
                out += (n == 3 ? c.abbreviatedDayNames : c.dayNames)[size_t(time.dayOfWeek())];
            }
            return true;
        // Midnight and noon both have remainder 0 and are written as 12, while 15 becomes 3. Runs
        // longer than two letters still pad to two digits.
        case 'h': out += padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, std::min(n, 2)); return true;
        case 'H': out += padded(time.hour(), std::min(n, 2)); return true;
        case 'm': out += padded(time.minute(), std::min(n, 2)); return true;
        case 's': out += padded(time.second(), std::min(n, 2)); return true;
        case 'f':
        case 'F': {
            if (n > 7) return false;
            int64_t divisor = 1;
            // Cuts the digits below the requested precision without rounding. With n = 3 the
            // divisor is 10000, so 1234567 ticks give "123".
            for (int i = n; i < 7; ++i) divisor *= 10;
            std::string digits = padded(time.subsecondTicks() / divisor, n);
            if (t.letter == 'F') {
                while (!digits.empty() && digits.back() == '0') digits.pop_back();
                // An empty fraction takes its decimal point with it.
                if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
            }
            out += digits;
            return true;
        }
        case 't': {
            const std::string& designator = time.hour() < 12 ? c.amDesignator : c.pmDesignator;
            out += n == 1 ? designator.substr(0, 1) : designator;
            return true;
        }
        case 'K':
            // An unspecified kind matches neither line and writes nothing.
            if (time.kind() == DateKind::Utc) out += "Z";
            if (time.kind() == DateKind::Local) out += offsetText(offsetFor(time), 3);
            return true;
        case 'z': out += offsetText(offsetFor(time), n); return true;
        default: return false;
    }
}

// ---- reading ----------------------------------------------------------------

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// An empty word is no match, so a blank name or designator in a culture cannot succeed without
// reading anything. Only ASCII letters ignore case; other bytes must match exactly.
bool startsWithIgnoreCase(std::string_view text, size_t pos, std::string_view word) {
    if (word.empty() || pos + word.size() > text.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (lowerAscii(text[pos + i]) != lowerAscii(word[i])) return false;
    }
    return true;
}

// Reads as many digits as it can, up to maxDigits. On failure pos stays after the digits already
// read, so a caller that wants to try something else must save it first. With minDigits 0 and no
// digit the result is 0.
std::optional<int64_t> readDigits(std::string_view text, size_t& pos, int minDigits, int maxDigits) {
    int64_t value = 0;
    int count = 0;
    while (count < maxDigits && pos < text.size() && isDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    if (count < minDigits) return std::nullopt;
    return value;
}

// Gives the index of the name found at pos. Only a strictly longer match replaces the best one, so
// among equal names the first wins.
template <size_t N>
std::optional<int> readName(std::string_view text, size_t& pos, const std::array<std::string, N>& names) {
    // Longest match first, so "Juni" is not read as "Jun" + "i".
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < N; ++i) {
        if (names[i].size() > bestLength && startsWithIgnoreCase(text, pos, names[i])) {
            best = int(i);
            bestLength = names[i].size();
        }
    }
    if (best < 0) return std::nullopt;
    pos += bestLength;
    return best;
}

// Takes the first option that fits, with case significant. Empty options are skipped because an
// empty separator would match anywhere. pos must not exceed the text's length, or substr throws.
bool readOneOf(std::string_view text, size_t& pos, std::initializer_list<std::string_view> options) {
    for (std::string_view o : options) {
        if (!o.empty() && text.substr(pos, o.size()) == o) {
            pos += o.size();
            return true;
        }
    }
    return false;
}

enum class ZoneSeen { None, Utc, Offset };

// What the readers have gathered so far. -1 marks a field the text did not give, which buildDate
// must tell apart from a zero that was read; the plain time fields simply start at midnight.
struct Fields {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fractionTicks = 0;
    int hour12 = -1;
    int meridiem = -1;  // 0 before noon, 1 after
    int weekday = -1;
    ZoneSeen zone = ZoneSeen::None;
    int64_t offsetMinutes = 0;
};

/// "+hh:mm", "+hhmm", "+hh" or "+h" (the sign may be '-').
bool readOffset(std::string_view text, size_t& pos, Fields& f, bool minutesRequired) {
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
    bool negative = text[pos] == '-';
    // Works on a copy of the position, so a failed attempt leaves pos and f untouched. The "K"
    // field relies on this to accept an absent zone.
    size_t p = pos + 1;
    auto hours = readDigits(text, p, 1, 2);
    // At most two digits are taken as hours: "+0730" gives 7 and leaves 30 for the minutes, while
    // "+730" is read as 73 and refused.
    if (!hours || *hours > 14) return false;
    int64_t minutes = 0;
    size_t beforeMinutes = p;
    if (p < text.size() && text[p] == ':') ++p;
    if (auto m = readDigits(text, p, 2, 2)) {
        if (*m > 59) return false;
        minutes = *m;
    } else {
        if (minutesRequired) return false;
        p = beforeMinutes;
    }
    f.zone = ZoneSeen::Offset;
    f.offsetMinutes = (negative ? -1 : 1) * (*hours * 60 + minutes);
    pos = p;
    return true;
}

// Scales by the number of digits read, not by the value, so leading zeros count: "5" is 5000000
// ticks and "05" is 500000. Digits past the seventh are cut, so "123456789" becomes 1234567.
bool readFraction(std::string_view text, size_t& pos, int minDigits, int maxDigits, Fields& f) {
    size_t start = pos;
    auto digits = readDigits(text, pos, minDigits, maxDigits);
    if (!digits) return false;
    int64_t ticks = *digits;
    for (size_t n = pos - start; n < 7; ++n) ticks *= 10;
    for (size_t n = pos - start; n > 7; --n) ticks /= 10;
    f.fractionTicks = ticks;
    return true;
}

// Reads one field at pos into f. Ranges of date and time numbers are left to buildDate: a month of
// 13 is stored here and refused there.
bool readField(std::string_view text, size_t& pos, const Token& t, const Culture& c, Fields& f) {
    int n = t.count;
    // "M" takes one or two digits while "MM" needs both, which is what lets "yyyyMMdd" be read
    // without separators.
    int exact = std::min(n, 2);
    switch (t.letter) {
        case 'y': {
            auto v = n <= 2 ? readDigits(text, pos, n, 2) : readDigits(text, pos, n, std::max(n, 4));
            if (!v) return false;
            // Two-digit years fall in 1930..2029.
            f.year = n <= 2 ? int(*v < 30 ? 2000 + *v : 1900 + *v) : int(*v);
            return true;
        }
        case 'M': {
            if (n <= 2) {
                auto v = readDigits(text, pos, exact, 2);
                if (!v) return false;
                f.month = int(*v);
                return true;
            }
            auto name = readName(text, pos, n == 3 ? c.abbreviatedMonthNames : c.monthNames);
            if (!name) return false;
            f.month = *name + 1;
            return true;
        }
        case 'd': {
            if (n <= 2) {
                auto v = readDigits(text, pos, exact, 2);
                if (!v) return false;
                f.day = int(*v);
                return true;
            }
            auto name = readName(text, pos, n == 3 ? c.abbreviatedDayNames : c.dayNames);
            if (!name) return false;
            // Kept only as a cross-check in buildDate; it does not help to find the date.
            f.weekday = *name;
            return true;
        }
        case 'h':
        case 'H':
        case 'm':
        case 's': {
            auto v = readDigits(text, pos, exact, 2);
            if (!v) return false;
            // 'h' has its own field because its meaning depends on the AM or PM mark, which may
            // come earlier or later in the text.
            if (t.letter == 'h') f.hour12 = int(*v);
            if (t.letter == 'H') f.hour = int(*v);
            if (t.letter == 'm') f.minute = int(*v);
            if (t.letter == 's') f.second = int(*v);
            return true;
        }
        // 'f' demands exactly n digits, whereas 'F' below also accepts fewer, down to none.
        case 'f': return n <= 7 && readFraction(text, pos, n, n, f);
        case 'F': {
            if (n > 7) return false;
            size_t start = pos;
            if (!readFraction(text, pos, 0, n, f)) return false;
            if (pos == start) f.fractionTicks = 0;
            return true;
        }
        case 't': {
            std::string am = n == 1 ? c.amDesignator.substr(0, 1) : c.amDesignator;
            std::string pm = n == 1 ? c.pmDesignator.substr(0, 1) : c.pmDesignator;
            if (startsWithIgnoreCase(text, pos, am)) {
                pos += am.size();
                f.meridiem = 0;
                return true;
            }
            if (startsWithIgnoreCase(text, pos, pm)) {
                pos += pm.size();
                f.meridiem = 1;
                return true;
            }
            return false;
        }
        case 'K':
        case 'z':
            if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
                ++pos;
                f.zone = ZoneSeen::Utc;
                return true;
            }
            if (readOffset(text, pos, f, t.letter == 'z' && n >= 3)) return true;
            return t.letter == 'K';  // "K" may be empty: an unspecified time
        default: return false;
    }
}

// Turns the gathered fields into a time, or none if they contradict each other or name an
// impossible date. f is a copy, so filling its gaps does not reach the caller.
std::optional<DateTime> buildDate(Fields f, DateZone zone) {
    if (f.hour12 >= 0) {
        if (f.hour12 < 1 || f.hour12 > 12) return std::nullopt;
        // 12 % 12 is 0, so 12 AM becomes hour 0 and 12 PM hour 12, while 3 PM becomes 15. Without
        // a mark the hour counts as morning.
        f.hour = f.hour12 % 12 + (f.meridiem == 1 ? 12 : 0);
    } else if (f.meridiem >= 0) {
        if (f.hour > 12 && f.meridiem == 0) return std::nullopt;
        if (f.hour < 12 && f.meridiem == 1) f.hour += 12;
    }
    if (f.year < 0 || f.month < 0 || f.day < 0) {
        DateTime today = Clock::current()->localNow();
        // Must be taken before the gaps are filled. A text with no date at all, such as "07:05",
        // gets today; once some date field is known, a missing month or day becomes 1, so
        // "2026-12" is 1 December 2026.
        bool noDate = f.year < 0 && f.month < 0 && f.day < 0;
        if (f.year < 0) f.year = today.year();
        if (f.month < 0) f.month = noDate ? today.month() : 1;
        if (f.day < 0) f.day = noDate ? today.day() : 1;
    }
    std::optional<DateTime> date = DateTime::fromParts(f.year, f.month, f.day, f.hour, f.minute, f.second);
    if (!date) return std::nullopt;
    // Compared with the date as written, before an offset can move it. "Mon, 20 Dec 2026" is
    // refused because that day is a Sunday.
    if (f.weekday >= 0 && int(date->dayOfWeek()) != f.weekday) return std::nullopt;
    DateTime time = *date + TimeSpan(f.fractionTicks);
    switch (f.zone) {
        case ZoneSeen::Utc: return time.withKind(DateKind::Utc);
        case ZoneSeen::Offset: {
            // Universal time is the written time minus its offset: 17:00 with +07:00 is 10:00.
            // Near the ends of the calendar the result can leave the range, and fromTicks then
            // gives none.
            int64_t ticks = time.ticks() - f.offsetMinutes * TimeSpan::kTicksPerMinute;
            return DateTime::fromTicks(ticks, DateKind::Utc);
        }
        case ZoneSeen::None: break;
    }
    // Reached only when the text named no zone. withKind changes the label and leaves the ticks
    // alone, so nothing is converted.
    switch (zone) {
        case DateZone::AssumeUniversal: return time.withKind(DateKind::Utc);
        case DateZone::AssumeLocal: return time.withKind(DateKind::Local);
        case DateZone::KeepUnspecified: break;
    }
    return time;
}

std::optional<DateTime> parseTokens(std::string_view text, const std::vector<Token>& tokens, const Culture& c,
                                    DateZone zone, bool universal) {
    Fields f;
    size_t pos = 0;
    for (const Token& t : tokens) {
        switch (t.kind) {
            case TokenKind::Field:
                if (!readField(text, pos, t, c, f)) return std::nullopt;
                break;
            case TokenKind::TimeSeparator:
                // The culture's own separator is tried first, but "07:05" and "07.05" are both
                // read in any culture.
                if (!readOneOf(text, pos, {c.timeSeparator, ":", "."})) return std::nullopt;
                break;
            case TokenKind::DateSeparator:
                if (!readOneOf(text, pos, {c.dateSeparator, "/"})) return std::nullopt;
                break;
            case TokenKind::Literal:
                if (text.substr(pos, t.text.size()) != t.text) return std::nullopt;
                pos += t.text.size();
                break;
        }
    }
    // Leftover text means no match; without this test "yyyy" would accept "2026-12".
    if (pos != text.size()) return std::nullopt;
    // In "u" and "r" the zone is literal text, so no field has recorded it. It must be set before
    // buildDate, or the zone argument would decide the kind.
    if (universal) f.zone = ZoneSeen::Utc;
    return buildDate(f, zone);
}

/// The lenient ISO 8601 reader behind parse().
std::optional<DateTime> parseIsoLike(std::string_view text, const Culture& c, DateZone zone) {
    Fields f;
    size_t pos = 0;
    auto year = readDigits(text, pos, 4, 4);
    if (!year || pos >= text.size() || (text[pos] != '-' && text[pos] != '/')) return std::nullopt;
    // Remembered because the second separator must be the same: "2026-12/20" is refused.
    char dateSeparator = text[pos++];
    auto month = readDigits(text, pos, 1, 2);
    if (!month || pos >= text.size() || text[pos] != dateSeparator) return std::nullopt;
    ++pos;
    auto day = readDigits(text, pos, 1, 2);
    if (!day) return std::nullopt;
    f.year = int(*year);
    f.month = int(*month);
    f.day = int(*day);
    if (pos < text.size()) {
        if (text[pos] == 'T' || text[pos] == 't') {
            ++pos;
        } else if (text[pos] == ' ') {
            while (pos < text.size() && text[pos] == ' ') ++pos;
        } else {
            return std::nullopt;
        }
        auto hour = readDigits(text, pos, 1, 2);
        if (!hour || !readOneOf(text, pos, {":", ".", c.timeSeparator})) return std::nullopt;
        auto minute = readDigits(text, pos, 2, 2);
        if (!minute) return std::nullopt;
        f.hour = int(*hour);
        f.minute = int(*minute);
        size_t beforeSeconds = pos;
        if (readOneOf(text, pos, {":", ".", c.timeSeparator})) {
            auto second = readDigits(text, pos, 2, 2);
            if (!second) {
                // Takes back the separator. What is left is neither 'Z' nor an offset, so "10:00:"
                // ends as none.
                pos = beforeSeconds;
            } else {
                f.second = int(*second);
                size_t beforeFraction = pos;
                if (readOneOf(text, pos, {".", ","}) && !readFraction(text, pos, 1, 100, f)) pos = beforeFraction;
            }
        }
        // The zone must follow the time at once; a space before it gives none.
        if (pos < text.size()) {
            if (text[pos] == 'Z' || text[pos] == 'z') {
                ++pos;
                f.zone = ZoneSeen::Utc;
            } else if (!readOffset(text, pos, f, false)) {
                return std::nullopt;
            }
        }
    }
    if (pos != text.size()) return std::nullopt;
    return buildDate(f, zone);
}

std::string_view trimSpaces(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || (t.front() >= '\t' && t.front() <= '\r'))) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || (t.back() >= '\t' && t.back() <= '\r'))) t.remove_suffix(1);
    return t;
}

}  // namespace

// A field that fails midway gives "" and not the part written so far. The time is written as it
// stands: "u" and "r" add their zone text without converting, so that text is true only if the
// caller passes universal time.
std::string DateFormat::format(DateTime time, std::string_view pattern, const Culture& culture) {
    const Culture* c = &culture;
    if (pattern.size() == 1) {
        std::optional<StandardPattern> standard = standardPattern(pattern[0]);
        if (!standard) {
            Log::warning("[DateFormat] unsupported date format \"" + std::string(pattern) + "\"");
            return {};
        }
        pattern = standard->pattern;
        c = &Culture::invariant();
    }
    std::optional<std::vector<Token>> tokens = tokenize(pattern);
    if (!tokens) {
        Log::warning("[DateFormat] malformed date pattern \"" + std::string(pattern) + "\"");
        return {};
    }
    std::string out;
    for (const Token& t : *tokens) {
        switch (t.kind) {
            case TokenKind::Field:
                if (!writeField(out, t, time, *c)) {
                    Log::warning("[DateFormat] bad field in date pattern \"" + std::string(pattern) + "\"");
                    return {};
                }
                break;
            case TokenKind::TimeSeparator: out += c->timeSeparator; break;
            case TokenKind::DateSeparator: out += c->dateSeparator; break;
            case TokenKind::Literal: out += t.text; break;
        }
    }
    return out;
}

// Logs nothing, unlike format: an unknown one-letter form or a malformed pattern is simply no
// match, so the overload with several patterns moves on to the next.
std::optional<DateTime> DateFormat::parseExact(std::string_view text, std::string_view pattern,
                                               const Culture& culture, DateZone zone) {
    const Culture* c = &culture;
    bool universal = false;
    if (pattern.size() == 1) {
        std::optional<StandardPattern> standard = standardPattern(pattern[0]);
        if (!standard) return std::nullopt;
        pattern = standard->pattern;
        universal = standard->universalDesignator;
        c = &Culture::invariant();
    }
    std::optional<std::vector<Token>> tokens = tokenize(pattern);
    if (!tokens) return std::nullopt;
    return parseTokens(text, *tokens, *c, zone, universal);
}

std::optional<DateTime> DateFormat::parseExact(std::string_view text,
                                               std::initializer_list<std::string_view> patterns,
                                               const Culture& culture, DateZone zone) {
    for (std::string_view p : patterns) {
        if (auto t = parseExact(text, p, culture, zone)) return t;
    }
    return std::nullopt;
}

// The two readers do not compete, since one needs a leading digit and the other a weekday name.
// culture affects only the time separators of the ISO reader, because "r" switches to the
// invariant culture.
std::optional<DateTime> DateFormat::parse(std::string_view text, const Culture& culture, DateZone zone) {
    std::string_view t = trimSpaces(text);
    if (auto iso = parseIsoLike(t, culture, zone)) return iso;
    return parseExact(t, "r", culture, zone);
}

}  // namespace zup
