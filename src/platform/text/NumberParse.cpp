/*
 * Reads numbers from text under a culture and returns nothing when the text does not fit as a
 * whole. Floating-point input is trimmed, checked for the names of NaN and infinity, rewritten by
 * normalise into the plain form that std::from_chars takes, and then converted. Integers take a
 * separate path that builds the magnitude digit by digit and accepts no group separators, point or
 * exponent. Both paths consume a sign and digits from the front of a shrinking view, so the order
 * of the checks matters.
 */
#include "platform/text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace zup {

namespace {

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return. A no-break space is not trimmed.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimSpaces(std::string_view t) {
    while (!t.empty() && isSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && isSpace(t.back())) t.remove_suffix(1);
    return t;
}

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    // Empty strings never match, so a culture with an empty symbol does not turn blank text into
    // NaN or an infinity.
    if (a.size() != b.size() || a.empty()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool consume(std::string_view& t, std::string_view prefix) {
    // An empty prefix counts as absent. On failure t is left as it was, so a caller can go on to
    // try another sign.
    if (prefix.empty() || t.substr(0, prefix.size()) != prefix) return false;
    t.remove_prefix(prefix.size());
    return true;
}

/// NaN or an infinity when the text names one (the culture's symbols or the invariant ones).
std::optional<double> nonFiniteValue(std::string_view t, const Culture& c) {
    const double inf = std::numeric_limits<double>::infinity();
    for (std::string_view s : {std::string_view(c.nanSymbol), std::string_view("NaN")}) {
        if (equalsIgnoreAsciiCase(t, s)) return std::numeric_limits<double>::quiet_NaN();
    }
    for (std::string_view s : {std::string_view(c.positiveInfinitySymbol), std::string_view("Infinity"),
                               std::string_view("+Infinity"), std::string_view("\xE2\x88\x9E")}) {
        if (equalsIgnoreAsciiCase(t, s)) return inf;
    }
    for (std::string_view s : {std::string_view(c.negativeInfinitySymbol), std::string_view("-Infinity"),
                               std::string_view("-\xE2\x88\x9E")}) {
        if (equalsIgnoreAsciiCase(t, s)) return -inf;
    }
    return std::nullopt;
}

struct Normalised {
    std::string text;       // "[-]digits[.digits][e[-]digits]" for from_chars
    long decimalMagnitude;  // rough power of ten of the value, to tell overflow from underflow
};

/// The number rewritten in the plain C form; none when the text is not a number.
std::optional<Normalised> normalise(std::string_view t, const Culture& c, NumberStyle style) {
    Normalised n;
    if (consume(t, c.negativeSign)) {
        n.text += '-';
    } else {
        // A leading plus is dropped because from_chars does not accept one.
        consume(t, c.positiveSign);
    }
    bool groups = style == NumberStyle::FloatWithGroups && !c.groupSeparator.empty();
    int wholeDigits = 0;
    int firstNonZero = -1;  // index among the mantissa digits
    int mantissaDigits = 0;
    long pointAt = -1;
    while (!t.empty()) {
        if (isDigit(t.front())) {
            if (t.front() != '0' && firstNonZero < 0) firstNonZero = mantissaDigits;
            n.text += t.front();
            ++wholeDigits;
            ++mantissaDigits;
            // A separator is skipped only between digits; group sizes are not checked, so with ','
            // both "1,234" and "1,2,3" pass. A trailing "1," stops the loop and, unless ',' is
            // also the decimal separator, is refused as leftover text.
            t.remove_prefix(1);
        } else if (groups && wholeDigits > 0 && t.substr(0, c.groupSeparator.size()) == c.groupSeparator &&
                   t.size() > c.groupSeparator.size() && isDigit(t[c.groupSeparator.size()])) {
            t.remove_prefix(c.groupSeparator.size());
        } else {
            break;
        }
    }
    pointAt = mantissaDigits;
    int fractionDigits = 0;
    if (consume(t, c.decimalSeparator)) {
        n.text += '.';
        while (!t.empty() && isDigit(t.front())) {
            if (t.front() != '0' && firstNonZero < 0) firstNonZero = mantissaDigits;
            n.text += t.front();
            ++fractionDigits;
            ++mantissaDigits;
            t.remove_prefix(1);
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, a lone point does not.
    if (wholeDigits + fractionDigits == 0) return std::nullopt;
    long exponent = 0;
    if (!t.empty() && (t.front() == 'e' || t.front() == 'E')) {
        t.remove_prefix(1);
        n.text += 'e';
        bool negative = false;
        if (consume(t, c.negativeSign)) {
            negative = true;
            n.text += '-';
        } else {
            consume(t, c.positiveSign);
        }
        if (t.empty() || !isDigit(t.front())) return std::nullopt;
        while (!t.empty() && isDigit(t.front())) {
            n.text += t.front();
            // The cap holds exponent to at most 999999, which fits a 32-bit long however many
            // digits follow. The text keeps them all for from_chars.
            if (exponent < 100000) exponent = exponent * 10 + (t.front() - '0');
            t.remove_prefix(1);
        }
        if (negative) exponent = -exponent;
    }
    if (!t.empty()) return std::nullopt;
    // Gives m for a value written as 0.ddd x 10^m with a non-zero first digit. "0.00123" has
    // pointAt 1 and firstNonZero 3, so m is -2; "1e400" gives 401 and "1e-400" gives -399. A
    // mantissa of zeros gives 0.
    n.decimalMagnitude = firstNonZero < 0 ? 0 : pointAt - firstNonZero + exponent;
    return n;
}

template <class T>
std::optional<T> parseFloating(std::string_view text, const Culture& c, NumberStyle style, NonFinite nonFinite) {
    std::string_view t = trimSpaces(text);
    if (auto special = nonFiniteValue(t, c)) {
        if (nonFinite == NonFinite::Refuse) return std::nullopt;
        return T(*special);
    }
    std::optional<Normalised> n = normalise(t, c, style);
    if (!n) return std::nullopt;
    T value{};
    const char* first = n->text.data();
    const char* last = first + n->text.size();
    // Converts straight to T, so a float is rounded once and its own range applies: "1e39" is out
    // of range for float but not for double.
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        bool negative = n->text.front() == '-';
        // from_chars reports overflow and underflow with the same error and leaves value
        // unchanged, so the magnitude tells them apart. Underflow gives a signed zero even under
        // NonFinite::Refuse, which only turns away overflow.
        if (n->decimalMagnitude < 0) return negative ? -T(0) : T(0);  // underflow reads as zero
        if (nonFinite == NonFinite::Refuse) return std::nullopt;
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (error != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> NumberParse::parseDouble(std::string_view text, const Culture& culture, NumberStyle style,
                                               NonFinite nonFinite) {
    return parseFloating<double>(text, culture, style, nonFinite);
}

std::optional<float> NumberParse::parseFloat(std::string_view text, const Culture& culture, NumberStyle style,
                                             NonFinite nonFinite) {
    return parseFloating<float>(text, culture, style, nonFinite);
}

std::optional<int64_t> NumberParse::parseInt64(std::string_view text, const Culture& culture) {
    std::string_view t = trimSpaces(text);
    bool negative = false;
    if (consume(t, culture.negativeSign)) {
        negative = true;
    } else {
        consume(t, culture.positiveSign);
    }
    // A sign with nothing after it is not a number.
    if (t.empty()) return std::nullopt;
    uint64_t magnitude = 0;
    for (char ch : t) {
        if (!isDigit(ch)) return std::nullopt;
        uint64_t digit = uint64_t(ch - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently and a huge input
        // could pass as a small one.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // The negative side reaches one further: 9223372036854775808 is allowed only after a minus.
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    // That extra magnitude has no positive int64_t to negate, so the minimum is returned directly.
    if (negative) return magnitude == limit ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
    return int64_t(magnitude);
}

std::optional<int32_t> NumberParse::parseInt32(std::string_view text, const Culture& culture) {
    std::optional<int64_t> v = parseInt64(text, culture);
    // The range is checked before narrowing: "3000000000" parses as 64 bits but is refused here.
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return int32_t(*v);
}

}  // namespace zup
