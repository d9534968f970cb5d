/*
 * Writes numbers as text under a culture, from either a standard format or a custom pattern. Apart
 * from hex and "D", a value becomes a DecimalNumber, is rounded to what the format shows and only
 * then laid out, so a carry such as 9.996 to 10.00 is settled before any digit is written. The
 * layout helpers cut or pad but do not round, which makes that order necessary. Signs are taken
 * from the rounded number, so a value that rounds to zero gets no minus.
 */
#include "platform/text/NumberFormat.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/log/Log.h"
#include "platform/text/DecimalNumber.h"

namespace zup {

using detail::DecimalNumber;

namespace {

// Fifteen and seven digits hide binary noise, while 17 and 9 are enough to get any double or float
// back exactly. Cutting to the shorter count first matters for halves: 1.005 is stored as
// 1.00499999999999989..., becomes 1.005 at 15 digits, and "F2" then gives 1.01.
const int kDoubleDigits = 15;
const int kDoubleRoundTripDigits = 17;
const int kFloatDigits = 7;
const int kFloatRoundTripDigits = 9;

struct StandardFormat {
    char letter;    // as written ('g' and 'G' differ in the exponent letter)
    int precision;  // -1 when not given
};

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

/// A letter and at most two digits is a standard format; anything else is custom.
std::optional<StandardFormat> parseStandard(std::string_view f) {
    if (f.empty()) return StandardFormat{'G', -1};
    // The length limit caps the precision at 99. "N0" gives 'N' and 0, while "abc" fails on 'b'
    // and is read as a custom pattern.
    if (!isAsciiLetter(f[0]) || f.size() > 3) return std::nullopt;
    int precision = -1;
    for (size_t i = 1; i < f.size(); ++i) {
        if (!isDigit(f[i])) return std::nullopt;
        precision = (precision < 0 ? 0 : precision * 10) + (f[i] - '0');
    }
    return StandardFormat{f[0], precision};
}

/// groupAfter[k]: a separator follows the digit that has k digits to its right.
std::vector<bool> groupBoundaries(size_t digitCount, const std::vector<int>& sizes) {
    std::vector<bool> after(digitCount + 1, false);
    if (sizes.empty()) return after;
    size_t index = 0;
    size_t pos = 0;
    int size = sizes[0];
    // The strict < keeps a separator from landing before the first digit: with size 3, six digits
    // get one boundary and seven get two. The last size repeats, so sizes 3 and 2 split 1234567
    // into 12, 34 and 567. A size of 0 ends the grouping.
    while (size > 0 && pos + size_t(size) < digitCount) {
        pos += size_t(size);
        after[pos] = true;
        if (index + 1 < sizes.size()) size = sizes[++index];
    }
    return after;
}

std::string groupInteger(const std::string& digits, const Culture& c) {
    if (c.groupSeparator.empty()) return digits;
    std::vector<bool> after = groupBoundaries(digits.size(), c.groupSizes);
    std::string out;
    for (size_t j = 0; j < digits.size(); ++j) {
        out += digits[j];
        if (after[digits.size() - 1 - j]) out += c.groupSeparator;
    }
    return out;
}

std::string integerDigits(const DecimalNumber& n) {
    std::string out;
    for (int i = 0; i < n.scale; ++i) out += size_t(i) < n.digits.size() ? n.digits[size_t(i)] : '0';
    return out;
}

// Indexes outside the stored digits stand for zeros on either side. For 0.05 the digits are 5 and
// the scale is -1, so fixedText asks for index -1, then 0, and writes 05.
char digitAt(const DecimalNumber& n, int index) {
    return (index >= 0 && size_t(index) < n.digits.size()) ? n.digits[size_t(index)] : '0';
}

// Expects a number already rounded to `decimals` places, since further digits are dropped as they
// are. The sign is left to the caller.
std::string fixedText(const DecimalNumber& n, int decimals, bool grouped, const Culture& c) {
    std::string whole = n.scale > 0 ? integerDigits(n) : "0";
    std::string out = grouped ? groupInteger(whole, c) : whole;
    if (decimals > 0) {
        out += c.decimalSeparator;
        for (int k = 0; k < decimals; ++k) out += digitAt(n, n.scale + k);
    }
    return out;
}

std::string exponentText(int exponent, char letter, const Culture& c) {
    std::string out(1, letter);
    out += exponent < 0 ? c.negativeSign : c.positiveSign;
    int e = std::abs(exponent);
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
}

/// The "G" layout: plain digits, or scientific when the exponent is out of range.
std::string generalText(const DecimalNumber& n, int maxDigits, char letter, const Culture& c) {
    if (n.isZero()) return "0";
    int pos = n.scale;
    bool scientific = false;
    // Plain layout reaches down to 0.0001 (scale -3); 0.00001 has scale -4 and becomes 1E-05.
    // Setting pos to 1 puts a single digit before the separator, which is why the exponent written
    // below is scale - 1.
    if (pos > maxDigits || pos < -3) {
        pos = 1;
        scientific = true;
    }
    std::string out;
    size_t i = 0;
    if (pos > 0) {
        for (; pos > 0; --pos) out += i < n.digits.size() ? n.digits[i++] : '0';
    } else {
        out += '0';
    }
    // pos is 0 or less by now. Below 0 it counts the zeros that precede the stored digits, so
    // 0.0012 (scale -2) gets two of them after the separator.
    if (i < n.digits.size() || pos < 0) {
        out += c.decimalSeparator;
        for (; pos < 0; ++pos) out += '0';
        while (i < n.digits.size()) out += n.digits[i++];
    }
    if (scientific) out += exponentText(n.scale - 1, letter == 'g' ? 'e' : 'E', c);
    return out;
}

std::string withSign(const DecimalNumber& n, std::string text, const Culture& c) {
    return n.negative ? c.negativeSign + text : text;
}

std::string percentText(const std::string& number, bool negative, const Culture& c) {
    if (!negative) {
        switch (c.percentPositive) {
            case PercentPositiveLayout::NumberSpacePercent: return number + " " + c.percentSymbol;
            case PercentPositiveLayout::NumberPercent: return number + c.percentSymbol;
            case PercentPositiveLayout::PercentNumber: return c.percentSymbol + number;
        }
    }
    // The minus is part of the layout here, so callers pass the number unsigned and must not add
    // withSign.
    switch (c.percentNegative) {
        case PercentNegativeLayout::MinusNumberSpacePercent: return c.negativeSign + number + " " + c.percentSymbol;
        case PercentNegativeLayout::MinusNumberPercent: return c.negativeSign + number + c.percentSymbol;
        case PercentNegativeLayout::MinusPercentNumber: return c.negativeSign + c.percentSymbol + number;
    }
    return number;
}

/// "F", "N" and "P"; the number is rounded here.
std::string fixedStandard(DecimalNumber n, char letter, int precision, const Culture& c) {
    if (letter == 'P') {
        int decimals = precision < 0 ? c.percentDecimalDigits : precision;
        // Raising the scale by two multiplies by 100 without touching the digits: 0.1234 goes from
        // scale 0 to 2 and reads as 12.34.
        if (!n.isZero()) n.scale += 2;
        n.roundTo(n.scale + decimals);
        return percentText(fixedText(n, decimals, true, c), n.negative, c);
    }
    int decimals = precision < 0 ? c.numberDecimalDigits : precision;
    // scale + decimals is the count of digits to keep: 12.345 with two decimals keeps four and
    // becomes 12.35. Rounding can raise the scale or clear the sign, so n is laid out only
    // afterwards.
    n.roundTo(n.scale + decimals);
    return withSign(n, fixedText(n, decimals, letter == 'N', c), c);
}

void warnUnknown(std::string_view format, const char* what) {
    Log::warning("[TextFormat] format \"" + std::string(format) + "\" is not valid for " + what +
                 "; written as \"G\"");
}

// ---- custom formats ----------------------------------------------------------

/// The text of each ';'-separated section; quotes and backslashes protect ';'.
std::vector<std::string_view> splitSections(std::string_view f) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char ch = f[i];
        if (ch == '\'' || ch == '"') {
            size_t end = f.find(ch, i + 1);
            i = end == std::string_view::npos ? f.size() : end;
        } else if (ch == '\\') {
            // Skipping one byte is enough even before a multi-byte UTF-8 character, because its
            // later bytes never equal ';', a quote or a backslash.
            ++i;
        } else if (ch == ';') {
            sections.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section is added even when empty, so the list has at least one entry and index 0
    // from pickSection is valid.
    sections.push_back(f.substr(start));
    return sections;
}

/// A missing or empty section falls back to the first.
size_t pickSection(const std::vector<std::string_view>& sections, size_t wanted) {
    return (wanted < sections.size() && !sections[wanted].empty()) ? wanted : 0;
}

enum class PartKind { Placeholder, Point, Literal, Percent, PerMille };

struct Part {
    PartKind kind;
    std::string text;  // literal text
};

struct CustomSection {
    std::vector<Part> parts;
    int integerPlaces = 0;
    int decimalPlaces = 0;
    int forcedInteger = 0;  // integer places from the first '0' to the point
    int forcedDecimal = 0;  // decimal places up to the last '0'
    bool grouped = false;
    int scaleAdjust = 0;  // '%' x100, per mille x1000, ',' before the point /1000
};

size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Neighbouring literals merge, so a UTF-8 character that parseSection passes in byte by byte ends
// up whole in one part.
void appendLiteral(CustomSection& s, std::string_view text) {
    if (!s.parts.empty() && s.parts.back().kind == PartKind::Literal) {
        s.parts.back().text += text;
    } else {
        s.parts.push_back({PartKind::Literal, std::string(text)});
    }
}

// Reads one section in a single pass. Whatever depends on places further right, namely the meaning
// of the last comma run and the count of forced integer digits, is settled after the loop.
CustomSection parseSection(std::string_view f) {
    CustomSection s;
    bool point = false;
    int firstZero = -1;
    int commaRunAt = -1;
    int commaRunLength = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char ch = f[i];
        switch (ch) {
            case '0':
            case '#':
                s.parts.push_back({PartKind::Placeholder, std::string(1, ch)});
                if (point) {
                    ++s.decimalPlaces;
                    // The last '0' wins and covers any '#' before it: "0.#0" forces two decimals,
                    // so 1.5 gives 1.50.
                    if (ch == '0') s.forcedDecimal = s.decimalPlaces;
                } else {
                    if (ch == '0' && firstZero < 0) firstZero = s.integerPlaces;
                    ++s.integerPlaces;
                }
                break;
            case '.':
                if (!point) s.parts.push_back({PartKind::Point, {}});
                point = true;
                break;
            case ',':
                // A run of commas is identified by the number of integer places before it. Commas
                // ahead of the first place or after the point have no effect.
                if (!point && s.integerPlaces > 0) {
                    if (commaRunAt == s.integerPlaces) {
                        ++commaRunLength;
                    } else {
                        // A second run means the earlier one had places after it, so that one
                        // groups. In "#,##0," the runs sit at 1 and 4, which both groups and
                        // divides by 1000: 1234567 shows as 1235 with one separator.
                        if (commaRunAt >= 0) s.grouped = true;
                        commaRunAt = s.integerPlaces;
                        commaRunLength = 1;
                    }
                }
                break;
            case '%':
                s.parts.push_back({PartKind::Percent, {}});
                s.scaleAdjust += 2;
                break;
            case '\'':
            case '"': {
                size_t end = f.find(ch, i + 1);
                if (end == std::string_view::npos) end = f.size();
                appendLiteral(s, f.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < f.size()) {
                    // Takes the whole UTF-8 character, so an escaped per mille sign stays literal
                    // and does not scale the value. A backslash at the very end writes nothing.
                    size_t len = utf8SequenceLength((unsigned char)f[i + 1]);
                    appendLiteral(s, f.substr(i + 1, len));
                    i += len;
                }
                break;
            default:
                if (f.compare(i, 3, "\xE2\x80\xB0") == 0) {  // per mille sign
                    s.parts.push_back({PartKind::PerMille, {}});
                    s.scaleAdjust += 3;
                    i += 2;
                } else {
                    appendLiteral(s, f.substr(i, 1));
                }
                break;
        }
    }
    if (commaRunAt >= 0) {
        // Commas right before the point scale the value down; elsewhere they group.
        if (commaRunAt == s.integerPlaces) {
            // Each comma lowers the scale by three: "0,," has a run of two, so the scale falls by
            // 6 and 1234567890 is written as 1235.
            s.scaleAdjust -= 3 * commaRunLength;
        } else {
            s.grouped = true;
        }
    }
    // Each place after the first '0' is forced, a '#' included: "0#" forces two digits and writes
    // 5 as 05.
    s.forcedInteger = firstZero < 0 ? 0 : s.integerPlaces - firstZero;
    return s;
}

std::string formatCustom(DecimalNumber n, std::string_view format, const Culture& c) {
    std::vector<std::string_view> sections = splitSections(format);
    // Sections go positive, negative, zero. This choice uses the unrounded value and may be
    // replaced after rounding.
    size_t index = pickSection(sections, n.isZero() ? 2 : (n.negative ? 1 : 0));
    CustomSection s = parseSection(sections[index]);
    if (!n.isZero()) {
        n.scale += s.scaleAdjust;
        // Scaling has to come before rounding, as it decides which digits the places show: 0.256
        // under "0%" reaches scale 2 and rounds to 26.
        n.roundTo(n.scale + s.decimalPlaces);
        if (n.isZero()) {
            // A value that rounds away to nothing takes the zero section: 0.04 under "+0.0;-0.0;0"
            // gives 0, not +0.0. With no third section a negative value moves to the first, and
            // rounding has already cleared its sign.
            size_t zeroIndex = pickSection(sections, 2);
            if (zeroIndex != index) {
                index = zeroIndex;
                s = parseSection(sections[index]);
            }
        }
    }

    std::string whole = n.scale > 0 ? integerDigits(n) : "";
    if (int(whole.size()) < s.forcedInteger) whole.insert(0, size_t(s.forcedInteger) - whole.size(), '0');
    std::string fraction;
    // Zeros right after the point are not held in digits: 0.05 has scale -1 and yields 0, then 5.
    // Thanks to the rounding above, the fraction is at most decimalPlaces long and the loop below
    // loses none of it.
    if (n.scale < 0) fraction.assign(size_t(-n.scale), '0');
    if (size_t(std::max(n.scale, 0)) < n.digits.size()) fraction += n.digits.substr(size_t(std::max(n.scale, 0)));

    // Boundaries are worked out after the padding, so added zeros are grouped too.
    std::vector<bool> groupAfter = groupBoundaries(whole.size(), c.groupSizes);
    bool grouping = s.grouped && !c.groupSeparator.empty();
    size_t nextWhole = 0;  // next digit of `whole` to write
    // Keeps its position between calls, so literals that stand among the placeholders neither
    // repeat nor skip a digit.
    auto writeWholeDigits = [&](std::string& out, size_t upTo) {
        for (; nextWhole < upTo; ++nextWhole) {
            out += whole[nextWhole];
            if (grouping && groupAfter[whole.size() - 1 - nextWhole]) out += c.groupSeparator;
        }
    };

    std::string out;
    int integerSeen = 0;
    int decimalSeen = 0;
    bool afterPoint = false;
    for (const Part& part : s.parts) {
        switch (part.kind) {
            case PartKind::Placeholder:
                if (!afterPoint) {
                    ++integerSeen;
                    // Placeholder i from the right takes the i-th digit from the right;
                    // the first one also takes every digit that has no placeholder.
                    int fromRight = s.integerPlaces - integerSeen + 1;
                    // 12345 under "#-##" has three places: the first writes 123, the other two 4
                    // and 5, giving 123-45. A '#' beyond the length of the number writes nothing.
                    if (size_t(fromRight) <= whole.size()) writeWholeDigits(out, whole.size() - size_t(fromRight) + 1);
                } else {
                    if (size_t(decimalSeen) < fraction.size()) {
                        out += fraction[size_t(decimalSeen)];
                    } else if (decimalSeen < s.forcedDecimal) {
                        out += '0';
                    }
                    ++decimalSeen;
                }
                break;
            case PartKind::Point:
                // Writes whole digits that had no place before the point: 12.5 under ".00" gives
                // 12.50.
                writeWholeDigits(out, whole.size());
                afterPoint = true;
                if (s.decimalPlaces > 0 && (s.forcedDecimal > 0 || !fraction.empty())) out += c.decimalSeparator;
                break;
            case PartKind::Literal: out += part.text; break;
            case PartKind::Percent: out += c.percentSymbol; break;
            case PartKind::PerMille: out += "\xE2\x80\xB0"; break;
        }
    }
    // Only the first section gets an automatic minus, ahead of its literals. The negative section
    // brings its own marks: -5 under "0;(0)" is (5).
    if (index == 0 && n.negative) out.insert(0, c.negativeSign);
    return out;
}

std::optional<std::string> nonFiniteText(double value, const Culture& c) {
    if (std::isnan(value)) return c.nanSymbol;
    if (std::isinf(value)) return value > 0 ? c.positiveInfinitySymbol : c.negativeInfinitySymbol;
    return std::nullopt;
}

// Reads the text 0.<digits>e<scale> back and compares. A float is compared as a float, because its
// nine digits need not reproduce the widened double.
bool readsBackAs(const DecimalNumber& n, double value, bool asFloat) {
    std::string text = (n.negative ? "-0." : "0.") + (n.digits.empty() ? std::string("0") : n.digits) + "e" +
                       std::to_string(n.scale);
    if (asFloat) return std::strtof(text.c_str(), nullptr) == float(value);
    return std::strtod(text.c_str(), nullptr) == value;
}

/// Shared by double and float, which differ only in their digit counts.
std::string formatFloating(double value, std::string_view format, const Culture& c, bool asFloat) {
    // Must come first, because fromFloating would turn these values into zero.
    if (auto special = nonFiniteText(value, c)) return *special;
    const int digits = asFloat ? kFloatDigits : kDoubleDigits;
    const int roundTripDigits = asFloat ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
    std::optional<StandardFormat> standard = parseStandard(format);
    if (!standard) return formatCustom(DecimalNumber::fromFloating(value, digits), format, c);

    char letter = upper(standard->letter);
    int precision = standard->precision;
    switch (letter) {
        case 'F':
        case 'N':
        case 'P': return fixedStandard(DecimalNumber::fromFloating(value, digits), letter, precision, c);
        case 'R': {
            DecimalNumber n = DecimalNumber::fromFloating(value, digits);
            int shown = digits;
            // 0.1 reads back from 15 digits and stays 0.1. The sum 0.1 + 0.2 does not, so its
            // digits are taken afresh from the value at 17 and show 0.30000000000000004. A
            // precision given with "R" is ignored.
            if (!readsBackAs(n, value, asFloat)) {
                n = DecimalNumber::fromFloating(value, roundTripDigits);
                shown = roundTripDigits;
            }
            return withSign(n, generalText(n, shown, standard->letter == 'r' ? 'g' : 'G', c), c);
        }
        case 'G': break;
        default: warnUnknown(format, asFloat ? "a float" : "a double"); break;
    }
    int maxDigits = precision > 0 ? precision : digits;
    // Asking for more than the usual digits switches to the round-trip count, so "G20" shows at
    // most 17 digits of a double. maxDigits stays 20 and still decides when the layout turns
    // scientific.
    DecimalNumber n = DecimalNumber::fromFloating(value, precision > digits ? roundTripDigits : digits);
    n.roundTo(maxDigits);
    char shownLetter = letter == 'G' ? standard->letter : 'G';
    return withSign(n, generalText(n, maxDigits, shownLetter, c), c);
}

}  // namespace

bool NumberFormat::isHexFormat(std::string_view format) {
    std::optional<StandardFormat> standard = parseStandard(format);
    return standard && upper(standard->letter) == 'X';
}

std::string NumberFormat::formatHex(uint64_t bits, std::string_view format) {
    std::optional<StandardFormat> standard = parseStandard(format);
    bool lowerCase = standard && standard->letter == 'x';
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    // The body runs once even for zero, which gives "0". Each turn puts the low four bits in
    // front, so 255 grows from F to FF, and "X4" then pads it to 00FF.
    do {
        out.insert(out.begin(), digits[bits & 15]);
        bits >>= 4;
    } while (bits != 0);
    int precision = standard ? standard->precision : -1;
    if (int(out.size()) < precision) out.insert(0, size_t(precision) - out.size(), '0');
    return out;
}

std::string NumberFormat::formatInteger(bool negative, uint64_t magnitude, std::string_view format,
                                        const Culture& culture) {
    // The subtraction gives the two's complement in 64 bits, so -1 becomes sixteen F.
    // NumberFormat::format deals with hex before this call, at the width of the integer's own
    // type.
    if (isHexFormat(format)) return formatHex(negative ? 0 - magnitude : magnitude, format);
    DecimalNumber n = DecimalNumber::fromInteger(negative, magnitude);
    std::optional<StandardFormat> standard = parseStandard(format);
    // Integers skip the 15-digit cut, so a pattern can show every digit of a 64-bit value.
    if (!standard) return formatCustom(n, format, culture);
    char letter = upper(standard->letter);
    int precision = standard->precision;
    switch (letter) {
        case 'D': {
            std::string text = std::to_string(magnitude);
            // Padding counts digits without the sign: -5 as "D2" is -05.
            if (int(text.size()) < precision) text.insert(0, size_t(precision) - text.size(), '0');
            return withSign(n, text, culture);
        }
        case 'F':
        case 'N':
        case 'P': return fixedStandard(n, letter, precision, culture);
        case 'G':
        case 'R': break;
        default: warnUnknown(format, "an integer"); break;
    }
    // Trailing zeros are gone from digits, so the scale supplies the real length: 1200 is held as
    // 12 with scale 4 and must stay plain. With a precision, "G2" turns 1234 into 1.2E+03.
    int maxDigits = precision > 0 ? precision : std::max(int(n.digits.size()), n.scale);
    n.roundTo(maxDigits);
    char shownLetter = letter == 'G' ? standard->letter : 'G';
    return withSign(n, generalText(n, maxDigits, shownLetter, culture), culture);
}

std::string NumberFormat::formatDouble(double value, std::string_view format, const Culture& culture) {
    return formatFloating(value, format, culture, false);
}

std::string NumberFormat::formatFloat(float value, std::string_view format, const Culture& culture) {
    return formatFloating(double(value), format, culture, true);
}

std::string formatMoney(int64_t amount, const Culture& culture) {
    // The prefix comes before the sign of a negative amount, as in Rp -500.
    return "Rp " + NumberFormat::format(amount, "N0", culture);
}

std::string formatMoney(int64_t amount) { return formatMoney(amount, Culture::current()); }

}  // namespace zup
