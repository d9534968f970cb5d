/*
 * Reads meaning out of HTTP text: finds a header without regard to case, turns a date into a time
 * point, and decides whether an address is https or on this machine. HttpResponse::serverDate
 * looks up its header and hands the value to parseHttpDate, which accepts one exact layout.
 * httpsOrThisMachine checks the scheme first and only for plain http goes on to the host that
 * hostOf cuts out. Nothing here keeps state; text that does not fit gives an empty result or
 * false.
 */
#include "platform/http/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace zup {

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    auto sameName = [&](const HttpHeader& h) {
        // The sizes must match first, because this form of std::equal reads as many characters
        // from name as h.name has. The casts keep bytes above 127 from reaching tolower as
        // negative values.
        return h.name.size() == name.size() && std::equal(h.name.begin(), h.name.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    auto it = std::find_if(headers.begin(), headers.end(), sameName);
    if (it == headers.end()) return std::nullopt;
    return it->value;
}

std::optional<std::chrono::system_clock::time_point> HttpResponse::serverDate() const {
    auto date = header("Date");
    if (!date) return std::nullopt;
    return parseHttpDate(*date);
}

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The host of an address, without user, port or brackets; empty when it has none.
std::string_view hostOf(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    url.remove_prefix(scheme + 3);
    url = url.substr(0, url.find_first_of("/?#"));
    if (const auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
    // An IPv6 host has colons of its own, so it ends at the bracket: "[::1]:8080" gives "::1".
    if (url.starts_with('[')) return url.substr(1, url.find(']') - 1);
    return url.substr(0, url.find(':'));
}

std::optional<int> digits(std::string_view s, std::size_t at, std::size_t count) {
    if (at + count > s.size()) return std::nullopt;
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> parseHttpDate(std::string_view text) {
    using namespace std::chrono;
    // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters at fixed places.
    static constexpr std::string_view weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::string_view months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT") {
        return std::nullopt;
    }
    const auto weekday = std::find(std::begin(weekdays), std::end(weekdays), text.substr(0, 3));
    const auto month = std::find(std::begin(months), std::end(months), text.substr(8, 3));
    const auto day = digits(text, 5, 2), year = digits(text, 12, 4);
    const auto hour = digits(text, 17, 2), minute = digits(text, 20, 2), second = digits(text, 23, 2);
    // The iterators and optionals are tested before the values are dereferenced. A second of 60 is
    // refused.
    if (weekday == std::end(weekdays) || month == std::end(months) || !day || !year || !hour || !minute || !second ||
        *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    // The chrono types are spelled out in full because the locals year, month and day hide them.
    // "Nov" is at index 10, so it becomes month 11.
    const year_month_day date{std::chrono::year{*year},
                              std::chrono::month{static_cast<unsigned>(month - std::begin(months) + 1)},
                              std::chrono::day{static_cast<unsigned>(*day)}};
    // Refuses days such as 31 Feb before the conversion to a day count.
    if (!date.ok()) return std::nullopt;
    const sys_days days{date};
    // A weekday that does not match the date means the text is damaged.
    if (std::chrono::weekday{days}.c_encoding() != static_cast<unsigned>(weekday - std::begin(weekdays))) {
        return std::nullopt;
    }
    return time_point_cast<system_clock::duration>(days + hours{*hour} + minutes{*minute} + seconds{*second});
}

bool httpsOrThisMachine(std::string_view url) {
    if (lower(url.substr(0, 8)) == "https://") return true;
    if (lower(url.substr(0, 7)) != "http://") return false;
    const std::string host = lower(hostOf(url));
    // The digits-and-dots test keeps a name such as "127.example.com" from passing as a loopback
    // address.
    const bool ipv4Loopback = host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos;
    return host == "localhost" || host == "::1" || ipv4Loopback;
}

const char* httpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::InvalidRequest: return "invalid request";
        case HttpError::Connect: return "connect";
        case HttpError::Timeout: return "timeout";
        case HttpError::Aborted: return "aborted";
        case HttpError::File: return "file";
        case HttpError::Image: return "image";
        case HttpError::Transfer: return "transfer";
        case HttpError::TooLarge: return "too large";
        case HttpError::Redirect: return "redirect";
    }
    return "unknown";
}

}  // namespace zup
