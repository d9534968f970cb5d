/*
 * Parses JSON text into a JsonValue tree and reads typed values back out of it. parse() runs
 * nlohmann's event parser, whose callbacks in JsonTreeBuilder attach each value to the innermost
 * open container; a callback that returns false stops the parse and leaves its reason in error.
 * Numbers keep their text beside a double, and the typed readers convert on demand, returning none
 * when the kind does not fit or the value is out of range.
 */
#include "platform/json/JsonValue.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/log/LogExcerpt.h"

namespace zup {

// Builds our tree from the parser's events with an explicit stack, so deep
// input cannot overflow the call stack.
class JsonTreeBuilder {
public:
    using Json = nlohmann::json;

    JsonValue root;
    std::string error;

    bool null() { return add(JsonValue{}); }
    bool boolean(bool v) {
        JsonValue value;
        value.kind_ = JsonKind::Bool;
        value.bool_ = v;
        return add(std::move(value));
    }
    bool number_integer(Json::number_integer_t v) { return addWhole(v, JsonValue::NumberForm::Signed); }
    bool number_unsigned(Json::number_unsigned_t v) { return addWhole(v, JsonValue::NumberForm::Unsigned); }
    bool number_float(Json::number_float_t v, const std::string& text) {
        // Refusing infinity here lets asDouble() fall back on number_ without ever returning it.
        if (!std::isfinite(v)) {
            error = "number out of range: " + text;
            return false;
        }
        JsonValue value;
        value.kind_ = JsonKind::Number;
        value.numberForm_ = JsonValue::NumberForm::Fraction;
        value.number_ = v;
        value.text_ = text;
        return add(std::move(value));
    }
    bool string(std::string& v) {
        JsonValue value;
        value.kind_ = JsonKind::String;
        value.text_ = std::move(v);
        return add(std::move(value));
    }
    bool binary(Json::binary_t&) {
        error = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) { return open(JsonKind::Object); }
    bool key(std::string& k) {
        // One pending key is enough even for nested objects: opening a child calls add(), which
        // uses up the parent's key before the child's first key arrives.
        pendingKey_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(JsonKind::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        error = ex.what();
        (void)position;
        return false;
    }

private:
    std::vector<JsonValue*> stack_;
    std::string pendingKey_;

    template <class T>
    bool addWhole(T v, JsonValue::NumberForm form) {
        JsonValue value;
        value.kind_ = JsonKind::Number;
        value.numberForm_ = form;
        value.number_ = static_cast<double>(v);
        // The longest 64-bit values take 20 characters, so 24 is enough and to_chars cannot fail.
        // The text keeps digits that the double loses above 2^53: 9007199254740993 rounds to
        // 9007199254740992 in number_, but its text stays exact.
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        value.text_.assign(buffer, end);
        return add(std::move(value));
    }

    // Places a value under the innermost open container, or as the root when none is open, and
    // returns its address so open() can push it. The scalar callbacks return that pointer as a
    // bool, and it is never null.
    JsonValue* add(JsonValue&& value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        JsonValue& parent = *stack_.back();
        // keys_ and items_ grow together, so keys_[i] names items_[i]; find() depends on it.
        if (parent.kind_ == JsonKind::Object) parent.keys_.push_back(std::move(pendingKey_));
        parent.items_.push_back(std::move(value));
        return &parent.items_.back();
    }

    bool open(JsonKind kind) {
        // The count is taken before the push, so 256 levels open and the 257th is refused.
        if (static_cast<int>(stack_.size()) >= JsonValue::kMaxDepth) {
            error = "nesting deeper than " + std::to_string(JsonValue::kMaxDepth);
            return false;
        }
        JsonValue value;
        value.kind_ = kind;
        // Parents never grow while a child is open, so these pointers stay valid.
        stack_.push_back(add(std::move(value)));
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }
};

std::optional<JsonValue> JsonValue::parse(std::string_view text) {
    JsonTreeBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text, &builder);
    } catch (const std::exception& ex) {
        builder.error = ex.what();
    }
    if (!ok) {
        // The parser's message quotes what it last read, which can be the whole text.
        Log::warning("[Json] cannot parse: " +
                     (builder.error.empty() ? std::string("malformed text") : logExcerpt(builder.error, 300)));
        return std::nullopt;
    }
    return std::move(builder.root);
}

std::optional<bool> JsonValue::asBool() const {
    if (kind_ != JsonKind::Bool) return std::nullopt;
    return bool_;
}

namespace {

template <class T>
std::optional<T> parseWhole(const std::string& text) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<std::int64_t> JsonValue::asInt64() const {
    // A number written as 1.0 or 1e3 is refused even though its value is whole. One above the
    // signed range, such as 9223372036854775808, fails in from_chars and gives none.
    if (kind_ != JsonKind::Number || numberForm_ == NumberForm::Fraction) return std::nullopt;
    return parseWhole<std::int64_t>(text_);
}

std::optional<std::uint64_t> JsonValue::asUInt64() const {
    // The parser reports whole numbers with a minus sign as signed and the others as unsigned, so
    // this turns away negatives.
    if (kind_ != JsonKind::Number || numberForm_ != NumberForm::Unsigned) return std::nullopt;
    return parseWhole<std::uint64_t>(text_);
}

std::optional<double> JsonValue::asDouble() const {
    if (kind_ != JsonKind::Number) return std::nullopt;
    if (numberForm_ == NumberForm::Fraction) {
        double v = 0;
        auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
        if (ec == std::errc() && end == text_.data() + text_.size()) return v;
    }
    // Whole numbers end here, and so do fractions that from_chars rejects as out of range, such as
    // 1e-400, which the parser had read as 0.
    return number_;
}

std::optional<float> JsonValue::asFloat() const {
    if (kind_ != JsonKind::Number) return std::nullopt;
    float v = 0;
    auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
    if (ec == std::errc() && end == text_.data() + text_.size()) return v;
    // Underflow reads as the nearest float (zero or subnormal); overflow is refused.
    if (std::fabs(number_) <= std::numeric_limits<float>::max()) return static_cast<float>(number_);
    return std::nullopt;
}

std::optional<std::string_view> JsonValue::asString() const {
    if (kind_ != JsonKind::String) return std::nullopt;
    return std::string_view(text_);
}

const JsonValue* JsonValue::find(std::string_view key) const {
    if (kind_ != JsonKind::Object) return nullptr;
    // Searching from the back makes the last duplicate win: {"a":1,"a":2} gives 2 for "a". The
    // test comes before the decrement, so an empty object ends at once instead of wrapping.
    for (std::size_t i = keys_.size(); i-- > 0;) {
        if (keys_[i] == key) return &items_[i];
    }
    return nullptr;
}

std::string JsonValue::stringOr(std::string_view key, std::string fallback) const {
    const JsonValue* v = find(key);
    // A missing member, one of another kind and an explicit null all end in the fallback.
    const auto s = v ? v->asString() : std::nullopt;
    return s ? std::string(*s) : fallback;
}

float JsonValue::floatOr(std::string_view key, float fallback) const {
    const JsonValue* v = find(key);
    const auto f = v ? v->asFloat() : std::nullopt;
    return f ? *f : fallback;
}

}  // namespace zup
