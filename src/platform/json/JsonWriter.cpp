/*
 * Builds JSON text in one string as the caller opens containers, names members and writes values.
 * Each key and value first passes through beforeValue(), which adds any comma and line break from
 * two pieces of state: a stack with one level per open container, and a flag set between a key and
 * its value. The caller must call key() before each member's value and match each begin with its
 * own end, since the stack does not record which bracket was opened.
 */
#include "platform/json/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace zup {

JsonWriter::JsonWriter(JsonStyle style) : style_(style) {}

std::string JsonWriter::take() {
    std::string text = std::move(out_);
    // A moved-from string has unspecified contents, so it is cleared before the writer is used
    // again.
    out_.clear();
    levels_.clear();
    afterKey_ = false;
    return text;
}

void JsonWriter::newline() {
    if (style_ != JsonStyle::Pretty) return;
    out_ += '\n';
    out_.append(levels_.size() * 4, ' ');
}

void JsonWriter::beforeValue() {
    // In {"a":1,"b":2}, key a finds any false and writes no comma, the 1 only clears afterKey_,
    // and key b finds any true and writes the comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    if (levels_.back().any) out_ += ',';
    levels_.back().any = true;
    newline();
}

void JsonWriter::beginObject() {
    beforeValue();
    out_ += '{';
    levels_.push_back({});
}

void JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    levels_.push_back({});
}

void JsonWriter::close(char bracket) {
    if (levels_.empty()) return;
    const bool any = levels_.back().any;
    // Popping before newline() indents the bracket like the line that opened it; an empty
    // container skips the break and stays {} or [].
    levels_.pop_back();
    if (any) newline();
    out_ += bracket;
}

void JsonWriter::endObject() { close('}'); }
void JsonWriter::endArray() { close(']'); }

void JsonWriter::key(std::string_view name) {
    beforeValue();
    appendQuoted(name);
    out_ += style_ == JsonStyle::Pretty ? ": " : ":";
    afterKey_ = true;
}

void JsonWriter::writeNull() {
    beforeValue();
    out_ += "null";
}

void JsonWriter::writeBool(bool value) {
    beforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::writeInt(std::int64_t value) {
    beforeValue();
    char buffer[24];
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void JsonWriter::writeUInt(std::uint64_t value) {
    beforeValue();
    char buffer[24];
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

namespace {

template <class F>
void appendShortest(std::string& out, F value) {
    if (value == 0 && std::signbit(value)) {
        // "-0" would read back as the integer 0 and lose the sign.
        out += "-0.0";
        return;
    }
    char buffer[40];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

void JsonWriter::writeFloat(float value) {
    // writeNull() runs beforeValue() itself, so this test must come first; a second run inside an
    // array would add a stray comma.
    if (!std::isfinite(value)) {
        writeNull();
        return;
    }
    beforeValue();
    appendShortest(out_, value);
}

void JsonWriter::writeDouble(double value) {
    if (!std::isfinite(value)) {
        writeNull();
        return;
    }
    beforeValue();
    appendShortest(out_, value);
}

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    std::size_t n;
    std::uint32_t cp;
    if (b0 < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and F5 upwards would pass 0x10FFFF, so none of
    // them counts as a lead byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: for E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;  // overlong or too large
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;                                           // surrogate halves
    return n;
}

}  // namespace

void JsonWriter::writeString(std::string_view value) {
    beforeValue();
    appendQuoted(value);
}

void JsonWriter::appendQuoted(std::string_view value) {
    out_ += '"';
    static constexpr char hex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        switch (c) {
            case '"': out_ += "\\\""; ++i; continue;
            case '\\': out_ += "\\\\"; ++i; continue;
            case '\n': out_ += "\\n"; ++i; continue;
            case '\r': out_ += "\\r"; ++i; continue;
            case '\t': out_ += "\\t"; ++i; continue;
            case '\b': out_ += "\\b"; ++i; continue;
            case '\f': out_ += "\\f"; ++i; continue;
            default: break;
        }
        if (c < 0x20) {
            out_ += "\\u00";
            out_ += hex[c >> 4];
            out_ += hex[c & 0xF];
            ++i;
            continue;
        }
        const std::size_t n = utf8Length(value, i);
        if (n == 0) {
            // One replacement per bad byte, then a fresh try at the next: a string ending in the
            // cut-off pair E2 82 gives two U+FFFD, and valid text after a bad byte is kept.
            out_ += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out_.append(value.data() + i, n);
        i += n;
    }
    out_ += '"';
}

}  // namespace zup
